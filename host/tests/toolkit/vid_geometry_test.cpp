#include <string>
#include <vector>

#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

// Logs the names of the widgets whose events it hears.
class GeometryWatcher : public ZelBaseUnknown {
  ZelDeclareClass(GeometryWatcher);

 public:
  explicit GeometryWatcher(std::vector<std::string>* log) : _log(log) {}
  void On(ZelBaseUnknown* sender, ZelSYPEventArgs*) {
    _log->push_back(static_cast<ZelVidWidget*>(sender)->GetName().ConvertToChar());
  }

 protected:
  ~GeometryWatcher() override = default;

 private:
  std::vector<std::string>* _log;
};
ZelImplementClassFW(GeometryWatcher, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {

ZelVidGPSquare* Square(ZelVidContainer* parent, const char* name, float w, float h, float x = 0, float y = 0) {
  auto* square = new ZelVidGPSquare(parent, name);
  square->SetSize(ZelMathVector2Df(w, h));
  square->SetPosition(ZelMathPoint2Df(x, y));
  return square;
}

// A tree laid out by hand (viewer pixels, y up); the root owns everything:
//
//   Root   free, at (0, 0), 221 x 130 (the far corners of Column and C)
//   ├ A       100 x 60 at (10, 20)                 x 10..110, y 20..80
//   ├ Panel   a row, spacing 4, at (50, 100), 34 x 30
//   │ ├ B       20 x 10                            x 50..70,  y 100..110
//   │ ├ Hidden  30 x 30, hidden: no room
//   │ └ C       10 x 30                            x 74..84,  y 100..130
//   ├ Top     20 x 20 at (100, 70), over A's corner x 100..120, y 70..90
//   ├ Ghost   hidden container at (150, 40) with Inside 20 x 20
//   └ Column  a column at (200, 0), 21 x 20
//     ├ D       label "abc", 21 x 14, at the top   x 200..221, y 6..20
//     └ E       10 x 6, below it                   x 200..210, y 0..6
class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new ZelVidContainer(nullptr, "Root");
    root->SetChildrenLifeCyclePolicy(1);
    Square(root, "A", 100, 60, 10, 20)->Release();
    panel = new ZelVidContainer(root, "Panel");
    panel->SetChildrenLifeCyclePolicy(1);
    panel->SetLayout(ZelVidContainer::LayoutRow, 4);
    panel->SetPosition(ZelMathPoint2Df(50, 100));
    panel->Release();
    Square(panel, "B", 20, 10)->Release();
    hidden = Square(panel, "Hidden", 30, 30);
    hidden->SetVisibleFlag(0);
    hidden->Release();
    Square(panel, "C", 10, 30)->Release();
    Square(root, "Top", 20, 20, 100, 70)->Release();
    auto* ghost = new ZelVidContainer(root, "Ghost");
    ghost->SetChildrenLifeCyclePolicy(1);
    ghost->SetPosition(ZelMathPoint2Df(150, 40));
    Square(ghost, "Inside", 20, 20)->Release();
    ghost->SetVisibleFlag(0);
    ghost->Release();
    auto* column = new ZelVidContainer(root, "Column");
    column->SetChildrenLifeCyclePolicy(1);
    column->SetLayout(ZelVidContainer::LayoutColumn);
    column->SetPosition(ZelMathPoint2Df(200, 0));
    column->Release();
    auto* label = new ZelVidGPLabel(column, "D");
    label->SetText("abc");
    label->Release();
    Square(column, "E", 10, 6)->Release();
  }
  void TearDown() override { root->Release(); }
  ZelVidWidget* Part(const char* name) { return ZelHostMouse::FindPart(root, name); }

  ZelVidContainer* root = nullptr;  // ours; the parts below are the tree's
  ZelVidContainer* panel = nullptr;
  ZelVidWidget* hidden = nullptr;
};

TEST_F(GeometryTest, LayoutPlacesAndMeasuresByHand) {
  struct Case {
    const char* name;
    float x, y, w, h;
  };
  const Case cases[] = {
      {"Root", 0, 0, 221, 130}, {"A", 10, 20, 100, 60},      {"Panel", 50, 100, 34, 30}, {"B", 50, 100, 20, 10},
      {"C", 74, 100, 10, 30},   {"Top", 100, 70, 20, 20},    {"Column", 200, 0, 21, 20}, {"D", 200, 6, 21, 14},
      {"E", 200, 0, 10, 6},     {"Inside", 150, 40, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelVidWidget* w = Part(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetOrigin(), ZelMathPoint2Df(c.x, c.y));
    EXPECT_EQ(w->GetDimension(), ZelMathVector2Df(c.w, c.h));
  }
}

TEST_F(GeometryTest, HitTestAndMousePositionOnNestedWidgets) {
  struct Case {
    float x, y;
    const char* hit;     // innermost widget, null: none
    float inX, inY;      // the pointer in the hit widget's coordinates
    const char* father;  // and in another widget's
    float fatherX, fatherY;
  };
  const Case cases[] = {
      {10, 20, "A", 0, 0, "Root", 10, 20},           // A's origin corner is on A
      {110, 20, "A", 100, 0, "Top", 10, -50},        // its far edge too
      {111, 20, "Root", 111, 20, "A", 101, 0},       // one pixel beyond: the root itself
      {105, 75, "Top", 5, 5, "A", 95, 55},           // the later child lies on top
      {60, 105, "B", 10, 5, "Panel", 10, 5},         // inside a row
      {72, 105, "Panel", 22, 5, "B", 22, 5},         // between B and C: the row
      {84, 130, "C", 10, 30, "Panel", 34, 30},       // C's far corner
      {80, 105, "C", 6, 5, "Hidden", 6, 5},          // the hidden child took no room
      {160, 50, "Root", 160, 50, "Inside", 10, 10},  // in a hidden container: skipped with it
      {205, 6, "E", 5, 6, "D", 5, 0},                // a shared edge: the later child
      {221, 20, "D", 21, 14, "Column", 21, 20},      // the column's far corner
      {222, 20, nullptr, 0, 0, "Root", 222, 20},     // outside everything
      {-1, 0, nullptr, 0, 0, "Root", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const ZelMathPoint2Df pixel(c.x, c.y);
    ZelVidWidget* hit = root->HitTest(pixel);
    ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(ZelVidWidget::MouseEnter(), pixel));
    if (!c.hit) {
      EXPECT_EQ(hit, nullptr);
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->GetName(), c.hit);
      EXPECT_EQ(args->GetMousePosition(hit), ZelMathPoint2Df(c.inX, c.inY));
    }
    EXPECT_EQ(args->GetMousePosition(Part(c.father)), ZelMathPoint2Df(c.fatherX, c.fatherY));
    EXPECT_EQ(args->GetMousePosition(nullptr), pixel);
  }
}

TEST_F(GeometryTest, UnpickableWidgetsAreSeenThrough) {
  Part("Top")->SetPickFlag(0);
  EXPECT_EQ(root->HitTest(ZelMathPoint2Df(105, 75)), Part("A"));
  root->SetPickFlag(0);
  EXPECT_EQ(root->HitTest(ZelMathPoint2Df(111, 20)), nullptr);
  EXPECT_EQ(root->HitTest(ZelMathPoint2Df(60, 105)), Part("B"));  // what is inside still is
}

// Whatever changes a child's room lays its fathers out again, and each
// widget whose minimum dimension changed says so once.
TEST_F(GeometryTest, ChangesLayTheFathersOutAgain) {
  std::vector<std::string> log;
  ZelOmxSR<GeometryWatcher> watcher(new GeometryWatcher(&log));
  for (ZelVidWidget* w : {static_cast<ZelVidWidget*>(root), static_cast<ZelVidWidget*>(panel), hidden}) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(watcher.Get(), &GeometryWatcher::On));
    w->AddHandler(ZelVidWidget::MinimumDimensionChanged(), handler.Get());
  }
  hidden->SetVisibleFlag(1);  // 20 + 4 + 30 + 4 + 10 = 68: the root (221 wide) stays
  EXPECT_EQ(panel->GetDimension(), ZelMathVector2Df(68, 30));
  EXPECT_EQ(Part("C")->GetOrigin(), ZelMathPoint2Df(108, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"Panel"}));
  log.clear();
  panel->SetPosition(ZelMathPoint2Df(200, 120));  // its far corner: (268, 150)
  EXPECT_EQ(root->GetDimension(), ZelMathVector2Df(268, 150));
  EXPECT_EQ(Part("B")->GetOrigin(), ZelMathPoint2Df(200, 120));
  static_cast<ZelVidGPSquare*>(hidden)->SetSize(ZelMathVector2Df(30, 40));
  EXPECT_EQ(root->GetDimension(), ZelMathVector2Df(268, 160));
  EXPECT_EQ(log, (std::vector<std::string>{"Root", "Hidden", "Panel", "Root"}));
}

// A layout after changes leaves every widget where laying the changed tree
// out by hand puts it: a free child moved alone, a row moved away and back
// to its corner, a child moved inside a hidden container, then the whole
// tree moved.
TEST_F(GeometryTest, EveryWidgetLiesWhereTheChangedTreeSaysAfterEachKindOfChange) {
  Part("Top")->SetPosition(ZelMathPoint2Df(30, 90));
  panel->SetPosition(ZelMathPoint2Df(200, 120));
  panel->SetPosition(ZelMathPoint2Df(50, 100));
  Part("Inside")->SetPosition(ZelMathPoint2Df(5, 5));
  EXPECT_EQ(Part("Inside")->GetOrigin(), ZelMathPoint2Df(155, 45));
  root->SetPosition(ZelMathPoint2Df(10, 10));
  struct Case {
    const char* name;
    float x, y;
  };
  const Case cases[] = {
      {"Root", 10, 10},   {"A", 20, 30},       {"Panel", 60, 110},  {"B", 60, 110}, {"C", 84, 110}, {"Top", 40, 100},
      {"Ghost", 160, 50}, {"Inside", 165, 55}, {"Column", 210, 10}, {"D", 210, 16}, {"E", 210, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelVidWidget* w = Part(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetOrigin(), ZelMathPoint2Df(c.x, c.y));
  }
  EXPECT_EQ(root->GetDimension(), ZelMathVector2Df(221, 130));
}

}  // namespace

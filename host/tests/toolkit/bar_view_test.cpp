/*
 * Drives a bar view through the host toolkit's mouse drivers and compares what it drew, and which
 * callbacks it made, with exact expectations. The fixture joins one bar to a small model and to a
 * controller; the controller, and on request a watcher of the bar's own events, write into one
 * shared log, so the order of lines in it is the order of calls. Setting the model draws nothing:
 * a test calls the model's Update first, then reads the bar or moves the mouse. The model also
 * records its reads and subscriptions, which lets a test tell a fresh read from a mere move on the
 * screen.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualizationDrivers.h"

// ---------------------------------------------------------------- a small bar world

// An item of the bar; an item with children opens a list.
class BarTestItem : public ZelBaseUnknown {
  ZelDeclareClass(BarTestItem);

 public:
  explicit BarTestItem(const char* itemName) : name(itemName) {}
  // The handle in the list keeps the child alive after the creation reference is released, so the
  // returned pointer is borrowed: use it only while this item holds the child.
  BarTestItem* AddChild(const char* childName) {
    auto* child = new BarTestItem(childName);
    children.emplace_back(child);
    child->Release();
    return child;
  }
  std::string name;
  std::vector<ZelBaseUnknown_var> children;

 protected:
  ~BarTestItem() override = default;
};
ZelImplementClassFW(BarTestItem, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {
// Answers "?" for an object that is no BarTestItem, so a wrong item shows up in the log instead of
// stopping the run.
std::string NameOf(const ZelBaseUnknown_var& item) {
  auto* it = dynamic_cast<BarTestItem*>(item.GetUnknown());
  return it ? it->name : std::string("?");
}
}  // namespace

class BarTestModel : public ZelExtIBarViewModel {
  ZelDeclareClass(BarTestModel);

 public:
  BarTestModel() = default;
  // Same ownership as AddChild: the model holds the item and the caller borrows it. The view is
  // not told, so the item is drawn only after the next Update.
  BarTestItem* Add(const char* name) {
    auto* item = new BarTestItem(name);
    bar.emplace_back(item);
    item->Release();
    return item;
  }
  // A null parent asks for the items of the bar itself, another parent for the list it opens. Both
  // kinds count as reads, but only the second is noted in opened.
  void GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children) override {
    // The list belongs to the caller and may still hold an earlier answer; without this the items
    // would be appended to it.
    children.RemoveAll();
    ++reads;
    if (!parent) {
      for (const ZelBaseUnknown_var& item : bar) children.Append(item);
      return;
    }
    // Noted before the children are looked at, so a parent without children is recorded too.
    opened.push_back(NameOf(parent));
    if (auto* item = dynamic_cast<BarTestItem*>(parent.GetUnknown()))
      for (const ZelBaseUnknown_var& child : item->children) children.Append(child);
  }
  void GetItemName(ZelBaseUnknown_var item, ZelUnicodeString& name) override { name = NameOf(item).c_str(); }
  // Built from the item's name so that a test can tell whose icon was drawn: item "A" gives "I_A".
  void GetIcon(ZelBaseUnknown_var item, int, ZelUnicodeString& icon) override { icon = ("I_" + NameOf(item)).c_str(); }
  void GetTooltip(ZelBaseUnknown_var item, ZelUnicodeString& tooltip) override {
    tooltip = (NameOf(item) + " tip").c_str();
  }
  void GetItemType(ZelBaseUnknown_var, int& type) override { type = 1; }
  // The base class does the subscribing and gives the number; it is only noted here, so that a
  // test can match it with what is given back later.
  int RegisterUpdateEvent(ZelEventSubscriber* subscriber, ZelSubscriberMethod method, ZelSubscriberData data) override {
    int id = ZelExtIBarViewModel::RegisterUpdateEvent(subscriber, method, data);
    registered.push_back(id);
    return id;
  }
  void UnRegisterUpdateEvent(ZelEventSubscriber* subscriber, int subscription) override {
    unregistered.push_back(subscription);
    ZelExtIBarViewModel::UnRegisterUpdateEvent(subscriber, subscription);
  }

  std::vector<ZelBaseUnknown_var> bar;
  std::vector<int> registered;  // subscriptions to the update event, in order
  // Equals registered once the views have given back their subscriptions in the order they took
  // them.
  std::vector<int> unregistered;
  int reads = 0;                    // GetChildren calls
  std::vector<std::string> opened;  // the parents asked for, in order

 protected:
  ~BarTestModel() override = default;
};
ZelImplementClassFW(BarTestModel, TypeOfClass_Implementation, ZelExtIBarViewModel, "ZelNull", "ZelHostTests")

// Writes the user's actions into a log, and may act on a selection.
class BarTestController : public ZelExtIBarViewController {
  ZelDeclareClass(BarTestController);

 public:
  explicit BarTestController(std::vector<std::string>* log) : _log(log) {}
  // The line is logged before the callback runs, so "select" comes ahead of whatever the callback
  // sets off, even when it releases the bar and this controller.
  void OnSelect(ZelBaseUnknown_var item) override {
    _log->push_back("select:" + NameOf(item));
    if (onSelect) onSelect();
  }
  void OnMouseOver(ZelBaseUnknown_var item) override { _log->push_back("over:" + NameOf(item)); }
  void OnEndMouseOver(ZelBaseUnknown_var item) override { _log->push_back("end:" + NameOf(item)); }
  // Empty unless a test sets it; a selection is then only logged.
  std::function<void()> onSelect;

 protected:
  ~BarTestController() override = default;

 private:
  // Not owned: it points at the fixture's log, which outlives the controllers because they are
  // released before the fixture itself goes.
  std::vector<std::string>* _log;
};
ZelImplementClassFW(BarTestController, TypeOfClass_Implementation, ZelExtIBarViewController, "ZelNull", "ZelHostTests")

// Hears the bar view's own widget events.
class BarTestWatcher : public ZelBaseUnknown {
  ZelDeclareClass(BarTestWatcher);

 public:
  explicit BarTestWatcher(std::vector<std::string>* log) : _log(log) {}
  // The "bar:" prefix keeps the widget's own events apart from the controller's lines in the same
  // log.
  void OnEvent(ZelBaseUnknown*, ZelSYPEventArgs* args) {
    _log->push_back(std::string("bar:") + args->GetEvent()->GetName());
  }

 protected:
  ~BarTestWatcher() override = default;

 private:
  std::vector<std::string>* _log;
};
ZelImplementClassFW(BarTestWatcher, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {
using Driver = ZelHostBarViewDriver;
using Names = std::vector<std::string>;

// Tells the dictionary how to reach the model and the controller through their interfaces. It has
// to run before the first interface handle is made on either of them.
void RegisterTies() {
  // The initialiser of a local static runs once in the process, so SetUp may call this for each
  // test without filling the dictionary again.
  static const bool done = [] {
    ZelFillDictionary(BarTestModel::MetaObject(), ZelIBarViewModel::MetaObject(),
                      [](ZelBaseUnknown* o, ZelBaseUnknown* s) {
                        return ZelCreateTIE<TIEZelIBarViewModel<BarTestModel>, ZelIBarViewModel, BarTestModel>(o, s);
                      });
    ZelFillDictionary(
        BarTestController::MetaObject(), ZelIBarViewController::MetaObject(), [](ZelBaseUnknown* o, ZelBaseUnknown* s) {
          return ZelCreateTIE<TIEZelIBarViewController<BarTestController>, ZelIBarViewController, BarTestController>(o,
                                                                                                                     s);
        });
    return true;
  }();
  (void)done;
}

// A bar view in the session's 800 x 600 viewer, with a model showing A and
// Mode (which opens Rigid, Flexible, Free) and a controller writing the log.
class BarViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTies();
    // The 800 x 600 size is what the pixel expectations below rest on: the centre is (400, 300).
    viewer = ZelHostLayout::Open(800, 600);
    model = new BarTestModel;
    model->Add("A");
    BarTestItem* mode = model->Add("Mode");
    mode->AddChild("Rigid");
    mode->AddChild("Flexible");
    mode->AddChild("Free");
    controller = new BarTestController(&log);
    // Connected to its container, model and controller but not drawn: no Update is called here, so
    // tests start from an empty bar.
    bar = new ZelBarView("TestBar");
    bar->SetParentContainer(ZelGetViewerWidgetContainer(viewer));
    bar->SetModel(ZelIBarViewModel_var(model));
    bar->SetController(ZelIBarViewController_var(controller));
  }
  // A test that releases a part itself must set its pointer to null, or the part would be released
  // twice here. The watcher is null unless WatchBar was called.
  void TearDown() override {
    if (watcher) watcher->Release();
    if (bar) bar->Release();
    if (controller) controller->Release();
    if (model) model->Release();
  }
  // Logs the bar view's own events too.
  void WatchBar() {
    watcher = new BarTestWatcher(&log);
    // The first drawing already sends MinimumDimensionChanged, so a test that wants mouse events
    // only clears the log after its first Update.
    for (ZelSYPEvent* event :
         {ZelVidWidget::MouseEnter(), ZelVidWidget::MouseLeave(), ZelVidWidget::MinimumDimensionChanged()}) {
      ZelSYPEventHandler* handler = ZelSYPMakeHandler(watcher, &BarTestWatcher::OnEvent);
      bar->AddHandler(event, handler, 0);
      // The bar keeps the handler it was given; only the reference from its creation is dropped.
      handler->Release();
    }
  }

  std::vector<std::string> log;
  ZelViewer* viewer = nullptr;
  BarTestModel* model = nullptr;  // one reference each, null once a test dropped it
  BarTestController* controller = nullptr;
  ZelBarView* bar = nullptr;
  BarTestWatcher* watcher = nullptr;
};

// ---------------------------------------------------------------- drawing

TEST_F(BarViewTest, DrawsNothingUntilTheModelUpdates) {
  // Connecting a model does not read it: the read count is still 0, and the mouse driver finds no
  // item to move onto.
  ZelHostDrawnBar before = Driver::Read(bar);
  EXPECT_FALSE(before.drawn);
  EXPECT_TRUE(before.items.empty());
  EXPECT_EQ(model->reads, 0);
  EXPECT_FALSE(Driver::MoveMouseOnto(bar, "A"));
  EXPECT_EQ(Driver::Dump(bar), "bar \"TestBar\" shown, nothing drawn\n");

  model->SetBarAnchorPoint(ZelMathPointf(0.0f, 0.0f, 0.0f));
  model->Update();
  ZelHostDrawnBar drawn = Driver::Read(bar);
  EXPECT_TRUE(drawn.drawn);
  // One Update makes one redraw, however many items it draws.
  EXPECT_EQ(drawn.redraws, 1);
  ASSERT_EQ(drawn.items.size(), 2u);
  EXPECT_EQ(drawn.items[0].name, "A");
  EXPECT_EQ(drawn.items[0].icon, "I_A");
  EXPECT_EQ(drawn.items[0].tooltip, "A tip");
  EXPECT_EQ(drawn.items[0].type, 1);
  EXPECT_EQ(drawn.items[1].name, "Mode");
  EXPECT_TRUE(drawn.list.empty());
  EXPECT_TRUE(model->opened.empty());  // only the bar itself was read
}

// Changes to the model gather until Update, which then reads the items and the anchor together.
TEST_F(BarViewTest, EachUpdateReadsTheModelAgain) {
  model->Update();
  model->Add("C");
  model->SetBarAnchorPoint(ZelMathPointf(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(Driver::ItemNames(bar), (Names{"A", "Mode"}));  // what was drawn stays until the next update
  model->Update();
  ZelHostDrawnBar drawn = Driver::Read(bar);
  // The added item and the moved anchor share one redraw: two updates, two redraws.
  EXPECT_EQ(drawn.redraws, 2);
  EXPECT_EQ(Driver::ItemNames(bar), (Names{"A", "Mode", "C"}));
  EXPECT_EQ(drawn.anchor, ZelMathPointf(1.0f, 2.0f, 3.0f));
}

TEST_F(BarViewTest, GeometryFollowsTheAnchorThroughTheViewer) {
  model->Update();  // anchor (0, 0, 0), on the sight line: the centre
  ZelHostDrawnBar drawn = Driver::Read(bar);
  EXPECT_EQ(drawn.anchorPixel, ZelMathPoint2Df(400.0f, 300.0f));
  // The bar starts 16 pixels from its anchor on both axes, 400 + 16 = 416. Its first item lies 2
  // further in, at 418, and the next one 26 after that, at 444.
  EXPECT_FLOAT_EQ(drawn.x, 416.0f);
  EXPECT_FLOAT_EQ(drawn.y, 316.0f);
  EXPECT_FLOAT_EQ(drawn.items[0].x, 418.0f);
  EXPECT_FLOAT_EQ(drawn.items[1].x, 444.0f);
  EXPECT_FLOAT_EQ(drawn.items[1].y, 318.0f);
  // Squares of 24 with 2 pixels around and between them: 2 + 24 + 2 + 24 + 2 = 54 wide and 2 + 24
  // + 2 = 28 high.
  EXPECT_EQ(bar->GetDimension(), ZelMathVector2Df(54.0f, 28.0f));

  model->SetBarAnchorPoint(ZelMathPointf(1.0f, -1.0f, 0.0f));
  model->Update();
  ZelMathPoint2D expected;
  // The expected pixel comes from the viewer's own camera, so the test holds no projected numbers
  // of its own. The size passed must be that of the viewer opened in SetUp.
  viewer->GetMain3DViewpoint()->ComputeModelToPixel(ZelMathPoint(1.0, -1.0, 0.0), expected, 800, 600, 96, 96);
  drawn = Driver::Read(bar);
  EXPECT_EQ(drawn.anchorPixel, ZelMathPoint2Df(expected));
  EXPECT_GT(drawn.anchorPixel.GetX(), 400.0f);  // to the right and below the centre
  EXPECT_LT(drawn.anchorPixel.GetY(), 300.0f);
  // The same offset as at the centre, 16 for the bar and 2 for its border: the distance is in
  // pixels and does not depend on where the anchor is.
  EXPECT_FLOAT_EQ(drawn.items[0].x, drawn.anchorPixel.GetX() + 18.0f);

  // The mouse by pixel: inside Mode's square (corners included), then beside the bar.
  EXPECT_TRUE(Driver::MoveMouseTo(bar, drawn.items[1].x + 24.0f, drawn.items[1].y));
  // The square is 24 pixels wide with both edges counted, so an offset of 24 still hits and 25
  // misses. The miss also ends the mouse-over of Mode.
  EXPECT_FALSE(Driver::MoveMouseTo(bar, drawn.items[1].x + 25.0f, drawn.items[1].y));
  EXPECT_EQ(log, (Names{"over:Mode", "end:Mode"}));
}

// The pixel of a model point through the session viewer's camera now.
ZelMathPoint2Df PixelOf(ZelViewer* viewer, const ZelMathPoint& model) {
  ZelMathPoint2D pixel;
  // The result is narrowed on return to the type the drawn bar reports, so that the two can be
  // compared exactly.
  viewer->GetMain3DViewpoint()->ComputeModelToPixel(model, pixel, 800, 600, 96, 96);
  return ZelMathPoint2Df(pixel);
}

TEST_F(BarViewTest, AfterACameraChangeTheBarAndItsListLieAtTheAnchorsNewPixelWithoutAskingTheModel) {
  Zel3DViewpoint* camera = viewer->GetMain3DViewpoint();
  camera->SetOrigin(ZelMathPoint(0, 0, 12));  // not drawn yet: nothing to move
  EXPECT_FALSE(Driver::Read(bar).drawn);
  model->SetBarAnchorPoint(ZelMathPointf(1.0f, -1.0f, 0.0f));
  model->Update();
  ASSERT_TRUE(Driver::OpenList(bar, "Mode"));
  // Taken after the drawing and the opening of the list, which both read the model; the camera
  // moves below must not add to it.
  const int reads = model->reads;
  for (const ZelMathPoint& eye : {ZelMathPoint(3, 2, 9), ZelMathPoint(-4, 1, 14)}) {
    camera->SetOrigin(eye);
    const ZelMathPoint2Df anchor = PixelOf(viewer, ZelMathPoint(1.0, -1.0, 0.0));
    const ZelHostDrawnBar drawn = Driver::Read(bar);
    EXPECT_EQ(drawn.anchorPixel, anchor);
    EXPECT_FLOAT_EQ(drawn.x, anchor.GetX() + 16.0f);
    // 44 is 16 for the bar, 2 for its border and 26 for the item before Mode.
    EXPECT_FLOAT_EQ(drawn.items[1].x, anchor.GetX() + 44.0f);
    EXPECT_FLOAT_EQ(drawn.items[1].y, anchor.GetY() + 18.0f);
    ASSERT_EQ(drawn.list.size(), 3u);
    EXPECT_FLOAT_EQ(drawn.list[0].x, drawn.items[1].x);
    // List items go down in steps of 26 from the item that opened them, and a smaller y is lower
    // on the screen: the third lies 3 x 26 = 78 below.
    EXPECT_FLOAT_EQ(drawn.list[2].y, drawn.items[1].y - 78.0f);
    EXPECT_EQ(bar->GetOrigin(), ZelMathPoint2Df(drawn.x, drawn.y));  // what the toolkit's hit test sees
    // Still the one drawing of the Update: a camera move places the items anew without counting as
    // a redraw.
    EXPECT_EQ(drawn.redraws, 1);
  }
  EXPECT_EQ(model->reads, reads);
  // Moved into another viewer's container, it no longer follows this camera
  // (it follows the other's from its next drawing).
  ZelOmxSR<ZelViewer> other(new ZelViewer(400, 300));
  bar->SetParentContainer(ZelGetViewerWidgetContainer(other.Get()));
  const ZelMathPoint2Df before = Driver::Read(bar).anchorPixel;
  camera->SetOrigin(ZelMathPoint(0, 0, 10));
  EXPECT_EQ(Driver::Read(bar).anchorPixel, before);
  // The second viewer goes at the end of this test while the bar lives until TearDown, so the bar
  // leaves that viewer's container first.
  bar->SetParentContainer(nullptr);
}

// The pointer stays still while the camera moves the bar: the item under it
// stays under the mouse while the pointer is still on its square, and ends
// its mouse-over (and the bar's, MouseLeave) once it moved from under it; in
// the bar or in its open list.
TEST_F(BarViewTest, AnItemThatACameraChangeMovesFromUnderThePointerEndsItsMouseOver) {
  struct Case {
    const char* what;
    const char* item;
    bool inList;
  } const cases[] = {{"an item of the bar", "A", false}, {"an item of the open list", "Flexible", true}};
  WatchBar();
  model->Update();
  Zel3DViewpoint* camera = viewer->GetMain3DViewpoint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the starting camera, since the previous case left it moved aside.
    camera->SetOrigin(ZelMathPoint(0, 0, 10));
    if (c.inList) {
      ASSERT_TRUE(Driver::OpenList(bar, "Mode"));
    }
    ASSERT_TRUE(Driver::MoveMouseOnto(bar, c.item));
    // Drops the lines of getting onto the item, so that only the effect of the camera is compared.
    log.clear();
    camera->SetOrigin(ZelMathPoint(0.1, 0, 10));  // some 7 pixels: the centre of the square is still on it
    EXPECT_EQ(Driver::UnderMouse(bar), c.item);
    EXPECT_TRUE(log.empty());
    // The pointer sits at the centre of a 24 pixel square, 12 from its edges: a shift of 7 left it
    // inside, one of 70 takes the item away from it.
    camera->SetOrigin(ZelMathPoint(1, 0, 10));  // some 70 pixels
    EXPECT_EQ(Driver::UnderMouse(bar), "");
    EXPECT_EQ(log, (Names{std::string("end:") + c.item, "bar:MouseLeave"}));
    EXPECT_EQ(Driver::ListNames(bar).empty(), !c.inList);  // a list stays open
    Driver::CloseList(bar);
  }
}

TEST_F(BarViewTest, MinimumDimensionChangesWithTheItems) {
  WatchBar();
  model->Update();
  model->Update();
  model->Add("C");
  model->Update();
  // Three updates but two events: the first drawing and the added third item change the size,
  // while the second update draws the same two items.
  EXPECT_EQ(log, (Names{"bar:MinimumDimensionChanged", "bar:MinimumDimensionChanged"}));
  // Three items take 2 + 3 x 26 = 80 pixels; the height stays that of one row.
  EXPECT_EQ(bar->GetDimension(), ZelMathVector2Df(80.0f, 28.0f));
}

TEST_F(BarViewTest, DumpShowsOneLinePerDrawnItem) {
  model->Update();
  Driver::MoveMouseOnto(bar, "A");
  Driver::OpenList(bar, "Mode");
  // The mouse mark stays on A although Mode is open: opening a list through the driver does not
  // move the pointer. The list starts one step of 26 below Mode, 318 - 26 = 292.
  EXPECT_EQ(Driver::Dump(bar),
            "bar \"TestBar\" shown, anchor (0, 0, 0) at (400, 300), 2 item(s)\n"
            "  1 \"A\" icon \"I_A\" tooltip \"A tip\" at (418, 318) [mouse]\n"
            "  2 \"Mode\" icon \"I_Mode\" tooltip \"Mode tip\" at (444, 318) [open]\n"
            "  list 1 \"Rigid\" icon \"I_Rigid\" tooltip \"Rigid tip\" at (444, 292)\n"
            "  list 2 \"Flexible\" icon \"I_Flexible\" tooltip \"Flexible tip\" at (444, 266)\n"
            "  list 3 \"Free\" icon \"I_Free\" tooltip \"Free tip\" at (444, 240)\n");
  EXPECT_EQ(ZelHostToolkit::BarViews(viewer), std::vector<ZelBarView*>{bar});
  // Bars are counted from 1, and a number past the last gives null.
  EXPECT_EQ(ZelHostToolkit::BarView(viewer, 1), bar);
  EXPECT_EQ(ZelHostToolkit::BarView(viewer, 2), nullptr);
  EXPECT_EQ(ZelHostToolkit::Dump(viewer), Driver::Dump(bar));
}

// ---------------------------------------------------------------- the user

TEST_F(BarViewTest, MouseDriversReportEnterLeaveAndSelectInOrder) {
  WatchBar();
  model->Update();
  // Drops the size event of the first drawing.
  log.clear();
  EXPECT_TRUE(Driver::MoveMouseOnto(bar, "A"));
  EXPECT_TRUE(Driver::MoveMouseOnto(bar, "A"));  // still over it: nothing new
  // Items are counted from 1, so 2 is Mode and the 3 tried below is past the end.
  EXPECT_TRUE(Driver::MoveMouseOntoItem(bar, 2));
  EXPECT_EQ(Driver::UnderMouse(bar), "Mode");
  EXPECT_TRUE(Driver::Click(bar));
  EXPECT_TRUE(Driver::MoveMouseOff(bar));
  EXPECT_FALSE(Driver::Click(bar));  // over nothing
  EXPECT_FALSE(Driver::MoveMouseOnto(bar, "Nobody"));
  EXPECT_FALSE(Driver::MoveMouseOntoItem(bar, 3));
  // The item left is ended before the next one begins, and the bar's own enter and leave enclose
  // them. The repeated move, the click over nothing and the two failed moves add no line.
  EXPECT_EQ(log,
            (Names{"bar:MouseEnter", "over:A", "end:A", "over:Mode", "select:Mode", "end:Mode", "bar:MouseLeave"}));
  EXPECT_EQ(Driver::UnderMouse(bar), "");
}

TEST_F(BarViewTest, OpenedListIsAskedOfTheModelAndClosesOnAChoice) {
  model->Update();
  EXPECT_FALSE(Driver::OpenList(bar, "A"));  // no children: nothing opens
  EXPECT_TRUE(Driver::OpenList(bar, "Mode"));
  // A was asked for as well: the view learns that an item has no list only by reading its
  // children.
  EXPECT_EQ(model->opened, (Names{"A", "Mode"}));
  EXPECT_EQ(Driver::ListNames(bar), (Names{"Rigid", "Flexible", "Free"}));
  EXPECT_EQ(Driver::Read(bar).openedItem, "Mode");
  EXPECT_TRUE(Driver::MoveMouseOnto(bar, "Flexible"));
  EXPECT_TRUE(Driver::MoveMouseOntoListItem(bar, 3));
  EXPECT_TRUE(Driver::ChooseListItem(bar, "Rigid"));
  // Choosing moves the mouse onto the item and selects it; the closing list then ends the
  // mouse-over, which is why "end:Rigid" comes last.
  EXPECT_EQ(log, (Names{"over:Flexible", "end:Flexible", "over:Free", "end:Free", "over:Rigid", "select:Rigid",
                        "end:Rigid"}));
  EXPECT_TRUE(Driver::ListNames(bar).empty());
  EXPECT_EQ(Driver::Read(bar).openedItem, "");
  EXPECT_FALSE(Driver::ChooseListItem(bar, "Free"));  // the list is closed
}

TEST_F(BarViewTest, OpenListIsReadAgainAtEachUpdate) {
  model->Update();
  Driver::OpenList(bar, "Mode");
  // Index 1 is Mode, the second item added in SetUp.
  static_cast<BarTestItem*>(model->bar[1].GetUnknown())->AddChild("Locked");
  model->Update();
  EXPECT_EQ(Driver::ListNames(bar), (Names{"Rigid", "Flexible", "Free", "Locked"}));
  model->bar.pop_back();  // Mode is no longer drawn: its list goes with it
  model->Update();
  EXPECT_TRUE(Driver::ListNames(bar).empty());
}

TEST_F(BarViewTest, ItemGoneFromUnderTheMouseEndsItsMouseOver) {
  model->Update();
  Driver::MoveMouseOnto(bar, "A");
  model->Update();  // A is still there: the mouse stays over it
  EXPECT_EQ(Driver::UnderMouse(bar), "A");
  model->bar.erase(model->bar.begin());
  model->Update();
  // Mode now takes A's place at the left of the bar, yet no "over:Mode" follows: an update may end
  // a mouse-over but starts none here.
  EXPECT_EQ(log, (Names{"over:A", "end:A"}));
  EXPECT_EQ(Driver::UnderMouse(bar), "");
}

TEST_F(BarViewTest, HiddenBarEndsTheMouseOverClosesItsListAndTakesNoMouse) {
  model->Update();
  // Set before hiding, to show below that a hidden bar keeps both settings.
  bar->SetDockable(1);
  bar->SetDiscretion(1);
  Driver::OpenList(bar, "Mode");
  Driver::MoveMouseOnto(bar, "Free");
  bar->SetVisibility(0);
  EXPECT_EQ(bar->GetVisibility(), 0);
  EXPECT_EQ(bar->GetVisibleFlag(), 0);
  EXPECT_EQ(log, (Names{"over:Free", "end:Free"}));
  EXPECT_TRUE(Driver::ListNames(bar).empty());
  EXPECT_FALSE(Driver::MoveMouseOnto(bar, "A"));
  EXPECT_FALSE(Driver::OpenList(bar, "Mode"));
  ZelHostDrawnBar hidden = Driver::Read(bar);
  EXPECT_FALSE(hidden.visible);
  EXPECT_EQ(hidden.dockable, 1);
  EXPECT_EQ(hidden.discretion, 1);
  bar->SetVisibility(1);
  // No Update in between: the items drawn before hiding take the mouse again as soon as the bar is
  // shown.
  EXPECT_TRUE(Driver::MoveMouseOnto(bar, "A"));
}

TEST_F(BarViewTest, ControllerMayDestroyTheBarAndItsPartsDuringAChoice) {
  model->Update();
  Driver::OpenList(bar, "Mode");
  // Weak references do not keep the parts alive, and can still be asked once they are gone.
  ZelBaseUnknown_WR watchBar(bar), watchModel(model), watchController(controller);
  controller->onSelect = [this] {
    // The owner of the three goes while the bar reports the choice.
    bar->Release();
    model->Release();
    controller->Release();
    // Set to null so that TearDown does not release the parts a second time.
    bar = nullptr;
    model = nullptr;
    controller = nullptr;
  };
  // The callback sets the bar member to null, so the pointer is kept apart for the call.
  ZelBarView* target = bar;
  EXPECT_TRUE(Driver::ChooseListItem(target, "Free"));
  EXPECT_FALSE(watchBar.IsAlive());
  EXPECT_FALSE(watchModel.IsAlive());
  EXPECT_FALSE(watchController.IsAlive());
  // "end:Free" arrives after the callback dropped the last references of the test, so the bar and
  // its controller stay alive until the choice is fully reported and go only then.
  EXPECT_EQ(log, (Names{"over:Free", "select:Free", "end:Free"}));
}

// ---------------------------------------------------------------- model and ownership

TEST_F(BarViewTest, ReplacedModelIsNoLongerHeard) {
  model->Update();
  Driver::MoveMouseOnto(bar, "A");
  auto* second = new BarTestModel;
  second->Add("Z");
  bar->SetModel(ZelIBarViewModel_var(second));
  // The bar gave back to the former model just what it had taken from it.
  EXPECT_EQ(model->unregistered, model->registered);
  EXPECT_EQ(second->registered.size(), 1u);
  EXPECT_EQ(log, (Names{"over:A", "end:A"}));  // what was drawn went away
  EXPECT_FALSE(Driver::Read(bar).drawn);
  model->Update();  // the former model: not heard
  EXPECT_FALSE(Driver::Read(bar).drawn);
  second->Update();
  EXPECT_EQ(Driver::ItemNames(bar), Names{"Z"});
  // An empty handle disconnects the bar: the second model's next update draws nothing.
  bar->SetModel(ZelIBarViewModel_var());
  second->Update();
  EXPECT_FALSE(Driver::Read(bar).drawn);
  // Local to this test, so TearDown knows nothing of it.
  second->Release();
}

TEST_F(BarViewTest, DestroyedBarUnregistersFromItsModel) {
  model->Update();
  auto* other = new ZelBarView("Other");
  other->SetModel(ZelIBarViewModel_var(model));
  ASSERT_EQ(model->registered.size(), 2u);
  EXPECT_NE(model->registered[1], 0);
  model->Update();
  EXPECT_EQ(Driver::ItemNames(other), (Names{"A", "Mode"}));
  EXPECT_TRUE(model->unregistered.empty());
  other->Release();
  // Only the subscription of the destroyed bar comes back, the second one taken; the fixture's bar
  // keeps the first.
  EXPECT_EQ(model->unregistered, std::vector<int>{model->registered[1]});
  model->Update();
  // The fixture's bar heard the three updates, before, during and after the life of the other.
  EXPECT_EQ(Driver::Read(bar).redraws, 3);
}

// Whoever holds the three parts may let them go in any order: none keeps
// another alive in a cycle.
TEST_F(BarViewTest, PartsGoInAnyReleaseOrder) {
  enum Part { Bar, Model, Controller };
  // Three rotations, so that each part is once the first to go and once the last.
  const std::vector<std::vector<Part>> orders = {
      {Bar, Model, Controller}, {Model, Controller, Bar}, {Controller, Bar, Model}};
  for (const auto& order : orders) {
    auto* m = new BarTestModel;
    m->Add("A");
    auto* c = new BarTestController(&log);
    auto* b = new ZelBarView("Cycle");
    b->SetParentContainer(ZelGetViewerWidgetContainer(viewer));
    b->SetModel(ZelIBarViewModel_var(m));
    b->SetController(ZelIBarViewController_var(c));
    m->Update();
    // Leaves a mouse-over unfinished, so that the parts go while the bar still has something to
    // report.
    Driver::MoveMouseOnto(b, "A");
    ZelBaseUnknown_WR watch[] = {ZelBaseUnknown_WR(b), ZelBaseUnknown_WR(m), ZelBaseUnknown_WR(c)};
    for (Part part : order) {
      if (part == Bar) b->Release();
      if (part == Model) m->Release();
      if (part == Controller) c->Release();
    }
    for (const ZelBaseUnknown_WR& w : watch) EXPECT_FALSE(w.IsAlive()) << "order starting " << order[0];
  }
  // The destroyed bars have left the viewer's container as well; only the fixture's own remains.
  EXPECT_EQ(ZelHostToolkit::BarViews(viewer), std::vector<ZelBarView*>{bar});
}

}  // namespace

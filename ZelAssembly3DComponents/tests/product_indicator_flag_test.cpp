#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ZelAsmProductIndicatorFlag.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostMath.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSelection.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"
#include "flag_reads.h"
#include "indicator_widget_fixture.h"

namespace {

ULONG References(ZelBaseUnknown* object) {
  object->AddRef();
  return object->Release();
}

// Root (placed) ── Sub (rotated and translated) ─┬─ Bracket (placed) ── Pad (box)
//                                                └─ Bolt.1, an occurrence of Bolt: Head (box)
// A point p of Bracket's contents lands in the model at: Bracket adds
// (10, 0, 0); Sub turns (x, y, z) into (-y, x, z) and adds (0, 0, 5); Root
// adds (0, 100, 0).
class ProductIndicatorFlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.OpenViewer(800, 600));
    ASSERT_TRUE(scene.AddProduct("Root"));
    ASSERT_TRUE(scene.Place("Root", 0, 100, 0));
    ASSERT_TRUE(scene.AddProduct("Sub", "Root"));
    ASSERT_TRUE(scene.Place("Sub", 0, 0, 5, 0, 0, 1, 90));
    ASSERT_TRUE(scene.AddPart("Bracket", "Sub"));
    ASSERT_TRUE(scene.Place("Bracket", 10, 0, 0));
    ASSERT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 2, 1, 1));
    ASSERT_TRUE(scene.AddReference("Bolt"));
    ASSERT_TRUE(scene.AddBox("Head", "Bolt", -0.5, -0.5, 0, 0.5, 0.5, 1));
    ASSERT_TRUE(scene.AddOccurrence("Bolt.1", "Bolt", "Sub"));
    ASSERT_TRUE(scene.Place("Bolt.1", 20, 0, 0));
    ASSERT_TRUE(scene.SetAlias("Bracket", "Bracket A-12"));
    ASSERT_TRUE(scene.SetIcon("Bracket", "I_Part"));
    ASSERT_TRUE(scene.SetAlias("Bolt", "Bolt M8"));
    ASSERT_TRUE(scene.SetIcon("Bolt", "I_Bolt"));
    ASSERT_TRUE(scene.SetCamera(0, 100, 200, 0, 0, -1, 0, 1, 0, 40));
    flag.Reset(new ZelAsmProductIndicatorFlag(nullptr, "Flag"));
    flag->SetPositionOnScreen(ZelMathPoint2Df(100, 100));
  }
  void TearDown() override {
    ZelHostMouse::MoveOff();
    flag.Reset();
    ZelHostApplication::ProcessPendingWork();
  }
  ZelHostSceneObject* Object(const char* name) { return scene.GetObject(name); }
  std::string Text() { return FlagText(flag.Get()); }
  std::string Icon() { return FlagIcon(flag.Get()); }
  ZelMathPointf Anchor() { return FlagAnchor(flag.Get()); }
  ZelMathPoint2Df Connection() { return FlagConnection(flag.Get()); }

  ZelHostScene scene;
  ZelOmxSR<ZelAsmProductIndicatorFlag> flag;
};

void ExpectNear(const ZelMathPointf& actual, const ZelMathPoint& expected) {
  EXPECT_LT(ZelMathPoint(actual).DistanceTo(expected), 1e-4)
      << "(" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ() << ")";
}

TEST_F(ProductIndicatorFlagTest, PointingShowsAliasAndIconAndANonOccurrenceIsRefusedForgettingTheOld) {
  ZelHostSceneObject* bracket = Object("Bracket");
  // Its representation object, made when first asked for, holds a reference
  // on it: made before the count starts.
  ASSERT_NE(Object("Bracket.Rep"), nullptr);
  const ULONG start = References(bracket);
  EXPECT_EQ(flag->IsPointingAnOccurrence(), 0);

  ASSERT_EQ(flag->SetPointedOccurrence(bracket), S_OK);
  EXPECT_EQ(flag->IsPointingAnOccurrence(), 1);
  EXPECT_EQ(References(bracket), start + 1);
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Icon(), "normal\\I_Part");
  ZelBaseUnknown* pointed = nullptr;
  flag->GetPointedOccurrence(pointed);
  EXPECT_EQ(pointed, bracket);
  EXPECT_EQ(References(bracket), start + 2);  // one for us
  pointed->Release();

  // An occurrence of a reference shows its reference's alias and icon.
  ASSERT_EQ(flag->SetPointedOccurrence(Object("Bolt.1")), S_OK);
  EXPECT_EQ(References(bracket), start);
  EXPECT_EQ(Text(), "Bolt M8");
  EXPECT_EQ(Icon(), "normal\\I_Bolt");

  // Neither a geometric element, nor a part's representation, nor a reference is an occurrence.
  for (const char* name : {"Pad", "Bracket.Rep", "Bolt"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(flag->SetPointedOccurrence(bracket), S_OK);
    const ULONG other = References(Object(name));
    EXPECT_EQ(flag->SetPointedOccurrence(Object(name)), E_INVALIDARG);
    EXPECT_EQ(flag->IsPointingAnOccurrence(), 0);
    flag->GetPointedOccurrence(pointed);
    EXPECT_EQ(pointed, nullptr);
    EXPECT_EQ(References(bracket), start);
    EXPECT_EQ(References(Object(name)), other);
  }

  // Null forgets too, and leaves text and icon as they were.
  ASSERT_EQ(flag->SetPointedOccurrence(bracket), S_OK);
  EXPECT_EQ(flag->SetPointedOccurrence(nullptr), S_OK);
  EXPECT_EQ(flag->IsPointingAnOccurrence(), 0);
  EXPECT_EQ(References(bracket), start);
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Icon(), "normal\\I_Part");
  flag->UpdateContentFromInternalOccurrence();
  EXPECT_EQ(Text(), "Bracket A-12");
}

TEST_F(ProductIndicatorFlagTest, AnOccurrenceWithoutAliasOrIconIsReportedAndLeavesThem) {
  ASSERT_EQ(flag->SetPointedOccurrence(Object("Bracket")), S_OK);
  ZelHostReportWatch reports;
  ASSERT_EQ(flag->SetPointedOccurrence(Object("Sub")), S_OK);
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Icon(), "normal\\I_Part");
  EXPECT_TRUE(ReportedCheck(reports, "alias"));
  EXPECT_TRUE(ReportedCheck(reports, "icon"));
  // Refreshed on demand.
  ASSERT_TRUE(scene.SetAlias("Sub", "Sub-assembly"));
  flag->UpdateContentFromInternalOccurrence();
  EXPECT_EQ(Text(), "Sub-assembly");
}

// The centre of the bounding sphere in model coordinates, worked out by hand:
// Pad's box (0..2, 0..1, 0..1) has its centre at (1, 0.5, 0.5) in Bracket,
// (11, 0.5, 0.5) in Sub, (-0.5, 11, 5.5) in Root, (-0.5, 111, 5.5) in the
// model. Head's (0, 0, 0.5) in Bolt is (20, 0, 0.5) in Sub, (0, 20, 5.5) in
// Root, (0, 120, 5.5) in the model.
TEST_F(ProductIndicatorFlagTest, ThePositionFollowsOnlyUpdatePositionWhileVisibleAtTheNestedSphereCentre) {
  const ZelMathPointf before(7, 8, 9);
  flag->SetAnchorAndConnectionPoint(before, ZelMathPoint2Df(-30, 12));
  ASSERT_EQ(flag->SetPointedOccurrence(Object("Bracket")), S_OK);
  EXPECT_EQ(Anchor(), before);

  const int calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  flag->SetVisibleFlag(0);
  flag->UpdatePosition();
  EXPECT_EQ(Anchor(), before);
  EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls);

  flag->SetVisibleFlag(1);
  // Setting the anchor attaches the line by itself; UpdatePosition attaches it once more.
  int mark = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  flag->SetAnchorAndConnectionPoint(before, ZelMathPoint2Df(-30, 12));
  const int bySetting = ZelHostFlag::ConnectToFrameCalls(flag.Get()) - mark;
  struct Case {
    const char* occurrence;
    ZelMathPoint anchor;
  } const cases[] = {{"Bracket", {-0.5, 111, 5.5}}, {"Bolt.1", {0, 120, 5.5}}};
  ZelHostReportWatch reports;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.occurrence);
    ASSERT_EQ(flag->SetPointedOccurrence(Object(c.occurrence)), S_OK);
    mark = ZelHostFlag::ConnectToFrameCalls(flag.Get());
    flag->UpdatePosition();
    ExpectNear(Anchor(), c.anchor);
    EXPECT_EQ(Connection(), ZelMathPoint2Df(100, 100));
    EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), mark + bySetting + 1);
  }
  EXPECT_EQ(reports.Reports(), 0u);

  // Nothing pointed: nothing moves.
  flag->SetAnchorAndConnectionPoint(before, ZelMathPoint2Df(-30, 12));
  ASSERT_EQ(flag->SetPointedOccurrence(nullptr), S_OK);
  flag->UpdatePosition();
  EXPECT_EQ(Anchor(), before);
}

// A flattened own placement has no inverse: reported, and the absolute
// placement alone maps the centre. Bracket's matrix squashes Z then moves by
// (10, 0, 0): Pad's centre (11, 0.5, 0) goes through it again to
// (21, 0.5, 0), through Sub to (-0.5, 21, 5), through Root to (-0.5, 121, 5).
TEST_F(ProductIndicatorFlagTest, ASingularOwnPlacementIsReportedAndTheAbsoluteOneUsed) {
  ASSERT_TRUE(
      scene.SetMatrix("Bracket", Zel4x4Matrix::Scaling(1, 1, 0) * Zel4x4Matrix::Translation(ZelMathVector(10, 0, 0))));
  ASSERT_EQ(flag->SetPointedOccurrence(Object("Bracket")), S_OK);
  ZelHostReportWatch reports;
  flag->UpdatePosition();
  const ZelMathPointf anchor = Anchor();
  EXPECT_TRUE(std::isfinite(anchor.GetX()) && std::isfinite(anchor.GetY()) && std::isfinite(anchor.GetZ()));
  ExpectNear(anchor, {-0.5, 121, 5});
  EXPECT_TRUE(ReportedCheck(reports, "invertible"));
}

TEST_F(ProductIndicatorFlagTest, TheWalksGiveBackWhatTheyTookAndThePSOHoldsThePathWhileTheMouseIsOver) {
  ZelHostSceneObject* chain[] = {Object("Bracket"), Object("Sub"), Object("Root")};
  ASSERT_EQ(flag->SetPointedOccurrence(chain[0]), S_OK);
  ULONG before[3];
  for (int i = 0; i < 3; ++i) before[i] = References(chain[i]);

  flag->UpdatePosition();
  flag->UpdatePosition();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(References(chain[i]), before[i]) << i;

  ZelPSO* pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
  ZelOmxSR<ZelPathElement> expected(scene.MakePathElement("Bracket"));  // Root, Sub, Bracket
  for (int hover = 0; hover < 2; ++hover) {
    SCOPED_TRACE(hover);
    ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
    ASSERT_EQ(pso->GetSize(), 1);
    EXPECT_TRUE(pso->Contains(expected.Get()));
    // Held by the path in the PSO, one reference each, and nothing more.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(References(chain[i]), before[i] + 2) << i;
    ZelHostFlag::MoveOut(flag.Get());
    EXPECT_EQ(pso->GetSize(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(References(chain[i]), before[i] + 1) << i;
  }
  expected.Reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(References(chain[i]), before[i]) << i;
}

// Pointing again to the occurrence pointed, when the flag holds its last
// reference, keeps it.
TEST_F(ProductIndicatorFlagTest, PointingAgainToTheOnlyHeldOccurrenceKeepsIt) {
  auto* loose = new ZelHostScenePart("Loose");
  loose->SetAlias("Loose part");
  ASSERT_EQ(flag->SetPointedOccurrence(loose), S_OK);
  loose->Release();
  ASSERT_EQ(References(loose), 1u);
  loose->SetAlias("Loose part, renamed");
  EXPECT_EQ(flag->SetPointedOccurrence(loose), S_OK);
  EXPECT_EQ(flag->IsPointingAnOccurrence(), 1);
  EXPECT_EQ(References(loose), 1u);
  EXPECT_EQ(Text(), "Loose part, renamed");
}

}  // namespace

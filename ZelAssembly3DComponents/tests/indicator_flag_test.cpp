#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ZelAsmIndicatorTextContent.h"
#include "ZelAsmTextIndicatorFlag.h"
#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostSelection.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVisualizationDrivers.h"

// A text flag that points to an element, given to the pre-highlight with one
// reference each time, and counts its hooks.
class TestPointingFlag : public ZelAsmTextIndicatorFlag {
  ZelDeclareClass(TestPointingFlag);

 public:
  // With a null argument the flag has no element, and the pre-highlight is handed null.
  TestPointingFlag(ZelBaseUnknown* pointed) : ZelAsmTextIndicatorFlag(nullptr, "Flag") {
    if (pointed) _element.Reset(new ZelPathElement(pointed));
  }
  ZelPathElement* Element() const { return _element.Get(); }
  // Replaces only the flag's own reference. An element handed out earlier stays alive through the
  // reference its receiver got.
  void Point(ZelBaseUnknown* pointed) { _element.Reset(pointed ? new ZelPathElement(pointed) : nullptr); }
  int enters = 0, leaves = 0;

 protected:
  // Being protected, it rules out delete and stack objects from outside: a flag is created with
  // new and goes with its last Release.
  ~TestPointingFlag() override = default;
  // Counts the calls the flag makes to its hook, which can be fewer than the enter events of the
  // toolkit, and then runs the base behaviour.
  void OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) override {
    ++enters;
    ZelAsmTextIndicatorFlag::OnMouseEnter(sender, args);
  }
  void OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) override {
    ++leaves;
    ZelAsmTextIndicatorFlag::OnMouseLeave(sender, args);
  }
  // The caller owns the reference added here and has to release it. The tests compare the
  // element's count before and after a hover to see that it was given back.
  void GetPathElementForPreHighlight(ZelPathElement*& element) override {
    element = _element.Get();
    if (element) element->AddRef();
  }

 private:
  ZelOmxSR<ZelPathElement> _element;
};
ZelImplementClassFW(TestPointingFlag, TypeOfClass_Implementation, ZelAsmTextIndicatorFlag, "ZelNull",
                    "ZelAssembly3DComponentsTests")

namespace {

// Release returns the count that remains, so the pair reads the count and leaves it as it was: an
// object with two holders gives 2.
ULONG References(ZelBaseUnknown* object) {
  object->AddRef();
  return object->Release();
}

// The library loaded again with the switches of a recording replayed at that
// software level; the library as it was before, when it goes.
class ReplayedLevel {
 public:
  // The process id in the file name keeps test processes that run at the same time from
  // overwriting each other's recording.
  explicit ReplayedLevel(int level)
      : _file(::testing::TempDir() + "zelasm_flag_" + std::to_string(::getpid()) + ".rec") {
    ZelHostUnloadLibrary("ZelAssemblyUIBase");
    ZelHostRecord::WriteRecording(_file.c_str(), {{ZelAssemblyUIBaseEnvConfig::RecordLevelKey, level}});
    // The replay has to run before the load below, so that the library comes up with the recorded
    // level and not with its usual switches.
    ZelHostRecord::StartReplay(_file.c_str());
    loaded = ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"});
  }
  // The replay is stopped between the unload and the new load, so the library comes back with its
  // usual switches. Flags made at the replayed level have to be gone by now, which is why the
  // tests drop them inside the scope.
  ~ReplayedLevel() {
    ZelHostUnloadLibrary("ZelAssemblyUIBase");
    ZelHostRecord::Stop();
    std::remove(_file.c_str());
    ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"});
  }
  // A constructor has no result to return, so the outcome of the load is kept here for the test to
  // assert before it makes a flag.
  bool loaded = false;

 private:
  std::string _file;
};

class IndicatorFlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer = ZelHostLayout::Open(400, 300);
    ASSERT_NE(viewer, nullptr);
    pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
    pointed.Reset(new ZelPathElement);
  }
  void TearDown() override {
    // The pointer leaves while the flag still exists, so a hover left open by a test ends in the
    // ordinary way. Delayed work runs last, after the flag's reference is dropped.
    ZelHostMouse::MoveOff();
    flag.Reset();
    ZelHostApplication::ProcessPendingWork();
  }
  // A flag with a long text at (100, 100), pointing to pointed.
  void MakeFlag() {
    flag.Reset(new TestPointingFlag(pointed.Get()));
    flag->SetText("Bracket of the left support");
    flag->SetPositionOnScreen(ZelMathPoint2Df(100, 100));
  }
  std::string Shown() { return ZelHostFlag::ShownText(flag.Get()); }

  ZelViewer* viewer = nullptr;
  ZelPSO* pso = nullptr;
  ZelOmxSR<ZelPathElement> pointed;
  ZelOmxSR<TestPointingFlag> flag;
};

TEST_F(IndicatorFlagTest, AutoExpandAndTheHooksFollowTheMouseOnTheFrameFarEdgesIncluded) {
  MakeFlag();
  EXPECT_EQ(flag->GetAutoExpandState(), 1);
  struct Case {
    // Positions are fractions of the frame. Those with a 1 lie exactly on a far edge and have to
    // count as inside, like the origin and the centre.
    float u, v;
  } corners[] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0.5f, 0.5f}};
  int n = 0;
  for (const Case& c : corners) {
    SCOPED_TRACE(testing::Message() << "at (" << c.u << ", " << c.v << ") of the frame");
    ZelHostFlag::MoveToFrame(flag.Get(), c.u, c.v);
    ++n;
    EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 1);
    EXPECT_EQ(flag->enters, n);
    ZelHostFlag::MoveOut(flag.Get());
    EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 0);
    EXPECT_EQ(flag->leaves, n);
  }
}

// The toolkit reports a leave and an enter for each move between two parts of
// the frame: the flag acts once per hover all the same.
TEST_F(IndicatorFlagTest, AnInnerPartChangesNothingAndThePreHighlightGoesWithTheMouse) {
  MakeFlag();
  // The count before any hover is the reference value: if the flag kept or lost a reference to the
  // element, the comparison after the leave would differ.
  const ULONG start = References(flag->Element());
  ZelHostReportWatch reports;
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  ASSERT_EQ(pso->GetSize(), 1);
  EXPECT_TRUE(pso->Contains(pointed.Get()));
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get(), "IconSquare"));
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get(), "TextLabelEnd"));
  // Moving on to the icon and the label neither added the element again nor ran the hook again.
  EXPECT_EQ(pso->GetSize(), 1);
  EXPECT_EQ(flag->enters, 1);
  EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 1);
  ZelHostFlag::MoveOut(flag.Get());
  EXPECT_EQ(flag->leaves, 1);
  EXPECT_EQ(pso->GetSize(), 0);
  EXPECT_EQ(References(flag->Element()), start);
  EXPECT_EQ(reports.Reports(), 0u);

  // This mode governs the pre-selection only: the enter hook still runs, making 2 calls in all,
  // while nothing is added.
  flag->SetAutoPreHighlightMode(0);
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  EXPECT_EQ(pso->GetSize(), 0);
  EXPECT_EQ(flag->enters, 2);
  ZelHostFlag::MoveOut(flag.Get());
  EXPECT_EQ(References(flag->Element()), start);
}

TEST_F(IndicatorFlagTest, WithAutoExpandOffNothingFollowsTheMouse) {
  {
    ReplayedLevel level0(0);
    ASSERT_TRUE(level0.loaded);
    MakeFlag();
    EXPECT_EQ(flag->GetAutoExpandState(), 0);
    // At level 0 the setter has no effect: a 1 is set and 0 is still read back.
    flag->SetAutoExpandState(1);
    EXPECT_EQ(flag->GetAutoExpandState(), 0);
    flag->SetAutoExpandState(0);
    EXPECT_EQ(flag->GetAutoExpandState(), 0);
    // Not cropped to begin with, and cropping is off too.
    EXPECT_EQ(flag->GetCropState(), 0);
    flag->SetCropState(1);
    EXPECT_EQ(flag->GetCropState(), 0);
    ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
    EXPECT_EQ(flag->GetMouseOver(), 1);  // the host's own state follows
    EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 0);
    EXPECT_EQ(flag->enters, 0);
    EXPECT_EQ(pso->GetSize(), 0);
    ZelHostFlag::MoveOut(flag.Get());
    EXPECT_EQ(flag->leaves, 0);
    // The flag and its pending work have to be finished before the closing brace, where level0
    // unloads the library.
    flag.Reset();
    ZelHostApplication::ProcessPendingWork();
  }
  // After the scope the library is loaded without the replay, and a new flag expands by default
  // again.
  MakeFlag();
  EXPECT_EQ(flag->GetAutoExpandState(), 1);
}

TEST_F(IndicatorFlagTest, OnlyTheOldLineUpdateReconnectsOnADimensionChange) {
  MakeFlag();
  // Making the flag may already have connected the line, so the checks compare with this count and
  // not with zero.
  int calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  ZelHostFlag::ChangeMinimumDimension(flag.Get(), ZelMathVector2Df(30, 16));
  EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls);
  flag.Reset();
  ZelHostApplication::ProcessPendingWork();
  {
    ReplayedLevel level2(2);
    ASSERT_TRUE(level2.loaded);
    MakeFlag();
    calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
    ZelHostFlag::ChangeMinimumDimension(flag.Get(), ZelMathVector2Df(30, 16));
    // At level 2 the same change of dimension connects the line exactly once more.
    EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls + 1);
    flag.Reset();
    ZelHostApplication::ProcessPendingWork();
  }
}

TEST_F(IndicatorFlagTest, TheIconLiesUnderNormal) {
  MakeFlag();
  const struct {
    const char* given;
    const char* passed;
  } cases[] = {
      {"I_Fix", "normal\\I_Fix"},
      {"normal\\I_Fix", "normal\\I_Fix"},
      {"\\normal\\I_Fix", "\\normal\\I_Fix"},
      {"", "normal\\"},
      {"normal", "normal"},
      // Only the beginning counts.
      {"normalmap", "normalmap"},
      {"\\normalmap", "\\normalmap"},
      {"\\normal", "\\normal"},
      {"I_normal\\x", "normal\\I_normal\\x"},
      {"x\\normal", "normal\\x\\normal"},
      // Compared case included.
      {"Normal\\x", "normal\\Normal\\x"},
      {"\\NORMAL\\x", "normal\\\\NORMAL\\x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    flag->SetIcon(c.given);
    EXPECT_EQ(flag->GetIcon(), c.passed);
  }
}

TEST_F(IndicatorFlagTest, TheTextIsCroppedWholeUnderTheMouseAndCroppedAgain) {
  MakeFlag();
  EXPECT_EQ(flag->GetCropState(), 1);
  // The text has 27 characters and the limit is 10, so "Bracket of" remains and the dots follow.
  EXPECT_EQ(Shown(), "Bracket of...");
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  EXPECT_EQ(Shown(), "Bracket of the left support");
  ZelHostFlag::MoveOut(flag.Get());
  EXPECT_EQ(Shown(), "Bracket of...");
  EXPECT_EQ(flag->GetCropState(), 1);
}

TEST_F(IndicatorFlagTest, TheTextFlagForwardsToItsContent) {
  flag.Reset(new TestPointingFlag(nullptr));
  auto* content = ZelSysDynamicCast(ZelAsmIndicatorTextContent, flag->GetContentWidget());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetName(), "FlagContent");
  // Filled beforehand to show that GetText overwrites its argument even when the flag has no text.
  ZelUnicodeString text("left over");
  flag->GetText(text);
  EXPECT_EQ(text, "");
  flag->SetText("Pin");
  flag->GetText(text);
  EXPECT_EQ(text, "Pin");
  EXPECT_EQ(flag->GetMaxTextLenght(), 10);
  flag->SetMaxTextLenght(2);
  EXPECT_EQ(content->GetMaxTextLength(), 2);
  flag->SetCropState(0);
  EXPECT_EQ(flag->GetCropState(), 0);
  flag->SetCloseButtonVisibleState(1);
  flag->SetReplaceButtonVisibleState(1);
  EXPECT_EQ(content->GetCloseButtonVisibleState(), 1);
  EXPECT_EQ(flag->GetReplaceButtonVisibleState(), 1);
  // The flag hands out the content's own event objects, so subscribing through either class names
  // the same event.
  EXPECT_EQ(ZelAsmTextIndicatorFlag::GetCloseButtonClickEvent(), ZelAsmIndicatorTextContent::CloseButtonClick());
  EXPECT_EQ(ZelAsmTextIndicatorFlag::GetReplaceButtonClickEvent(), ZelAsmIndicatorTextContent::ReplaceButtonClick());
}

TEST_F(IndicatorFlagTest, AFlagDestroyedUnderTheMouseLeavesNothingBehind) {
  for (bool delayed : {true, false}) {
    SCOPED_TRACE(delayed ? "delayed destruction" : "last reference released");
    MakeFlag();
    ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
    ZelBaseUnknown_WR weakFlag(flag.Get());
    ZelBaseUnknown_WR weakContent(flag->GetContentWidget());
    ZelHostReportWatch reports;
    if (delayed) {
      // The request takes over the test's reference. That is why the pointer is detached and not
      // reset: a reset would release the same reference a second time.
      flag->RequestDelayedDestruction();
      (void)flag.Detach();
      ZelHostApplication::ProcessPendingWork();
    } else {
      flag.Reset();
    }
    EXPECT_FALSE(weakFlag.IsAlive());
    // The content is checked only after the pending work has run, since it may go later than the
    // flag.
    ZelHostApplication::ProcessPendingWork();
    EXPECT_FALSE(weakContent.IsAlive());
    ZelHostMouse::MoveOff();  // a leave after the flag went does nothing
    EXPECT_EQ(reports.Reports(), 0u);
    // Asked to go, the flag left the screen first: the mouse left it.
    if (delayed) {
      EXPECT_EQ(pso->GetSize(), 0);
    }
    // Lets the next row start from an empty pre-selection whatever this one left there.
    pso->Empty(0);
  }
}

// The roads by which the pointer leaves a hovered flag's frame: each one
// collapses the flag and takes its element out of the pre-selection, once,
// and the host counts the mouse off it too. A move onto an inner part
// changes nothing: the pointer is still on the frame.
TEST_F(IndicatorFlagTest, EveryRoadOffTheFrameEndsTheHoverAndAnInnerPartNone) {
  const struct {
    const char* road;
    bool left;  // whether the pointer has left the frame at the end
    // kept: a widget the road made, kept until the flag is looked at
    void (*take)(TestPointingFlag* flag, ZelViewer* viewer, ZelOmxSR<ZelVidWidget>& kept);
  } roads[] = {
      {"onto an inner part", false,
       [](TestPointingFlag* f, ZelViewer*, ZelOmxSR<ZelVidWidget>&) {
         ASSERT_TRUE(ZelHostFlag::MoveInto(f, "IconSquare"));
         ASSERT_TRUE(ZelHostFlag::MoveInto(f, "TextLabelEnd"));
       }},
      {"just off the frame", true,
       [](TestPointingFlag* f, ZelViewer*, ZelOmxSR<ZelVidWidget>&) { ZelHostFlag::MoveOut(f); }},
      {"off every widget", true,
       [](TestPointingFlag*, ZelViewer*, ZelOmxSR<ZelVidWidget>&) { ZelHostMouse::MoveOff(); }},
      // A flag shown later lies on top, inside the first one's expanded frame.
      {"onto a flag inside the expanded frame, then into empty space", true,
       [](TestPointingFlag*, ZelViewer* viewer, ZelOmxSR<ZelVidWidget>& kept) {
         auto* inner = new TestPointingFlag(nullptr);
         kept.Reset(inner);
         inner->SetText("Pin");
         inner->SetPositionOnScreen(ZelMathPoint2Df(250, 100));
         ASSERT_TRUE(ZelHostFlag::MoveInto(inner));
         EXPECT_EQ(inner->enters, 1);
         ZelHostMouse::MoveTo(viewer, 350, 250);
         EXPECT_EQ(inner->leaves, 1);
       }},
      // The pointer stays where it is: the frame narrows from under it.
      {"its content taken out of the frame", true,
       [](TestPointingFlag* f, ZelViewer*, ZelOmxSR<ZelVidWidget>&) { f->SetContentWidget(nullptr); }},
      // The pointer stays where it is: what lies over the frame takes it.
      {"under a widget laid over it", true,
       [](TestPointingFlag*, ZelViewer* viewer, ZelOmxSR<ZelVidWidget>& kept) {
         auto* cover = new ZelVidGPLabel(nullptr, "Cover");
         kept.Reset(cover);
         cover->SetText("a label wide enough to lie over the whole flag");
         cover->SetPosition(ZelMathPoint2Df(95, 95));
         ZelGetViewerWidgetContainer(viewer)->AddChild(cover);
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    MakeFlag();
    ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
    ASSERT_TRUE(pso->Contains(pointed.Get()));
    ASSERT_EQ(flag->GetExpanderWidgetExpandState(), 1);
    ZelHostReportWatch reports;
    ZelOmxSR<ZelVidWidget> kept;
    r.take(flag.Get(), viewer, kept);
    EXPECT_EQ(flag->enters, 1);
    EXPECT_EQ(flag->leaves, r.left ? 1 : 0);
    EXPECT_EQ(flag->GetExpanderWidgetExpandState(), r.left ? 0 : 1);
    EXPECT_EQ(flag->GetCropState(), r.left ? 1 : 0);
    EXPECT_EQ(flag->GetMouseOver(), r.left ? 0 : 1);
    EXPECT_EQ(pso->Contains(pointed.Get()), !r.left);
    EXPECT_EQ(pso->GetSize(), r.left ? 0 : 1);
    EXPECT_EQ(reports.Reports(), 0u);
    ZelHostMouse::MoveOff();
    if (kept && kept->GetFather()) ZelGetViewerWidgetContainer(viewer)->RemoveChild(kept.Get());
    kept.Reset();
    flag.Reset();
    ZelHostApplication::ProcessPendingWork();
    pso->Empty(0);
  }
}

// A widget laid over the flag under the pointer takes the pointer from it:
// the flag's hover ends then. Ended afterwards, it leaves nothing behind.
TEST_F(IndicatorFlagTest, AFlagEndedAfterAWidgetCoveredItUnderTheMouseLeavesThePreSelectionEmpty) {
  MakeFlag();
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  ASSERT_TRUE(pso->Contains(pointed.Get()));
  ZelOmxSR<ZelVidGPLabel> cover(new ZelVidGPLabel(nullptr, "Cover"));
  cover->SetText("a label wide enough to lie over the whole flag");
  cover->SetPosition(ZelMathPoint2Df(95, 95));
  ZelGetViewerWidgetContainer(viewer)->AddChild(cover.Get());
  EXPECT_EQ(pso->GetSize(), 0);
  EXPECT_EQ(flag->GetMouseOver(), 0);
  ZelHostReportWatch reports;
  flag->RequestDelayedDestruction();
  (void)flag.Detach();
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(pso->GetSize(), 0);
  EXPECT_EQ(reports.Reports(), 0u);
  ZelGetViewerWidgetContainer(viewer)->RemoveChild(cover.Get());
}

// What a hover added is what goes when it ends, whatever the flag points to
// by then: pointed elsewhere during the hover, or destroyed by its last
// Release (no leave comes then).
TEST_F(IndicatorFlagTest, TheElementAHoverAddedGoesWhenTheHoverEnds) {
  ZelOmxSR<ZelPathElement> other(new ZelPathElement);
  const struct {
    const char* name;
    bool destroy;
  } rows[] = {{"pointed elsewhere, then left", false}, {"destroyed by its last release", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MakeFlag();
    ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
    ASSERT_TRUE(pso->Contains(pointed.Get()));
    // From here the flag would name the other element. Removing what it points to now would leave
    // the first one in the pre-selection.
    flag->Point(other.Get());
    if (row.destroy)
      flag.Reset();
    else
      ZelHostFlag::MoveOut(flag.Get());
    EXPECT_EQ(pso->GetSize(), 0);
    // Drops the flag of the row that only moved the mouse out; in the other row the pointer is
    // already empty.
    flag.Reset();
    ZelHostMouse::MoveOff();
    ZelHostApplication::ProcessPendingWork();
    pso->Empty(0);
  }
}

}  // namespace

namespace {

// A flag made where the pointer stands is built under it: its parts' layout
// moves it under the pointer while it builds, and what hears the pointer
// then finds the flag whole (it reports nothing). It is hovered as any other
// once the pointer comes onto it.
TEST_F(IndicatorFlagTest, AFlagMadeUnderThePointerIsWholeWhileItBuildsAndHoveredLikeAnyOther) {
  // The pointer on the frame of a flag made as the next one will be, then
  // that flag gone: the next one is built under the pointer.
  {
    ZelOmxSR<TestPointingFlag> first(new TestPointingFlag(pointed.Get()));
    ASSERT_TRUE(ZelHostFlag::MoveInto(first.Get()));
  }
  ZelHostApplication::ProcessPendingWork();
  ZelHostReportWatch reports;
  flag.Reset(new TestPointingFlag(pointed.Get()));
  EXPECT_EQ(reports.Reports(), 0u);
  const std::vector<ZelVidWidget*> under = ZelHostMouse::AllUnderMouse();
  EXPECT_NE(std::find(under.begin(), under.end(), flag.Get()), under.end());
  flag->SetText("Bracket of the left support");
  ZelHostMouse::MoveOff();
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  EXPECT_NE(flag->GetMouseOver(), 0);
  EXPECT_EQ(flag->enters, 1);
  EXPECT_EQ(flag->GetCropState(), 0);  // auto expand: the text whole under the mouse
  EXPECT_EQ(Shown(), "Bracket of the left support");
  EXPECT_EQ(pso->GetSize(), 1);
  ZelHostMouse::MoveOff();
  EXPECT_EQ(flag->GetCropState(), 1);
  EXPECT_EQ(pso->GetSize(), 0);
  EXPECT_EQ(reports.Reports(), 0u);
}

}  // namespace

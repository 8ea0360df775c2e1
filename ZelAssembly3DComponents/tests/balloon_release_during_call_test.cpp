// An owner may release its balloon from any event that one of the balloon's
// own calls raises (a refresh that ends the mouse-over of an item, a hidden
// bar): the call finishes on a balloon that is still whole, and the balloon
// goes when the call returns.
#include "balloon_fixture.h"

namespace {

using Lines = std::vector<std::string>;

struct BalloonCall {
  const char* name;
  const char* hovered;  // the bar item under the mouse when the call is made
  void (*call)(ZelAsmBalloon*);
  Lines raised;  // what the call raises; the owner releases its balloon at the first
};

// Prints the row's name in the test's name.
std::string CallName(const ::testing::TestParamInfo<BalloonCall>& info) { return info.param.name; }

constexpr ZelAsmBalloon::ZelGenericButton kClose = ZelAsmBalloon::GenericCloseButton;
const char* const kCloseId = "ZelAsmBalloonGenericCloseButton";

const BalloonCall kCalls[] = {
    // Calls that change the balloon refresh its bar.
    {"AppendButton", "Fix", [](ZelAsmBalloon* b) { b->AppendButton(MakeButton("New")); }, {}},
    {"AppendCombo",
     "Fix",
     [](ZelAsmBalloon* b) {
       b->AppendCombo(MakeCombo("Kind", {"A", "B"}));
     },
     {}},
    // The hovered button is gone with the others; nothing is said about it.
    {"RemoveAllComponents", "Fix", [](ZelAsmBalloon* b) { b->RemoveAllComponents(); }, {}},
    {"SetButtonCheckMode", "Fix", [](ZelAsmBalloon* b) { b->SetButtonCheckMode("Fix", 0); }, {}},
    {"SetButtonCheckedState", "Fix", [](ZelAsmBalloon* b) { b->SetButtonCheckedState("Fix", 1); }, {}},
    {"SetComponentVisibleFlag",
     "Fix",
     [](ZelAsmBalloon* b) { b->SetComponentVisibleFlag("Fix", 0); },
     {"ButtonLeave Fix"}},
    {"SetSelectedItemCombo", "Fix", [](ZelAsmBalloon* b) { b->SetSelectedItemCombo("Mode", "Free"); }, {}},
    {"SetGenericButtonCheckModeState",
     kCloseId,
     [](ZelAsmBalloon* b) { b->SetGenericButtonCheckModeState(kClose, 1); },
     {}},
    {"SetGenericButtonCheckedState",
     kCloseId,
     [](ZelAsmBalloon* b) { b->SetGenericButtonCheckedState(kClose, 1); },
     {}},
    {"SetGenericButtonVisibleFlag",
     kCloseId,
     [](ZelAsmBalloon* b) { b->SetGenericButtonVisibleFlag(kClose, 0); },
     {"GenericButtonLeave 1"}},
    // Hiding the bar ends the mouse-over.
    {"SetVisibleFlag", "Fix", [](ZelAsmBalloon* b) { b->SetVisibleFlag(0); }, {"ButtonLeave Fix"}},
    {"SetEnableFlag", "Fix", [](ZelAsmBalloon* b) { b->SetEnableFlag(0); }, {"ButtonLeave Fix"}},
    {"SetPointedObject",
     "Fix",
     [](ZelAsmBalloon* b) {
       ZelOmxSR<ZelPathElement> path(MakePickedPath(5, 5, 5));
       b->SetPointedObject(path);
     },
     {}},
    // Readers raise nothing.
    {"GetButtonCheckMode",
     "Fix",
     [](ZelAsmBalloon* b) {
       int mode = 0;
       b->GetButtonCheckMode("Fix", mode);
     },
     {}},
    {"GetButtonCheckedState",
     "Fix",
     [](ZelAsmBalloon* b) {
       unsigned char state = 0;
       b->GetButtonCheckedState("Fix", state);
     },
     {}},
    {"GetComponentVisibleFlag",
     "Fix",
     [](ZelAsmBalloon* b) {
       int flag = 0;
       b->GetComponentVisibleFlag("Fix", flag);
     },
     {}},
    {"GetPreselectedItemCombo",
     "Fix",
     [](ZelAsmBalloon* b) {
       ZelUnicodeString item;
       b->GetPreselectedItemCombo("Mode", item);
     },
     {}},
    {"GetSelectedItemCombo",
     "Fix",
     [](ZelAsmBalloon* b) {
       ZelUnicodeString item;
       b->GetSelectedItemCombo("Mode", item);
     },
     {}},
    {"IsAComboBeingPreselected", "Fix", [](ZelAsmBalloon* b) { b->IsAComboBeingPreselected(); }, {}},
    {"GetGenericButtonCheckModeState",
     kCloseId,
     [](ZelAsmBalloon* b) {
       int mode = 0;
       b->GetGenericButtonCheckModeState(kClose, mode);
     },
     {}},
    {"GetGenericButtonCheckedState",
     kCloseId,
     [](ZelAsmBalloon* b) {
       unsigned char state = 0;
       b->GetGenericButtonCheckedState(kClose, state);
     },
     {}},
    {"GetGenericButtonVisibleFlag",
     kCloseId,
     [](ZelAsmBalloon* b) {
       int flag = 0;
       b->GetGenericButtonVisibleFlag(kClose, flag);
     },
     {}},
    {"GetVisibleFlag", "Fix", [](ZelAsmBalloon* b) { b->GetVisibleFlag(); }, {}},
    {"GetEnableFlag", "Fix", [](ZelAsmBalloon* b) { b->GetEnableFlag(); }, {}},
    {"GetPointedObject",
     "Fix",
     [](ZelAsmBalloon* b) {
       ZelOmxSR<ZelPathElement> path;
       b->GetPointedObject(path);
     },
     {}},
    {"IsPointingAnObject", "Fix", [](ZelAsmBalloon* b) { b->IsPointingAnObject(); }, {}},
};

class BalloonReleasedDuringItsCallTest : public BalloonTest, public ::testing::WithParamInterface<BalloonCall> {
 protected:
  void SetUp() override {
    BalloonTest::SetUp();
    AddDemoContent();
    ASSERT_EQ(balloon->SetGenericButtonVisibleFlag(kClose, 1), S_OK);
    ShowAndDraw();
    ASSERT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (Lines{"Fix", "Hide", "Rigid", kCloseId}));
  }
};

TEST_P(BalloonReleasedDuringItsCallTest, OwnerReleasingAtTheFirstEventCausesNoCrashNoLeakAndNoLaterCall) {
  const BalloonCall& row = GetParam();
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), row.hovered));
  TakeLines();
  listener->onNextEvent = [](ZelAsmTestBalloonListener* l) {
    l->balloon->Release();  // the owner's only reference
    l->balloon = nullptr;
  };

  row.call(balloon);
  if (!listener->balloon) balloon = nullptr;  // released by the handler
  ZelHostApplication::RunFor(1000);           // pending refreshes and time-outs, if any

  EXPECT_EQ(TakeLines(), row.raised);
  if (row.raised.empty()) {
    EXPECT_NE(balloon, nullptr);
    listener->onNextEvent = nullptr;
  } else {
    EXPECT_EQ(balloon, nullptr);
    EXPECT_TRUE(ZelHostToolkit::BarViews(viewer).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, BalloonReleasedDuringItsCallTest, ::testing::ValuesIn(kCalls), CallName);

}  // namespace

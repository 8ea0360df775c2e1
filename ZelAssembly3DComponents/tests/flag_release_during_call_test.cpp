// An owner may release its flag from any event that one of the flag's own
// calls raises (its content's property changes, its size changes, the mouse
// reports of a flag that moves from under the pointer, its notifications):
// the call finishes on a flag that is still whole, and the flag goes when the
// call returns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ZelAsmPathElementIndicatorFlag.h"
#include "ZelAsmProductIndicatorFlag.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostSYPClassRegistry.h"
#include "ZelHostScene.h"
#include "ZelHostSelection.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidCtlMenuItem.h"
#include "ZelHostVidGPLabel.h"

namespace {

using Lines = std::vector<std::string>;

// Opens the protected updates to the table.
class TestPathFlag : public ZelAsmPathElementIndicatorFlag {
 public:
  using ZelAsmPathElementIndicatorFlag::UpdateContent;
  using ZelAsmPathElementIndicatorFlag::UpdatePosition;
  using ZelAsmPathElementIndicatorFlag::ZelAsmPathElementIndicatorFlag;
};

// The command a flag is made for, as an assembly command would be: it hears
// the flag's notifications, the mouse reports and size changes of the flag,
// and its content's property changes, one line each. Armed, it releases the
// flag (its one reference) at the first.
class FlagOwner : public ZelCommand {
 public:
  FlagOwner() : ZelCommand(nullptr, "Owner") {}

  void Watch(ZelAsmTextIndicatorFlag* watched) {
    _activate = watched->GetActivateNotification();
    _doubleClick = watched->GetDoubleClickNotification();
    _mouseOver = watched->GetMouseOverNotification();
    for (ZelSYPEvent* event :
         {ZelVidWidget::MouseEnter(), ZelVidWidget::MouseLeave(), ZelVidWidget::MinimumDimensionChanged()})
      Listen(watched, event);
    Listen(watched->GetContentWidget(), ZelSYPIntrospectableAdapter::PropertyModified());
  }
  ZelNotifPropagationMode AnalyseNotification(ZelCommand*, ZelNotification* notification) override {
    Heard(notification == _activate      ? "Activate"
          : notification == _doubleClick ? "DoubleClick"
          : notification == _mouseOver   ? "MouseOver"
                                         : "a notification");
    return ZelNotifDontTransmitToFather;
  }

  ZelAsmTextIndicatorFlag* flag = nullptr;  // the owner's one reference; null once released
  bool armed = false;
  Lines lines;

 protected:
  ~FlagOwner() override = default;

 private:
  void Listen(ZelVidWidget* widget, ZelSYPEvent* event) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, &FlagOwner::OnEvent));
    widget->AddHandler(event, handler.Get(), 0);
  }
  void OnEvent(ZelBaseUnknown*, ZelSYPEventArgs* args) {
    std::string line = args->GetEvent()->GetName();
    if (auto* property = ZelSysDynamicCast(ZelSYPPropertyEventArgs, args))
      line += std::string(" ") + property->GetPropertyName();
    Heard(line);
  }
  void Heard(const std::string& line) {
    lines.push_back(line);
    if (!std::exchange(armed, false)) return;
    std::exchange(flag, nullptr)->Release();
  }

  ZelNotification* _activate = nullptr;  // compared only
  ZelNotification* _doubleClick = nullptr;
  ZelNotification* _mouseOver = nullptr;
};

enum class Kind { Text, Path, Product };

struct FlagCall {
  const char* name;
  Kind kind;
  bool hovered;  // whether the pointer is on the flag's frame when the call is made
  void (*call)(ZelAsmTextIndicatorFlag*);
  Lines raised;  // what the call raises; the owner releases its flag at the first
};

std::string CallName(const ::testing::TestParamInfo<FlagCall>& info) { return info.param.name; }
// A row is shown by its name: GoogleTest would otherwise print the row's
// bytes, padding included, which memcheck rightly calls uninitialised.
void PrintTo(const FlagCall& row, std::ostream* out) { *out << row.name; }

TestPathFlag* AsPath(ZelAsmTextIndicatorFlag* flag) { return static_cast<TestPathFlag*>(flag); }
ZelAsmProductIndicatorFlag* AsProduct(ZelAsmTextIndicatorFlag* flag) {
  return static_cast<ZelAsmProductIndicatorFlag*>(flag);
}

ZelHostScene* theScene = nullptr;  // the fixture's, for the calls that need an element

const char* const kResized = "MinimumDimensionChanged";
// Two parts of the frame change one after the other (the flag's size with
// each), then the content announces its property.
Lines Changed(const char* property) { return {kResized, kResized, std::string("PropertyModified ") + property}; }
// Taken from under the pointer: the flag collapses, its text cropped again
// (the end hidden, the dots shown), before the owner hears the leave.
const Lines kLeft = {kResized, kResized, "PropertyModified CropState", "MouseLeave"};
const Lines kTakenOut = {kResized, "PropertyModified CropState", "MouseLeave", kResized};

const FlagCall kCalls[] = {
    // ---- the indicator flag's own
    {"SetAutoExpandState", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetAutoExpandState(0); }, {}},
    {"GetAutoExpandState", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetAutoExpandState(); }, {}},
    {"SetAutoPreHighlightMode",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetAutoPreHighlightMode(0); },
     {}},
    {"GetAutoPreHighlightMode", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetAutoPreHighlightMode(); }, {}},
    {"SetIcon", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetIcon("I_Other"); }, {}},
    // ---- the host flag's, by the library's names
    {"GetResourceFilename", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetResourceFilename(0); }, {}},
    {"ConnectToFrame", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->ConnectToFrame(); }, {}},
    {"SetMouseOver", Kind::Text, false, [](ZelAsmTextIndicatorFlag* f) { f->SetMouseOver(1); }, {"MouseOver"}},
    {"OnRelease", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->OnRelease(); }, {"Activate"}},
    {"OnDoubleClick", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->OnDoubleClick(); }, {"DoubleClick"}},
    {"SetIconBackgroundColor",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetIconBackgroundColor(ZelVidColor(10, 20, 30)); },
     {}},
    {"ResetIconBackgroundColor",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->ResetIconBackgroundColor(); },
     {}},
    {"IsTransparencyRequested", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->IsTransparencyRequested(); }, {}},
    {"OnGroup", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->OnGroup(); }, {}},
    {"OnUngroup", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->OnUngroup(); }, {}},
    // The content goes: the frame narrows from under the pointer, the text
    // is cropped again out of sight.
    {"OnCollapseGroup",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       f->OnGroup();
       f->OnCollapseGroup(f, nullptr);
     },
     {kResized, "PropertyModified CropState", "MouseLeave"}},
    {"OnExpandGroup", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->OnExpandGroup(f, nullptr); }, {}},
    {"GetIcon", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetIcon(); }, {}},
    {"GetAlphaValue", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetAlphaValue(); }, {}},
    {"GetDesaturatedIcon", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetDesaturatedIcon(); }, {}},
    {"GetVisibilityLine", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetVisibilityLine(); }, {}},
    {"GetMouseOver", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetMouseOver(); }, {}},
    {"GetAttachmentOn3D", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetAttachmentOn3D(); }, {}},
    {"GetAttachmentOnFrame", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetAttachmentOnFrame(); }, {}},
    {"GetActivateNotification", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetActivateNotification(); }, {}},
    {"GetDoubleClickNotification",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->GetDoubleClickNotification(); },
     {}},
    {"GetMouseOverNotification",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->GetMouseOverNotification(); },
     {}},
    {"GetExpanderWidget", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetExpanderWidget(); }, {}},
    {"GetBarWidget", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetBarWidget(); }, {}},
    {"GetContentWidget", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetContentWidget(); }, {}},
    {"SetAlphaValue", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetAlphaValue(100); }, {}},
    {"SetDesaturatedIcon", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetDesaturatedIcon(1); }, {}},
    {"SetVisibilityLine", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetVisibilityLine(0); }, {}},
    {"SetIconContainerLook",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetIconContainerLook(Zel3DAppIndicatorFlag::Zel3DAppIconContainerRound); },
     {}},
    // Moved from under the pointer.
    {"SetAnchorAndConnectionPoint", Kind::Text, true,
     [](ZelAsmTextIndicatorFlag* f) {
       f->SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0), ZelMathPoint2Df(150, 150));
     },
     kLeft},
    {"GetAnchorAndConnectionPoint",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelMathPointf anchor;
       ZelMathPoint2Df connection;
       f->GetAnchorAndConnectionPoint(anchor, connection);
     },
     {}},
    {"SetPositionOnScreen", Kind::Text, true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetPositionOnScreen(ZelMathPoint2Df(400, 400)); }, kLeft},
    {"GetPositionOnScreen",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelMathPoint2Df position;
       f->GetPositionOnScreen(position);
     },
     {}},
    {"AddItemToContextualMenu",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelOmxSR<ZelVidCtlMenuItem> item(new ZelVidCtlMenuItem(nullptr, "Item"));
       f->AddItemToContextualMenu(item.Get());
     },
     {}},
    {"RemoveItemsFromContextualMenu",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelListValZelString names;
       names.Append("Item");
       f->RemoveItemsFromContextualMenu(names);
     },
     {}},
    {"EmptyContextualMenu", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->EmptyContextualMenu(); }, {}},
    // The text content goes from the frame, which narrows from under the
    // pointer: the flag collapses (its content, out of the frame, is cropped
    // again), then a label takes the content's place / the empty holder is
    // hidden.
    {"SetContent", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetContent("x"); }, kTakenOut},
    {"SetContentWidget", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->SetContentWidget(nullptr); }, kTakenOut},
    {"SetBarWidget",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelOmxSR<ZelVidGPLabel> bar(new ZelVidGPLabel(nullptr, "Bar"));
       bar->SetText("bar");
       f->SetBarWidget(bar.Get());
     },
     {kResized}},
    {"SetExpanderWidget",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelOmxSR<ZelVidGPLabel> more(new ZelVidGPLabel(nullptr, "More"));
       more->SetText("more");
       f->SetExpanderWidget(more.Get());
     },
     {kResized}},
    {"SetExpanderWidgetExpandState",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetExpanderWidgetExpandState(0); },
     {}},
    {"GetExpanderWidgetExpandState",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->GetExpanderWidgetExpandState(); },
     {}},

    // ---- the text flag's
    {"SetText", Kind::Text, false, [](ZelAsmTextIndicatorFlag* f) { f->SetText("Pin"); }, Changed("Text")},
    {"GetText",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelUnicodeString text;
       f->GetText(text);
     },
     {}},
    {"SetCropState", Kind::Text, false, [](ZelAsmTextIndicatorFlag* f) { f->SetCropState(0); }, Changed("CropState")},
    {"GetCropState", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetCropState(); }, {}},
    {"SetMaxTextLenght", Kind::Text, false, [](ZelAsmTextIndicatorFlag* f) { f->SetMaxTextLenght(4); }, {kResized}},
    {"GetMaxTextLenght", Kind::Text, true, [](ZelAsmTextIndicatorFlag* f) { f->GetMaxTextLenght(); }, {}},
    {"SetCloseButtonVisibleState",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetCloseButtonVisibleState(1); },
     {kResized, "PropertyModified CloseButtonVisibleState"}},
    {"GetCloseButtonVisibleState",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->GetCloseButtonVisibleState(); },
     {}},
    {"SetReplaceButtonVisibleState",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->SetReplaceButtonVisibleState(1); },
     {kResized, "PropertyModified ReplaceButtonVisibleState"}},
    {"GetReplaceButtonVisibleState",
     Kind::Text,
     true,
     [](ZelAsmTextIndicatorFlag* f) { f->GetReplaceButtonVisibleState(); },
     {}},

    // ---- the path element flag's: the element it points to was renamed and
    // moved since it was last updated.
    {"SetPointedPathElement", Kind::Path, false,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelOmxSR<ZelPathElement> other(theScene->MakePathElement("Bolt"));
       AsPath(f)->SetPointedPathElement(other.Get());
     },
     Changed("Text")},
    {"GetPointedPathElement",
     Kind::Path,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelPathElement* pointed = nullptr;
       AsPath(f)->GetPointedPathElement(pointed);
       if (pointed) pointed->Release();
     },
     {}},
    {"IsPointingAPathElement",
     Kind::Path,
     true,
     [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->IsPointingAPathElement(); },
     {}},
    {"SetElementType",
     Kind::Path,
     true,
     [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->SetElementType("ZelIPLMNavOccurrence"); },
     {}},
    {"GetElementType", Kind::Path, true, [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->GetElementType(); }, {}},
    {"SetActivePositionUpdateAtEachFrame",
     Kind::Path,
     true,
     [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->SetActivePositionUpdateAtEachFrame(0); },
     {}},
    {"GetActivePositionUpdateAtEachFrame",
     Kind::Path,
     true,
     [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->GetActivePositionUpdateAtEachFrame(); },
     {}},
    {"UpdateView", Kind::Path, false, [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->UpdateView(); }, Changed("Text")},
    {"UpdateContent", Kind::Path, false, [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->UpdateContent(); },
     Changed("Text")},
    // Forced: moved even under the pointer, from under it.
    {"UpdatePosition", Kind::Path, true, [](ZelAsmTextIndicatorFlag* f) { AsPath(f)->UpdatePosition(1); }, kLeft},

    // ---- the product flag's: the occurrence it points to was renamed.
    {"SetPointedOccurrence", Kind::Product, false,
     [](ZelAsmTextIndicatorFlag* f) { AsProduct(f)->SetPointedOccurrence(theScene->GetObject("Bolt")); },
     Changed("Text")},
    {"GetPointedOccurrence",
     Kind::Product,
     true,
     [](ZelAsmTextIndicatorFlag* f) {
       ZelBaseUnknown* pointed = nullptr;
       AsProduct(f)->GetPointedOccurrence(pointed);
       if (pointed) pointed->Release();
     },
     {}},
    {"IsPointingAnOccurrence",
     Kind::Product,
     true,
     [](ZelAsmTextIndicatorFlag* f) { AsProduct(f)->IsPointingAnOccurrence(); },
     {}},
    {"UpdateContentFromInternalOccurrence", Kind::Product, false,
     [](ZelAsmTextIndicatorFlag* f) { AsProduct(f)->UpdateContentFromInternalOccurrence(); }, Changed("Text")},
    {"ProductUpdatePosition", Kind::Product, true, [](ZelAsmTextIndicatorFlag* f) { AsProduct(f)->UpdatePosition(); },
     kLeft},
};

// Root ─┬─ Bracket (a box near the origin)
//       └─ Bolt (a box further along X)
class FlagReleasedDuringItsCallTest : public ::testing::TestWithParam<FlagCall> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.OpenViewer(800, 600));
    ASSERT_TRUE(scene.AddProduct("Root"));
    ASSERT_TRUE(scene.AddPart("Bracket", "Root"));
    ASSERT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 2, 1, 1));
    ASSERT_TRUE(scene.AddPart("Bolt", "Root"));
    ASSERT_TRUE(scene.AddBox("Head", "Bolt", 10, 0, 0, 11, 1, 1));
    ASSERT_TRUE(scene.SetAlias("Bracket", "Bracket of the left support"));
    ASSERT_TRUE(scene.SetIcon("Bracket", "I_Part"));
    ASSERT_TRUE(scene.SetAlias("Bolt", "Bolt"));
    ASSERT_TRUE(scene.SetIcon("Bolt", "I_Bolt"));
    ASSERT_TRUE(scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 40));
    theScene = &scene;
    owner.Reset(new FlagOwner);
  }
  void TearDown() override {
    ZelHostMouse::MoveOff();
    if (owner->flag) std::exchange(owner->flag, nullptr)->Release();
    ZelHostApplication::ProcessPendingWork();
    theScene = nullptr;
  }
  // The row's flag, made for the owner, showing the bracket at (100, 100).
  ZelAsmTextIndicatorFlag* MakeFlag(Kind kind) {
    ZelAsmTextIndicatorFlag* flag = nullptr;
    switch (kind) {
      case Kind::Text:
        flag = new ZelAsmTextIndicatorFlag(owner.Get(), "Flag");
        flag->SetText("Bracket of the left support");
        break;
      case Kind::Path: {
        auto* path = new TestPathFlag(owner.Get(), "Flag");
        ZelOmxSR<ZelPathElement> bracket(scene.MakePathElement("Bracket"));
        path->SetPointedPathElement(bracket.Get());
        flag = path;
        break;
      }
      case Kind::Product: {
        auto* product = new ZelAsmProductIndicatorFlag(owner.Get(), "Flag");
        product->SetPointedOccurrence(scene.GetObject("Bracket"));
        flag = product;
        break;
      }
    }
    flag->SetPositionOnScreen(ZelMathPoint2Df(100, 100));
    return flag;
  }

  ZelHostScene scene;
  ZelOmxSR<FlagOwner> owner;
};

TEST_P(FlagReleasedDuringItsCallTest, OwnerReleasingAtTheFirstEventCausesNoCrashNoLeakAndNoLaterCall) {
  const FlagCall& row = GetParam();
  owner->flag = MakeFlag(row.kind);
  ZelAsmTextIndicatorFlag* flag = owner->flag;
  ZelBaseUnknown_WR weak(flag);
  // What the path and product flags show is out of date.
  ASSERT_TRUE(scene.SetAlias("Bracket", "Renamed"));
  ASSERT_TRUE(scene.Place("Bracket", 30, 0, 0));
  if (row.hovered) {
    ASSERT_TRUE(ZelHostFlag::MoveInto(flag));
  }
  ASSERT_EQ(flag->GetMouseOver(), row.hovered ? 1 : 0);
  owner->Watch(flag);
  owner->lines.clear();
  owner->armed = true;

  row.call(flag);
  ZelHostApplication::ProcessPendingWork();

  EXPECT_EQ(owner->lines, row.raised);
  if (row.raised.empty()) {
    EXPECT_TRUE(weak.IsAlive());
    owner->armed = false;
  } else {
    EXPECT_FALSE(weak.IsAlive());
    EXPECT_EQ(owner->flag, nullptr);
    // A flag that goes under the pointer takes its element out of the
    // pre-selection.
    EXPECT_EQ(ZelFrmEditor::GetCurrentEditor()->GetPSO()->GetSize(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, FlagReleasedDuringItsCallTest, ::testing::ValuesIn(kCalls), CallName);

}  // namespace

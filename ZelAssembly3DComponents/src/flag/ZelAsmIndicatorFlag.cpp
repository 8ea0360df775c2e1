#include "ZelAsmIndicatorFlag.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostPathElement.h"
#include "ZelHostSelection.h"
#include "ZelHostVidCtlButton.h"

ZelAsmImplementClass(ZelAsmIndicatorFlag, TypeOfClass_Implementation, Zel3DAppMacroInputFlag, "ZelNull")

namespace {
const ZelAssemblyUIBaseEnvConfig* Config() { return ZelAssemblyUIBaseEnvConfigMng; }
}  // namespace

ZelAsmIndicatorFlag::ZelAsmIndicatorFlag(ZelCommand* father, const ZelString& name)
    : Zel3DAppMacroInputFlag(father, name) {
  _InternalBuild();
}

ZelAsmIndicatorFlag::~ZelAsmIndicatorFlag() {
  // Destroyed by its last Release during a hover: no leave will come.
  if (_preHighlighted) _RemoveFromPreSelection(_preHighlighted.Get());
}

void ZelAsmIndicatorFlag::_InternalBuild() {
  const ZelAssemblyUIBaseEnvConfig* config = Config();
  if (!config) ZelAsmReportNullPointer(config);
  if (config && config->IsAutoExpandActivated()) {
    _autoExpandState = 1;
    ZelOmxSR<ZelSYPEventHandler> enter(ZelSYPMakeHandler(this, &ZelAsmIndicatorFlag::_OnMouseEnter));
    AddHandler(ZelVidWidget::MouseEnter(), enter.Get(), 0);
    ZelOmxSR<ZelSYPEventHandler> leave(ZelSYPMakeHandler(this, &ZelAsmIndicatorFlag::_OnMouseLeave));
    AddHandler(ZelVidWidget::MouseLeave(), leave.Get(), 0);
  } else {
    _autoExpandState = 0;
  }
  if (config && config->IsOldLineUpdateOnDimensionChangesActivated()) {
    ZelOmxSR<ZelSYPEventHandler> changed(ZelSYPMakeHandler(this, &ZelAsmIndicatorFlag::_OnMinimumDimensionChanged));
    AddHandler(ZelVidWidget::MinimumDimensionChanged(), changed.Get(), 0);
  }
}

// ---------------------------------------------------------------- own states

void ZelAsmIndicatorFlag::SetAutoExpandState(int state) {
  const ZelAssemblyUIBaseEnvConfig* config = Config();
  const bool allowed = config && config->IsAutoExpandActivated();
  if (!allowed && state != 0) return;
  _autoExpandState = state;
}

void ZelAsmIndicatorFlag::SetIcon(const ZelUnicodeString& name) {
  // The new icon may change the flag's size.
  ZelKeepAlive self(this);
  // A name that begins with "normal" or with "\normal" is taken for one
  // that names the folder already and passes as it is; only the beginning
  // counts, so "normalmap" passes too. The comparison is exact, case
  // included: "Normal\x" is put into the folder.
  const bool asGiven = name.SearchSubString("normal", 0, ZelUnicodeString::Forward) == 0 ||
                       name.SearchSubString("\\normal", 0, ZelUnicodeString::Forward) == 0;
  if (asGiven) {
    Zel3DAppMacroInputFlag::SetIcon(name);
    return;
  }
  ZelUnicodeString inNormal("normal\\");
  inNormal.Append(name);
  Zel3DAppMacroInputFlag::SetIcon(inNormal);
}

// ---------------------------------------------------------------- mouse

bool ZelAsmIndicatorFlag::_IsMouseReallyOverTheFlag(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  if (ZelAsmCheckFailed(!sender || !args)) return false;
  auto* frame = ZelSysDynamicCast(ZelVidCtlButton, RetrieveSypNamedObject("PanRect"));
  if (ZelAsmNullPointer(frame)) return false;
  // A flag taken off the screen (hidden on its way out) is under no pointer,
  // wherever its frame was; nor is a frame that the pointer has left without
  // leaving its rectangle: for a widget laid over it (another flag shown
  // inside this one's expanded frame), or for no widget at all. Only a leave
  // of an inner part with the pointer still on the frame itself is ignored.
  if (!GetVisibleFlag() || !frame->GetVisibleFlag() || !frame->IsUnderPointer()) return false;
  const ZelMathPoint2Df p = args->GetMousePosition(frame);
  const ZelMathVector2Df d = frame->GetDimension();
  return p.GetX() >= 0 && p.GetY() >= 0 && p.GetX() <= d.GetX() && p.GetY() <= d.GetY();
}

void ZelAsmIndicatorFlag::_OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  if (!_IsMouseReallyOverTheFlag(sender, args) || _mouseReallyOver) return;
  _mouseReallyOver = true;
  // A hook may release the last outside reference of the flag.
  ZelKeepAlive self(this);
  if (_autoExpandState) SetExpanderWidgetExpandState(1);
  OnMouseEnter(sender, args);
  if (_autoPreHighlightMode) _PreHighlight(true);
}

void ZelAsmIndicatorFlag::_OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  // A leave of an inner part with the pointer still on the frame, or a leave
  // when the pointer was not on it, changes nothing.
  if (_IsMouseReallyOverTheFlag(sender, args) || !_mouseReallyOver) return;
  _mouseReallyOver = false;
  ZelKeepAlive self(this);
  if (_autoExpandState) SetExpanderWidgetExpandState(0);
  OnMouseLeave(sender, args);
  if (_autoPreHighlightMode) _PreHighlight(false);
}

void ZelAsmIndicatorFlag::_PreHighlight(bool add) {
  if (!add) {
    ZelOmxSR<ZelPathElement> added(std::move(_preHighlighted));
    if (added) _RemoveFromPreSelection(added.Get());
    return;
  }
  ZelPathElement* element = nullptr;
  GetPathElementForPreHighlight(element);
  if (!element) return;
  ZelOmxSR<ZelPathElement> held(element);
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  ZelPSO* pso = editor ? editor->GetPSO() : nullptr;
  if (!editor) ZelAsmReportNullPointer(editor);
  if (editor && !pso) ZelAsmReportNullPointer(pso);
  if (!pso) return;
  // An element still there from a hover that never heard its leave goes
  // first, so that one hover leaves one element.
  if (_preHighlighted) _RemoveFromPreSelection(_preHighlighted.Get());
  pso->AddElement(element, 1);
  _preHighlighted = std::move(held);
}

void ZelAsmIndicatorFlag::_RemoveFromPreSelection(ZelPathElement* element) {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  ZelPSO* pso = editor ? editor->GetPSO() : nullptr;
  if (!editor) ZelAsmReportNullPointer(editor);
  if (editor && !pso) ZelAsmReportNullPointer(pso);
  if (pso) pso->RemoveElement(element, 1);
}

void ZelAsmIndicatorFlag::_OnMinimumDimensionChanged(ZelBaseUnknown*, ZelSYPEventArgs*) { ConnectToFrame(); }

void ZelAsmIndicatorFlag::OnMouseEnter(ZelBaseUnknown*, ZelVidMouseEventArgs*) {}
void ZelAsmIndicatorFlag::OnMouseLeave(ZelBaseUnknown*, ZelVidMouseEventArgs*) {}
void ZelAsmIndicatorFlag::GetPathElementForPreHighlight(ZelPathElement*& element) { element = nullptr; }

// ---------------------------------------------------------------- the host flag's

void ZelAsmIndicatorFlag::RequestDelayedDestruction() {
  // A flag ended while it counts the mouse as over it may never hear the
  // leave (a widget laid over it took the pointer while it was still on the
  // frame): what it pre-highlights goes now, while the flag is whole and can
  // still tell what it points to.
  if (_mouseReallyOver) {
    _mouseReallyOver = false;
    ZelKeepAlive self(this);
    if (_autoPreHighlightMode) _PreHighlight(false);
  }
  Zel3DAppMacroInputFlag::RequestDelayedDestruction();
}
const char* ZelAsmIndicatorFlag::GetResourceFilename(int level) const {
  return Zel3DAppIndicatorFlag::GetResourceFilename(level);
}
void ZelAsmIndicatorFlag::UpdateComputedMinimumDimension() { Zel3DAppIndicatorFlag::UpdateComputedMinimumDimension(); }
void ZelAsmIndicatorFlag::ConnectToFrame() { Zel3DAppIndicatorFlag::ConnectToFrame(); }

// The calls below can raise events (see the header): each holds the flag.

void ZelAsmIndicatorFlag::SetMouseOver(const unsigned char& over) {
  ZelKeepAlive self(this);
  Zel3DAppIndicatorFlag::SetMouseOver(over);
}
void ZelAsmIndicatorFlag::OnRelease() {
  ZelKeepAlive self(this);
  Zel3DAppIndicatorFlag::OnRelease();
}
void ZelAsmIndicatorFlag::OnDoubleClick() {
  ZelKeepAlive self(this);
  Zel3DAppIndicatorFlag::OnDoubleClick();
}
void ZelAsmIndicatorFlag::SetIconBackgroundColor(const ZelVidColor& color) {
  Zel3DAppIndicatorFlag::SetIconBackgroundColor(color);
}
void ZelAsmIndicatorFlag::ResetIconBackgroundColor() { Zel3DAppIndicatorFlag::ResetIconBackgroundColor(); }
unsigned char ZelAsmIndicatorFlag::IsTransparencyRequested() {
  return Zel3DAppMacroInputFlag::IsTransparencyRequested();
}
void ZelAsmIndicatorFlag::OnGroup() {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::OnGroup();
}
void ZelAsmIndicatorFlag::OnUngroup() {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::OnUngroup();
}
void ZelAsmIndicatorFlag::OnCollapseGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::OnCollapseGroup(sender, args);
}
void ZelAsmIndicatorFlag::OnExpandGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::OnExpandGroup(sender, args);
}
void ZelAsmIndicatorFlag::SetAnchorAndConnectionPoint(const ZelMathPointf& anchor, const ZelMathPoint2Df& connection) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetAnchorAndConnectionPoint(anchor, connection);
}
void ZelAsmIndicatorFlag::SetPositionOnScreen(const ZelMathPoint2Df& position) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetPositionOnScreen(position);
}
void ZelAsmIndicatorFlag::SetContent(const ZelUnicodeString& text) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetContent(text);
}
void ZelAsmIndicatorFlag::SetContentWidget(ZelVidWidget* widget) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetContentWidget(widget);
}
void ZelAsmIndicatorFlag::SetBarWidget(ZelVidWidget* widget) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetBarWidget(widget);
}
void ZelAsmIndicatorFlag::SetExpanderWidget(ZelVidWidget* widget) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetExpanderWidget(widget);
}
void ZelAsmIndicatorFlag::SetExpanderWidgetExpandState(int state) {
  ZelKeepAlive self(this);
  Zel3DAppMacroInputFlag::SetExpanderWidgetExpandState(state);
}

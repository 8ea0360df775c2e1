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
  // Only a name already in the folder stays as it is: a name that merely
  // starts with "normal" ("normalmap") is a file name like any other.
  const bool inFolder = name.SearchSubString("normal\\", 0, ZelUnicodeString::Forward) == 0 ||
                        name.SearchSubString("\\normal\\", 0, ZelUnicodeString::Forward) == 0;
  if (inFolder) {
    Zel3DAppMacroInputFlag::SetIcon(name);
    return;
  }
  ZelUnicodeString inNormal("normal\\");
  inNormal.Append(name);
  Zel3DAppMacroInputFlag::SetIcon(inNormal);
}

// ---------------------------------------------------------------- mouse

bool ZelAsmIndicatorFlag::_IsMouseReallyOverTheFlag(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  if (!sender || !args) {
    ZelAsmReportAssertion();
    return false;
  }
  auto* frame = ZelSysDynamicCast(ZelVidCtlButton, RetrieveSypNamedObject("PanRect"));
  if (!frame) {
    ZelAsmReportNullPointer(frame);
    return false;
  }
  // A flag taken off the screen (hidden on its way out) is under no pointer,
  // wherever its frame was.
  if (!GetVisibleFlag() || !frame->GetVisibleFlag()) return false;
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
void ZelAsmIndicatorFlag::SetMouseOver(const unsigned char& over) { Zel3DAppIndicatorFlag::SetMouseOver(over); }
void ZelAsmIndicatorFlag::OnRelease() { Zel3DAppIndicatorFlag::OnRelease(); }
void ZelAsmIndicatorFlag::OnDoubleClick() { Zel3DAppIndicatorFlag::OnDoubleClick(); }
void ZelAsmIndicatorFlag::SetIconBackgroundColor(const ZelVidColor& color) {
  Zel3DAppIndicatorFlag::SetIconBackgroundColor(color);
}
void ZelAsmIndicatorFlag::ResetIconBackgroundColor() { Zel3DAppIndicatorFlag::ResetIconBackgroundColor(); }
unsigned char ZelAsmIndicatorFlag::IsTransparencyRequested() {
  return Zel3DAppMacroInputFlag::IsTransparencyRequested();
}
void ZelAsmIndicatorFlag::OnGroup() { Zel3DAppMacroInputFlag::OnGroup(); }
void ZelAsmIndicatorFlag::OnUngroup() { Zel3DAppMacroInputFlag::OnUngroup(); }
void ZelAsmIndicatorFlag::OnCollapseGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
  Zel3DAppMacroInputFlag::OnCollapseGroup(sender, args);
}
void ZelAsmIndicatorFlag::OnExpandGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
  Zel3DAppMacroInputFlag::OnExpandGroup(sender, args);
}

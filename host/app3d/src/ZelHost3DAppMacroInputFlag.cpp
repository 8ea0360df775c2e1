#include "ZelHost3DAppMacroInputFlag.h"

#include "ZelHostVidGPLabel.h"

ZelImplementHostClass(Zel3DAppMacroInputFlag, TypeOfClass_Implementation, Zel3DAppIndicatorFlag, "ZelNull")

Zel3DAppMacroInputFlag::Zel3DAppMacroInputFlag(ZelCommand* father, const ZelString& name)
    : Zel3DAppIndicatorFlag(father, name) {}

Zel3DAppMacroInputFlag::~Zel3DAppMacroInputFlag() = default;

void Zel3DAppMacroInputFlag::RequestDelayedDestruction() {
  // Off the screen at once: the pointer leaves it now, while it still lives.
  ZelKeepAlive self(this);
  SetVisibleFlag(0);
  Zel3DAppIndicatorFlag::RequestDelayedDestruction();
}

unsigned char Zel3DAppMacroInputFlag::IsTransparencyRequested() {
  return Zel3DAppIndicatorFlag::IsTransparencyRequested() && !GetMouseOver() ? 1 : 0;
}

void Zel3DAppMacroInputFlag::OnGroup() {
  Zel3DAppIndicatorFlag::OnGroup();
  SetExpanderWidgetExpandState(0);
}

void Zel3DAppMacroInputFlag::OnUngroup() { Zel3DAppIndicatorFlag::OnUngroup(); }

void Zel3DAppMacroInputFlag::OnCollapseGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
  Zel3DAppIndicatorFlag::OnCollapseGroup(sender, args);
  if (IsGroupCollapsed()) SetExpanderWidgetExpandState(0);
}

void Zel3DAppMacroInputFlag::OnExpandGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
  Zel3DAppIndicatorFlag::OnExpandGroup(sender, args);
}

void Zel3DAppMacroInputFlag::SetContent(const ZelUnicodeString& text) {
  auto* label = new ZelVidGPLabel(nullptr, "FlagText");
  label->SetText(text);
  ZelOmxSR<ZelVidWidget> made(label);
  SetContentWidget(label);
}

void Zel3DAppMacroInputFlag::SetContentWidget(ZelVidWidget* widget) {
  SetHeldWidget(_content, "ContentHolder", widget);
}

void Zel3DAppMacroInputFlag::SetBarWidget(ZelVidWidget* widget) { SetHeldWidget(_bar, "BarHolder", widget); }

void Zel3DAppMacroInputFlag::SetExpanderWidget(ZelVidWidget* widget) {
  SetHeldWidget(_expander, "ExpanderHolder", widget);
}

void Zel3DAppMacroInputFlag::SetExpanderWidgetExpandState(int state) {
  _expandState = state ? 1 : 0;
  UpdateHolders();
}

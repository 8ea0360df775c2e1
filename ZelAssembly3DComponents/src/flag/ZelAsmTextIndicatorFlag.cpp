#include "ZelAsmTextIndicatorFlag.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmIndicatorTextContent.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelAssemblyUIBaseEnvConfig.h"

ZelAsmImplementClass(ZelAsmTextIndicatorFlag, TypeOfClass_Implementation, ZelAsmIndicatorFlag, "ZelNull")

ZelAsmTextIndicatorFlag::ZelAsmTextIndicatorFlag(ZelCommand* father, const ZelString& name)
    : ZelAsmIndicatorFlag(father, name) {
  _InternalBuild();
}

ZelAsmTextIndicatorFlag::~ZelAsmTextIndicatorFlag() {
  ZelAsmIndicatorTextContent* content = _textContent.Detach();
  if (ZelAsmNullPointer(content)) return;
  // The application takes over our reference; the host flag releases its own.
  content->RequestDelayedDestruction();
}

void ZelAsmTextIndicatorFlag::_InternalBuild() {
  // Built apart, and held, before the flag shows it: a content built inside
  // the flag changes the flag's layout while it builds, and the pointer,
  // when it stands where the new flag is, enters the flag then, whose
  // handlers ask for the content it does not hold yet.
  _textContent.Reset(new ZelAsmIndicatorTextContent(nullptr, "FlagContent"));
  // Set directly: a flag with auto expand starts cropped whatever the
  // cropping switch says, until the pointer enters it (maybe at once, when
  // the flag shows its content below).
  _textContent->SetCropState(GetAutoExpandState());
  SetContentWidget(_textContent.Get());
}

ZelAsmIndicatorTextContent* ZelAsmTextIndicatorFlag::_Content() const {
  ZelAsmIndicatorTextContent* content = _textContent.Get();
  if (!content) ZelAsmReportNullPointer(content);
  return content;
}

// The setters below change the content: its property changes and the
// flag's new size are announced to handlers that may release the flag, so
// each holds it.

void ZelAsmTextIndicatorFlag::SetText(const ZelUnicodeString& text) {
  ZelKeepAlive self(this);
  if (ZelAsmIndicatorTextContent* content = _Content()) content->SetText(text);
}

void ZelAsmTextIndicatorFlag::GetText(ZelUnicodeString& text) const {
  text = ZelUnicodeString();
  if (ZelAsmIndicatorTextContent* content = _Content()) text = content->GetText();
}

void ZelAsmTextIndicatorFlag::SetCropState(int state) {
  ZelKeepAlive self(this);
  ZelAsmIndicatorTextContent* content = _Content();
  if (!content) return;
  const ZelAssemblyUIBaseEnvConfig* config = ZelAssemblyUIBaseEnvConfigMng;
  if (state != 0 && !(config && config->IsCroppingActivated())) return;
  content->SetCropState(state);
}

int ZelAsmTextIndicatorFlag::GetCropState() const {
  ZelAsmIndicatorTextContent* content = _Content();
  return content ? content->GetCropState() : 0;
}

void ZelAsmTextIndicatorFlag::SetMaxTextLenght(int length) {
  ZelKeepAlive self(this);
  if (ZelAsmIndicatorTextContent* content = _Content()) content->SetMaxTextLength(length);
}

int ZelAsmTextIndicatorFlag::GetMaxTextLenght() const {
  ZelAsmIndicatorTextContent* content = _Content();
  return content ? content->GetMaxTextLength() : 0;
}

void ZelAsmTextIndicatorFlag::SetCloseButtonVisibleState(unsigned char state) {
  ZelKeepAlive self(this);
  if (ZelAsmIndicatorTextContent* content = _Content()) content->SetCloseButtonVisibleState(state);
}

unsigned char ZelAsmTextIndicatorFlag::GetCloseButtonVisibleState() const {
  ZelAsmIndicatorTextContent* content = _Content();
  return content ? static_cast<unsigned char>(content->GetCloseButtonVisibleState()) : 0;
}

void ZelAsmTextIndicatorFlag::SetReplaceButtonVisibleState(unsigned char state) {
  ZelKeepAlive self(this);
  if (ZelAsmIndicatorTextContent* content = _Content()) content->SetReplaceButtonVisibleState(state);
}

unsigned char ZelAsmTextIndicatorFlag::GetReplaceButtonVisibleState() const {
  ZelAsmIndicatorTextContent* content = _Content();
  return content ? static_cast<unsigned char>(content->GetReplaceButtonVisibleState()) : 0;
}

ZelSYPEvent* ZelAsmTextIndicatorFlag::GetCloseButtonClickEvent() {
  return ZelAsmIndicatorTextContent::CloseButtonClick();
}

ZelSYPEvent* ZelAsmTextIndicatorFlag::GetReplaceButtonClickEvent() {
  return ZelAsmIndicatorTextContent::ReplaceButtonClick();
}

void ZelAsmTextIndicatorFlag::OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  ZelAsmIndicatorFlag::OnMouseEnter(sender, args);
  ZelAsmIndicatorTextContent* content = _Content();
  if (content && GetAutoExpandState()) content->SetCropState(0);
}

void ZelAsmTextIndicatorFlag::OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  ZelAsmIndicatorFlag::OnMouseLeave(sender, args);
  ZelAsmIndicatorTextContent* content = _Content();
  if (content && GetAutoExpandState()) content->SetCropState(1);
}

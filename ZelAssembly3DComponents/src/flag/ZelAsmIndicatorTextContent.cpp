/*
 * Builds the widget that shows a flag's text, cropped or whole, beside a close and a replace
 * button, and describes it to the toolkit's introspection. Both constructors go through
 * _InternalBuild, which loads the template and hooks the buttons; the published setters then store
 * a value, redraw the parts it affects and announce the property. Text and maximum length pass
 * through _SplitText, which fills the two labels and ends in _UpdateCropDisplay, while the crop
 * state needs only the latter. Button clicks reach private handlers, which raise the widget's own
 * events.
 */
#include "ZelAsmIndicatorTextContent.h"

#include "ZelAsmFlagButton.h"
#include "ZelAsmIndicatorWidgetServices.h"
#include "ZelAsmRegistration.h"
#include "ZelAsmSYPMetaClassBuilders.h"
#include "ZelHostVidGPLabel.h"

ZelAsmImplementClass(ZelAsmIndicatorTextContent, TypeOfClass_Implementation, ZelVidCtl, "ZelNull")

ZelAsmIndicatorTextContent::ZelAsmIndicatorTextContent() : ZelVidCtl() { _InternalBuild(); }

ZelAsmIndicatorTextContent::ZelAsmIndicatorTextContent(ZelCommand* father, const ZelString& name)
    : ZelVidCtl(father, name) {
  _InternalBuild();
}

ZelAsmIndicatorTextContent::~ZelAsmIndicatorTextContent() = default;

// Level 0 is this class's own resource name; a higher level goes to the base one lower, so level 1
// here is level 0 of ZelVidCtl.
const char* ZelAsmIndicatorTextContent::GetResourceFilename(int level) const {
  if (level > 0) return ZelVidCtl::GetResourceFilename(level - 1);
  return "ZelAsmIndicatorTextContent";
}

void ZelAsmIndicatorTextContent::_InternalBuild() {
  // The template and style are named before LoadResources, since the parts looked up below come
  // from the loaded template.
  SetTemplateName("Default");
  SetCustomStyle("ZelAsmIndicatorTextContent.sypstyle", "Default", "");
  ZelISYPIntrospectable_var introspectable(this);
  ZelSYP::LoadResources(introspectable);
  auto* close = ZelAsmRetrievePart<ZelAsmFlagButton>(this, "CloseButton");
  auto* replace = ZelAsmRetrievePart<ZelAsmFlagButton>(this, "ReplaceButton");
  // With either button missing the build stops here: neither gets a handler, and no visibility is
  // applied.
  if (!close || !replace) return;
  ZelOmxSR<ZelSYPEventHandler> onClose(ZelSYPMakeHandler(this, &ZelAsmIndicatorTextContent::_OnCloseButtonClick));
  close->AddHandler(ZelAsmFlagButton::Click(), onClose.Get(), 0);
  ZelOmxSR<ZelSYPEventHandler> onReplace(ZelSYPMakeHandler(this, &ZelAsmIndicatorTextContent::_OnReplaceButtonClick));
  replace->AddHandler(ZelAsmFlagButton::Click(), onReplace.Get(), 0);
  // Both states start at 0, so the buttons are hidden until a setter shows them; the setters would
  // ignore a 0 as unchanged, hence the direct calls.
  _ShowButton("CloseButton", _closeButtonVisibleState);
  _ShowButton("ReplaceButton", _replaceButtonVisibleState);
}

// ---------------------------------------------------------------- properties

void ZelAsmIndicatorTextContent::SetCropState(int state) {
  if (state == _cropState) return;
  _cropState = state;
  // The parts are updated before the announcement, so a handler reading the widget finds it
  // consistent; the announcement stays last because a handler may release the widget.
  _UpdateCropDisplay();
  ZelAsmDispatchModifyProperty(this, "CropState");
}

void ZelAsmIndicatorTextContent::SetCloseButtonVisibleState(int state) {
  if (state == _closeButtonVisibleState) return;
  _closeButtonVisibleState = state;
  _ShowButton("CloseButton", state);
  ZelAsmDispatchModifyProperty(this, "CloseButtonVisibleState");
}

void ZelAsmIndicatorTextContent::SetReplaceButtonVisibleState(int state) {
  if (state == _replaceButtonVisibleState) return;
  _replaceButtonVisibleState = state;
  _ShowButton("ReplaceButton", state);
  ZelAsmDispatchModifyProperty(this, "ReplaceButtonVisibleState");
}

void ZelAsmIndicatorTextContent::_ShowButton(const char* part, int state) {
  auto* button = ZelSysDynamicCast(ZelAsmFlagButton, RetrieveSypNamedObject(part));
  if (!button) return;  // reported when the content was built
  // A hidden button takes no room beside the text.
  button->SetVisibleFlag(state != 0);
  button->SetButtonVisibleFlag(state != 0 ? 1 : 0);
}

void ZelAsmIndicatorTextContent::SetText(const ZelUnicodeString& text) {
  if (text == _text) return;
  _text = text;
  _SplitText();
  ZelAsmDispatchModifyProperty(this, "Text");
}

void ZelAsmIndicatorTextContent::SetMaxTextLength(int length) {
  if (length == _maxTextLength) return;
  _maxTextLength = length;
  // The beginning is the first max-length characters of the text as it is now.
  _SplitText();
}

void ZelAsmIndicatorTextContent::_SplitText() {
  auto* begin = ZelAsmRetrievePart<ZelVidGPLabel>(this, "TextLabelBegin");
  auto* end = ZelAsmRetrievePart<ZelVidGPLabel>(this, "TextLabelEnd");
  if (!begin || !end) return;
  // With a maximum of 10 and a text of 14 characters, the first label gets characters 0 to 9 and
  // the second the remaining 4; a text of 8 leaves the second empty.
  ZelUnicodeString rest = _text;
  rest.Remove(0, _maxTextLength);
  begin->SetText(_text.SubString(0, _maxTextLength));
  end->SetText(rest);
  _UpdateCropDisplay();
}

void ZelAsmIndicatorTextContent::_UpdateCropDisplay() {
  auto* begin = ZelAsmRetrievePart<ZelVidCtl>(this, "BeginTextLabelControl");
  auto* end = ZelAsmRetrievePart<ZelVidCtl>(this, "EndTextLabelControl");
  auto* dots = ZelAsmRetrievePart<ZelVidCtl>(this, "DotsControl");
  if (!begin || !end || !dots) return;
  // Strictly longer: with a maximum of 10, a text of exactly 10 characters has no rest to hide and
  // gets no dots. At 11, with a non-zero crop state, the dots replace the end.
  const bool cropped = _text.GetLengthInChar() > _maxTextLength && _cropState != 0;
  begin->SetVisibleFlag(1);
  end->SetVisibleFlag(cropped ? 0 : 1);
  dots->SetVisibleFlag(cropped ? 1 : 0);
}

// ---------------------------------------------------------------- events

ZelSYPEvent* ZelAsmIndicatorTextContent::CloseButtonClick() {
  // The static belongs to the function, so all instances raise the same event object.
  static ZelSYPEvent* event = nullptr;
  return ZelAsmWidgetEvent(event, "CloseButtonClick", MetaObject());
}

ZelSYPEvent* ZelAsmIndicatorTextContent::ReplaceButtonClick() {
  static ZelSYPEvent* event = nullptr;
  return ZelAsmWidgetEvent(event, "ReplaceButtonClick", MetaObject());
}

void ZelAsmIndicatorTextContent::_OnCloseButtonClick(ZelBaseUnknown*, ZelSYPEventArgs*) {
  ZelAsmRaiseWidgetEvent(this, CloseButtonClick());
}

void ZelAsmIndicatorTextContent::_OnReplaceButtonClick(ZelBaseUnknown*, ZelSYPEventArgs*) {
  ZelAsmRaiseWidgetEvent(this, ReplaceButtonClick());
}

// ---------------------------------------------------------------- introspection

namespace {
ZelBaseUnknown* NewTextContent() { return new ZelAsmIndicatorTextContent; }
}  // namespace

ZelBaseUnknown* fctCreateZelAsmIndicatorTextContentSYPMetaClassBuilder() {
  using C = ZelAsmIndicatorTextContent;
  auto* builder = new ZelSYPMetaClassBuilder;
  builder->SetClassName("ZelAsmIndicatorTextContent", "", "");
  // Each name must match the string its setter passes to ZelAsmDispatchModifyProperty, or the
  // announced change would name a property the metaclass does not list.
  const ZelSYPPropertyDescription_int ints[] = {
      ZelSYPIntProperty<C, &C::GetCropState, &C::SetCropState>("CropState"),
      ZelSYPIntProperty<C, &C::GetCloseButtonVisibleState, &C::SetCloseButtonVisibleState>("CloseButtonVisibleState"),
      ZelSYPIntProperty<C, &C::GetReplaceButtonVisibleState, &C::SetReplaceButtonVisibleState>(
          "ReplaceButtonVisibleState"),
  };
  builder->SetProperties_int(ints, static_cast<int>(std::size(ints)));
  const ZelSYPPropertyDescription_ZelUnicodeString strings[] = {
      ZelSYPStringProperty<C, &C::GetText, &C::SetText>("Text")};
  builder->SetProperties_ZelUnicodeString(strings, static_cast<int>(std::size(strings)));
  builder->CreateMetaClass(&NewTextContent, "ZelVidCtl");
  return builder;
}
ZelAsmRegisterByNameFunction(ZelAsmIndicatorTextContentSYPMetaClassBuilder)

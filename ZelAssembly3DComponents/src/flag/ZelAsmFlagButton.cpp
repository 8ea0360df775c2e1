/*
 * Builds a control from its style, turns mouse events on its background part into a pressed state
 * and a click, and publishes it all to the toolkit's introspection. Property setters share one
 * path: Store filters out unchanged values, the parts are updated where the property shows in
 * them, and the change is announced last. The mouse handlers work through the same pressed-state
 * setter, so listeners hear of presses as they do of any property. The builder function at the end
 * lists the same accessors, events and handlers by name.
 */
#include "ZelAsmFlagButton.h"

#include "ZelAsmIndicatorWidgetServices.h"
#include "ZelAsmRegistration.h"
#include "ZelAsmSYPMetaClassBuilders.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

ZelAsmImplementClass(ZelAsmFlagButton, TypeOfClass_Implementation, ZelVidCtl, "ZelNull")

namespace {
// Stores value; false, storing nothing, when it is the value already.
template <class T>
bool Store(T& field, const T& value) {
  // An unchanged value stops here, so a listener that writes back the value it was just told of
  // does not set off another announcement.
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

ZelAsmFlagButton::ZelAsmFlagButton(ZelCommand* parent, const ZelString& name) : ZelVidCtl(parent, name) {
  _InternalBuild();
}

ZelAsmFlagButton::~ZelAsmFlagButton() = default;

void ZelAsmFlagButton::_InternalBuild() {
  // Template and style come before the part lookup below, because the parts are the style's.
  SetTemplateName("Default");
  SetCustomStyle("ZelAsmFlagButton.sypstyle", "Default", "");
  ZelVidWidget* background = ZelAsmRetrievePart<ZelVidGPSquare>(this, "ButtonBGHandle");
  if (!background) return;  // a button that never hears the mouse
  struct Subscription {
    ZelSYPEvent* event;
    ZelSYPEventHandler* (*factory)(ZelBaseUnknown*);
  };
  // The builder function publishes these four handlers too, by name; a handler added or renamed
  // here usually needs the same change there.
  const Subscription subscriptions[] = {
      {ZelVidGP::Press(), &ZelAsmMakeSYPHandler<ZelAsmFlagButton, &ZelAsmFlagButton::OnPress>},
      {ZelVidGP::ReleaseEvt(), &ZelAsmMakeSYPHandler<ZelAsmFlagButton, &ZelAsmFlagButton::OnRelease>},
      {ZelVidGP::Entry(), &ZelAsmMakeSYPHandler<ZelAsmFlagButton, &ZelAsmFlagButton::OnEntry>},
      {ZelVidGP::Leave(), &ZelAsmMakeSYPHandler<ZelAsmFlagButton, &ZelAsmFlagButton::OnLeave>},
  };
  for (const Subscription& s : subscriptions) {
    ZelOmxSR<ZelSYPEventHandler> handler(s.factory(this));  // holds the button weakly
    background->AddHandler(s.event, handler.Get(), 0);
  }
}

// ---------------------------------------------------------------- properties

void ZelAsmFlagButton::SetCheckState(int state) {
  if (Store(_checkState, state)) ZelAsmDispatchModifyProperty(this, "CheckState");
}
void ZelAsmFlagButton::SetCheckMode(int mode) {
  if (Store(_checkMode, mode)) ZelAsmDispatchModifyProperty(this, "CheckMode");
}
void ZelAsmFlagButton::SetLayoutWhenUnvisibleFlag(int flag) {
  if (Store(_layoutWhenUnvisibleFlag, flag)) ZelAsmDispatchModifyProperty(this, "LayoutWhenUnvisibleFlag");
}
void ZelAsmFlagButton::SetButtonPickFlag(int flag) {
  if (Store(_pickFlag, flag)) ZelAsmDispatchModifyProperty(this, "PickFlag");
}
void ZelAsmFlagButton::SetPressedState(int state) {
  if (Store(_pressedState, state)) ZelAsmDispatchModifyProperty(this, "PressedState");
}

void ZelAsmFlagButton::SetButtonVisibleFlag(int flag) {
  if (!Store(_visibleFlag, flag)) return;
  // The parts are brought up to date before the announcement, so a listener finds the button
  // already shown or hidden.
  _UpdatePartsVisibility(true);
  ZelAsmDispatchModifyProperty(this, "VisibleFlag");
}

void ZelAsmFlagButton::SetLabel(const ZelUnicodeString& label) {
  if (!Store(_label, label)) return;
  // These two flags record which part was set last, even while the button is hidden; a later
  // SetButtonVisibleFlag(1) shows the right part from them. Setting the same label again returns
  // above and does not take the place of an icon set since.
  _labelShown = true;
  _iconShown = false;
  if (auto* part = ZelAsmRetrievePart<ZelVidGPLabel>(this, "GPLabel")) part->SetText(_label);
  _UpdatePartsVisibility(false);
  ZelAsmDispatchModifyProperty(this, "Label");
}

void ZelAsmFlagButton::SetIcon(const ZelUnicodeString& icon) {
  if (!Store(_icon, icon)) return;
  _iconShown = true;
  _labelShown = false;
  // The texture is set before the part is made visible, so the square does not appear with its
  // former icon.
  if (auto* part = ZelAsmRetrievePart<ZelVidGPSquare>(this, "IconSquare")) part->SetTexture(_icon);
  _UpdatePartsVisibility(true);
  ZelAsmDispatchModifyProperty(this, "Icon");
}

void ZelAsmFlagButton::_UpdatePartsVisibility(bool iconFirst) {
  // With _visibleFlag 1 and a label set after an icon, showIcon is false and showLabel true. With
  // _visibleFlag 0 both are false, whatever was set. A part the style lacks is simply skipped.
  const bool showIcon = _visibleFlag != 0 && _iconShown;
  const bool showLabel = _visibleFlag != 0 && _labelShown;
  auto icon = [&] {
    if (auto* part = ZelAsmRetrievePart<ZelVidGPSquare>(this, "IconSquare")) part->SetVisibleFlag(showIcon);
  };
  auto label = [&] {
    if (auto* part = ZelAsmRetrievePart<ZelVidGPLabel>(this, "GPLabel")) part->SetVisibleFlag(showLabel);
  };
  // The caller puts the part it has just changed first: SetLabel turns the label on before the
  // icon goes off, and SetIcon does the reverse.
  if (iconFirst) {
    icon();
    label();
  } else {
    label();
    icon();
  }
}

// ---------------------------------------------------------------- events

ZelSYPEvent* ZelAsmFlagButton::Press() { return ZelVidGP::Press(); }

ZelSYPEvent* ZelAsmFlagButton::Click() {
  // Keeps the event between calls, so that adding a handler and raising the click use the same
  // one.
  static ZelSYPEvent* event = nullptr;
  return ZelAsmWidgetEvent(event, "Click", MetaObject());
}

void ZelAsmFlagButton::OnPress(ZelBaseUnknown*, ZelSYPEventArgs*) { SetPressedState(1); }

void ZelAsmFlagButton::OnRelease(ZelBaseUnknown*, ZelSYPEventArgs*) {
  ZelKeepAlive self(this);  // a click handler may release the button
  // The click goes out before the state is cleared, so its handlers still read a PressedState of
  // 1.
  if (_pressedState) _Click();
  SetPressedState(0);
}

// Coming back does not restore a cancelled press: press sets 1, leave sets 0, entry changes
// nothing, and the release then finds 0 and raises no click.
void ZelAsmFlagButton::OnEntry(ZelBaseUnknown*, ZelSYPEventArgs*) {}

void ZelAsmFlagButton::OnLeave(ZelBaseUnknown*, ZelSYPEventArgs*) { SetPressedState(0); }

void ZelAsmFlagButton::_Click() {
  if (_checkMode) {
    // The toggle changes the value in every case, so it is stored directly, without Store's test.
    // It comes before the click, whose handlers therefore read the new check state.
    _checkState = _checkState == 0 ? 1 : 0;
    ZelAsmDispatchModifyProperty(this, "CheckState");
  }
  ZelAsmRaiseWidgetEvent(this, Click());
}

// ---------------------------------------------------------------- introspection

namespace {
ZelBaseUnknown* NewFlagButton() { return new ZelAsmFlagButton; }
}  // namespace

ZelBaseUnknown* fctCreateZelAsmFlagButtonSYPMetaClassBuilder() {
  using B = ZelAsmFlagButton;
  auto* builder = new ZelSYPMetaClassBuilder;
  builder->SetClassName("ZelAsmFlagButton", "", "");
  // Each name must match the string its setter announces, or listeners would hear of a property
  // that the class does not publish.
  const ZelSYPPropertyDescription_int ints[] = {
      ZelSYPIntProperty<B, &B::GetCheckState, &B::SetCheckState>("CheckState"),
      ZelSYPIntProperty<B, &B::GetCheckMode, &B::SetCheckMode>("CheckMode"),
      ZelSYPIntProperty<B, &B::GetLayoutWhenUnvisibleFlag, &B::SetLayoutWhenUnvisibleFlag>("LayoutWhenUnvisibleFlag"),
      ZelSYPIntProperty<B, &B::GetButtonVisibleFlag, &B::SetButtonVisibleFlag>("VisibleFlag"),
      ZelSYPIntProperty<B, &B::GetButtonPickFlag, &B::SetButtonPickFlag>("PickFlag"),
      ZelSYPIntProperty<B, &B::GetPressedState, &B::SetPressedState>("PressedState"),
  };
  builder->SetProperties_int(ints, static_cast<int>(std::size(ints)));
  const ZelSYPPropertyDescription_ZelUnicodeString strings[] = {
      ZelSYPStringProperty<B, &B::GetLabel, &B::SetLabel>("Label"),
      ZelSYPStringProperty<B, &B::GetIcon, &B::SetIcon>("Icon"),
  };
  builder->SetProperties_ZelUnicodeString(strings, static_cast<int>(std::size(strings)));
  const ZelSYPEventDescription events[] = {{"Press", &B::Press}, {"Click", &B::Click}};
  builder->SetEvents(events, static_cast<int>(std::size(events)));
  ZelMetaClass* args = ZelSYPEventArgs::MetaObject();
  const ZelSYPEventHandlerDescription handlers[] = {
      {"OnPress", args, &ZelAsmMakeSYPHandler<B, &B::OnPress>},
      {"OnRelease", args, &ZelAsmMakeSYPHandler<B, &B::OnRelease>},
      {"OnEntry", args, &ZelAsmMakeSYPHandler<B, &B::OnEntry>},
      {"OnLeave", args, &ZelAsmMakeSYPHandler<B, &B::OnLeave>},
  };
  builder->SetEventHandlers(handlers, static_cast<int>(std::size(handlers)));
  // Comes after the descriptions above, which the class is made from; NewFlagButton supplies
  // instances without a parent or a name.
  builder->CreateMetaClass(&NewFlagButton, "ZelVidCtl");
  return builder;
}
ZelAsmRegisterByNameFunction(ZelAsmFlagButtonSYPMetaClassBuilder)

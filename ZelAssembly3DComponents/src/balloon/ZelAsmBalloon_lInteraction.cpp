// The balloon widget's reaction to the user: the controller's three reports
// become the nine balloon events, with the combo preselection state and the
// autohide time-out.
//
// Every raise dispatches synchronously from the widget; a handler may destroy
// the balloon. The controller's dispatch holds the widget for the duration of
// each callback, and whatever a callback does after a raise uses local
// handles only.
#include <array>

#include "ZelAsmBalloonComboSYPEvent.h"
#include "ZelAsmBalloonController.h"
#include "ZelAsmBalloonGenericSYPEvent.h"
#include "ZelAsmBalloonModel.h"
#include "ZelAsmBalloonNotification.h"
#include "ZelAsmBalloonSYPEvent.h"
#include "ZelAsmBalloonServices.h"
#include "ZelAsmBalloon_l.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelIAsmBalloonButton.h"
#include "ZelIAsmBalloonCombo.h"
#include "ZelIAsmBalloonComboItem.h"
#include "ZelIAsmBalloonGenericComponent.h"

// The nine events, in one list: each with the argument class it is raised with.
#define ZEL_ASM_BALLOON_EVENTS(X)                                                         \
  X(ButtonClick)        /* ZelAsmBalloonSYPEvent: the button */                           \
  X(ButtonEnter)        /* ZelAsmBalloonSYPEvent: the component entered */                \
  X(ButtonLeave)        /* ZelAsmBalloonSYPEvent: the component left */                   \
  X(ComboSelect)        /* ZelAsmBalloonComboSYPEvent: the combo and the chosen item */   \
  X(ComboPreselect)     /* ZelAsmBalloonComboSYPEvent: the combo and the hovered item */  \
  X(ComboAutohide)      /* ZelAsmBalloonComboSYPEvent: the combo, an empty item */        \
  X(GenericButtonClick) /* ZelAsmBalloonGenericSYPEvent: the kind (1 close, 2 replace) */ \
  X(GenericButtonEnter) /* ZelAsmBalloonGenericSYPEvent: the kind */                      \
  X(GenericButtonLeave) /* ZelAsmBalloonGenericSYPEvent: the kind */

namespace {

#define ZEL_ASM_BALLOON_EVENT_INDEX(Name) k##Name,
enum BalloonEvent { ZEL_ASM_BALLOON_EVENTS(ZEL_ASM_BALLOON_EVENT_INDEX) kBalloonEventCount };
#undef ZEL_ASM_BALLOON_EVENT_INDEX

#define ZEL_ASM_BALLOON_EVENT_NAME(Name) #Name,
const char* const kBalloonEventNames[kBalloonEventCount] = {ZEL_ASM_BALLOON_EVENTS(ZEL_ASM_BALLOON_EVENT_NAME)};
#undef ZEL_ASM_BALLOON_EVENT_NAME

using BalloonEventTable = std::array<ZelSYPEvent*, kBalloonEventCount>;

BalloonEventTable MakeEvents(ZelSYPEventFactory* factory) {
  BalloonEventTable events{};
  for (int i = 0; i < kBalloonEventCount; ++i)
    events[i] = factory->NewEvent(kBalloonEventNames[i], ZelSYPEvent::Bubble, ZelSYPEventArgs::MetaObject(),
                                  ZelAsmBalloon_l::MetaObject());
  return events;
}

// The descriptor of an event. The nine are made together, once, the first
// time the host's event factory is there; that one-time creation is the
// language's guarded initialisation of a local static, safe when several
// threads ask at once. Without a factory there is no event.
ZelSYPEvent* EventDescriptor(BalloonEvent which) {
  ZelSYPEventFactory* pEventFactory = ZelVidWidget::GetEventFactory();
  if (ZelAsmNullPointer(pEventFactory)) return nullptr;
  static const BalloonEventTable events = MakeEvents(pEventFactory);
  return events[which];
}

}  // namespace

#define ZEL_ASM_BALLOON_EVENT_ACCESSOR(Name) \
  ZelSYPEvent* ZelAsmBalloon_l::Name() { return EventDescriptor(k##Name); }
ZEL_ASM_BALLOON_EVENTS(ZEL_ASM_BALLOON_EVENT_ACCESSOR)
#undef ZEL_ASM_BALLOON_EVENT_ACCESSOR
#undef ZEL_ASM_BALLOON_EVENTS

// ---------------------------------------------------------------- controller callbacks

ZelIAsmBalloonComponent_var ZelAsmBalloon_l::ComboOfItem(const ZelIAsmBalloonComponent_var& item) const {
  if (ZelAsmCheckFailed(!_model)) return ZelIAsmBalloonComponent_var();
  ZelIAsmBalloonComponent_var combo(_model->FindComboOwner(item));
  if (!combo) ZelAsmReportAssertion();
  return combo;
}

ZelIAsmBalloonComponent_var ZelAsmBalloon_l::ReadComponent(ZelNotification* notification, bool& ignored) const {
  ignored = false;
  if (!notification) {
    ZelAsmReportAssertion();
    ignored = true;
    return ZelIAsmBalloonComponent_var();
  }
  auto* balloonNotification = ZelSysDynamicCast(ZelAsmBalloonNotification, notification);
  if (!balloonNotification) {
    ignored = true;
    return ZelIAsmBalloonComponent_var();
  }
  ZelIAsmBalloonComponent_var component;
  balloonNotification->GetComponent(component);
  if (!component) {
    ZelAsmReportAssertion();
    ignored = true;
    return component;
  }
  if (!_model) {
    ZelAsmReportAssertion();
    ignored = true;
    return ZelIAsmBalloonComponent_var();
  }
  // No event names a component that is no longer the balloon's.
  if (!_model->Holds(component)) {
    ignored = true;
    return ZelIAsmBalloonComponent_var();
  }
  return component;
}

void ZelAsmBalloon_l::OnBalloonMouseOver(ZelCallbackEvent, void*, ZelNotification* notification, ZelSubscriberData,
                                         ZelCallback) {
  bool ignored = false;
  ZelIAsmBalloonComponent_var component = ReadComponent(notification, ignored);
  if (ignored) return;
  if (component->GetPreselectedFlag()) return;  // still over the same item
  component->SetPreselectedFlag(1);
  if (!ZelAsmBalloonServices::IsComboItem(component)) {
    RaiseButtonEnter(component);
    return;
  }
  ZelIAsmBalloonComponent_var combo = ComboOfItem(component);
  if (!combo) return;
  RaiseComboPreselect(component);
  combo->SetPreselectedFlag(1);
}

void ZelAsmBalloon_l::OnBalloonEndMouseOver(ZelCallbackEvent, void*, ZelNotification* notification, ZelSubscriberData,
                                            ZelCallback) {
  if (ZelAsmCheckFailed(!notification)) return;
  if (!notification->IsAKindOf(ZelAsmBalloonNotification::ClassName())) return;
  if (ZelAsmCheckFailed(!_model)) return;
  bool ignored = false;
  ZelIAsmBalloonComponent_var component = ReadComponent(notification, ignored);
  if (ignored) return;
  if (!component->GetPreselectedFlag()) return;  // no mouse-over was reported for it
  component->SetPreselectedFlag(0);
  if (!ZelAsmBalloonServices::IsComboItem(component)) {
    RaiseButtonLeave(component);
    return;
  }
  ZelIAsmBalloonComponent_var combo = ComboOfItem(component);
  if (!combo) return;
  CancelComboAutohide();
  // No autohide configured: the list stays open until the pointer comes back
  // to it or the user clicks elsewhere.
  if (_autohideDelay == 0) return;
  ZelApplication* application = ZelApplication::MainApplication();
  if (ZelAsmCheckFailed(!application)) return;
  // The pending time-out holds its own reference on the combo (the host keeps
  // its client data until the call is made or removed).
  application->AddTimeOut(_autohideDelay, this, combo, &ZelAsmBalloon_l::OnComboAutohideTimeOut, _autohideTimeOut);
}

void ZelAsmBalloon_l::OnComboAutohideTimeOut(ZelCommand* command, int id, ZelBaseUnknown* clientData) {
  auto* widget = dynamic_cast<ZelAsmBalloon_l*>(command);
  if (ZelAsmCheckFailed(!widget)) return;
  if (widget->_autohideTimeOut == id) widget->_autohideTimeOut = 0;  // it has fired
  ZelIAsmBalloonComponent_var combo(clientData);
  ZelIAsmBalloonCombo_var comboItems(clientData);
  if (ZelAsmCheckFailed(!combo || !comboItems)) return;
  if (ZelAsmCheckFailed(!widget->_model)) return;
  // A combo removed since the time-out was started is not the balloon's to name.
  if (!widget->_model->Holds(combo)) return;
  ZelListValZelIAsmBalloonComboItem_var items;
  comboItems->GetItems(items);
  for (int i = 1; i <= items.Size(); ++i) {
    ZelIAsmBalloonComponent_var item(items[i]);
    if (ZelAsmCheckFailed(!item)) continue;
    if (item->GetPreselectedFlag()) return;  // the mouse moved to another item of the list
  }
  combo->SetPreselectedFlag(0);
  widget->RaiseComboAutohide(combo);
}

void ZelAsmBalloon_l::CancelComboAutohide() {
  ZelApplication* application = ZelApplication::MainApplication();
  if (ZelAsmCheckFailed(!application)) return;
  if (_autohideTimeOut) {
    application->RemoveTimeOut(_autohideDelay, _autohideTimeOut, nullptr);
    _autohideTimeOut = 0;
  }
}

void ZelAsmBalloon_l::EndComboPreselection() {
  _comboPreselection = 0;
  CancelComboAutohide();
}

void ZelAsmBalloon_l::OnBalloonSelect(ZelCallbackEvent, void*, ZelNotification* notification, ZelSubscriberData,
                                      ZelCallback) {
  bool ignored = false;
  ZelIAsmBalloonComponent_var component = ReadComponent(notification, ignored);
  if (ignored) return;
  if (!ZelAsmBalloonServices::IsComboItem(component)) {
    RaiseButtonClick(component);
    return;
  }
  ZelIAsmBalloonComponent_var combo = ComboOfItem(component);
  if (!combo) return;
  RaiseComboSelect(component);
  // Local handles only from here: the handlers may have destroyed the balloon.
  combo->SetPreselectedFlag(0);
  component->SetPreselectedFlag(0);
}

// ---------------------------------------------------------------- raising

void ZelAsmBalloon_l::RaiseButtonEvent(ZelSYPEvent* event, ZelSYPEvent* genericEvent,
                                       const ZelIAsmBalloonComponent_var& component) {
  if (ZelAsmCheckFailed(!component)) return;
  if (ZelAsmBalloonServices::IsGenericComponent(component)) {
    ZelIAsmBalloonGenericComponent_var generic(component);
    if (ZelAsmCheckFailed(!generic)) return;
    ZelOmxSR<ZelAsmBalloonGenericSYPEvent> args(new ZelAsmBalloonGenericSYPEvent(genericEvent));
    args->SetGenericButton(static_cast<ZelAsmBalloon::ZelGenericButton>(generic->GetGenericButton()));
    Dispatch(args.Get());
    return;
  }
  ZelOmxSR<ZelAsmBalloonSYPEvent> args(new ZelAsmBalloonSYPEvent(event));
  args->SetComponentId(component->GetId());
  Dispatch(args.Get());
}

void ZelAsmBalloon_l::RaiseButtonClick(const ZelIAsmBalloonComponent_var& component) {
  ZelIAsmBalloonButton_var button(component);
  if (ZelAsmCheckFailed(!component || !button)) return;
  // A check button's state is toggled before the handlers run, without a refresh.
  if (button->GetCheckMode() != 0) button->SetCheckedState(button->GetCheckedState() == 0 ? 1 : 0);
  RaiseButtonEvent(ButtonClick(), GenericButtonClick(), component);
}

void ZelAsmBalloon_l::RaiseButtonEnter(const ZelIAsmBalloonComponent_var& component) {
  RaiseButtonEvent(ButtonEnter(), GenericButtonEnter(), component);
}

void ZelAsmBalloon_l::RaiseButtonLeave(const ZelIAsmBalloonComponent_var& component) {
  RaiseButtonEvent(ButtonLeave(), GenericButtonLeave(), component);
}

void ZelAsmBalloon_l::RaiseComboEvent(ZelSYPEvent* event, const ZelUnicodeString& comboId,
                                      const ZelUnicodeString& itemId) {
  ZelOmxSR<ZelAsmBalloonComboSYPEvent> args(new ZelAsmBalloonComboSYPEvent(event));
  args->SetComponentId(comboId);
  args->SetItemId(itemId);
  Dispatch(args.Get());
}

void ZelAsmBalloon_l::RaiseComboItemEvent(const ZelIAsmBalloonComponent_var& item, bool select) {
  _comboPreselection = select ? 0 : 1;
  if (ZelAsmCheckFailed(!_model)) return;
  ZelIAsmBalloonComboItem_var comboItem(item);
  ZelIAsmBalloonComponent_var combo(_model->FindComboOwner(ZelIAsmBalloonComponent_var(comboItem)));
  ZelIAsmBalloonCombo_var comboItems(combo);
  if (ZelAsmCheckFailed(!combo || !comboItems || !item || !comboItem)) return;
  if (select) {
    comboItems->SetSelectedItem(comboItem);
    comboItems->SetPreselectedItem(ZelIAsmBalloonComboItem_var());
    // No refresh here: the selection shows at the next refresh.
  } else {
    comboItems->SetPreselectedItem(comboItem);
  }
  RaiseComboEvent(select ? ComboSelect() : ComboPreselect(), combo->GetId(), item->GetId());
}

void ZelAsmBalloon_l::RaiseComboPreselect(const ZelIAsmBalloonComponent_var& item) { RaiseComboItemEvent(item, false); }

void ZelAsmBalloon_l::RaiseComboSelect(const ZelIAsmBalloonComponent_var& item) { RaiseComboItemEvent(item, true); }

void ZelAsmBalloon_l::RaiseComboAutohide(const ZelIAsmBalloonComponent_var& combo) {
  _comboPreselection = 0;
  ZelIAsmBalloonCombo_var comboItems(combo);
  if (ZelAsmCheckFailed(!comboItems || !combo)) return;
  comboItems->SetPreselectedItem(ZelIAsmBalloonComboItem_var());
  RaiseComboEvent(ComboAutohide(), combo->GetId(), ZelUnicodeString());
}

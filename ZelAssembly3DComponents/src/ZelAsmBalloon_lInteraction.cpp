// The balloon widget's reaction to the user: the controller's three reports
// become the nine balloon events, with the combo preselection state and the
// autohide time-out.
//
// Every raise dispatches synchronously from the widget; a handler may destroy
// the balloon. The controller's dispatch holds the widget for the duration of
// each callback, and whatever a callback does after a raise uses local
// handles only.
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

namespace {

// The descriptor of an event, made by the host's event factory the first time
// one is there (the user-interface thread is the only caller).
ZelSYPEvent* EventDescriptor(ZelSYPEvent*& slot, const char* name) {
  ZelSYPEventFactory* factory = ZelVidWidget::GetEventFactory();
  if (!factory) {
    ZelAsmReportAssertion();  // pEventFactory
    return nullptr;
  }
  if (!slot)
    slot = factory->NewEvent(name, ZelSYPEvent::Bubble, ZelSYPEventArgs::MetaObject(), ZelAsmBalloon_l::MetaObject());
  return slot;
}

}  // namespace

#define ZEL_ASM_BALLOON_EVENT(Name)            \
  ZelSYPEvent* ZelAsmBalloon_l::Name() {       \
    static ZelSYPEvent* descriptor = nullptr;  \
    return EventDescriptor(descriptor, #Name); \
  }
ZEL_ASM_BALLOON_EVENT(ButtonClick)
ZEL_ASM_BALLOON_EVENT(ButtonEnter)
ZEL_ASM_BALLOON_EVENT(ButtonLeave)
ZEL_ASM_BALLOON_EVENT(ComboSelect)
ZEL_ASM_BALLOON_EVENT(ComboPreselect)
ZEL_ASM_BALLOON_EVENT(ComboAutohide)
ZEL_ASM_BALLOON_EVENT(GenericButtonClick)
ZEL_ASM_BALLOON_EVENT(GenericButtonEnter)
ZEL_ASM_BALLOON_EVENT(GenericButtonLeave)
#undef ZEL_ASM_BALLOON_EVENT

// ---------------------------------------------------------------- controller callbacks

ZelIAsmBalloonComponent_var ZelAsmBalloon_l::ComboOfItem(const ZelIAsmBalloonComponent_var& item) const {
  if (!_model) {
    ZelAsmReportAssertion();
    return ZelIAsmBalloonComponent_var();
  }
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
  if (!notification->IsAKindOf(ZelAsmBalloonNotification::ClassName())) {
    ignored = true;
    return ZelIAsmBalloonComponent_var();
  }
  ZelIAsmBalloonComponent_var component;
  static_cast<ZelAsmBalloonNotification*>(notification)->GetComponent(component);
  if (!component) {
    ZelAsmReportAssertion();
    ignored = true;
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
  if (!notification) {
    ZelAsmReportAssertion();
    return;
  }
  if (!notification->IsAKindOf(ZelAsmBalloonNotification::ClassName())) return;
  if (!_model) {
    ZelAsmReportAssertion();
    return;
  }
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
  ZelApplication* application = ZelApplication::MainApplication();
  if (!application) {
    ZelAsmReportAssertion();
    return;
  }
  // The pending time-out holds its own reference on the combo (the host keeps
  // its client data until the call is made or removed).
  application->AddTimeOut(_autohideDelay, this, combo, &ZelAsmBalloon_l::OnComboAutohideTimeOut, _autohideTimeOut);
}

void ZelAsmBalloon_l::OnComboAutohideTimeOut(ZelCommand* command, int id, ZelBaseUnknown* clientData) {
  auto* widget = dynamic_cast<ZelAsmBalloon_l*>(command);
  if (!widget) {
    ZelAsmReportAssertion();
    return;
  }
  if (widget->_autohideTimeOut == id) widget->_autohideTimeOut = 0;  // it has fired
  ZelIAsmBalloonComponent_var combo(clientData);
  ZelIAsmBalloonCombo_var comboItems(clientData);
  if (!combo || !comboItems) {
    ZelAsmReportAssertion();
    return;
  }
  ZelListValZelIAsmBalloonComboItem_var items;
  comboItems->GetItems(items);
  for (int i = 1; i <= items.Size(); ++i) {
    ZelIAsmBalloonComponent_var item(items[i]);
    if (!item) {
      ZelAsmReportAssertion();
      continue;
    }
    if (item->GetPreselectedFlag()) return;  // the mouse moved to another item of the list
  }
  combo->SetPreselectedFlag(0);
  widget->RaiseComboAutohide(combo);
}

void ZelAsmBalloon_l::CancelComboAutohide() {
  ZelApplication* application = ZelApplication::MainApplication();
  if (!application) {
    ZelAsmReportAssertion();
    return;
  }
  if (_autohideTimeOut) {
    application->RemoveTimeOut(_autohideDelay, _autohideTimeOut, nullptr);
    _autohideTimeOut = 0;
  }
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
  if (!component) {
    ZelAsmReportAssertion();
    return;
  }
  if (ZelAsmBalloonServices::IsGenericComponent(component)) {
    ZelIAsmBalloonGenericComponent_var generic(component);
    if (!generic) {
      ZelAsmReportAssertion();
      return;
    }
    auto* args = new ZelAsmBalloonGenericSYPEvent(genericEvent);
    args->SetGenericButton(static_cast<ZelAsmBalloon::ZelGenericButton>(generic->GetGenericButton()));
    Dispatch(args);
    args->Release();
    return;
  }
  auto* args = new ZelAsmBalloonSYPEvent(event);
  args->SetComponentId(component->GetId());
  Dispatch(args);
  args->Release();
}

void ZelAsmBalloon_l::RaiseButtonClick(const ZelIAsmBalloonComponent_var& component) {
  ZelIAsmBalloonButton_var button(component);
  if (!component || !button) {
    ZelAsmReportAssertion();
    return;
  }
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
  auto* args = new ZelAsmBalloonComboSYPEvent(event);
  args->SetComponentId(comboId);
  args->SetItemId(itemId);
  Dispatch(args);
  args->Release();
}

void ZelAsmBalloon_l::RaiseComboPreselect(const ZelIAsmBalloonComponent_var& item) {
  _comboPreselection = 1;
  if (!_model) {
    ZelAsmReportAssertion();
    return;
  }
  ZelIAsmBalloonComboItem_var comboItem(item);
  ZelIAsmBalloonComponent_var combo(_model->FindComboOwner(ZelIAsmBalloonComponent_var(comboItem)));
  ZelIAsmBalloonCombo_var comboItems(combo);
  if (!combo || !comboItems || !item || !comboItem) {
    ZelAsmReportAssertion();
    return;
  }
  comboItems->SetPreselectedItem(comboItem);
  RaiseComboEvent(ComboPreselect(), combo->GetId(), item->GetId());
}

void ZelAsmBalloon_l::RaiseComboSelect(const ZelIAsmBalloonComponent_var& item) {
  _comboPreselection = 0;
  if (!_model) {
    ZelAsmReportAssertion();
    return;
  }
  ZelIAsmBalloonComboItem_var comboItem(item);
  ZelIAsmBalloonComponent_var combo(_model->FindComboOwner(ZelIAsmBalloonComponent_var(comboItem)));
  ZelIAsmBalloonCombo_var comboItems(combo);
  if (!combo || !comboItems || !item || !comboItem) {
    ZelAsmReportAssertion();
    return;
  }
  comboItems->SetSelectedItem(comboItem);
  comboItems->SetPreselectedItem(ZelIAsmBalloonComboItem_var());
  // No refresh here: the selection shows at the next refresh.
  RaiseComboEvent(ComboSelect(), combo->GetId(), item->GetId());
}

void ZelAsmBalloon_l::RaiseComboAutohide(const ZelIAsmBalloonComponent_var& combo) {
  _comboPreselection = 0;
  ZelIAsmBalloonCombo_var comboItems(combo);
  if (!comboItems || !combo) {
    ZelAsmReportAssertion();
    return;
  }
  comboItems->SetPreselectedItem(ZelIAsmBalloonComboItem_var());
  RaiseComboEvent(ComboAutohide(), combo->GetId(), ZelUnicodeString());
}

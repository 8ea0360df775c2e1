/*
 * Turns three reports of the bar view into callback events. Each handler passes its event name and
 * the item to _Raise, which puts the item's component into the shared notification and dispatches
 * it with the controller as sender.
 */
#include "ZelAsmBalloonController.h"

#include <new>

#include "ZelAsmBalloonNotification.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelIAsmBalloonComponent.h"

ZelAsmImplementClass(ZelAsmBalloonController, TypeOfClass_Implementation, ZelExtIBarViewController, "ZelNull")

ZelAsmImplementEvent(ZelAsmBalloonController, BALLOON_SELECT)
ZelAsmImplementEvent(ZelAsmBalloonController, BALLOON_MOUSEOVER)
ZelAsmImplementEvent(ZelAsmBalloonController, BALLOON_ENDMOUSEOVER)

ZelAsmBalloonController::ZelAsmBalloonController() : _notification(new (std::nothrow) ZelAsmBalloonNotification) {}

ZelAsmBalloonController::~ZelAsmBalloonController() = default;

void ZelAsmBalloonController::OnSelect(ZelBaseUnknown_var item) { _Raise(BALLOON_SELECT(), item); }
void ZelAsmBalloonController::OnMouseOver(ZelBaseUnknown_var item) { _Raise(BALLOON_MOUSEOVER(), item); }
void ZelAsmBalloonController::OnEndMouseOver(ZelBaseUnknown_var item) { _Raise(BALLOON_ENDMOUSEOVER(), item); }

void ZelAsmBalloonController::_Raise(ZelCallbackEvent event, const ZelBaseUnknown_var& item) {
  // The constructor allocates without throwing, so the notification can be null: the event is then
  // reported and dropped.
  if (ZelAsmCheckFailed(!_notification)) return;
  // Null for an item that is no component object: subscribers check.
  _notification->SetComponent(ZelIAsmBalloonComponent_var(item));
  // The component has to be set before this call, since subscribers run inside it and the one
  // notification would still carry the previous event's item.
  GetDefaultCallbackManager(this)->DispatchCallbacks(event, _notification.Get(), this);
}

ZelAsmRegisterTIE(ZelIBarViewController, ZelAsmBalloonController)

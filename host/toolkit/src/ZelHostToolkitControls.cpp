// Controls built on the primitives' mouse events: the push button and the
// menu item.
#include "ZelHostVidCtlButton.h"
#include "ZelHostVidCtlMenuItem.h"
#include "ZelHostVidGP.h"

// ---------------------------------------------------------------- button

ZelImplementHostClass(ZelVidCtlButton, TypeOfClass_Implementation, ZelVidCtl, "ZelNull")

ZelVidCtlButton::ZelVidCtlButton(ZelCommand* parent, const ZelString& name) : ZelVidCtl(parent, name) {
  // Pairs an event with the member that answers it, so one loop makes all three subscriptions.
  struct Subscription {
    ZelSYPEvent* event;
    void (ZelVidCtlButton::*method)(ZelBaseUnknown*, ZelSYPEventArgs*);
  };
  for (const Subscription& s : {Subscription{ZelVidGP::Press(), &ZelVidCtlButton::OnPress},
                                Subscription{ZelVidGP::ReleaseEvt(), &ZelVidCtlButton::OnRelease},
                                Subscription{ZelVidGP::Leave(), &ZelVidCtlButton::OnLeave}}) {
    // A counted reference back to the button would form a cycle, since the button's handler list
    // holds the handler, and neither would go.
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, s.method));  // holds us weakly
    // With 0 as the last argument, a press or release already consumed lower down does not reach
    // the button.
    AddHandler(s.event, handler.Get(), 0);
  }
}

ZelVidCtlButton::~ZelVidCtlButton() = default;

ZelSYPEvent* ZelVidCtlButton::Click() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("Click", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

void ZelVidCtlButton::OnPress(ZelBaseUnknown*, ZelSYPEventArgs*) { _pressed = 1; }

// Clicks only if a press came first with no leave since: press, leave, release ends here with
// _pressed at 0.
void ZelVidCtlButton::OnRelease(ZelBaseUnknown*, ZelSYPEventArgs*) {
  if (!_pressed) return;
  // Cleared before the dispatch, so a Click handler that causes another release does not click
  // twice.
  _pressed = 0;
  DispatchPlainEvent(Click());
}

// Moving between widgets inside the button keeps the button under the pointer, so it gets no Leave
// and stays pressed.
void ZelVidCtlButton::OnLeave(ZelBaseUnknown*, ZelSYPEventArgs*) { _pressed = 0; }

// ---------------------------------------------------------------- menu item

ZelImplementHostClass(ZelVidCtlMenuItem, TypeOfClass_Implementation, ZelVidCtlButton, "ZelNull")

ZelVidCtlMenuItem::ZelVidCtlMenuItem(ZelCommand* parent, const ZelString& name) : ZelVidCtlButton(parent, name) {}
ZelVidCtlMenuItem::~ZelVidCtlMenuItem() = default;

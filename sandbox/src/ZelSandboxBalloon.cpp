/*
 * Builds a balloon in the current viewer and turns what the balloon and its bar raise into
 * transcript lines. The constructor finds the balloon's bar view by comparing the viewer's bars
 * before and after, hooks handlers to the balloon's own events, then subscribes to the bar's
 * controller and model. The handlers only format a line and add it, so the lines follow the order
 * in which the events arrive. Close removes the callback subscriptions before it lets go of the
 * balloon and the bar, and the destructor goes through it as well.
 */
#include "ZelSandboxBalloon.h"

#include "ZelAsmBalloon.h"
#include "ZelAsmBalloonGenericSYPEvent.h"
#include "ZelAsmBalloonSYPEvent.h"
#include "ZelHostBarView.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxTranscript.h"

ZelImplementClassFW(ZelSandboxBalloon, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelAssemblyUIBase")

namespace {
// Null when there is no layout or no current window; the constructor then still makes the balloon
// but looks for no bar.
ZelViewer* CurrentViewer() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

// The callback events of the balloon's bar controller, as its header names
// them, and the bar model's update.
const char* const kControllerEvents[] = {"ZelAsmBalloonControllerBALLOON_SELECTEvt",
                                         "ZelAsmBalloonControllerBALLOON_MOUSEOVEREvt",
                                         "ZelAsmBalloonControllerBALLOON_ENDMOUSEOVEREvt"};
}  // namespace

ZelSandboxBalloon::ZelSandboxBalloon(const std::string& name, ZelSandboxTranscript& transcript)
    : _name(name), _transcript(&transcript) {
  ZelViewer* viewer = CurrentViewer();
  // Counted before the balloon exists, as only the growth of the list shows that a bar came with
  // it. With 2 bars before and 3 after, the last one is taken.
  const std::size_t barsBefore = viewer ? ZelHostToolkit::BarViews(viewer).size() : 0;
  _balloon.Reset(new ZelAsmBalloon(ZelString(name.c_str())));
  // The balloon's bar is the one that joined the viewer with it.
  if (viewer) {
    std::vector<ZelBarView*> bars = ZelHostToolkit::BarViews(viewer);
    if (bars.size() > barsBefore) _bar = ZelOmxRetain(bars.back());
  }

  for (ZelSYPEvent* event :
       {ZelAsmBalloon::ButtonClick(), ZelAsmBalloon::ButtonEnter(), ZelAsmBalloon::ButtonLeave(),
        ZelAsmBalloon::ComboSelect(), ZelAsmBalloon::ComboPreselect(), ZelAsmBalloon::ComboAutohide()}) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, &ZelSandboxBalloon::OnComponentEvent));
    _balloon->AddHandler(event, handler.Get());
  }
  for (ZelSYPEvent* event : {ZelAsmBalloon::GenericButtonClick(), ZelAsmBalloon::GenericButtonEnter(),
                             ZelAsmBalloon::GenericButtonLeave()}) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, &ZelSandboxBalloon::OnGenericEvent));
    _balloon->AddHandler(event, handler.Get());
  }

  // Without a bar there are no callbacks to hear, but the balloon's own events are already hooked
  // above.
  if (!_bar) return;
  // The publishers behind the bar's handles (tie adapters answer for them).
  auto publisher = [](ZelBaseUnknown* handle) -> ZelEventSubscriber* {
    return handle ? dynamic_cast<ZelEventSubscriber*>(handle->GetImpl()) : nullptr;
  };
  ZelEventSubscriber* controller = publisher(_bar->GetController());
  ZelEventSubscriber* model = publisher(_bar->GetModel());
  // Advances only for a subscription made, so the entries are packed from the front: 4 with both
  // publishers, 3 with the controller alone, 1 with the model alone. The array has 4 places, so
  // one more event name needs a larger array.
  int n = 0;
  for (const char* event : kControllerEvents)
    if (controller)
      _subscriptions[n++] = {ZelOmxRetain(controller),
                             AddCallback(controller, event, &ZelSandboxBalloon::OnCallback, nullptr)};
  if (model)
    _subscriptions[n++] = {ZelOmxRetain(model),
                           AddCallback(model, ZelExtIBarViewModel::UPDATE(), &ZelSandboxBalloon::OnCallback, nullptr)};
}

ZelSandboxBalloon::~ZelSandboxBalloon() { Close(); }

// Can run again, as it does when the destructor follows an explicit Close: the entries cleared the
// first time have no publisher and are skipped.
void ZelSandboxBalloon::Close() {
  for (Subscription& s : _subscriptions) {
    if (!s.publisher) continue;
    RemoveCallback(s.publisher.Get(), s.id);
    // Clearing the entry releases its publisher, so it comes after RemoveCallback, which still
    // needs that object.
    s = {};
  }
  _balloon.Reset();
  _bar.Reset();
}

void ZelSandboxBalloon::OnComponentEvent(ZelBaseUnknown*, ZelAsmBalloonSYPEvent* args) {
  ZelUnicodeString id;
  args->GetComponentId(id);
  const std::string name = args->GetEvent() ? args->GetEvent()->GetName() : "?";
  std::string fields = _name + " " + name + " " + id.ConvertToChar();
  // A combo event's item, read through the balloon as its owner would.
  ZelUnicodeString item;
  // For other events, or once the balloon is released, item is not filled and the line ends at the
  // component. Otherwise the item comes last, as in "Info ComboSelect Size Large".
  if (_balloon && name == "ComboPreselect") _balloon->GetPreselectedItemCombo(id, item);
  if (_balloon && name == "ComboSelect") _balloon->GetSelectedItemCombo(id, item);
  if (!item.IsNull()) fields += std::string(" ") + item.ConvertToChar();
  _transcript->Add("event", fields);
}

void ZelSandboxBalloon::OnGenericEvent(ZelBaseUnknown*, ZelAsmBalloonGenericSYPEvent* args) {
  // Starts at the value for no button, so the line reads "none" unless the event names the close
  // or replace button.
  ZelAsmBalloon::ZelGenericButton kind = ZelAsmBalloon::NoGenericButton;
  args->GetGenericButton(kind);
  const char* which = kind == ZelAsmBalloon::GenericCloseButton     ? "close"
                      : kind == ZelAsmBalloon::GenericReplaceButton ? "replace"
                                                                    : "none";
  _transcript->Add("event", _name + " " + (args->GetEvent() ? args->GetEvent()->GetName() : "?") + " " +
                                std::to_string(static_cast<int>(kind)) + " " + which);
}

void ZelSandboxBalloon::OnCallback(ZelCallbackEvent event, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
  _transcript->Add("callback", _name + " " + event);
}

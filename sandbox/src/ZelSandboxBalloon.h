// A balloon played by the sandbox: the balloon a command would build, and the
// command's ears on it. It writes to the transcript every event the balloon
// raises (its nine SYP events) and every callback that the balloon's bar
// controller and bar model dispatch (what the bar view hears), each as it
// happens, synchronously.
//
//   ZelOmxSR<ZelSandboxBalloon> b(new ZelSandboxBalloon("Info", transcript));
//   b->Balloon()->AppendButton(...);
//   ZelHostBarViewDriver::ClickItem(b->Bar(), "Fix");   // lines are written meanwhile
//   b->Close();                                         // the command releases its balloon
//
// Lifetime: it holds one reference on its balloon and one on the balloon's
// bar view until Close (or its destruction); the transcript must outlive it.
// It is a subscriber held weakly by what it listens to.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZelHostCommands.h"

class ZelAsmBalloon;
class ZelAsmBalloonSYPEvent;
class ZelAsmBalloonGenericSYPEvent;
class ZelBarView;
class ZelSandboxTranscript;

class ZelSandboxBalloon : public ZelEventSubscriber {
  ZelDeclareClass(ZelSandboxBalloon);

 public:
  // Builds the balloon (in the current viewer) and starts listening.
  ZelSandboxBalloon(const std::string& name, ZelSandboxTranscript& transcript);

  const std::string& GetName() const { return _name; }
  // Null after Close. No reference added.
  ZelAsmBalloon* Balloon() const { return _balloon.Get(); }
  ZelBarView* Bar() const { return _bar.Get(); }
  // The catalog its components take their icons and tooltips from (empty: none).
  std::string resourceFile;
  // What the script appended: the identifiers in order, and each combo's items.
  std::vector<std::string> components;
  std::map<std::string, std::vector<std::string>> comboItems;

  // Stops listening and releases the balloon and its bar view.
  void Close();

 protected:
  ~ZelSandboxBalloon() override;

 private:
  void OnComponentEvent(ZelBaseUnknown* sender, ZelAsmBalloonSYPEvent* args);
  void OnGenericEvent(ZelBaseUnknown* sender, ZelAsmBalloonGenericSYPEvent* args);
  void OnCallback(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                  ZelCallback callback);

  std::string _name;
  ZelSandboxTranscript* _transcript;  // not owned
  ZelOmxSR<ZelAsmBalloon> _balloon;
  ZelOmxSR<ZelBarView> _bar;  // the bar view that joined the viewer with the balloon
  struct Subscription {
    ZelOmxSR<ZelEventSubscriber> publisher;
    ZelCallback id = 0;
  };
  Subscription _subscriptions[4];  // the bar controller's three, the bar model's update
};

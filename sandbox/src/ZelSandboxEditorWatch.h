// The sandbox's ears on the current editor: it writes a transcript line for
// each change of the current selection (CSO) and of the pre-selection (PSO),
// with the set's content after the change as the selection drivers write it,
// and one for each event of the editor's 3D compass:
//
//   0 cso {Root/Bracket, Root/Pin}
//   0 pso {}
//   0 compass Zel3DCompassBEGIN_MANIPULATEEvt
//
//   ZelOmxSR<ZelSandboxEditorWatch> watch(new ZelSandboxEditorWatch(transcript));  // listens from now on
//   ...
//   watch->Close();   // before the editor goes
//
// Lifetime: it holds one reference on each publisher it listens to until
// Close (or its destruction); the transcript must outlive it. Without a
// current editor it listens to nothing.
#pragma once

#include "ZelHostCommands.h"

class ZelSandboxTranscript;

class ZelSandboxEditorWatch : public ZelEventSubscriber {
  ZelDeclareClass(ZelSandboxEditorWatch);

 public:
  explicit ZelSandboxEditorWatch(ZelSandboxTranscript& transcript);
  // Stops listening and releases the publishers.
  void Close();

 protected:
  ~ZelSandboxEditorWatch() override;

 private:
  void OnSetChanged(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                    ZelCallback callback);
  void OnCompass(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                 ZelCallback callback);
  // set: the kind of line of a set's changes ("cso", "pso"); null for a compass event.
  void Listen(ZelEventSubscriber* publisher, ZelCallbackEvent event, const char* set);

  ZelSandboxTranscript* _transcript;  // not owned
  struct Subscription {
    ZelOmxSR<ZelEventSubscriber> publisher;  // holds one reference
    ZelCallback id = 0;
  };
  Subscription _subscriptions[8];  // the CSO's, the PSO's and the compass's six
  int _count = 0;
};

/*
 * Turns change events of the current editor's two selection sets, and six events of its compass,
 * into transcript lines. The constructor subscribes through Listen, which records what Close must
 * later undo; the destructor calls Close too.
 */
#include "ZelSandboxEditorWatch.h"

#include "ZelHostSelection.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelSandboxTranscript.h"

ZelImplementClassFW(ZelSandboxEditorWatch, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull",
                    "ZelAssemblyUIBase")

ZelSandboxEditorWatch::ZelSandboxEditorWatch(ZelSandboxTranscript& transcript) : _transcript(&transcript) {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (!editor) return;
  Listen(editor->GetCSO(), ZelSO::CHANGED(), "cso");
  Listen(editor->GetPSO(), ZelSO::CHANGED(), "pso");
  ZelOmxSR<ZelI3DCompass> compass(ZelOmxQI<ZelI3DCompass>(editor->GetCompass(0)));
  // Without a compass the two set subscriptions above stay in force.
  if (!compass) return;
  ZelEventSubscriber* publisher = compass->GetPublisher();
  for (ZelCallbackEvent event :
       {compass->GetBeginManipulateEventName(), compass->GetManipulateEventName(), compass->GetEndManipulateEventName(),
        compass->GetBeginMoveEventName(), compass->GetMoveEventName(), compass->GetEndMoveEventName()})
    Listen(publisher, event, nullptr);
}

ZelSandboxEditorWatch::~ZelSandboxEditorWatch() { Close(); }

void ZelSandboxEditorWatch::Listen(ZelEventSubscriber* publisher, ZelCallbackEvent event, const char* set) {
  // A set's kind of line rides as the client data.
  ZelSubscriberData kind = const_cast<char*>(set);
  // The client data is a string literal's address, so it stays valid for every later callback.
  const ZelCallback id = set ? AddCallback(publisher, event, &ZelSandboxEditorWatch::OnSetChanged, kind)
                             : AddCallback(publisher, event, &ZelSandboxEditorWatch::OnCompass, nullptr);
  // A zero id takes no slot and no reference, so Close removes only real callbacks.
  if (!id) return;
  // Two sets and six compass events can fill all 8 slots; a further Listen needs a larger array.
  Subscription& s = _subscriptions[_count++];
  s.publisher = ZelOmxRetain(publisher);
  s.id = id;
}

void ZelSandboxEditorWatch::Close() {
  for (int i = 0; i < _count; ++i) {
    Subscription& s = _subscriptions[i];
    // Removed while the reference still keeps the publisher alive.
    RemoveCallback(s.publisher.Get(), s.id);
    s.publisher.Reset();
  }
  // Makes a second Close, such as the destructor's, do nothing.
  _count = 0;
}

void ZelSandboxEditorWatch::OnSetChanged(ZelCallbackEvent, void* sender, ZelNotification*, ZelSubscriberData data,
                                         ZelCallback) {
  // The cast holds because only sets are subscribed with this handler.
  _transcript->Add(static_cast<const char*>(data), ZelHostEditor::Read(static_cast<ZelSO*>(sender)));
}

void ZelSandboxEditorWatch::OnCompass(ZelCallbackEvent event, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
  _transcript->Add("compass", event);
}

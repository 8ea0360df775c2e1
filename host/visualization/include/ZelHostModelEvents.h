// Model events: how an object of the model tells those who watch it that it
// changed. A receiver is connected to the object (ConnectTo on the object's
// interface, with the receiver); each event the object dispatches is then
// given to the receiver's Receive. Receivers are held weakly: a receiver
// that goes is no longer told and never kept alive by what it watches.
//
//   ZelIModelEvents_var part(sceneObject);          // a model object
//   part->ConnectTo(receiver);                      // receiver answers ZelIModelEvents
//   ...                                             // each change: receiver->Receive(ZelModify)
//   part->DeconnectFrom(receiver);
//
// Dispatch is synchronous, in the order of connection, with the policy of
// ZelHostSubscriberList: a receiver connected during a dispatch hears from
// the next one; a receiver disconnected during a dispatch, or gone
// meanwhile, is not told any more (connected again, it counts as connected
// anew). The base Receive passes the event on to the receivers connected to
// the receiving object, so events follow chains of connections; an object
// already dispatching does not dispatch again (a cycle of connections ends
// there). Dispatching is linear in the receivers, connecting one is constant.
// Threading: user-interface thread only.
#pragma once

#include <unordered_set>

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"
#include "ZelHostSubscriberList.h"

extern const IID IID_ZelIModelEvents;

class ZelIModelEvents : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIModelEvents);

 public:
  // Gives n to every live receiver connected to this object.
  virtual void Dispatch(ZelNotification& n) = 0;
  // The object whose receivers this object's events go to (no reference added).
  virtual ZelBaseUnknown* GetDispatcher() = 0;
  // receiver (answering ZelIModelEvents) hears this object's events from now
  // on. S_OK; S_FALSE when it was already connected; E_INVALIDARG when null
  // or not a model events receiver.
  virtual HRESULT ConnectTo(ZelBaseUnknown* receiver) = 0;
  // receiver no longer hears them. S_OK; S_FALSE when it was not connected;
  // E_INVALIDARG when null.
  virtual HRESULT DeconnectFrom(ZelBaseUnknown* receiver) = 0;
  // An event of an object this one is connected to.
  virtual void Receive(ZelNotification& n) = 0;
};
ZelDeclareHandler(, ZelIModelEvents);

// What an object's life cycle says to its model events (ChangeComponentState).
enum ZelComponentState : int {
  ZelComponentLive = 0,
  // The object left the model: it has nothing more to tell.
  ZelComponentDeleted = 1,
};

// The default implementation of the model events operations: the list of
// receivers and the dispatch. A class derives from it and answers
// ZelIModelEvents through TIEZelIModelEvents<Class>.
class ZelExtIModelEvents : public ZelBaseUnknown {
  ZelDeclareClass(ZelExtIModelEvents);

 public:
  ZelExtIModelEvents();

  // Going to ZelComponentDeleted disconnects every receiver (during a
  // dispatch too: those not told yet are not told). S_OK; E_INVALIDARG for an
  // unknown state.
  virtual HRESULT ChangeComponentState(ZelComponentState from, ZelComponentState to);
  virtual void Dispatch(ZelNotification& n);
  virtual ZelBaseUnknown* GetDispatcher();
  virtual HRESULT ConnectTo(ZelBaseUnknown* receiver);
  virtual HRESULT DeconnectFrom(ZelBaseUnknown* receiver);
  // Passes n on to this object's own receivers.
  virtual void Receive(ZelNotification& n);

  // The live receivers connected (for drivers and tests).
  int GetReceiverCount() const;

 protected:
  ~ZelExtIModelEvents() override;

 private:
  // The weak references of the receivers connected, each held by its entry
  // of _receivers: so ConnectTo knows a receiver in one look.
  std::unordered_set<const ZelSysWeakRef*> _connected;
  // A receiver found gone leaves _connected as the list drops it.
  struct ForgetReceiver {
    std::unordered_set<const ZelSysWeakRef*>* connected;
    void operator()(const ZelBaseUnknown_WR& receiver) const { connected->erase(receiver.Get()); }
  };
  // In connection order. A dispatch that comes back here through a cycle of
  // connections is dropped: the event has been told already.
  ZelHostSubscriberList<ZelBaseUnknown_WR, ZelHostNestedDispatch::Drop, ForgetReceiver> _receivers{
      ForgetReceiver{&_connected}};
};

// The adapter that answers ZelIModelEvents for an Impl derived from
// ZelExtIModelEvents, forwarding every operation to it. Its kind is the
// chained one: receivers pass events on.
template <class Impl>
class TIEZelIModelEvents : public ZelTieAdapter<ZelIModelEvents, Impl, TypeOfClass_TIEchain> {
 public:
  using ZelTieAdapter<ZelIModelEvents, Impl, TypeOfClass_TIEchain>::ZelTieAdapter;

  void Dispatch(ZelNotification& n) override { this->_impl->Dispatch(n); }
  ZelBaseUnknown* GetDispatcher() override { return this->_impl->GetDispatcher(); }
  HRESULT ConnectTo(ZelBaseUnknown* receiver) override { return this->_impl->ConnectTo(receiver); }
  HRESULT DeconnectFrom(ZelBaseUnknown* receiver) override { return this->_impl->DeconnectFrom(receiver); }
  void Receive(ZelNotification& n) override { this->_impl->Receive(n); }
};

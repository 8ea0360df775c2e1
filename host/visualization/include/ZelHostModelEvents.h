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
// Dispatch is synchronous, in the order of connection; a receiver connected
// or disconnected during a dispatch is seen from the next one, a receiver
// gone meanwhile is skipped. The base Receive passes the event on to the
// receivers connected to the receiving object, so events follow chains of
// connections; an object already dispatching does not dispatch again (a
// cycle of connections ends there). Threading: user-interface thread only.
#pragma once

#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"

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

  // Going to ZelComponentDeleted disconnects every receiver. S_OK;
  // E_INVALIDARG for an unknown state.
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
  std::vector<ZelBaseUnknown_WR> _receivers;  // in connection order
  int _dispatching = 0;                       // depth of this object's dispatches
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

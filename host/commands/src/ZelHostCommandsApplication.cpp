// The application's later work: deferred calls, time-outs, delayed
// destructions, and the session clock they run on.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "ZelHostCommands.h"
#include "ZelHostCommandsWork.h"

using ZelHostWork::Drop;
using ZelHostWork::PendingCall;

ZelApplication::ZelApplication() : _work(std::make_unique<Work>()) {}
ZelApplication::~ZelApplication() = default;

ZelApplication* ZelApplication::MainApplication() {
  // Never destroyed: what it may still hold at exit belongs to libraries that
  // may already be unloaded by then.
  static ZelApplication* const application = new ZelApplication;
  return application;
}

HRESULT ZelApplication::Subscribe(int kind, ZelCommand* command, ZelBaseUnknown* clientData,
                                  ZelApplicationCallback callback, int& id) {
  id = 0;
  if (kind != DeferredCall || !callback) return E_INVALIDARG;
  PendingCall call;
  HRESULT hr = _work->Make(command, clientData, callback, call);
  if (FAILED(hr)) return hr;
  id = call.id;
  _work->deferred.push_back(std::move(call));
  return S_OK;
}

HRESULT ZelApplication::RemoveSubscribe(int kind, int id, ZelCommand* command) {
  if (kind != DeferredCall) return E_INVALIDARG;
  std::vector<PendingCall>& queue = _work->deferred;
  for (int i = 0; i < static_cast<int>(queue.size()); ++i) {
    const PendingCall& call = queue[static_cast<std::size_t>(i)];
    if (call.id != id) continue;
    if (command && call.command != command) return S_FALSE;
    // Out of the queue before anything is released: a release may come back here.
    PendingCall removed = _work->Take(queue, i);
    Drop(removed);
    return S_OK;
  }
  return S_FALSE;
}

HRESULT ZelApplication::AddTimeOut(int delay, ZelCommand* command, ZelBaseUnknown* clientData,
                                   ZelApplicationCallback callback, int& id) {
  id = 0;
  if (delay < 0 || !callback) return E_INVALIDARG;
  PendingCall call;
  HRESULT hr = _work->Make(command, clientData, callback, call);
  if (FAILED(hr)) return hr;
  call.delay = delay;
  call.due = _work->Now() + delay;
  id = call.id;
  _work->timeOuts.push_back(std::move(call));
  return S_OK;
}

HRESULT ZelApplication::RemoveTimeOut(int delay, int id, ZelCommand* command) {
  std::vector<PendingCall>& queue = _work->timeOuts;
  for (int i = 0; i < static_cast<int>(queue.size()); ++i) {
    const PendingCall& call = queue[static_cast<std::size_t>(i)];
    if (call.id != id) continue;
    if (call.delay != delay || (command && call.command != command)) return S_FALSE;
    PendingCall removed = _work->Take(queue, i);
    Drop(removed);
    return S_OK;
  }
  return S_FALSE;
}

void ZelCommand::RequestDelayedDestruction() {
  if (_destructionRequested) return;
  _destructionRequested = true;
  ZelApplication::MainApplication()->_work->doomed.emplace_back(this);  // takes over the caller's reference
}

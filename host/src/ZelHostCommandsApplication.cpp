// The application's later work: deferred calls, time-outs, delayed
// destructions, and the session clock they run on.
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "ZelHostCommands.h"

namespace {
using SteadyClock = std::chrono::steady_clock;

// One pending call. It holds a weak reference on its command (so a command
// that goes first is never called) and one reference on its client data.
struct PendingCall {
  int id = 0;
  int delay = 0;                   // time-outs: the delay they were added with
  std::int64_t due = 0;            // time-outs: when they fall due
  ZelCommand* command = nullptr;   // called only while weak gives the object
  ZelSysWeakRef* weak = nullptr;   // one reference; null for a call made for no command
  ZelBaseUnknown* data = nullptr;  // one reference, or null
  ZelApplicationCallback callback = nullptr;
};

void Drop(PendingCall& call) {
  if (call.weak) call.weak->Release();
  if (call.data) call.data->Release();
  call.weak = nullptr;
  call.data = nullptr;
}

// Makes the call unless its command is gone; the call is already out of its
// queue, so the callback may add or remove work freely. Returns whether it ran.
bool Run(PendingCall call) {
  bool ran = false;
  if (!call.weak) {
    call.callback(nullptr, call.id, call.data);
    ran = true;
  } else if (ZelBaseUnknown* alive = call.weak->GetComponent()) {
    call.callback(call.command, call.id, call.data);  // the command stays alive for the call
    alive->Release();
    ran = true;
  }
  Drop(call);
  return ran;
}
}  // namespace

struct ZelApplication::Work {
  std::vector<PendingCall> deferred;  // in the order they were made
  std::vector<PendingCall> timeOuts;  // in the order they were added
  std::vector<ZelCommand*> doomed;    // delayed destructions; one reference each
  int lastId = 0;

  bool virtualClock = true;
  std::int64_t virtualNow = 0;
  std::int64_t realBase = 0;  // the time shown when the real clock started
  SteadyClock::time_point realStart;

  std::int64_t Now() const {
    if (virtualClock) return virtualNow;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - realStart);
    return realBase + elapsed.count();
  }

  // Makes a pending call for command, or fails when the command is going.
  HRESULT Make(ZelCommand* command, ZelBaseUnknown* data, ZelApplicationCallback callback, PendingCall& out) {
    out = PendingCall{};
    if (command) {
      out.weak = command->GetComponentWeakRef();
      if (!out.weak) return E_FAIL;
      out.command = command;
    }
    if (data) data->AddRef();
    out.data = data;
    out.callback = callback;
    out.id = ++lastId;
    return S_OK;
  }

  // The position of the earliest time-out due at or before limit (first added
  // among equals), or -1.
  int NextDue(std::int64_t limit) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(timeOuts.size()); ++i) {
      const PendingCall& t = timeOuts[static_cast<std::size_t>(i)];
      if (t.due > limit) continue;
      if (best < 0 || t.due < timeOuts[static_cast<std::size_t>(best)].due) best = i;
    }
    return best;
  }

  PendingCall Take(std::vector<PendingCall>& queue, int position) {
    PendingCall call = queue[static_cast<std::size_t>(position)];
    queue.erase(queue.begin() + position);
    return call;
  }
};

ZelApplication::ZelApplication() : _work(new Work) {}
ZelApplication::~ZelApplication() { delete _work; }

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
  _work->deferred.push_back(call);
  id = call.id;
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
  _work->timeOuts.push_back(call);
  id = call.id;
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
  ZelApplication::MainApplication()->_work->doomed.push_back(this);  // takes over the caller's reference
}

// ---------------------------------------------------------------- drivers

int ZelHostApplication::ProcessPendingWork() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  // Only what was pending at the start: a call that asks for another one
  // gets it at the next processing, so the loop always ends.
  const int lastId = work.lastId;
  int made = 0;
  while (!work.deferred.empty() && work.deferred.front().id <= lastId) {
    if (Run(work.Take(work.deferred, 0))) ++made;
  }
  std::vector<ZelCommand*> doomed;
  doomed.swap(work.doomed);
  for (ZelCommand* command : doomed) command->Release();
  return made;
}

int ZelHostApplication::AdvanceClock(int ms) {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  if (!work.virtualClock || ms < 0) return -1;
  const std::int64_t end = work.virtualNow + ms;
  int ran = 0;
  for (int next = work.NextDue(end); next >= 0; next = work.NextDue(end)) {
    PendingCall call = work.Take(work.timeOuts, next);
    work.virtualNow = std::max(work.virtualNow, call.due);
    if (Run(call)) ++ran;
  }
  work.virtualNow = end;
  return ran;
}

void ZelHostApplication::RunFor(int ms) {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  ProcessPendingWork();
  const std::int64_t end = work.Now() + std::max(ms, 0);
  auto waitUntil = [&work](std::int64_t when) {
    if (work.virtualClock) {
      work.virtualNow = std::max(work.virtualNow, when);
    } else {
      std::int64_t left = when - work.Now();
      if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
    }
  };
  for (int next = work.NextDue(end); next >= 0; next = work.NextDue(end)) {
    waitUntil(work.timeOuts[static_cast<std::size_t>(next)].due);
    // The wait may have let another time-out fall due first (real clock):
    // take whichever is earliest now.
    next = work.NextDue(work.Now());
    if (next < 0) continue;
    Run(work.Take(work.timeOuts, next));
    ProcessPendingWork();
  }
  waitUntil(end);
}

std::int64_t ZelHostApplication::Now() { return ZelApplication::MainApplication()->_work->Now(); }

void ZelHostApplication::UseRealClock() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  if (!work.virtualClock) return;
  work.realBase = work.virtualNow;
  work.realStart = SteadyClock::now();
  work.virtualClock = false;
}

void ZelHostApplication::UseVirtualClock() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  if (work.virtualClock) return;
  work.virtualNow = work.Now();
  work.virtualClock = true;
}

bool ZelHostApplication::IsClockVirtual() { return ZelApplication::MainApplication()->_work->virtualClock; }

void ZelHostApplication::EndSession() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  // What is released may be the last reference of an object whose destructor
  // removes or adds work, or ends another command: empty the queues first,
  // release afterwards, and go again until nothing is left.
  for (int round = 0; round < 100; ++round) {
    std::vector<PendingCall> deferred;
    std::vector<PendingCall> timeOuts;
    std::vector<ZelCommand*> doomed;
    deferred.swap(work.deferred);
    timeOuts.swap(work.timeOuts);
    doomed.swap(work.doomed);
    if (deferred.empty() && timeOuts.empty() && doomed.empty()) break;
    for (PendingCall& call : deferred) Drop(call);
    for (PendingCall& call : timeOuts) Drop(call);
    for (ZelCommand* command : doomed) command->Release();
  }
  work.virtualClock = true;
  work.virtualNow = 0;
}

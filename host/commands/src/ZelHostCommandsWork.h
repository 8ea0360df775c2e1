// The application's queues of later work, shared by the application (which
// fills them) and its drivers (which run them). Private to the host.
#pragma once

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "ZelHostCommands.h"

namespace ZelHostWork {
using SteadyClock = std::chrono::steady_clock;

// One pending call. It holds a weak reference on its command (so a command
// that goes first is never called) and one reference on its client data.
struct PendingCall {
  int id = 0;
  int delay = 0;                  // time-outs: the delay they were added with
  std::int64_t due = 0;           // time-outs: when they fall due
  ZelCommand* command = nullptr;  // called only while weak gives the object
  ZelBaseUnknown_WR weak;         // designates nothing for a call made for no command
  ZelOmxSR<ZelBaseUnknown> data;  // may be null
  ZelApplicationCallback callback = nullptr;
};

inline void Drop(PendingCall& call) {
  call.weak.Reset();
  call.data.Reset();
}

// Makes the call unless its command is gone; the call is already out of its
// queue, so the callback may add or remove work freely. Returns whether it ran.
inline bool Run(PendingCall call) {
  bool ran = false;
  if (!call.weak.Get()) {
    call.callback(nullptr, call.id, call.data.Get());
    ran = true;
  } else if (ZelOmxSR<ZelBaseUnknown> alive{call.weak.GetComponent()}) {
    call.callback(call.command, call.id, call.data.Get());  // the command stays alive for the call
    ran = true;
  }
  Drop(call);
  return ran;
}
}  // namespace ZelHostWork

struct ZelApplication::Work {
  using PendingCall = ZelHostWork::PendingCall;
  using SteadyClock = ZelHostWork::SteadyClock;

  std::vector<PendingCall> deferred;         // in the order they were made
  std::vector<PendingCall> timeOuts;         // in the order they were added
  std::vector<ZelOmxSR<ZelCommand>> doomed;  // delayed destructions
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
      out.weak.Reset(command);
      if (!out.weak.Get()) return E_FAIL;
      out.command = command;
    }
    if (data) data->AddRef();
    out.data.Reset(data);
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
    PendingCall call = std::move(queue[static_cast<std::size_t>(position)]);
    queue.erase(queue.begin() + position);
    return call;
  }
};

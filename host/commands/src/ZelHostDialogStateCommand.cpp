#include <string>
#include <utility>

#include "ZelHostDialog.h"
#include "ZelHostDialogCursorTable.h"
#include "ZelHostPathElement.h"

namespace {
ZelDialogAgent* AliveAgent(const ZelBaseUnknown_WR& weak, ZelOmxSR<ZelBaseUnknown>& hold) {
  hold.Reset(weak.GetComponent());
  return ZelSysDynamicCast(ZelDialogAgent, hold.Get());
}

std::string NameOf(const ZelCommand* command) { return command->GetName().ConvertToChar(); }
}  // namespace

struct ZelStateCommand::State {
  struct Waited {
    ZelDialogAgent* agent;  // called through only while weak gives it
    ZelBaseUnknown_WR weak;
    bool hasTransition = false;
    int to = 0;
  };
  std::string name;
  std::vector<Waited> agents;  // in the order they were added

  Waited* Find(const ZelDialogAgent* agent) {
    for (Waited& w : agents)
      if (w.agent == agent) return &w;
    return nullptr;
  }
};

// A delivery running: the notification and the mouse event that answers
// SendObject for it. Lives on the stack of _Deliver.
struct ZelStateCommand::Delivery {
  ZelNotification* notification;
  ZelBaseUnknown* mouseEvent;  // may be null
};

// The pointer and the button as this command sees them.
struct ZelStateCommand::Pointer {
  ZelBaseUnknown_WR hovered;  // the agent the pointer is over (it had ZelPreactivate)
  ZelBaseUnknown_WR pressed;  // the agent that had the press while the button is held
  bool buttonDown = false;
  int keyState = 0;  // of the press, while the button is held
};

ZelImplementHostClass(ZelStateCommand, TypeOfClass_Implementation, ZelCommand, "ZelNull")

ZelStateCommand::ZelStateCommand(const ZelString& name, ZelCommand* father)
    : ZelCommand(father, name), _pointer(std::make_unique<Pointer>()) {}

ZelStateCommand::~ZelStateCommand() = default;

// ---------------------------------------------------------------- states

int ZelStateCommand::AddState(const char* name) {
  _states.push_back(std::make_unique<State>(State{name ? name : "", {}}));
  return GetStateCount();
}

ZelStateCommand::State* ZelStateCommand::_State(int state) const {
  return state >= 1 && state <= GetStateCount() ? _states[static_cast<std::size_t>(state - 1)].get() : nullptr;
}

const char* ZelStateCommand::GetStateName(int state) const {
  const State* s = _State(state);
  return s ? s->name.c_str() : "";
}

HRESULT ZelStateCommand::AddAgent(int state, ZelDialogAgent* agent) {
  State* s = _State(state);
  if (!s || !agent) return E_INVALIDARG;
  ZelStateCommand* calling = agent->GetCallingCommand();
  if (calling && calling != this) return E_FAIL;
  if (!calling) {
    ZelBaseUnknown_WR weak(this);
    if (!weak.Get()) return E_FAIL;  // this command is going
    agent->_callingWeak = std::move(weak);
    agent->_calling = this;
  }
  if (!s->Find(agent)) {
    ZelBaseUnknown_WR weak(agent);
    if (!weak.Get()) return E_FAIL;  // the agent is going
    s->agents.push_back(State::Waited{agent, std::move(weak)});
  }
  return S_OK;
}

HRESULT ZelStateCommand::AddTransition(int from, ZelDialogAgent* agent, int to) {
  if (to < 0 || to > GetStateCount()) return E_INVALIDARG;
  const HRESULT hr = AddAgent(from, agent);
  if (FAILED(hr)) return hr;
  State::Waited* w = _State(from)->Find(agent);
  w->hasTransition = true;
  w->to = to;
  return S_OK;
}

int ZelStateCommand::IsInCurrentState(const ZelDialogAgent* agent) const {
  State* s = _State(_current);
  State::Waited* w = s && agent ? s->Find(agent) : nullptr;
  if (!w) return 0;
  return w->weak.IsAlive() ? 1 : 0;
}

ZelDialogAgent* ZelStateCommand::GetActivatedAgent() const {
  ZelOmxSR<ZelBaseUnknown> hold;
  return AliveAgent(_activated, hold);  // alive all the same after the release: the weak reference gives it
}

// ---------------------------------------------------------------- valuations

void ZelStateCommand::TransitionAction(ZelDialogAgent*, int, int) {}

void ZelStateCommand::_AgentValued(ZelDialogAgent* agent) {
  ZelKeepAlive self(this), held(agent);
  if (_transitioning) {
    // Taken once the running transition has entered its state.
    ZelBaseUnknown_WR weak(agent);
    if (weak.Get()) _pending.push_back(std::move(weak));
    return;
  }
  _TakeTransition(agent);
  _RunPending();
}

void ZelStateCommand::_RunPending() {
  while (!_transitioning && !_pending.empty()) {
    ZelBaseUnknown_WR weak(std::move(_pending.front()));
    _pending.erase(_pending.begin());
    ZelOmxSR<ZelBaseUnknown> hold;
    ZelDialogAgent* next = AliveAgent(weak, hold);
    // An agent acquired again since its valuation has lost it.
    if (next && next->IsOutputSet()) _TakeTransition(next);
  }
}

void ZelStateCommand::_TakeTransition(ZelDialogAgent* agent) {
  State* s = _State(_current);
  State::Waited* w = s ? s->Find(agent) : nullptr;
  if (!w || !w->hasTransition) {
    _Note("valued " + NameOf(agent));
    return;
  }
  const int from = _current, to = w->to;
  _transitioning = true;
  _activated.Reset(agent);
  _Note("valued " + NameOf(agent) + ": " + std::to_string(from) + " > " + std::to_string(to));
  TransitionAction(agent, from, to);
  if (_current == from) _Enter(to);  // unless the action stopped the command
  _transitioning = false;
}

void ZelStateCommand::_Enter(int state) {
  const bool wasTransitioning = _transitioning;
  _transitioning = true;  // valuations made by acquisitions wait until the state is entered
  _current = state;
  // The pointer is no longer over an agent that the new state does not wait on.
  {
    ZelOmxSR<ZelBaseUnknown> hold;
    ZelDialogAgent* hovered = AliveAgent(_pointer->hovered, hold);
    if (!hovered || !IsInCurrentState(hovered)) _pointer->hovered.Reset();
  }
  if (state == 0) {
    _pointer->pressed.Reset();
    _pointer->buttonDown = false;
  }
  State* s = _State(state);
  // By position: an acquisition may add agents to the state.
  for (std::size_t i = 0; s && i < s->agents.size() && _current == state; ++i) {
    ZelOmxSR<ZelBaseUnknown> hold;
    ZelDialogAgent* agent = AliveAgent(s->agents[i].weak, hold);
    if (!agent) continue;  // gone: never called again
    _Note("acquire " + NameOf(agent));
    agent->InitializeAcquisition();
  }
  _transitioning = wasTransitioning;
}

void ZelStateCommand::_Note(const std::string& line) { _journal.push_back(line); }

// ---------------------------------------------------------------- cursors

unsigned int ZelStateCommand::GetDefaultCursor() const {
  ++_cursorGets;
  return _cursor;
}

void ZelStateCommand::SetDefaultCursor(unsigned int cursor) {
  ++_cursorSets;
  if (cursor == _cursor) return;
  _cursor = cursor;
  _NoteCursor();
}

void ZelStateCommand::ResetDefaultCursor() {
  ++_cursorResets;
  if (_cursor == 0) return;
  _cursor = 0;
  _NoteCursor();
}

void ZelStateCommand::_NoteCursor() {
  ++_cursorChanges;
  _Note("cursor " + std::to_string(_cursor));
}

// ---------------------------------------------------------------- the engine

ZelBaseUnknown* ZelStateCommand::SendObject(const char* className, ZelNotification* notification) {
  if (className && notification)
    for (auto it = _deliveries.rbegin(); it != _deliveries.rend(); ++it)
      if ((*it)->notification == notification && (*it)->mouseEvent && (*it)->mouseEvent->IsAKindOf(className)) {
        (*it)->mouseEvent->AddRef();
        return (*it)->mouseEvent;
      }
  return ZelCommand::SendObject(className, notification);
}

bool ZelStateCommand::_Start() {
  if (_current != 0 || _states.empty()) return false;
  ZelKeepAlive self(this);
  _Enter(1);
  _RunPending();  // valuations made by the first acquisitions
  return true;
}

void ZelStateCommand::_Stop() {
  ZelKeepAlive self(this);
  _Enter(0);
  _pending.clear();
}

bool ZelStateCommand::_Deliver(ZelDialogAgent* agent, ZelNotification* notification, ZelBaseUnknown* mouseEvent) {
  if (!agent || !notification || !IsInCurrentState(agent)) return false;
  // Both stay whole whatever the agent does: it may release its own last
  // reference or the command's.
  ZelKeepAlive self(this), held(agent), heldNotification(notification);
  Delivery delivery{notification, mouseEvent};
  _deliveries.push_back(&delivery);
  _Note(std::string(notification->IsA()) + " > " + NameOf(agent));
  agent->AnalyseNotification(this, notification);
  _deliveries.pop_back();  // deliveries nest: the innermost ends first
  return true;
}

namespace {
template <class N>
ZelOmxSR<ZelNotification> Make() {
  return ZelOmxSR<ZelNotification>(new N);
}
}  // namespace

bool ZelStateCommand::_Move(ZelDialogAgent* over, int x, int y) {
  ZelKeepAlive self(this);
  Pointer& p = *_pointer;
  if (p.buttonDown) {
    ZelOmxSR<ZelBaseUnknown> hold;
    ZelDialogAgent* pressed = AliveAgent(p.pressed, hold);
    ZelOmxSR<ZelBaseUnknown> event(new ZelMouseEvent(p.keyState, x, y));
    return _Deliver(pressed, Make<ZelManipulate>().Get(), event.Get());
  }
  ZelOmxSR<ZelBaseUnknown> event(new ZelMouseEvent(ZelMouseEvent::NoKey, x, y));
  ZelOmxSR<ZelBaseUnknown> hold;
  ZelDialogAgent* hovered = AliveAgent(p.hovered, hold);
  if (hovered && hovered == over) return _Deliver(over, Make<ZelMove>().Get(), event.Get());
  p.hovered.Reset();
  bool delivered = _Deliver(hovered, Make<ZelEndPreactivate>().Get(), event.Get());
  if (over && IsInCurrentState(over)) {
    p.hovered.Reset(over);
    delivered = _Deliver(over, Make<ZelPreactivate>().Get(), event.Get()) || delivered;
  }
  return delivered;
}

bool ZelStateCommand::_Press(ZelDialogAgent* agent, int keyState, int x, int y) {
  if (_pointer->buttonDown || !agent || !IsInCurrentState(agent)) return false;
  ZelKeepAlive self(this);
  _pointer->buttonDown = true;
  _pointer->keyState = keyState;
  _pointer->pressed.Reset(agent);
  ZelOmxSR<ZelBaseUnknown> event(new ZelMouseEvent(keyState, x, y));
  return _Deliver(agent, Make<ZelActivate>().Get(), event.Get());
}

bool ZelStateCommand::_Release(ZelDialogAgent* over, int x, int y) {
  ZelKeepAlive self(this);
  Pointer& p = *_pointer;
  ZelOmxSR<ZelBaseUnknown> hold;
  ZelDialogAgent* target = p.buttonDown ? AliveAgent(p.pressed, hold) : over;
  const int keyState = p.buttonDown ? p.keyState : ZelMouseEvent::NoKey;
  // The button is up before anyone hears of it: a handler may press again.
  p.buttonDown = false;
  p.keyState = 0;
  p.pressed.Reset();
  ZelOmxSR<ZelBaseUnknown> event(new ZelMouseEvent(keyState, x, y));
  return _Deliver(target, Make<ZelEndManipulate>().Get(), event.Get());
}

bool ZelStateCommand::_Key(ZelDialogAgent* agent, int keyCode) {
  ZelOmxSR<ZelNotification> key(new ZelKeybdEvent(keyCode));
  return _Deliver(agent, key.Get(), nullptr);
}

bool ZelStateCommand::_Pick(ZelPathElementAgent* agent, ZelPathElement* path, int modifier) {
  if (!agent || !IsInCurrentState(agent)) return false;
  ZelKeepAlive self(this), held(agent), heldPath(path);
  _Note("pick > " + NameOf(agent));
  agent->_modifier = modifier;
  ZelPathElement* value = agent->ProcessPath(path, 0);
  if (!value) return false;
  agent->SetValue(value);
  agent->SetValuation();
  return true;
}

ZelDialogAgent* ZelStateCommand::_FindAgent(const char* name) const {
  if (!name) return nullptr;
  for (const auto& s : _states)
    for (const State::Waited& w : s->agents) {
      ZelOmxSR<ZelBaseUnknown> hold;
      ZelDialogAgent* agent = AliveAgent(w.weak, hold);
      if (agent && agent->GetName() == name) return agent;
    }
  return nullptr;
}

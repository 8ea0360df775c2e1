// Dialog engine group of the host: dialog agents and path element agents,
// the state commands that wait on them, the notifications the engine sends
// them for what the user does with the mouse and the keyboard, and cursors.
//
// A state command is a small machine: states, the agents each state waits on
// and transitions taken when an agent is valued. Entering a state acquires
// its agents (InitializeAcquisition); an agent is activated while it belongs
// to the current state of its running command. A command that picks in the
// 3D view or validates by a click writes:
//
//   class MyCommand : public ZelStateCommand {
//     void TransitionAction(ZelDialogAgent* agent, int from, int to) override {
//       if (agent == _pick) ... _pick->GetValue() ...   // read before re-acquisition
//     }
//   };
//   int picking = cmd->AddState("Picking");               // the first state is the initial one
//   cmd->AddTransition(picking, pickAgent, picking);      // each pick: action, then re-acquire
//   cmd->AddTransition(picking, validateAgent, 0);        // 0 ends the command
//
// The engine (played by the drivers of ZelHostDialogDrivers.h) gives each
// mouse or keyboard action to one activated agent, as AnalyseNotification(
// command, notification), in this sequence:
//   - the pointer comes over the agent: ZelPreactivate; each further move
//     over it: ZelMove; the pointer leaves it: ZelEndPreactivate;
//   - a button press on it: ZelActivate; moves while the button is held:
//     ZelManipulate, to the agent that had the press; the release:
//     ZelEndManipulate, to the same agent (or to the agent under the pointer
//     when no press came first);
//   - a key press: ZelKeybdEvent with the key code.
// While it runs, command->SendObject(ZelMouseEvent::ClassName(), n) gives
// the mouse event of the mouse notification n: the key state of the press and
// the pointer's position.
//
// An agent is valued by Accept (or SetValuation for a path element agent),
// from its AnalyseNotification or from anywhere else, such as a callback of
// another publisher's dispatch. When the agent belongs to the current state
// and that state has a transition for it, the command takes it at once:
// TransitionAction, then the target state's agents are acquired (the valued
// agent among them when the transition leads back to its state). A valuation
// made while a transition runs is taken after it, in order. An agent valued
// outside the current state is counted as valued and changes nothing.
//
// Who owns what.
//   - A state command holds its agents weakly: the command's code owns them
//     (usually as members) and may release them at any time; an agent that
//     is gone is never called again, neither by a delivery nor by entering a
//     state.
//   - Each delivery and each call that a valuation makes holds a reference on
//     the agent it calls and on the command, for the duration of the call, so
//     an agent may release its own last reference, or its command's, from
//     AnalyseNotification or TransitionAction.
//   - An agent holds its calling command weakly.
//   - Getters that add no reference: GetCallingCommand, GetActivatedAgent,
//     GetAcceptedObject, ZelPathElementAgent::GetValue (the current path).
//     SendObject adds one, which the caller releases.
//   - A cursor holds one reference on its image from ZelDlgDefCur until
//     ZelDialog::FreeCursor; the session does not free forgotten cursors, so
//     a test that forgets shows the image as left alive.
//
// Threading: user-interface thread only; nothing here is locked. Re-entrancy
// is handled as above; a delivery inside a delivery (a notification passed
// on to another agent) is allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZelHostCommands.h"

class ZelStateCommand;
class ZelPathElement;
class ZelPixelImage;
class ZelHostDialog;

// ---------------------------------------------------------------- notifications
// What the engine sends an agent for a mouse action; each carries nothing,
// the mouse event comes from the command (SendObject).
#define ZelDeclareDialogNotification(Cls) \
  class Cls : public ZelNotification {    \
    ZelDeclareClass(Cls);                 \
                                          \
   public:                                \
    Cls();                                \
                                          \
   protected:                             \
    ~Cls() override;                      \
  }

ZelDeclareDialogNotification(ZelActivate);        // a button pressed on the agent
ZelDeclareDialogNotification(ZelManipulate);      // the pointer moved while the button is held
ZelDeclareDialogNotification(ZelEndManipulate);   // the button released
ZelDeclareDialogNotification(ZelPreactivate);     // the pointer came over the agent
ZelDeclareDialogNotification(ZelMove);            // the pointer moved over the agent
ZelDeclareDialogNotification(ZelEndPreactivate);  // the pointer left the agent

// A key pressed while the agent is activated.
class ZelKeybdEvent : public ZelNotification {
  ZelDeclareClass(ZelKeybdEvent);

 public:
  static constexpr int EnterKey = 0xE00000;
  static constexpr int EscapeKey = 0xE00001;
  explicit ZelKeybdEvent(int keyCode = 0) : _keyCode(keyCode) {}
  int GetKeyCode() const { return _keyCode; }

 protected:
  ~ZelKeybdEvent() override;

 private:
  int _keyCode;
};

// The mouse side of a mouse notification: the modifier keys held at the press
// (a combination of KeyState bits) and the pointer's position in viewer
// pixels (x to the right, y up).
class ZelMouseEvent : public ZelBaseUnknown {
  ZelDeclareClass(ZelMouseEvent);

 public:
  enum KeyState { NoKey = 0, ShiftKey = 1, AltKey = 2, ControlKey = 4 };
  ZelMouseEvent(int keyState, int x, int y) : _keyState(keyState), _x(x), _y(y) {}
  int GetKeyState() const { return _keyState; }
  int GetX() const { return _x; }
  int GetY() const { return _y; }

 protected:
  ~ZelMouseEvent() override;

 private:
  int _keyState, _x, _y;
};

// ---------------------------------------------------------------- agents
// An input of a state command. The behaviour and the command mode are kept
// as given and read back; this engine delivers the same way whatever they
// are.
class ZelDialogAgent : public ZelCommand {
  ZelDeclareClass(ZelDialogAgent);

 public:
  explicit ZelDialogAgent(const ZelString& name, int behavior = 0, int commandMode = 0);

  void SetBehavior(int behavior) { _behavior = behavior; }
  int GetBehavior() const { return _behavior; }
  int GetCommandMode() const { return _commandMode; }

  // Called by the command on entering a state that waits on the agent: the
  // agent is no longer valued and forgets what it accepted. Overriders call
  // the base.
  virtual void InitializeAcquisition();
  // Non-zero while the agent belongs to the current state of its running
  // command.
  int IsActivated() const;
  // The state command the agent was added to, or null (none, or gone). No
  // reference is added.
  ZelStateCommand* GetCallingCommand() const;

  // Values the agent: object (may be null) is what it accepted, held (one
  // reference) until the next acquisition, and info is kept with it. Then
  // the command may take a transition (see the header comment).
  void Accept(ZelBaseUnknown* object = nullptr, int info = 0);
  // Non-zero when valued since the last acquisition.
  int IsOutputSet() const { return _valued ? 1 : 0; }
  ZelBaseUnknown* GetAcceptedObject() const { return _accepted; }  // no reference added
  int GetAcceptedInfo() const { return _acceptedInfo; }
  // Valuations and acquisitions since construction.
  int GetValuationCount() const { return _valuations; }
  int GetAcquisitionCount() const { return _acquisitions; }

 protected:
  ~ZelDialogAgent() override;
  // Marks the agent valued and tells its command.
  void _Valuate();

 private:
  friend class ZelStateCommand;
  int _behavior;
  int _commandMode;
  bool _valued = false;
  int _valuations = 0;
  int _acquisitions = 0;
  ZelBaseUnknown_var _accepted;  // holds one reference
  int _acceptedInfo = 0;
  ZelStateCommand* _calling = nullptr;  // called through only while _callingWeak gives it
  ZelBaseUnknown_WR _callingWeak;
};

// An agent valued by picks: the engine gives it each pick as a path, with the
// modifier keys of the pick, and values it with the path it keeps.
class ZelPathElementAgent : public ZelDialogAgent {
  ZelDeclareClass(ZelPathElementAgent);

 public:
  // The modifier bit of a pick that adds to the selection instead of
  // replacing it (the Control key of the press).
  static constexpr int AddModifier = ZelMouseEvent::ControlKey;

  // elementType: the class the leaf of a picked path must be a kind of, or
  // null for any path.
  explicit ZelPathElementAgent(const ZelString& name, const char* elementType = nullptr, int behavior = 0);

  // Called by the engine for each pick (origin 0: a pick in a viewer). The
  // path to value the agent with, or null to refuse the pick. The base gives
  // back path when it is not empty and its leaf is of the element type, else
  // null; no reference is added either way.
  virtual ZelPathElement* ProcessPath(ZelPathElement* path, int origin);

  // Keeps path as the value (adds a reference, releases the one before); null
  // clears it.
  void SetValue(ZelPathElement* path);
  ZelPathElement* GetValue() const;  // no reference added
  // Values the agent with the value it keeps.
  void SetValuation() { _Valuate(); }
  // The modifier keys of the last pick (a combination of ZelMouseEvent key
  // state bits; AddModifier adds to the selection).
  int GetModifier() const { return _modifier; }

  // Forgets the value too.
  void InitializeAcquisition() override;

 protected:
  ~ZelPathElementAgent() override;

 private:
  friend class ZelStateCommand;
  ZelString _elementType;     // empty: any
  ZelBaseUnknown_var _value;  // a ZelPathElement; holds one reference
  int _modifier = 0;
};

// ---------------------------------------------------------------- state commands
class ZelStateCommand : public ZelCommand {
  ZelDeclareClass(ZelStateCommand);

 public:
  explicit ZelStateCommand(const ZelString& name = ZelString(), ZelCommand* father = nullptr);

  // ---- states and transitions. States are numbered from 1 in the order
  // they are added; the first is the initial state; 0 is "ended".
  int AddState(const char* name);
  int GetStateCount() const { return static_cast<int>(_states.size()); }
  // The name of a state, empty for a number out of range.
  const char* GetStateName(int state) const;
  // The state waits on agent (once, whatever the number of calls); the agent's
  // calling command becomes this one. E_INVALIDARG for a null agent or a
  // state out of range, E_FAIL for an agent of another command.
  HRESULT AddAgent(int state, ZelDialogAgent* agent);
  // When agent is valued in from, go to to (0: end the command). The state
  // waits on agent (AddAgent). A second transition for the same pair
  // replaces the first. Errors as AddAgent; E_INVALIDARG for to out of range.
  HRESULT AddTransition(int from, ZelDialogAgent* agent, int to);

  // ---- running
  int IsRunning() const { return _current != 0 ? 1 : 0; }
  // The current state, 0 when not running.
  int GetCurrentState() const { return _current; }
  // Non-zero when agent belongs to the current state of this running command.
  int IsInCurrentState(const ZelDialogAgent* agent) const;
  // The agent whose valuation took the last transition, or null (none, or
  // gone). No reference is added.
  ZelDialogAgent* GetActivatedAgent() const;

  // ---- cursor shown while the command runs: 0 is the host's own pointer,
  // otherwise a cursor of ZelDlgDefCur. The command's own default is 0.
  unsigned int GetDefaultCursor() const;
  void SetDefaultCursor(unsigned int cursor);
  // Back to the command's own default.
  void ResetDefaultCursor();

  // The mouse event of the mouse notification being delivered, for a class
  // name the mouse event is a kind of (one reference for the caller); else
  // what the base answers.
  ZelBaseUnknown* SendObject(const char* className, ZelNotification* notification) override;

 protected:
  ~ZelStateCommand() override;
  // The command's action when the valuation of agent takes the transition
  // from -> to (to is 0 when it ends the command); runs before the agents of
  // to are acquired. The base does nothing.
  virtual void TransitionAction(ZelDialogAgent* agent, int from, int to);

 private:
  friend class ZelDialogAgent;
  friend class ZelHostDialog;
  struct State;
  struct Delivery;
  struct Pointer;

  State* _State(int state) const;
  void _AgentValued(ZelDialogAgent* agent);
  void _TakeTransition(ZelDialogAgent* agent);
  // Takes the valuations that waited for a transition, in order.
  void _RunPending();
  void _Enter(int state);
  void _Note(const std::string& line);
  void _NoteCursor();

  // ---- the engine, played by the drivers
  bool _Start();
  void _Stop();
  // Gives notification to agent when it is activated, holding both; the
  // mouse event (may be null) answers SendObject meanwhile.
  bool _Deliver(ZelDialogAgent* agent, ZelNotification* notification, ZelBaseUnknown* mouseEvent);
  bool _Move(ZelDialogAgent* over, int x, int y);
  bool _Press(ZelDialogAgent* agent, int keyState, int x, int y);
  bool _Release(ZelDialogAgent* over, int x, int y);
  bool _Key(ZelDialogAgent* agent, int keyCode);
  bool _Pick(ZelPathElementAgent* agent, ZelPathElement* path, int modifier);
  ZelDialogAgent* _FindAgent(const char* name) const;

  std::vector<std::unique_ptr<State>> _states;
  int _current = 0;
  ZelBaseUnknown_WR _activated;  // the activated agent
  bool _transitioning = false;
  std::vector<ZelBaseUnknown_WR> _pending;  // the valued agents waiting for a transition
  std::vector<Delivery*> _deliveries;       // the deliveries running, innermost last; each on its caller's stack
  std::unique_ptr<Pointer> _pointer;
  unsigned int _cursor = 0;
  mutable int _cursorGets = 0;
  int _cursorSets = 0;
  int _cursorResets = 0;
  int _cursorChanges = 0;
  std::vector<std::string> _journal;  // what the engine did, read by the drivers
};

// ---------------------------------------------------------------- cursors
// Defines a cursor from image: kind 8 (a cursor drawn from an image; the only
// kind this host defines), hotSpot 0 (the top-left pixel is the point) or 1
// (the centre pixel). The cursor holds one reference on image until freed.
// Returns its identifier (never 0), or 0 for another kind or hot spot, or a
// null or empty image.
unsigned int ZelDlgDefCur(int kind, int hotSpot, ZelPixelImage* image);

class ZelDialog {
 public:
  // Frees a cursor of ZelDlgDefCur, releasing its image. S_OK when freed;
  // S_FALSE when no such cursor is defined (0, already freed, never made).
  // A command still showing it shows the host's own pointer from then on.
  static HRESULT FreeCursor(unsigned int cursor);
  ZelDialog() = delete;
};

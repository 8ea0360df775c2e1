// The state command that a sandbox script plays: a command of the host's
// dialog engine with one state, "Picking", waiting on two agents:
//
//   - "Pick", a path element agent (any path): the viewer's bodies. A press
//     over a body gives it the pick, as the host's selection would; each pick
//     values it and takes the command back to Picking (the agents acquired
//     again);
//   - "Validate", a dialog agent (ZelSandboxClickAgent.h): the viewer where
//     no body is. A click on it, or the Enter key, values it and ends the
//     command. Keys go to it.
//
// The script's mouse and key actions reach the agents through the dialog
// drivers, in the notification sequence of the engine; what the engine did
// is written to the transcript from its journal, each line in its place
// among the others (ZelSandboxTranscript::SetPending calls Flush):
//
//   0 deliver Select ZelActivate Pick at 300 260 keys ctrl
//   0 offer Select Pick Root/Bracket (0.2, 1, 0.5) keys ctrl
//   0 valued Select Pick Picking > Picking
//   0 acquire Select Pick
//   0 cursor Select cross
//
//   ZelSandboxCommand command("Select", transcript);
//   command.Start();
//   command.Press(ZelSandboxCommand::kPick, ZelMouseEvent::ControlKey, 300, 260);
//
// The command may be given a path element agent of its own in place of
// Pick (the level selector's, named as the selector names it) and more
// agents that wait in Picking too, each taking the command back to Picking
// when valued: the level selector's agents. The actions still call the agent
// over the bodies kPick.
//
// Lifetime: it holds the command and its agents (one reference each) and the
// cursors it defined, which it frees when the command ends; its destruction
// stops a running command without a line. The transcript must outlive it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZelHostObjectModel.h"
#include "ZelSandboxSnapshot.h"

class ZelDialogAgent;
class ZelPathElement;
class ZelPathElementAgent;
class ZelSandboxClickAgent;
class ZelSandboxTranscript;
class ZelStateCommand;

// The cursor a running state command shows, as a picture draws it (empty:
// the arrow, or the command is not running).
ZelSandboxCursorPicture ZelSandboxCursorOf(ZelStateCommand* command);

class ZelSandboxCommand {
 public:
  static constexpr const char* kPick = "Pick";
  static constexpr const char* kValidate = "Validate";

  ZelSandboxCommand(const std::string& name, ZelSandboxTranscript& transcript, ZelPathElementAgent* pick = nullptr,
                    const std::vector<ZelDialogAgent*>& listeners = {});
  ~ZelSandboxCommand();
  ZelSandboxCommand(const ZelSandboxCommand&) = delete;
  ZelSandboxCommand& operator=(const ZelSandboxCommand&) = delete;

  const std::string& GetName() const { return _name; }
  bool IsRunning() const;
  // Whether a press was delivered and its release not yet.
  bool IsButtonDown() const { return _buttonDown; }
  // Whether the engine saw the pointer last at x, y (a move, press or release there).
  bool IsPointerAt(int x, int y) const { return _pointerSeen && x == _pointerX && y == _pointerY; }

  // Runs the command: "command NAME started", then its first acquisitions.
  void Start();
  // Ends a running command: "command NAME ended".
  void Stop();

  // The engine's drivers on the named agent (kPick, kValidate); each returns
  // whether a notification was delivered (ZelHostDialogDrivers.h).
  bool Move(const char* agent, int x, int y);
  bool Press(const char* agent, int keyState, int x, int y);
  bool Release(const char* agent, int x, int y);
  // To Validate.
  bool Key(int keyCode);
  // Gives the path to Pick, with the modifier keys: an "offer" line (where
  // tells the picked point), then the engine's pick. True when Pick was valued.
  bool Pick(ZelPathElement* path, int keyState, const std::string& where);

  // Shows a cursor while the command runs: "pointer" (the host's own), the
  // built-in "cross", or the image "<name>.png" of the resource path; hotSpot
  // 0 for the top-left pixel, 1 for the centre. Each is defined once per
  // command. False, with the reason, when no such image can be read.
  bool SetCursor(const std::string& name, int hotSpot, std::string& why);

  // "read" lines: the command, then each agent.
  void Read();
  // Writes the journal's new lines to the transcript.
  void Flush();

  // What a picture shows of the command: its cursor (empty: the arrow) and a note.
  ZelSandboxCursorPicture Cursor() const;
  std::string Note() const;

 private:
  void Translate(const std::string& entry);
  std::string CursorName(unsigned int cursor) const;
  std::string StateName(int state) const;
  // Called after each driver call: the command may have ended meanwhile.
  void CheckEnded();
  void FreeCursors();
  void SeePointer(int x, int y) { _pointerSeen = true, _pointerX = x, _pointerY = y; }
  // Runs a driver call, its deliveries written with event (the mouse event
  // or the key it gives).
  template <class Call>
  bool Drive(const std::string& event, Call call);
  // The agent's name in the command: kPick is the pick agent's own.
  const char* Named(const char* agent) const;

  std::string _name;
  ZelSandboxTranscript* _transcript;  // not owned
  ZelOmxSR<ZelStateCommand> _command;
  ZelOmxSR<ZelPathElementAgent> _pick;
  ZelOmxSR<ZelSandboxClickAgent> _validate;
  std::vector<ZelOmxSR<ZelDialogAgent>> _listeners;  // one reference each
  std::string _pickName;
  std::map<std::string, unsigned int> _cursors;  // "<name> <hot spot>" -> the cursor defined for it
  std::map<unsigned int, std::string> _cursorNames;
  bool _running = false;
  bool _buttonDown = false;
  int _pressKeys = 0;  // the key state of the press while the button is down
  std::string _event;  // the mouse event or key of the driver call running
  bool _pointerSeen = false;
  int _pointerX = 0, _pointerY = 0;
};

// "ctrl", "shift+alt", "none": the modifier keys of a ZelMouseEvent key state.
std::string ZelSandboxKeysText(int keyState);
// The key state of "ctrl", "ctrl+shift"...; false for anything else.
bool ZelSandboxParseKeys(const std::string& word, int& keyState);

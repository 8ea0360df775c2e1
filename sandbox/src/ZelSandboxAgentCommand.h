// The command that the "agents" and "agent" script actions play: a state
// command of the host's dialog engine with one state, "Editing", waiting on
// the library's two interaction agents:
//
//   - "Background", a 3D background agent: valued by each mouse
//     notification, without a transition; what it has recorded since the
//     command started is written after each action that changed it;
//   - "Validate", a command validation agent: a click (press and release
//     without a drag) or Enter values it and ends the command.
//
// The script names the agent each mouse action or key goes to; the agent
// passes what it analysed on to the other through the library's agent
// dispatcher, which the transcript shows by the other's valuation. What the
// engine did is written from its journal after each call, then the
// background agent's record when it changed:
//
//   0 deliver Place ZelEndManipulate Background at 620 460 keys ctrl
//   0 valued Place Background
//   0 valued Place Validate Editing > end
//   0 command Place ended
//   0 interaction Place activate+endmanipulate+click keys ctrl
//
// Cursors are named by their images: "validate", "pressed" (the validation
// agent's two), "own" (the command's own pointer).
//
// Lifetime: it holds the command and both agents (one reference each); its
// destruction stops a running command without a line. The transcript must
// outlive it.
#pragma once

#include <map>
#include <string>

#include "ZelHostObjectModel.h"
#include "ZelSandboxSnapshot.h"

class ZelAsm3DBackgroundAgent;
class ZelAsmCmdValidationAgent;
class ZelDialogAgent;
class ZelSandboxTranscript;
class ZelStateCommand;

class ZelSandboxAgentCommand {
 public:
  static constexpr const char* kBackground = "Background";
  static constexpr const char* kValidate = "Validate";

  // Builds and runs the command: "command NAME started", its acquisitions.
  ZelSandboxAgentCommand(const std::string& name, ZelSandboxTranscript& transcript);
  ~ZelSandboxAgentCommand();
  ZelSandboxAgentCommand(const ZelSandboxAgentCommand&) = delete;
  ZelSandboxAgentCommand& operator=(const ZelSandboxAgentCommand&) = delete;

  const std::string& GetName() const { return _name; }
  bool IsRunning() const;
  // Ends a running command: "command NAME ended".
  void Stop();

  // The engine's drivers on the named agent; each returns whether a
  // notification was delivered (ZelHostDialogDrivers.h).
  bool Move(const char* agent, int x, int y);
  bool Leave();
  bool Press(const char* agent, int keyState, int x, int y);
  bool Release(const char* agent, int x, int y);
  bool Key(const char* agent, int keyCode);
  // Whether Enter validates (the validation agent's state 1 or 0).
  void SetEnterValidates(bool validates);

  // "read" lines: the command, then each agent.
  void Read();
  // The cursor a picture draws at the pointer (empty: the arrow).
  ZelSandboxCursorPicture Cursor() const;

 private:
  // Writes the journal's new lines, then the background agent's record when
  // it changed.
  void Flush();
  void Translate(const std::string& entry);
  std::string CursorName(unsigned int cursor);
  std::string StateName(int state) const;
  std::string Interaction() const;
  void Ended();

  std::string _name;
  ZelSandboxTranscript* _transcript;  // not owned
  ZelOmxSR<ZelStateCommand> _command;
  ZelOmxSR<ZelAsm3DBackgroundAgent> _background;
  ZelOmxSR<ZelAsmCmdValidationAgent> _validate;
  std::map<unsigned int, std::string> _cursorNames;
  std::string _written;  // the background agent's record as last written
  std::string _event;    // what the deliveries of the driver call running add
  bool _buttonDown = false;
  int _pressKeys = 0;  // of the press while the button is down
  bool _running = false;
};

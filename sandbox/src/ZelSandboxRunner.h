// Plays a checked script on a built world, as the application's event loop
// and a command would: one action at a time, the application's pending work
// processed after each (deferred refreshes, delayed destructions), the
// library's assertion reports since the last action written to the
// transcript after it.
//
//   ZelSandboxRunner runner(world, transcript, "out");
//   runner.Play(script);     // stops at the first difference from an expected transcript
//   runner.PlayOne(action);  // or one action at a time, each with its pending work and reports
//
// From its construction, the runner writes the changes of the editor's
// selection sets and its compass's events to the transcript
// (ZelSandboxEditorWatch.h).
//
// What the actions share is a board split by feature. An action reaches the
// part of its own feature; two parts every feature may write, by design: the
// pointer (any action that moves the mouse, the command's pointer or the
// agents' says where it went, and pictures draw it there) and the last pick
// (the "pick" word of balloons, flags and the selection sets names it).
//
//   part      holds                                     written by
//   pointer   where the mouse is                        every action that moves it
//   picks     the last pick, the anchors computed       pick, levels pick, press; anchor
//   balloons  the open balloons, the bar item pressed   the balloon actions; mouse press|release
//   widgets   what the application put over the view,   icon, label, content..., flag...
//             and what hears their events
//   command   the state command of "command start"      command, press, move, release, key, cursor
//   levels    the level selector of "levels ..."        levels ...
//   agents    the interaction agents' command           agents, agent
//
// A picture ("snapshot") reads every part. The run's own outcome (the errors
// that end it badly: a picture that could not be written) stays on the
// runner.
//
// Lifetime: every part lives as long as the runner, which must go before the
// world. When it goes, it releases the level selector, stops listening to
// the editor, stops the script's command if it runs (without a transcript
// line) and the agents' command, closes the balloons (the latest first),
// releases the widgets and then their listeners, and processes the pending
// work.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZelHostObjectModel.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxSnapshot.h"

class ZelSandboxAgentCommand;
class ZelSandboxBalloon;
class ZelSandboxCommand;
class ZelSandboxEditorWatch;
class ZelSandboxLevels;
class ZelVidWidget;
class ZelSandboxTranscript;
class ZelSandboxWorld;
struct ZelSandboxAction;
struct ZelSandboxScript;

// Where the mouse is: unknown until an action moves it. Pictures draw the
// pointer there; the command's press and release start from it.
struct ZelSandboxPointer {
  bool known = false;
  double x = 0.0, y = 0.0;

  void MoveTo(double toX, double toY) {
    known = true;
    x = toX;
    y = toY;
  }
};

// What the viewer's pick and anchor actions found.
struct ZelSandboxPicks {
  ZelSandboxPickResult last;                  // the last pick (nothing hit before the first)
  std::vector<ZelSandboxAnchorMark> anchors;  // the last one of each object
};

// The open balloons, in the order they were opened, one reference each: a
// balloon is closed (its own balloon and bar released) and released by
// Close, or by CloseAll when the run ends.
class ZelSandboxBalloons {
 public:
  explicit ZelSandboxBalloons(ZelSandboxTranscript& transcript);
  ~ZelSandboxBalloons();
  ZelSandboxBalloons(const ZelSandboxBalloons&) = delete;
  ZelSandboxBalloons& operator=(const ZelSandboxBalloons&) = delete;

  // The open balloon of that name, or null. No reference added.
  ZelSandboxBalloon* Find(const std::string& name) const;
  // A new balloon in the current viewer, whose events go to the transcript.
  ZelSandboxBalloon* Open(const std::string& name);
  void Close(const std::string& name);
  // The latest first.
  void CloseAll();
  // The open balloons, in the order they were opened: a copy, which stays as
  // it is while handlers close balloons. No reference added.
  std::vector<ZelSandboxBalloon*> All() const;

  // The bar item under the mouse when its button went down ("mouse press"),
  // empty when none: a release over the same item clicks it.
  std::string pressedBalloon, pressedItem;

 private:
  ZelSandboxTranscript& _transcript;
  std::vector<ZelOmxSR<ZelSandboxBalloon>> _open;
};

// What the application put over the 3D view ("icon", "label", "content",
// the flags), one reference each, and what hears their events for the
// transcript, one reference each; a flag released by "flag release" leaves
// the list, handed to its delayed destruction.
struct ZelSandboxWidgets {
  std::vector<ZelOmxSR<ZelVidWidget>> placed;
  std::vector<ZelOmxSR<ZelBaseUnknown>> listeners;
};

class ZelSandboxRunner {
 public:
  ZelSandboxRunner(ZelSandboxWorld& world, ZelSandboxTranscript& transcript, std::string outFolder);
  ~ZelSandboxRunner();
  ZelSandboxRunner(const ZelSandboxRunner&) = delete;
  ZelSandboxRunner& operator=(const ZelSandboxRunner&) = delete;

  // False when it stopped at a difference from the expected transcript.
  bool Play(const ZelSandboxScript& script);
  // Plays one action of a checked script: the action, the pending work, the
  // transcript's lines and the reports. False when the transcript differs
  // from the expected one.
  bool PlayOne(const ZelSandboxAction& action);

  // ---- the run
  ZelSandboxWorld& world;
  ZelSandboxTranscript& transcript;
  const std::string outFolder;
  std::vector<std::string> errors;

  // ---- the board, by feature (see above)
  ZelSandboxPointer pointer;
  ZelSandboxPicks picks;
  ZelSandboxBalloons balloons;
  ZelSandboxWidgets widgets;
  // The command of the last "command start" (ZelSandboxCommand.h), running
  // or ended; null before.
  std::unique_ptr<ZelSandboxCommand> command;
  // The level selector of the levels actions, made by the first of them.
  std::unique_ptr<ZelSandboxLevels> levels;
  // The interaction agents' command of the last "agents start"
  // (ZelSandboxAgentCommand.h), running or ended; null before.
  std::unique_ptr<ZelSandboxAgentCommand> agents;

  // A line saying that an action could not do what it asks (the item is not
  // drawn, the last pick met nothing...); the run goes on.
  void Miss(const std::string& reason);
  // A line for a library call's result when it is not S_OK.
  void Result(const ZelSandboxAction& action, HRESULT result);

 private:
  void CollectReports();

  std::size_t _reportsSeen;
  ZelOmxSR<ZelSandboxEditorWatch> _editorWatch;
};

// The transcript's text of an assertion report logged as the library logs
// it: "FILE:LINE", then "in FUNCTION" when the report names its function,
// then "AssertionFailed: CHECK" in double quotes (\" and \\ inside) when it
// names what was checked:
//
//   ZelAssembly3DComponents/src/ZelAsmProductIndicatorFlag.cpp:62 in UpdateContentFromInternalOccurrence
//   "AssertionFailed: alias"
//
// An entry of another form is given by its first line.
std::string ZelSandboxReportText(const std::string& abendEntry);

// "S_OK", "E_INVALIDARG", ... or the code in hexadecimal.
std::string ZelSandboxResultName(HRESULT result);

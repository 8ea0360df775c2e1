// Plays a checked script on a built world, as the application's event loop
// and a command would: one action at a time, the application's pending work
// processed after each (deferred refreshes, delayed destructions), the
// library's assertion reports since the last action written to the
// transcript after it.
//
//   ZelSandboxRunner runner(world, transcript, "out");
//   runner.Play(script);     // stops at the first difference from an expected transcript
//
// What the actions share lives here: the open balloons (in the order they
// were opened), the last pick, the anchors computed, where the mouse is, the
// command the script plays, and the errors that end the run badly (a picture
// that could not be written). From its construction, the runner writes the
// changes of the editor's selection sets and its compass's events to the
// transcript (ZelSandboxEditorWatch.h).
//
// Lifetime: the runner holds one reference on each open balloon and releases
// them when it goes (before the world, which must outlive it); it stops the
// script's command, if it runs, without a transcript line.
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

class ZelSandboxRunner {
 public:
  ZelSandboxRunner(ZelSandboxWorld& world, ZelSandboxTranscript& transcript, std::string outFolder);
  ~ZelSandboxRunner();
  ZelSandboxRunner(const ZelSandboxRunner&) = delete;
  ZelSandboxRunner& operator=(const ZelSandboxRunner&) = delete;

  // False when it stopped at a difference from the expected transcript.
  bool Play(const ZelSandboxScript& script);
  // One action, as Play plays each: the action, the application's pending
  // work, the transcript's flush and the reports that came meanwhile. False
  // when the transcript differs from the expected one. For a caller that
  // plays lines as they come (a window turning input into lines).
  bool PlayAction(const ZelSandboxAction& action);

  ZelSandboxWorld& world;
  ZelSandboxTranscript& transcript;
  const std::string outFolder;

  // ---- balloons
  ZelSandboxBalloon* FindBalloon(const std::string& name) const;
  ZelSandboxBalloon* OpenBalloon(const std::string& name);
  void CloseBalloon(const std::string& name);
  const std::vector<ZelSandboxBalloon*>& Balloons() const { return _balloons; }

  // ---- what later actions and pictures use
  bool picked = false;
  ZelSandboxPickResult lastPick;
  std::vector<ZelSandboxAnchorMark> anchors;  // the last one of each object
  bool mouseKnown = false;
  double mouseX = 0.0, mouseY = 0.0;
  // The bar item under the mouse when its button went down ("mouse press"),
  // empty when none: a release over the same item clicks it.
  std::string pressedBalloon, pressedItem;
  // The widgets the application put over the 3D view ("icon", "label"), one
  // reference each; released with the runner.
  std::vector<ZelOmxSR<ZelVidWidget>> widgets;
  // What hears the widgets' events for the transcript, one reference each;
  // released with the runner, after the widgets.
  std::vector<ZelOmxSR<ZelBaseUnknown>> listeners;
  std::vector<std::string> errors;
  // The command of the last "command start" (ZelSandboxCommand.h), running or
  // ended; null before.
  std::unique_ptr<ZelSandboxCommand> command;
  // The level selector of the levels actions, made by the first of them.
  std::unique_ptr<ZelSandboxLevels> levels;
  // The interaction agents' command of the last "agents start"
  // (ZelSandboxAgentCommand.h), running or ended; null before.
  std::unique_ptr<ZelSandboxAgentCommand> agentCommand;

  // A line saying that an action could not do what it asks (the item is not
  // drawn, the last pick met nothing...); the run goes on.
  void Miss(const std::string& reason);
  // A line for a library call's result when it is not S_OK.
  void Result(const ZelSandboxAction& action, HRESULT result);

 private:
  void CollectReports();

  std::vector<ZelSandboxBalloon*> _balloons;  // each holds one reference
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

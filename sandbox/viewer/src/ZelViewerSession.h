// The viewer's session without its window: live input turned into sandbox
// script lines, each parsed by the sandbox's parser against what the lines
// before it opened and played through the sandbox's runner one at a time, on
// the host's virtual clock, and written to the record as it is played.
//
//   ZelViewerSession session(world, transcript, scene, "out", &record, std::cerr);
//   session.PlayScript(scriptText, "start.zelscript", error);  // the script given at the start
//   session.ClockTo(120);                   // the clock follows the wall clock: a recorded wait
//   session.PointerMove(300, 260, 130);     // mouse move 300 260 (and move, agent hover...)
//   session.ButtonDown(300, 260, "", 140);  // mouse press (and press, pick, levels select...)
//   session.End();                          // the record gets its last wait
//
// Times are session milliseconds: an input's time is the later of the time
// given and the clock, and the clock is first moved to it by a wait, so that
// a time-out due at the same millisecond runs before the input, as "wait"
// then the action do in a script. The waits the clock makes are played in
// the pieces they come in and written to the record merged into one line,
// before the next action (or as soon as a piece wrote a transcript line).
//
// The record is a sandbox script: zelasm_sandbox SCENE RECORD replays it and
// prints the transcript the session printed. Each input line carries a
// comment naming what was under the pointer.
//
// Lifetime: the session owns its runner (built on world and transcript,
// which must outlive it); the record stream is not owned.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "ZelSandboxActions.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"

class ZelSandboxTranscript;
class ZelSandboxWorld;
struct ZelSandboxScene;

class ZelViewerSession {
 public:
  // The command a key starts, played on the next press over a body.
  enum class Road { None, Balloon, PathFlag, ProductFlag, Levels };

  ZelViewerSession(ZelSandboxWorld& world, ZelSandboxTranscript& transcript, const ZelSandboxScene& scene,
                   std::string outFolder, std::ostream* record, std::ostream& messages);
  ~ZelViewerSession();
  ZelViewerSession(const ZelViewerSession&) = delete;
  ZelViewerSession& operator=(const ZelViewerSession&) = delete;

  // The record's first lines: the scene, the viewer's size, the settings the
  // session depends on (comments, which the sandbox skips).
  void WriteHeader(const std::string& sceneFile);

  // The whole script is checked first (nothing played when a line is
  // refused: false, with "file:line: reason"), then played and recorded.
  bool PlayScript(const std::string& text, const std::string& file, std::string& error);
  // One line, as a script would have it; comment goes into the record after
  // it. False (a message, nothing played or recorded) for a line refused.
  bool Play(const std::string& line, const std::string& comment = std::string());

  // The clock moves on to ms (nothing when it is there already).
  void ClockTo(std::int64_t ms);
  std::int64_t Now() const;

  // The mouse, in viewer pixels (y up; clamped into the viewer).
  void PointerMove(double x, double y, std::int64_t at);
  void ButtonDown(double x, double y, const std::string& keys, std::int64_t at);
  void ButtonUp(double x, double y, std::int64_t at);
  // Enter or Escape: to the running command's agents.
  void Key(const std::string& code, std::int64_t at);
  // The camera: a turn about the view's centre of interest by pixels
  // dragged, a pan by pixels, a zoom by wheel steps, all of the scene: one
  // "camera" line each, its numbers written to round-trip.
  void Orbit(double dx, double dy, std::int64_t at);
  void Pan(double dx, double dy, std::int64_t at);
  void Zoom(double steps, std::int64_t at);
  void FitAll(std::int64_t at);
  // The next press over a body starts the road.
  void StartRoad(Road road) { _road = road; }
  Road PendingRoad() const { return _road; }
  // Starts the validation agents' command, or stops it while it runs.
  void ToggleValidation(std::int64_t at);
  // A recorded snapshot into the output folder; its file name.
  std::string Snapshot(std::int64_t at);
  // The record gets its last wait and is flushed.
  void End();

  ZelSandboxRunner& Runner() { return _runner; }
  // Counts the actions played (waits aside: the clock alone changes nothing
  // drawn but the status line) and the transcript lines written: a frame is
  // drawn again when it changed.
  std::uint64_t Generation() const;
  // Moves when the bodies may look different for the same camera and marks
  // (a part moved, shown or hidden).
  std::uint64_t SceneGeneration() const { return _sceneGeneration; }
  // The last transcript line (empty before the first).
  std::string LastTranscriptLine() const;
  // A line of what the session waits for: the road pending, the command
  // running, the level list.
  std::string Status() const;
  // What lies under a viewer pixel: a bar item, a level of the open list,
  // the part picked there, or the empty view.
  std::string Under(double x, double y);

 private:
  void Input(std::int64_t at);
  void Record(const std::string& text, const std::string& comment);
  void FlushWait();
  void Clamp(double& x, double& y) const;
  bool CommandRunning() const;
  bool AgentsRunning() const;
  bool ToolkitUnderMouse() const;
  void PlayRoad(int x, int y, const std::string& under);
  void AnswerCloseButtons(std::size_t fromLine);
  void SetCamera(const std::string& comment);
  std::string FreshName(const std::string& stem, bool balloon) const;

  ZelSandboxRunner _runner;
  ZelSandboxTranscript& _transcript;
  const ZelSandboxScene& _scene;
  std::ostream* _record;  // not owned; null: no record
  std::ostream& _messages;
  ZelSandboxScript _script;  // every line played, in order
  ZelSandboxCheckState _state;
  int _lineNumber = 0;
  std::int64_t _pendingWait = 0;  // played, not yet written to the record
  std::uint64_t _sceneGeneration = 0;
  std::uint64_t _played = 0;  // actions other than waits
  Road _road = Road::None;
  // Where the press went, for its release.
  enum class Pressed { None, Toolkit, Command, Agent } _pressed = Pressed::None;
  std::string _pressedAgent;
  int _hoveredLevel = 0;
  std::vector<std::string> _ownBalloons;  // opened by a road: the viewer plays their command's part
  // The camera as the viewer turns it: the eye, the point looked at, the up
  // direction and the field of view.
  double _eye[3], _target[3], _up[3], _fov;
  int _snapshots = 0;
};

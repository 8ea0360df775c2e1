/*
 * Turns pointer, key and camera input into script lines, and plays and records them as they come.
 * The input methods first move the virtual clock to the input's time through Input, then read the
 * scene, build a line and hand it to Play. Play parses the line against _state, writes it to the
 * record and runs it, while waits are summed in _pendingWait and written ahead of the next action.
 * A press is routed by what is open or pending at that moment, and _pressed carries that choice to
 * later moves and the release. Camera methods change _eye, _target and _up, and SetCamera turns
 * these into one line.
 */
#include "ZelViewerSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "ZelHost3DAppIndicatorFlag.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostMesh.h"
#include "ZelHostSystem.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxAgentCommand.h"
#include "ZelSandboxBalloon.h"
#include "ZelSandboxCommand.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxText.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

namespace {

// A camera number as the record writes it: read back, the same double.
std::string Exact(double value) {
  // Seventeen significant digits identify a double uniquely. The longest such text, as in
  // -1.2345678901234567e-308, has 24 characters, so 32 leave room for the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// out must not be a or b: its first components are written while the inputs are still being read.
void Cross(const double* a, const double* b, double* out) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
void Normalize(double* v) {
  const double n = std::sqrt(Dot(v, v));
  // A zero vector stays zero instead of becoming NaN; SetCamera relies on this to notice an up
  // direction that vanished.
  if (n > 0)
    for (int i = 0; i < 3; ++i) v[i] /= n;
}
// v turned by angle about the unit axis (Rodrigues).
void Turn(double* v, const double* axis, double angle) {
  double k[3];
  Cross(axis, v, k);
  // k and d are taken from the old v before the loop overwrites it. Turning (1,0,0) by 90 degrees
  // about (0,0,1) gives k = (0,1,0) and d = 0, so v becomes (0,1,0).
  const double c = std::cos(angle), s = std::sin(angle), d = Dot(axis, v) * (1 - c);
  for (int i = 0; i < 3; ++i) v[i] = v[i] * c + k[i] * s + axis[i] * d;
}

// The centre and radius of a sphere around every shown vertex.
bool Bounds(const ZelSandboxWorld& world, double* centre, double& radius) {
  // The limits start inside out, so the first vertex sets both low and high.
  double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
  bool any = false;
  for (const ZelSandboxDrawable& d : world.ShownGeometry())
    for (const ZelMathPoint& v : d.rep->GetGeometry()->vertices) {
      // Vertices are stored in the part's own coordinates; toModel places them in the model, where
      // the camera is too.
      const ZelMathPoint p = d.toModel * v;
      const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
      for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], c[i]), high[i] = std::max(high[i], c[i]);
      any = true;
    }
  if (!any) return false;
  double half[3];
  for (int i = 0; i < 3; ++i) centre[i] = (low[i] + high[i]) / 2, half[i] = (high[i] - low[i]) / 2;
  // The radius is half the diagonal of the bounding box: a box of 2 by 4 by 4 has halves 1, 2, 2
  // and radius 3. The floor keeps a single point from giving radius 0, which would put the eye on
  // the target in FitAll.
  radius = std::max(std::sqrt(Dot(half, half)), 1e-6);
  return true;
}

std::string Pixel(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

}  // namespace

// Sets up the camera from the scene and plays nothing. The bounds are read here, so the world
// should already hold its geometry; without any, the target falls back to the length of the
// scene's sight.
ZelViewerSession::ZelViewerSession(ZelSandboxWorld& world, ZelSandboxTranscript& transcript,
                                   const ZelSandboxScene& scene, std::string outFolder, std::ostream* record,
                                   std::ostream& messages)
    : _runner(world, transcript, std::move(outFolder)),
      _transcript(transcript),
      _scene(scene),
      _record(record),
      _messages(messages) {
  // Both _state and _scene refer to the caller's scene, which must outlive the session.
  _state.scene = &scene;
  _script.file = "(live)";
  const double eye[3] = {scene.eye.GetX(), scene.eye.GetY(), scene.eye.GetZ()};
  double sight[3] = {scene.sight.GetX(), scene.sight.GetY(), scene.sight.GetZ()};
  const double up[3] = {scene.up.GetX(), scene.up.GetY(), scene.up.GetZ()};
  // The turns go about the point of the scene that the sight passes nearest
  // its middle, or as far along the sight as the scene wrote it.
  double length = std::sqrt(Dot(sight, sight)), centre[3], radius = 0;
  // Done after length is taken, since the scene's own sight length is lost here.
  Normalize(sight);
  if (Bounds(world, centre, radius)) {
    const double to[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
    // The target is the centre projected onto the sight. With the eye at (0,0,10) looking along
    // (0,0,-1) and the centre at (1,0,2), to is (1,0,-8), the length 8 and the target (0,0,2). A
    // centre behind the eye gives a negative product and leaves the length alone.
    if (Dot(to, sight) > 0) length = Dot(to, sight);
  }
  for (int i = 0; i < 3; ++i) {
    _eye[i] = eye[i];
    _target[i] = eye[i] + sight[i] * length;
    _up[i] = up[i];
  }
  _fov = scene.fieldOfView;
}

// Calling End earlier does no harm: the second call finds no pending wait. The record stream must
// still exist here.
ZelViewerSession::~ZelViewerSession() { End(); }

void ZelViewerSession::WriteHeader(const std::string& sceneFile) {
  if (!_record) return;
  *_record << "# zelasm_viewer session on " << ZelSandboxPrintable(sceneFile) << "\n"
           << "# replay: zelasm_sandbox " << ZelSandboxPrintable(sceneFile) << " THIS-FILE\n"
           << "# viewer " << static_cast<int>(_scene.width) << "x" << static_cast<int>(_scene.height)
           << " pixels (the scene's), pixels y up from the bottom-left corner\n"
           << "# settings: the virtual clock paced by the wall clock, every advance a wait; the balloons' "
              "list autohide after 150 ms (the library's own delay)\n";
  // Collects just those variables that are set, so that a reader of the record can tell under
  // which settings it was made.
  std::string environment;
  for (const char* name : {"ZEL_RESOURCE_PATH", "ZEL_DEVELOPMENT_STAGE", "CP_NO_ABEND", "ADL_ODT_IN"})
    if (const char* value = ZelGetEnv(name)) environment += std::string(" ") + name + "=" + value;
  *_record << "# environment:" << (environment.empty() ? " none of the library's settings" : environment) << "\n";
  _record->flush();
}

bool ZelViewerSession::PlayScript(const std::string& text, const std::string& file, std::string& error) {
  // Checked whole first, as the sandbox checks a script, on a copy of what
  // the session opened so far.
  ZelSandboxCheckState state = _state;
  // Receives the actions of the checking pass and is then dropped; what runs is built again in
  // _script.
  ZelSandboxScript checked;
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> texts;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string why;
    if (!ZelSandboxParseLine(line, number, state, checked, why)) {
      error = ZelSandboxShortened(file) + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    texts.push_back(line);
  }
  for (const std::string& t : texts) {
    // The comment of the line goes into the record with it.
    std::vector<std::string> words;
    std::string why;
    ZelSandboxSplitWords(t, words, why);
    // A line without words has nothing to play.
    if (words.empty()) continue;
    Play(t, "from " + ZelSandboxShortened(file));
  }
  return true;
}

// Parses, records, runs and then answers close buttons, in that order. It can be entered again
// from AnswerCloseButtons, which plays lines of its own.
bool ZelViewerSession::Play(const std::string& line, const std::string& comment) {
  const std::size_t before = _script.actions.size();
  std::string why;
  // The parser also updates _state, so the next line is checked against what this one opened. The
  // line number advances only for accepted lines.
  if (!ZelSandboxParseLine(line, _lineNumber + 1, _state, _script, why)) {
    _messages << "zelasm_viewer: not played: " << ZelSandboxPrintable(line) << ": " << ZelSandboxPrintable(why) << "\n";
    return false;
  }
  ++_lineNumber;
  // An accepted line that added no action is neither run nor recorded.
  if (_script.actions.size() == before) return true;
  const ZelSandboxAction action = _script.actions.back();
  const std::string name = action.kind->name;
  // Marks where this action's transcript output begins, both for spotting a time-out and for the
  // search for close clicks.
  const std::size_t lines = _transcript.Lines().size();
  if (name == "wait") {
    // Waits of 16, 16 and 8 end up as a single "wait 40" in the record.
    _pendingWait += std::strtoll(action.args[0].c_str(), nullptr, 10);
  } else {
    ++_played;
    // The wait must precede the action in the record, or a replay would run the action too early.
    FlushWait();
    // Written before it runs: a crash in it loses nothing played before.
    Record(action.text, comment);
  }
  _runner.PlayOne(action);
  // A time-out ran: the record holds the wait that ran it.
  if (name == "wait" && _transcript.Lines().size() != lines) FlushWait();
  if (name == "matrix" || name == "shown") ++_sceneGeneration;
  // Comes after the action has run and been recorded, so the hide and release lines follow the
  // line that caused them.
  AnswerCloseButtons(lines);
  return true;
}

void ZelViewerSession::Record(const std::string& text, const std::string& comment) {
  if (!_record) return;
  *_record << text;
  if (!comment.empty()) {
    // The comment has to stay on the action's line: whatever followed a line break would be
    // replayed as script.
    std::string oneLine = ZelSandboxPrintable(comment);
    *_record << "  # " << oneLine;
  }
  *_record << "\n";
  _record->flush();
}

// The sum is cleared even when there is no record, and a sum of zero writes no line.
void ZelViewerSession::FlushWait() {
  if (_pendingWait == 0) return;
  if (_record) {
    *_record << "wait " << _pendingWait << "\n";
    _record->flush();
  }
  _pendingWait = 0;
}

void ZelViewerSession::End() {
  FlushWait();
  if (_record) _record->flush();
}

std::int64_t ZelViewerSession::Now() const { return _transcript.Now(); }

// With the clock at 120, a call with 130 plays "wait 10" and a call with 100 does nothing: late
// input never turns the clock back.
void ZelViewerSession::ClockTo(std::int64_t ms) {
  const std::int64_t now = Now();
  if (ms > now) Play("wait " + std::to_string(ms - now));
}

// Callers do this before looking at the scene, because a time-out run by the wait may change what
// lies under the pointer.
void ZelViewerSession::Input(std::int64_t at) { ClockTo(at); }

// In a view 600 pixels high, the point (-40, 900) becomes (0, 599). Width and height must be at
// least 1, as std::clamp needs its lower limit not above the upper.
void ZelViewerSession::Clamp(double& x, double& y) const {
  // A drag that leaves the window stays on its edge.
  x = std::clamp(std::round(x), 0.0, _scene.width - 1);
  y = std::clamp(std::round(y), 0.0, _scene.height - 1);
}

// A runner without a command counts as not running; the agents below are treated alike.
bool ZelViewerSession::CommandRunning() const { return _runner.command && _runner.command->IsRunning(); }
bool ZelViewerSession::AgentsRunning() const { return _runner.agents && _runner.agents->IsRunning(); }

// Takes no pixel: the answer follows the pointer as the toolkit last had it, so the mouse move
// must be played first.
bool ZelViewerSession::ToolkitUnderMouse() const {
  for (ZelSandboxBalloon* b : _runner.balloons.All())
    if (!ZelHostBarViewDriver::UnderMouse(b->Bar()).empty()) return true;
  return false;
}

// The first match wins, in the order bars, flags, level list, parts. The methods here use the text
// only as a record comment and do their own lookups to decide what to play.
std::string ZelViewerSession::Under(double x, double y) {
  for (ZelSandboxBalloon* b : _runner.balloons.All()) {
    const ZelHostDrawnBar drawn = ZelHostBarViewDriver::Read(b->Bar());
    if (!drawn.visible) continue;
    // The open list is tried before the bar's items, so it wins where the two overlap.
    for (const auto* cells : {&drawn.list, &drawn.items})
      for (const ZelHostDrawnItem& item : *cells)
        if (x >= item.x && x <= item.x + item.width && y >= item.y && y <= item.y + item.height)
          return "balloon " + b->GetName() + " item " + item.name;
  }
  // The flags over the view, the last placed (drawn last, on top) first.
  const auto& placed = _runner.widgets.placed;
  for (auto w = placed.rbegin(); w != placed.rend(); ++w)
    if (auto* flag = ZelSysDynamicCast(Zel3DAppIndicatorFlag, w->Get()))
      if (ZelHostFlag::FrameHolds(flag, x, y)) return std::string("flag ") + flag->GetName().ConvertToChar();
  ZelSandboxPicture levels;
  ZelSandboxDrawnLevels(_runner, levels);
  // Rows count from 1 and 0 means none, so row 3 is levels[2].
  if (const int row = ZelSandboxLevelRowAt(levels, x, y))
    return "level " + std::to_string(row) + " " + levels.levels[static_cast<std::size_t>(row - 1)].text;
  const ZelSandboxPickResult pick = ZelSandboxPick(_runner.world, x, y);
  return pick.hit ? "over " + ZelSandboxPathText(pick.path.Get()) : "over the empty view";
}

// Plays the plain mouse move first, then a level point if a new row was entered, then the move or
// hover for whatever is running.
void ZelViewerSession::PointerMove(double x, double y, std::int64_t at) {
  Clamp(x, y);
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  Input(at);
  const std::string under = Under(ix, iy);
  Play("mouse move " + Pixel(ix, iy), under);
  ZelSandboxPicture levels;
  ZelSandboxDrawnLevels(_runner, levels);
  const int row = ZelSandboxLevelRowAt(levels, ix, iy);
  // Moving within a row plays nothing more. Leaving the list sets _hoveredLevel to 0, so coming
  // back to the same row is played again.
  if (row && row != _hoveredLevel) Play("levels point " + Pixel(ix, iy), under);
  _hoveredLevel = row;
  if (CommandRunning()) {
    Play("move " + Pixel(ix, iy), under);
  } else if (AgentsRunning()) {
    // During a drag the hover stays with the agent that took the press, whatever is now under the
    // pointer. Otherwise a body means Background and the empty view Validate.
    const std::string agent = _pressed == Pressed::Agent                  ? _pressedAgent
                              : ZelSandboxPick(_runner.world, ix, iy).hit ? "Background"
                                                                          : "Validate";
    Play("agent " + agent + " hover " + Pixel(ix, iy), under);
  }
}

// Offers the press in turn to the level list, a pending road, a closed combo, and finally the
// toolkit with the command or agents. The first three end the method when they take it.
void ZelViewerSession::ButtonDown(double x, double y, const std::string& keys, std::int64_t at) {
  Clamp(x, y);
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  // A press is played where the pointer already is, so a jump is first played as a move.
  if (!_runner.pointer.known || _runner.pointer.x != ix || _runner.pointer.y != iy) PointerMove(ix, iy, at);
  Input(at);
  const std::string under = Under(ix, iy);
  // The early returns below leave this at None, which makes ButtonUp ignore the matching release.
  _pressed = Pressed::None;
  ZelSandboxPicture levels;
  ZelSandboxDrawnLevels(_runner, levels);
  if (const int row = ZelSandboxLevelRowAt(levels, ix, iy)) {
    Play("levels click " + Pixel(ix, iy), under);
    // Forgets the row, so that the next move over a list is played as a fresh point.
    _hoveredLevel = 0;
    return;
  }
  if (_road != Road::None) {
    // A miss keeps the road pending, so the user can simply click again.
    if (!ZelSandboxPick(_runner.world, ix, iy).hit) {
      _messages << "zelasm_viewer: nothing to pick at " << ix << " " << iy << "\n";
      return;
    }
    PlayRoad(ix, iy, under);
    // Cleared only now, because PlayRoad chooses its lines by _road.
    _road = Road::None;
    return;
  }
  // A press on a closed combo in a bar opens its list, as a desktop combo
  // does; a click in the list chooses.
  for (ZelSandboxBalloon* b : _runner.balloons.All()) {
    const ZelHostDrawnBar drawn = ZelHostBarViewDriver::Read(b->Bar());
    if (!drawn.visible) continue;
    const float px = static_cast<float>(ix), py = static_cast<float>(iy);
    for (const ZelHostDrawnItem& item : drawn.items) {
      if (px < item.x || px > item.x + item.width || py < item.y || py > item.y + item.height) continue;
      // The bar's cell carries the name of an item, not of its combo. A cell named Rigid is found
      // among the items of Mode, which gives "open B1 Mode".
      for (const auto& [combo, items] : b->comboItems)
        if (std::find(items.begin(), items.end(), item.name) != items.end()) {
          Play("open " + b->GetName() + " " + combo, under);
          return;
        }
    }
  }
  Play("mouse press", under);
  // From here a "mouse press" has been played, so the release must be played too, even if nothing
  // below takes the press.
  _pressed = Pressed::Toolkit;
  // A press on a bar belongs to the toolkit alone and must not also reach the command or the
  // agents behind it.
  if (ToolkitUnderMouse()) return;
  const std::string withKeys = keys.empty() ? std::string() : " " + keys;
  if (CommandRunning()) {
    // If the line is refused, _pressed stays at Toolkit and the release sends no "release" to the
    // command.
    if (Play("press " + Pixel(ix, iy) + withKeys, under)) _pressed = Pressed::Command;
  } else if (AgentsRunning()) {
    // Kept for the hovers of a drag and for the release, which go to this agent even if the
    // pointer has left the body.
    _pressedAgent = ZelSandboxPick(_runner.world, ix, iy).hit ? "Background" : "Validate";
    if (Play("agent " + _pressedAgent + " press " + Pixel(ix, iy) + withKeys, under)) _pressed = Pressed::Agent;
  }
}

void ZelViewerSession::ButtonUp(double x, double y, std::int64_t at) {
  Clamp(x, y);
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (_pressed == Pressed::None) return;
  // Runs while _pressed is still set, so the last hover of a drag reaches the agent that was
  // pressed.
  if (_runner.pointer.x != ix || _runner.pointer.y != iy) PointerMove(ix, iy, at);
  Input(at);
  const std::string under = Under(ix, iy);
  const Pressed pressed = _pressed;
  _pressed = Pressed::None;
  Play("mouse release", under);
  // Asked again because the command may have ended since the press.
  if (pressed == Pressed::Command && CommandRunning()) Play("release", under);
  if (pressed == Pressed::Agent && AgentsRunning()) Play("agent " + _pressedAgent + " release " + Pixel(ix, iy), under);
}

// With neither a command nor agents running, the key only moves the clock.
void ZelViewerSession::Key(const std::string& code, std::int64_t at) {
  Input(at);
  if (CommandRunning())
    Play("key " + code, "key " + code);
  else if (AgentsRunning())
    Play("agents key Validate " + code, "key " + code);
}

// Spells the road out as ordinary script lines, so a replay needs to know nothing of roads. The
// pick comes first because the lines after it refer to its result.
void ZelViewerSession::PlayRoad(int x, int y, const std::string& under) {
  const std::string at = Pixel(x, y);
  switch (_road) {
    case Road::Balloon: {
      const std::string b = FreshName("B", true);
      // The catalog of the sandbox's balloons gives the items icons and
      // tooltips when the scene's resources hold it.
      std::string catalog;
      for (const std::string& folder : _scene.resourceFolders) {
        // With an error code, a folder that can't be examined counts as lacking the catalog
        // instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(folder) / "ZelSandboxBalloon.zelmsg", ec))
          catalog = " ZelSandboxBalloon";
      }
      Play("pick " + at, under);
      Play("balloon " + b + " on pick" + catalog, "a balloon on the pick");
      Play("button " + b + " Fix check");
      Play("button " + b + " Hide");
      Play("combo " + b + " Mode Rigid Flexible Free");
      Play("set " + b + " close shown");
      Play("show " + b);
      // From now on AnswerCloseButtons looks after this balloon.
      _ownBalloons.push_back(b);
      break;
    }
    case Road::PathFlag:
      Play("pick " + at, under);
      Play("flag path on " + FreshName("F", false) + " pick", "a path element flag on the pick");
      break;
    case Road::ProductFlag:
      Play("pick " + at, under);
      // A pick that names no object gives no flag; the pick itself stays in the record.
      if (!_runner.picks.last.object.empty())
        Play("flag product on " + FreshName("F", false) + " " + _runner.picks.last.object,
             "a product flag on the part picked");
      break;
    case Road::Levels:
      // Down to an edge within the host's pixels of the pointer, else the face.
      Play("levels pick " + at + " edge", under);
      _hoveredLevel = 0;
      break;
    case Road::None:
      break;
  }
}

// The viewer plays the command's part of the balloons its keys opened: a
// click on the close button hides and releases the balloon.
void ZelViewerSession::AnswerCloseButtons(std::size_t fromLine) {
  // The names are gathered before anything is played, because Play adds to the very transcript
  // being read.
  std::vector<std::string> closing;
  const std::vector<std::string>& lines = _transcript.Lines();
  for (std::size_t i = fromLine; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    // Expects words in the order time, "event", balloon, "GenericButtonClick", with "close" last.
    // Balloons that a script opened are not in _ownBalloons and are left to that script.
    if (w.size() >= 5 && w[1] == "event" && w[3] == "GenericButtonClick" && w.back() == "close" &&
        std::find(_ownBalloons.begin(), _ownBalloons.end(), w[2]) != _ownBalloons.end())
      closing.push_back(w[2]);
  }
  for (const std::string& b : closing) {
    // Taken off the list before playing, since Play calls this method again for its own output.
    _ownBalloons.erase(std::find(_ownBalloons.begin(), _ownBalloons.end(), b));
    Play("hide " + b, "the command closes its balloon");
    Play("release " + b, "the command closes its balloon");
  }
}

// Returns the lowest free number: with B1 open in the session and B2 named in the scene, the
// result is B3. Checking the scene's names keeps a new object from colliding with one of its
// parts.
std::string ZelViewerSession::FreshName(const std::string& stem, bool balloon) const {
  for (int n = 1;; ++n) {
    std::string name = stem + std::to_string(n);
    const bool used = balloon ? _state.balloons.count(name) != 0 : _state.flags.count(name) != 0;
    if (!used && !_scene.names.count(name)) return name;
  }
}

// Whether the agents run is asked after the clock has moved, since the wait itself may run
// time-outs.
void ZelViewerSession::ToggleValidation(std::int64_t at) {
  Input(at);
  if (AgentsRunning())
    Play("agents stop", "the validation agents' command ends");
  else
    Play("agents start Validation", "a command with a validation agent");
}

std::string ZelViewerSession::Snapshot(std::int64_t at) {
  Input(at);
  char name[32];
  // The counter is raised first, so names start at viewer-001.png. Past 999 the number simply
  // grows wider and still fits the buffer.
  std::snprintf(name, sizeof name, "viewer-%03d.png", ++_snapshots);
  Play(std::string("snapshot ") + name, "the viewer's S key");
  return name;
}

// Plays the current camera as one line. The callers have already changed _eye, _target or _up.
void ZelViewerSession::SetCamera(const std::string& comment) {
  double sight[3], up[3];
  for (int i = 0; i < 3; ++i) sight[i] = _target[i] - _eye[i], up[i] = _up[i];
  // Up across the sight, as the host wants it.
  const double s2 = Dot(sight, sight);
  // With the eye on the target there is no direction to look in, so no line is played.
  if (s2 <= 0) return;
  // Removes the part of up that lies along the sight. For sight (0,0,-2) and up (0,1,-1), along is
  // 2/4 = 0.5 and up becomes (0,1,0).
  const double along = Dot(up, sight) / s2;
  for (int i = 0; i < 3; ++i) up[i] -= sight[i] * along;
  Normalize(up);
  // Up was parallel to the sight and nothing is left of it.
  if (Dot(up, up) == 0) return;
  // Stored back, so the next turn starts from a corrected up and rounding errors don't build up.
  for (int i = 0; i < 3; ++i) _up[i] = up[i];
  // Ten numbers follow: eye, sight, up and field of view. The sight keeps its length, which is the
  // distance to the target.
  std::string line = "camera";
  for (const double* v :
       {static_cast<const double*>(_eye), static_cast<const double*>(sight), static_cast<const double*>(up)})
    for (int i = 0; i < 3; ++i) line.append(" ").append(Exact(v[i]));
  line.append(" ").append(Exact(_fov));
  Play(line, comment);
}

void ZelViewerSession::Orbit(double dx, double dy, std::int64_t at) {
  Input(at);
  // The sideways turn goes about the scene's up, not the camera's, so repeated drags don't roll
  // the view.
  double offset[3], sight[3], right[3], axis[3] = {_scene.up.GetX(), _scene.up.GetY(), _scene.up.GetZ()};
  for (int i = 0; i < 3; ++i) offset[i] = _eye[i] - _target[i], sight[i] = -offset[i];
  Normalize(axis);
  Cross(sight, _up, right);
  Normalize(right);
  // A drag to the right turns the scene to the right; upwards, tips it back.
  Turn(offset, axis, -dx * 0.01);
  // Up and right must take the same turn as the eye, or the tilt below would go about the old
  // right. At 0.01 radians a pixel, 100 pixels turn about 57 degrees.
  Turn(_up, axis, -dx * 0.01);
  Turn(right, axis, -dx * 0.01);
  Turn(offset, right, dy * 0.01);
  Turn(_up, right, dy * 0.01);
  for (int i = 0; i < 3; ++i) _eye[i] = _target[i] + offset[i];
  SetCamera("camera: orbit");
}

void ZelViewerSession::Pan(double dx, double dy, std::int64_t at) {
  Input(at);
  double sight[3], right[3], up[3];
  for (int i = 0; i < 3; ++i) sight[i] = _target[i] - _eye[i], up[i] = _up[i];
  // The pixel size below grows with this distance: at distance 10, a field of view of 90 degrees
  // and 600 pixels of height, a pixel is 2 * 10 * tan(45) / 600, about 0.033 units.
  const double distance = std::sqrt(Dot(sight, sight));
  Cross(sight, up, right);
  Normalize(right);
  Normalize(up);
  // A pixel at the centre of interest, in model units: the scene follows the pointer.
  const double perPixel = 2 * distance * std::tan(_fov * M_PI / 360) / _scene.height;
  for (int i = 0; i < 3; ++i) {
    // Negative because the camera moves against the drag. Eye and target move together, so the
    // viewing direction and distance stay as they were.
    const double move = -(right[i] * dx + up[i] * dy) * perPixel;
    _eye[i] += move;
    _target[i] += move;
  }
  SetCamera("camera: pan");
}

void ZelViewerSession::Zoom(double steps, std::int64_t at) {
  Input(at);
  // One step takes a distance of 100 to 85 and minus one step to about 118. Scaling by a positive
  // factor keeps the eye on its side of the target.
  const double factor = std::pow(0.85, steps);
  for (int i = 0; i < 3; ++i) _eye[i] = _target[i] + (_eye[i] - _target[i]) * factor;
  SetCamera("camera: zoom");
}

// Keeps the viewing direction and moves the target to the middle of the shown geometry, so later
// orbits turn about it. With nothing shown, the camera stays put.
void ZelViewerSession::FitAll(std::int64_t at) {
  Input(at);
  double centre[3], radius = 0;
  if (!Bounds(_runner.world, centre, radius)) return;
  double sight[3];
  for (int i = 0; i < 3; ++i) sight[i] = _target[i] - _eye[i];
  Normalize(sight);
  const double aspect = _scene.width / _scene.height;
  // Takes the narrower of the vertical and horizontal half angles. For 90 degrees in a view half
  // as wide as high, that is atan(0.5), about 26.6 degrees instead of 45.
  const double half = std::atan(std::tan(_fov * M_PI / 360) * std::min(1.0, aspect));
  // At radius / sin(half) the sphere just touches the edges of the view, and 1.05 adds a margin.
  // Radius 10 with a half angle of 30 degrees gives 21.
  const double distance = radius / std::sin(half) * 1.05;
  for (int i = 0; i < 3; ++i) _target[i] = centre[i], _eye[i] = centre[i] - sight[i] * distance;
  SetCamera("camera: fit all");
}

std::uint64_t ZelViewerSession::Generation() const { return _played + _transcript.Lines().size(); }

std::string ZelViewerSession::LastTranscriptLine() const {
  const std::vector<std::string>& lines = _transcript.Lines();
  return lines.empty() ? std::string() : lines.back();
}

// A pending road comes before a running command, and that before the agents; each later test fills
// the text only if it is still empty.
std::string ZelViewerSession::Status() const {
  std::string status;
  switch (_road) {
    case Road::Balloon:
      status = "click a part: a balloon on it";
      break;
    case Road::PathFlag:
      status = "click a part: a path element flag on it";
      break;
    case Road::ProductFlag:
      status = "click a part: a product flag on it";
      break;
    case Road::Levels:
      status = "click a part: the level list of the pick";
      break;
    case Road::None:
      break;
  }
  if (status.empty() && CommandRunning()) status = "command running (Enter validates)";
  if (status.empty() && AgentsRunning()) status = "validation agents on: click the empty view or press Enter";
  if (status.empty()) status = "H: help";
  return status;
}

// Arguments reach the run functions here checked (ZelSandboxScript.cpp and
// the checks below): pixels lie in the viewer, names are known, a command
// was started by an earlier line. What only the run can tell (the command
// has ended, the button is held already, no image of that name) is a miss
// line, and the run goes on.
#include "ZelSandboxCommandActions.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

#include "ZelHostDialog.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSelection.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxCommand.h"
#include "ZelSandboxLevelAgents.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

namespace {

std::string Quoted(const std::string& word) { return "\"" + word + "\""; }

bool Fail(std::string& why, const std::string& text) {
  why = text;
  return false;
}

// The number of words a sub-action takes ("command start" its NAME); the
// checker adds the action's usage to the reason.
bool Arguments(const std::vector<std::string>& args, std::size_t wanted, const char* missing, std::string& why) {
  if (args.size() < wanted) return Fail(why, args[0] + " needs " + missing);
  if (args.size() > wanted) return Fail(why, "unexpected " + Quoted(args[wanted]) + " after " + args[0]);
  return true;
}

// The running command, or null with a miss line.
ZelSandboxCommand* Running(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxCommand* command = r.command.get();
  if (command && command->IsRunning()) return command;
  r.Miss(a.text + ": command " + (command ? command->GetName() : std::string("-")) + " is not running");
  return nullptr;
}

// The pointer's place: where the last action left it, else the centre of the viewer.
void Pointer(ZelSandboxRunner& r, double& x, double& y) {
  ZelSandboxPointer& pointer = r.pointer;
  if (!pointer.known)
    pointer.MoveTo(std::floor(r.world.Description().width / 2), std::floor(r.world.Description().height / 2));
  x = pointer.x;
  y = pointer.y;
}

// The agent under a pixel: Pick over a shown body, else Validate.
const char* AgentAt(ZelSandboxRunner& r, double x, double y, ZelSandboxPickResult& hit) {
  hit = ZelSandboxPick(r.world, x, y);
  return hit.hit ? ZelSandboxCommand::kPick : ZelSandboxCommand::kValidate;
}

bool MovePointer(ZelSandboxRunner& r, ZelSandboxCommand& command, double x, double y) {
  ZelSandboxPickResult hit;
  const char* agent = AgentAt(r, x, y, hit);
  r.pointer.MoveTo(x, y);
  return command.Move(agent, static_cast<int>(x), static_cast<int>(y));
}

// The path of a set action's target: a product or part, or the last pick
// (null, with a miss line, when it met nothing). One reference for the caller.
ZelPathElement* TargetPath(ZelSandboxRunner& r, const ZelSandboxAction& a, const std::string& target) {
  if (target != "pick") return r.world.Scene().MakePathElement(target.c_str());
  if (!r.picks.last.hit) {
    r.Miss(a.text + ": the last pick met nothing");
    return nullptr;
  }
  return r.picks.last.path->Copy();  // the set's own, pick record with it
}

void RunSet(ZelSandboxRunner& r, const ZelSandboxAction& a, bool current) {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (!editor) return r.Miss(a.text + ": no editor is open");
  ZelSO* set = current ? static_cast<ZelSO*>(editor->GetCSO()) : editor->GetPSO();
  const std::string& verb = a.args[0];
  if (verb == "empty") return set->Empty(1);
  if (verb == "read")
    return r.transcript.Add("read", std::string(current ? "cso " : "pso ") + ZelHostEditor::Read(set));
  ZelOmxSR<ZelPathElement> path(TargetPath(r, a, a.args[1]));
  if (!path) return;
  r.Result(a, verb == "add" ? set->AddElement(path.Get(), 1) : set->RemoveElement(path.Get(), 1));
}

// The products and parts that a set's elements end on: for each, the last
// product or part (an occurrence too) of its path; a path that goes on below
// it, to a shape or a face, marks it all the same.
std::set<std::string> Marked(const ZelSandboxScene& scene, const ZelSO* set) {
  std::set<std::string> names;
  for (int i = 0; i < set->GetSize(); ++i) {
    std::vector<std::string> elements;
    std::istringstream text(ZelHostEditor::ElementText(set->GetElement(i)));
    for (std::string element; std::getline(text, element, '/');) elements.push_back(element);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      auto kind = scene.names.find(*it);
      if (kind != scene.names.end() && (kind->second == "product" || kind->second == "part")) {
        names.insert(*it);
        break;
      }
    }
  }
  return names;
}

}  // namespace

bool ZelSandboxParseKeyCode(const std::string& word, int& code) {
  if (word == "Enter") return code = ZelKeybdEvent::EnterKey, true;
  if (word == "Escape") return code = ZelKeybdEvent::EscapeKey, true;
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const std::string digits = hex ? word.substr(2) : word;
  if (digits.empty() || digits.size() > 10 ||
      digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return false;
  const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  if (value > 0x7FFFFFFFull) return false;
  code = static_cast<int>(value);
  return true;
}

// ---------------------------------------------------------------- checks

bool ZelSandboxCheckCommandStarted(const ZelSandboxCheckState& s, const std::vector<std::string>&, std::string& why) {
  if (s.command.empty())
    return Fail(why, "no command was started by an earlier line: start one with command start NAME");
  return true;
}

bool ZelSandboxCheckCommand(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why) {
  if (args[0] == "start") return Arguments(args, 2, "NAME", why);
  return Arguments(args, 1, "", why) && ZelSandboxCheckCommandStarted(s, args, why);
}

void ZelSandboxDeclareCommand(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  if (args[0] == "start") s.command = args[1];
}

bool ZelSandboxCheckPress(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why) {
  int keys = 0;
  if (args.size() > 2 && !ZelSandboxParseKeys(args[2], keys))
    return Fail(why,
                "expected KEYS as ctrl, shift or alt, or several joined by '+' (ctrl+shift), got " + Quoted(args[2]));
  return ZelSandboxCheckCommandStarted(s, args, why);
}

void ZelSandboxDeclarePress(ZelSandboxCheckState& s, const std::vector<std::string>&) {
  s.picked = true;  // a press over a body is a pick
}

bool ZelSandboxCheckRelease(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why) {
  if (!args.empty()) return true;  // a balloon: its kind was checked
  if (s.command.empty())
    return Fail(why,
                "without BALLOON, releases the mouse button of a command, and no command was started by an "
                "earlier line: start one with command start NAME");
  return true;
}

bool ZelSandboxCheckKey(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why) {
  int code = 0;
  if (!ZelSandboxParseKeyCode(args[0], code))
    return Fail(why,
                "expected CODE as Enter, Escape or a whole number from 0 to 0x7FFFFFFF (decimal, or "
                "hexadecimal after 0x), got " +
                    Quoted(args[0]));
  return ZelSandboxCheckCommandStarted(s, args, why);
}

bool ZelSandboxCheckCursor(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why) {
  const std::string& name = args[0];
  const bool plain =
      !name.empty() && name[0] != '.' && name[0] != '-' &&
      name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") == std::string::npos;
  if (!plain)
    return Fail(why,
                "expected IMAGE as pointer, cross or the plain name of an image of the resource folders "
                "(letters, digits, '.', '_', '-'; without .png), got " +
                    Quoted(name));
  return ZelSandboxCheckCommandStarted(s, args, why);
}

bool ZelSandboxCheckSet(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  const bool target = args[0] == "add" || args[0] == "remove";
  return Arguments(args, target ? 2 : 1, "OBJECT|pick", why);
}

bool ZelSandboxCheckCompass(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  const bool begin = args[0] == "begin";
  return Arguments(args, begin ? 2 : 1, "manipulate|move", why);
}

// ---------------------------------------------------------------- runs

void ZelSandboxRunCommand(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const std::string& verb = a.args[0];
  if (verb == "start") {
    // A command that starts ends the one running, as the application's
    // exclusive commands do.
    if (r.command && r.command->IsRunning()) r.command->Stop();
    r.command = ZelSandboxMakeCommand(r, a.args[1]);
    return r.command->Start();
  }
  if (verb == "read") return r.command->Read();
  if (ZelSandboxCommand* command = Running(r, a)) command->Stop();
}

void ZelSandboxRunMove(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxCommand* command = Running(r, a);
  if (command &&
      !MovePointer(r, *command, std::strtod(a.args[0].c_str(), nullptr), std::strtod(a.args[1].c_str(), nullptr)))
    r.Miss(a.text + ": nothing was delivered");
}

void ZelSandboxRunPress(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxCommand* command = Running(r, a);
  if (!command) return;
  if (command->IsButtonDown()) return r.Miss(a.text + ": the button is held already");
  int keys = 0;
  if (a.args.size() > 2) ZelSandboxParseKeys(a.args[2], keys);
  double x = 0, y = 0;
  Pointer(r, x, y);
  if (!a.args.empty()) {
    x = std::strtod(a.args[0].c_str(), nullptr);
    y = std::strtod(a.args[1].c_str(), nullptr);
  }
  // The pointer goes there first, as the user's hand does.
  if (!command->IsPointerAt(static_cast<int>(x), static_cast<int>(y))) MovePointer(r, *command, x, y);
  if (!command->IsRunning()) return;
  ZelSandboxPickResult hit;
  const char* agent = AgentAt(r, x, y, hit);
  if (!command->Press(agent, keys, static_cast<int>(x), static_cast<int>(y)))
    return r.Miss(a.text + ": nothing was delivered");
  if (!hit.hit || !command->IsRunning()) return;
  // The host's selection gives the pick to the path element agent.
  r.picks.last = std::move(hit);
  const ZelMathPoint& p = r.picks.last.point;
  ZelOmxSR<ZelPathElement> path(r.picks.last.path->Copy());
  command->Pick(path.Get(), keys, ZelSandboxTriple(p.GetX(), p.GetY(), p.GetZ()));
  ZelSandboxListLevels(r, x, y);  // the level selector's list, when the pick opened one
}

void ZelSandboxRunMouseRelease(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxCommand* command = Running(r, a);
  if (!command) return;
  double x = 0, y = 0;
  Pointer(r, x, y);
  if (!command->IsPointerAt(static_cast<int>(x), static_cast<int>(y))) MovePointer(r, *command, x, y);
  if (!command->IsRunning()) return;
  ZelSandboxPickResult hit;
  if (!command->Release(AgentAt(r, x, y, hit), static_cast<int>(x), static_cast<int>(y)))
    r.Miss(a.text + ": nothing was delivered");
}

void ZelSandboxRunKey(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxCommand* command = Running(r, a);
  int code = 0;
  ZelSandboxParseKeyCode(a.args[0], code);
  if (command && !command->Key(code)) r.Miss(a.text + ": nothing was delivered");
}

void ZelSandboxRunCursor(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxCommand* command = Running(r, a);
  if (!command) return;
  const std::string& name = a.args[0];
  const int hotSpot = a.args.size() > 1 ? (a.args[1] == "centre" ? 1 : 0) : (name == "cross" ? 1 : 0);
  std::string why;
  if (!command->SetCursor(name, hotSpot, why)) r.Miss(a.text + ": " + why);
}

void ZelSandboxRunCSO(ZelSandboxRunner& r, const ZelSandboxAction& a) { RunSet(r, a, true); }
void ZelSandboxRunPSO(ZelSandboxRunner& r, const ZelSandboxAction& a) { RunSet(r, a, false); }

void ZelSandboxRunCompass(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const std::string& verb = a.args[0];
  bool done = false;
  if (verb == "begin")
    done = ZelHostCompass::Begin(a.args[1] == "move" ? ZelHostCompass::Move : ZelHostCompass::Manipulation);
  else
    done = verb == "drag" ? ZelHostCompass::Drag() : ZelHostCompass::End();
  if (done) return;
  if (!ZelFrmEditor::GetCurrentEditor()) return r.Miss(a.text + ": no editor is open");
  r.Miss(a.text + (verb == "begin" ? ": an interaction runs already" : ": no interaction runs"));
}

void ZelSandboxDescribeEditor(const ZelSandboxRunner& r, ZelSandboxPicture& picture) {
  if (ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor()) {
    picture.marks.selected = Marked(r.world.Description(), editor->GetCSO());
    picture.marks.preselected = Marked(r.world.Description(), editor->GetPSO());
    if (editor->GetCSO()->GetSize()) picture.selectedNote = "selected " + ZelHostEditor::Read(editor->GetCSO());
    if (editor->GetPSO()->GetSize())
      picture.preselectedNote = "pre-highlighted " + ZelHostEditor::Read(editor->GetPSO());
  }
  if (r.command) {
    picture.commandNote = r.command->Note();
    picture.cursor = r.command->Cursor();
  }
}

// The table of script actions and what each one does. Arguments reach the
// functions here already checked (ZelSandboxScript.cpp): names are known,
// numbers are numbers, pixels lie in the viewer.
#include "ZelSandboxActions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "ZelAsmAnchorOperator.h"
#include "ZelAsmBalloon.h"
#include "ZelAsmBalloonButton.h"
#include "ZelAsmBalloonCombo.h"
#include "ZelAsmBalloonComboItem.h"
#include "ZelHostCatalogs.h"
#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxAgentActions.h"
#include "ZelSandboxAgentCommand.h"
#include "ZelSandboxBalloon.h"
#include "ZelSandboxCommandActions.h"
#include "ZelSandboxFlagActions.h"
#include "ZelSandboxLevelPixelActions.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTextContentActions.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

namespace {

using Arg = ZelSandboxArg;
using Kind = ZelSandboxCheckState::ComponentKind;

double Num(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

// The names the bar view gives to the two generic buttons. Scripts write close and replace
// instead: DrawnName translates towards the bar, and LookOf recognises the drawn names on the way
// back.
const char* const kCloseName = "ZelAsmBalloonGenericCloseButton";
const char* const kReplaceName = "ZelAsmBalloonGenericReplaceButton";

bool IsGeneric(const std::string& id) { return id == "close" || id == "replace"; }
// Any id other than close gives the replace button, so callers test IsGeneric first.
ZelAsmBalloon::ZelGenericButton GenericOf(const std::string& id) {
  return id == "close" ? ZelAsmBalloon::GenericCloseButton : ZelAsmBalloon::GenericReplaceButton;
}

// The combo whose item this is, or empty.
std::string ComboOfItem(const ZelSandboxBalloon& b, const std::string& id) {
  // Items are looked up by id alone, and the first combo that lists the id is returned.
  for (const auto& [combo, items] : b.comboItems)
    if (std::find(items.begin(), items.end(), id) != items.end()) return combo;
  return std::string();
}

// The name under which the bar view draws a component: a closed combo is
// drawn as one of its items (the selected one as of the bar's last refresh).
std::string DrawnName(const ZelSandboxBalloon& b, const std::string& id) {
  if (id == "close") return kCloseName;
  if (id == "replace") return kReplaceName;
  auto combo = b.comboItems.find(id);
  if (combo == b.comboItems.end()) return id;
  // Looks for a drawn name that belongs to the combo. For a combo size with items small and large,
  // of which the bar draws large, the result is large.
  for (const std::string& drawn : ZelHostBarViewDriver::ItemNames(b.Bar()))
    if (std::find(combo->second.begin(), combo->second.end(), drawn) != combo->second.end()) return drawn;
  // None of the combo's items is drawn. The combo's own id is returned, and callers report a miss
  // when the bar does not know it.
  return id;
}

// Positions count from 1, as the bar driver's mouse calls take them, and 0 means absent: in {a,
// b}, b is at 2 and c at 0.
int Position(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
}

// Where the mouse is after a move: the centre of the hovered cell.
void FollowMouse(ZelSandboxPointer& pointer, ZelBarView* bar) {
  // Reads the bar after the move and stops at the first cell marked as under the mouse, looking
  // through the open list before the bar. The pointer is put at 0.6 of the width and 0.4 of the
  // height: a cell at (100, 50) measuring 20 by 20 gives (112, 58). With no such cell the pointer
  // stays where it was.
  const ZelHostDrawnBar drawn = ZelHostBarViewDriver::Read(bar);
  for (const auto* cells : {&drawn.list, &drawn.items})
    for (const ZelHostDrawnItem& item : *cells)
      if (item.underMouse) return pointer.MoveTo(item.x + item.width * 0.6, item.y + item.height * 0.4);
}

// Moves the mouse onto a component or a combo's item; false, with a miss
// line, when it is not drawn.
bool MoveOnto(ZelSandboxRunner& r, ZelSandboxBalloon& b, const std::string& verb, const std::string& id) {
  ZelBarView* bar = b.Bar();
  // A hidden bar is told apart first, so that its miss line names the real reason instead of a
  // component that is not drawn.
  if (!ZelHostBarViewDriver::Read(bar).visible) {
    r.Miss(verb + " " + b.GetName() + " " + id + ": the balloon is hidden");
    return false;
  }
  bool moved = false;
  // An item of a combo is sought in the open list, never in the bar, even when the closed combo is
  // drawn as that very item. To reach the closed combo, a script names the combo.
  if (!ComboOfItem(b, id).empty()) {
    const int at = Position(ZelHostBarViewDriver::ListNames(bar), id);
    if (!at) {
      r.Miss(verb + " " + b.GetName() + " " + id + ": the item is in no open list");
      return false;
    }
    moved = ZelHostBarViewDriver::MoveMouseOntoListItem(bar, at);
  } else {
    const int at = Position(ZelHostBarViewDriver::ItemNames(bar), DrawnName(b, id));
    if (!at) {
      r.Miss(verb + " " + b.GetName() + " " + id + ": not drawn");
      return false;
    }
    moved = ZelHostBarViewDriver::MoveMouseOntoItem(bar, at);
  }
  // The balloon may have gone meanwhile (a handler of the owner's), bar with it.
  if (!moved) {
    // The bar must not be read on this path, as the move may have ended it. The balloon is still
    // used for its name, so a caller whose handlers may close it holds it, as RunClick does.
    r.Miss(verb + " " + b.GetName() + " " + id + ": the mouse is not over it");
    return false;
  }
  FollowMouse(r.pointer, bar);
  return true;
}

// ---------------------------------------------------------------- balloons

void RunBalloon(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // Opens the balloon, then gives it something to point at. The second argument is the keyword on,
  // so the target is the third and the catalog the fourth. When the last pick met nothing, the
  // balloon stays open without a pointed object and the miss says so.
  ZelSandboxBalloon* b = r.balloons.Open(a.args[0]);
  // Kept for the components appended later: RunButton and RunCombo read it when they build theirs.
  if (a.args.size() > 3) b->resourceFile = a.args[3];
  const std::string& target = a.args[2];
  ZelHostScene& scene = r.world.Scene();
  ZelPathElement* path = nullptr;
  if (target != "pick") {
    path = scene.MakePathElement(target.c_str());
  } else if (r.picks.last.hit) {
    path = r.picks.last.path->Copy();  // the balloon's own, pick record with it
  } else {
    r.Miss("balloon " + a.args[0] + ": the last pick met nothing, the balloon points at nothing");
    return;
  }
  // The handle takes over the reference that MakePathElement or Copy gave out, so no release is
  // needed here.
  b->Balloon()->SetPointedObject(ZelOmxSR<ZelPathElement>(path));
}
// Records in the check state what RunBalloon will do, without touching the application. The two
// generic buttons belong to a balloon from the start, so their ids are known before the script
// appends a component.
void DeclareBalloon(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  ZelSandboxCheckState::Balloon& b = s.balloons[args[0]];
  b.ids = {{"close", Kind::Generic}, {"replace", Kind::Generic}};
  b.order = {"close", "replace"};
}

void RunButton(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxBalloon* b = r.balloons.Find(a.args[0]);
  // One word sets two states: push is mode 0 and unchecked, check is mode 1 and unchecked, checked
  // is mode 1 and checked. Without the word, the button is a push button.
  const std::string mode = a.args.size() > 2 ? a.args[2] : "push";
  ZelAsmBalloonButton button;
  button.SetId(a.args[1].c_str());
  button.SetCheckMode(mode == "push" ? 0 : 1);
  button.SetCheckedState(mode == "checked" ? 1 : 0);
  if (!b->resourceFile.empty()) button.SetResourceFile(b->resourceFile.c_str());
  // The id is recorded whatever AppendButton answers, so a later read also lists a refused button;
  // the answer itself goes to Result.
  b->components.push_back(a.args[1]);
  r.Result(a, b->Balloon()->AppendButton(button));
}
void DeclareButton(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  ZelSandboxCheckState::Balloon& b = s.balloons[args[0]];
  b.ids[args[1]] = Kind::Button;
  b.order.push_back(args[1]);
}

// Arguments are the balloon, the combo and then its items, so item ids start at index 2. The items
// are completed before they go into the combo, and the combo before it goes into the balloon.
void RunCombo(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxBalloon* b = r.balloons.Find(a.args[0]);
  ZelAsmBalloonCombo combo;
  combo.SetId(a.args[1].c_str());
  ZelListValZelAsmBalloonComboItem items;
  // This list is what tells a combo from a button, and an item from a component, in ComboOfItem,
  // DrawnName, ReadComponent and GlyphsOf. It has to be filled along with the real combo.
  std::vector<std::string>& ids = b->comboItems[a.args[1]];
  for (std::size_t i = 2; i < a.args.size(); ++i) {
    ZelAsmBalloonComboItem item;
    item.SetId(a.args[i].c_str());
    if (!b->resourceFile.empty()) item.SetResourceFile(b->resourceFile.c_str());
    items.Append(item);
    ids.push_back(a.args[i]);
  }
  if (!b->resourceFile.empty()) combo.SetResourceFile(b->resourceFile.c_str());
  combo.AppendItems(items);
  b->components.push_back(a.args[1]);
  r.Result(a, b->Balloon()->AppendCombo(combo));
}
// The combo and its items share one table of ids with the buttons, with different kinds. From the
// arguments b, size, small, large come size as a combo, and small and large as its items. The
// order list keeps them as the script wrote them, the combo before its items.
void DeclareCombo(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  ZelSandboxCheckState::Balloon& b = s.balloons[args[0]];
  b.ids[args[1]] = Kind::Combo;
  b.order.push_back(args[1]);
  for (std::size_t i = 2; i < args.size(); ++i) {
    b.ids[args[i]] = Kind::ComboItem;
    b.order.push_back(args[i]);
    b.comboItems[args[1]].push_back(args[i]);
  }
}

void RunShow(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  r.balloons.Find(a.args[0])->Balloon()->SetVisibleFlag(1);
}
void RunHide(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  r.balloons.Find(a.args[0])->Balloon()->SetVisibleFlag(0);
}

// Without a balloon: the mouse button of the script's command.
void RunRelease(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // The same word serves two actions, and the number of arguments decides: none means the mouse
  // button of the command, handled elsewhere.
  if (a.args.empty()) return ZelSandboxRunMouseRelease(r, a);
  r.balloons.Close(a.args[0]);
}
void DeclareRelease(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  // Forgets the balloon with its components, as the run closes it, so that the check state follows
  // the script line by line.
  if (!args.empty()) s.balloons.erase(args[0]);
}

// Chooses the balloon call from the state word, and within each pair of words from the id: generic
// buttons have setters of their own that take an enumerated button, other components are addressed
// by id. Whatever the call returns goes to Result.
void RunSet(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmBalloon* balloon = r.balloons.Find(a.args[0])->Balloon();
  const std::string& id = a.args[1];
  const std::string& state = a.args[2];
  const ZelUnicodeString uid(id.c_str());
  HRESULT hr = S_OK;
  if (state == "checked" || state == "unchecked") {
    const unsigned char on = state == "checked" ? 1 : 0;
    hr = IsGeneric(id) ? balloon->SetGenericButtonCheckedState(GenericOf(id), on)
                       : balloon->SetButtonCheckedState(uid, on);
  } else if (state == "shown" || state == "hidden") {
    const int on = state == "shown" ? 1 : 0;
    hr = IsGeneric(id) ? balloon->SetGenericButtonVisibleFlag(GenericOf(id), on)
                       : balloon->SetComponentVisibleFlag(uid, on);
  } else if (state == "push" || state == "check") {
    const int mode = state == "check" ? 1 : 0;
    hr = IsGeneric(id) ? balloon->SetGenericButtonCheckModeState(GenericOf(id), mode)
                       : balloon->SetButtonCheckMode(uid, mode);
  } else {
    // Any other word is the id of the item to select. The six state words are tried first, so an
    // item with one of those ids is not selected from here.
    hr = balloon->SetSelectedItemCombo(uid, state.c_str());
  }
  r.Result(a, hr);
}

// One line per component read back through the balloon, as its owner reads them.
void ReadComponent(ZelSandboxRunner& r, ZelSandboxBalloon& b, const std::string& id) {
  ZelAsmBalloon* balloon = b.Balloon();
  std::string fields = b.GetName() + " " + id;
  // The results of the getters below are not tested, so these zeros are what is written when a
  // getter leaves its output alone.
  int visible = 0, mode = 0;
  unsigned char checked = 0;
  if (IsGeneric(id)) {
    balloon->GetGenericButtonVisibleFlag(GenericOf(id), visible);
    balloon->GetGenericButtonCheckModeState(GenericOf(id), mode);
    balloon->GetGenericButtonCheckedState(GenericOf(id), checked);
  } else if (b.comboItems.count(id)) {
    // A combo has a selection and a preselection where a button has a mode and a checked state, so
    // its line has other fields. A dash stands for a getter that answered anything but S_OK, which
    // keeps the absence of a selection apart from an item id.
    ZelUnicodeString selected, preselected;
    balloon->GetComponentVisibleFlag(id.c_str(), visible);
    const HRESULT s = balloon->GetSelectedItemCombo(id.c_str(), selected);
    const HRESULT p = balloon->GetPreselectedItemCombo(id.c_str(), preselected);
    r.transcript.Add("read", fields + " visible " + std::to_string(visible) + " selected " +
                                 (s == S_OK ? selected.ConvertToChar() : "-") + " preselected " +
                                 (p == S_OK ? preselected.ConvertToChar() : "-"));
    return;
  } else {
    balloon->GetComponentVisibleFlag(id.c_str(), visible);
    balloon->GetButtonCheckMode(id.c_str(), mode);
    balloon->GetButtonCheckedState(id.c_str(), checked);
  }
  r.transcript.Add("read", fields + " visible " + std::to_string(visible) + " mode " + (mode ? "check" : "push") +
                               " checked " + std::to_string(checked));
}

// With an id, one component is read. Without one, the balloon's own line comes first, then its
// components in the order they were appended, then the generic buttons, which are not in the
// components list and are added by hand.
void RunRead(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxBalloon* b = r.balloons.Find(a.args[0]);
  if (a.args.size() > 1) return ReadComponent(r, *b, a.args[1]);
  ZelAsmBalloon* balloon = b->Balloon();
  r.transcript.Add("read", b->GetName() + " shown " + std::to_string(balloon->GetVisibleFlag()) + " pointing " +
                               std::to_string(balloon->IsPointingAnObject()) + " preselecting " +
                               std::to_string(balloon->IsAComboBeingPreselected()));
  for (const std::string& id : b->components) ReadComponent(r, *b, id);
  for (const char* id : {"close", "replace"}) ReadComponent(r, *b, id);
}

// ---------------------------------------------------------------- the mouse on a bar

void RunHover(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // The result of the move is ignored because MoveOnto writes the miss line itself.
  MoveOnto(r, *r.balloons.Find(a.args[0]), "hover", a.args[1]);
}

void RunClick(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxBalloon* b = r.balloons.Find(a.args[0]);
  ZelKeepAlive hold(b);  // a handler may have the balloon closed meanwhile
  // The click is tried after a successful move only, so a failed move leaves one miss line and not
  // two. The bar is asked for again rather than kept, since the move may have run handlers.
  if (MoveOnto(r, *b, "click", a.args[1]) && !ZelHostBarViewDriver::Click(b->Bar()))
    r.Miss("click " + a.args[0] + " " + a.args[1] + ": nothing under the mouse");
}

void RunLeave(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelBarView* bar = r.balloons.Find(a.args[0])->Bar();
  ZelHostBarViewDriver::MoveMouseOff(bar);
  // Off to the lower right of the bar, where nothing of it lies.
  const ZelHostDrawnBar drawn = ZelHostBarViewDriver::Read(bar);
  // Y grows upwards, so subtracting goes below the bar: for a bar at (100, 200) that is 80 wide,
  // the pointer goes to (216, 172).
  r.pointer.MoveTo(drawn.x + drawn.width + 36, drawn.y - 28);
}

void RunOpen(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxBalloon* b = r.balloons.Find(a.args[0]);
  // The list is opened by the name the bar draws, which for a closed combo is one of its items,
  // hence DrawnName. The mouse is not moved.
  if (!ZelHostBarViewDriver::OpenList(b->Bar(), DrawnName(*b, a.args[1]).c_str()))
    r.Miss("open " + a.args[0] + " " + a.args[1] + ": not drawn");
}

// Works as a click does, with its own verb in the miss lines. The list must have been opened
// before: otherwise MoveOnto finds the item in no open list and nothing is clicked.
void RunChoose(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxBalloon* b = r.balloons.Find(a.args[0]);
  ZelKeepAlive hold(b);
  if (MoveOnto(r, *b, "choose", a.args[1]) && !ZelHostBarViewDriver::Click(b->Bar()))
    r.Miss("choose " + a.args[0] + " " + a.args[1] + ": nothing under the mouse");
}

// ---------------------------------------------------------------- the viewer

}  // namespace

std::string ZelSandboxPickAtPixel(ZelSandboxRunner& r, double x, double y, const std::string& depth,
                                  ZelSandboxPickDepth byDefault) {
  // An empty or unknown depth word falls back to byDefault, which lets callers have different
  // defaults. The result replaces the last pick even when nothing is hit, so an earlier pick does
  // not linger for the actions that take pick as their target.
  r.picks.last = ZelSandboxPick(r.world, x, y,
                                depth == "face"      ? ZelSandboxPickDepth::Face
                                : depth == "edge"    ? ZelSandboxPickDepth::Edge
                                : depth == "element" ? ZelSandboxPickDepth::Element
                                : depth == "part"    ? ZelSandboxPickDepth::Part
                                                     : byDefault);
  // The pointer follows whether or not something was hit. The returned text is the pixel as the
  // transcript writes it, for the caller to put before its own result.
  r.pointer.MoveTo(x, y);
  return ZelSandboxNumber(x) + " " + ZelSandboxNumber(y);
}

namespace {

// Picks the part or occurrence unless the script names a finer depth. A hit is written with its
// path and its point, a pick that meets nothing with the word nothing.
void RunPick(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const std::string at = ZelSandboxPickAtPixel(r, Num(a.args[0]), Num(a.args[1]), a.args.size() > 2 ? a.args[2] : "",
                                               ZelSandboxPickDepth::Part);
  const ZelSandboxPickResult& pick = r.picks.last;
  if (!pick.hit) return r.transcript.Add("pick", at + " nothing");
  const ZelMathPoint& p = pick.point;
  r.transcript.Add(
      "pick", at + " " + ZelSandboxPathText(pick.path.Get()) + " " + ZelSandboxTriple(p.GetX(), p.GetY(), p.GetZ()));
}
// A check cannot know whether the pick will hit something, so it notes that a pick was made.
// RunBalloon handles the pick that met nothing.
void DeclarePick(ZelSandboxCheckState& s, const std::vector<std::string>&) { s.picked = true; }

// Runs the anchor operator on the object's path and keeps the result for the snapshots. The
// operator needs its path before UpdateComputation, and the anchor and direction are asked for
// after that has succeeded.
void RunAnchor(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const std::string& name = a.args[0];
  ZelAsmAnchorOperator op;
  ZelOmxSR<ZelPathElement> path(r.world.Scene().MakePathElement(name.c_str()));
  op.SetPathElement(path.Get());
  const HRESULT hr = op.UpdateComputation();
  ZelMathPointf anchor;
  ZelMathDirection2Df direction;
  if (hr != S_OK || op.GetAnchor(anchor) != S_OK || op.GetDirection(direction) != S_OK)
    return r.transcript.Add("anchor", name + " failed " + ZelSandboxResultName(hr));
  ZelSandboxAnchorMark mark{name, anchor, direction.GetX(), direction.GetY()};
  std::vector<ZelSandboxAnchorMark>& anchors = r.picks.anchors;
  // One mark is kept per object: computing the anchor again drops the old mark and adds the new
  // one at the end, so a snapshot does not show a stale anchor beside the fresh one.
  anchors.erase(std::remove_if(anchors.begin(), anchors.end(),
                               [&name](const ZelSandboxAnchorMark& m) { return m.object == name; }),
                anchors.end());
  anchors.push_back(mark);
  r.transcript.Add("anchor", name + " " + ZelSandboxTriple(anchor.GetX(), anchor.GetY(), anchor.GetZ()) +
                                 " direction (" + ZelSandboxNumber(direction.GetX()) + ", " +
                                 ZelSandboxNumber(direction.GetY()) + ")");
}

// The numbers are the eye, the sight and the up direction, three each, then the optional field of
// view. When that is left out, the camera's current one is passed back, so moving the camera does
// not change it.
void RunCamera(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  double v[10];
  for (int i = 0; i < 9; ++i) v[i] = Num(a.args[i]);
  v[9] = a.args.size() > 9 ? Num(a.args[9]) : r.world.Camera()->GetFieldOfView();
  ZelHostScene& scene = r.world.Scene();
  if (!scene.SetCamera(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]))
    r.Miss(std::string("camera: ") + scene.LastError());
}

void RunMatrix(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  double m[12];
  // The first argument is the object, so the numbers start at index 1. They come in threes, the
  // images of the X, Y and Z axes and then the origin: 1 0 0, 0 1 0, 0 0 1 and 10 0 0 place the
  // object unturned, 10 along X.
  for (int i = 0; i < 12; ++i) m[i] = Num(a.args[1 + i]);
  const Zel4x4Matrix matrix({m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}, {m[9], m[10], m[11]});
  ZelHostScene& scene = r.world.Scene();
  if (!scene.SetMatrix(a.args[0].c_str(), matrix)) r.Miss("matrix " + a.args[0] + ": " + scene.LastError());
}

void RunShown(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelHostScene& scene = r.world.Scene();
  // The keyword is yes or no, so comparing with yes is enough to decide. A refusal by the scene
  // becomes a miss with the scene's own reason, as for the matrix and the alias.
  if (!scene.SetShown(a.args[0].c_str(), a.args[1] == "yes")) r.Miss("shown " + a.args[0] + ": " + scene.LastError());
}

void RunAlias(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelHostScene& scene = r.world.Scene();
  if (!scene.SetAlias(a.args[0].c_str(), a.args[1].c_str())) r.Miss("alias " + a.args[0] + ": " + scene.LastError());
}
// The transcript writes aliases into its lines, as the scene file knows.
bool CheckAlias(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  const std::string& text = args[1];
  // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass for
  // control characters below 0x20. The test for c >= 0 lets them through, so an accented letter is
  // accepted while a tab, 9, is refused.
  if (std::any_of(text.begin(), text.end(), [](char c) { return c >= 0 && c < 0x20; }))
    return why = "expected TEXT without line breaks, tabs or other control characters", false;
  return true;
}

// The line of a path element flag is given whole or not at all.
bool CheckPathFlagLine(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  // The flag and its path make two arguments, and DX and DY are both optional in the table, so the
  // count may be 2, 3 or 4. Three means a DX on its own.
  if (args.size() == 3) return why = "DX needs DY", false;
  return true;
}

void RunWait(ZelSandboxRunner&, const ZelSandboxAction& a) {
  // The application runs during the wait, so its timers and handlers can change balloons and
  // widgets before the next action.
  ZelHostApplication::RunFor(static_cast<int>(Num(a.args[0])));
}

// ---------------------------------------------------------------- the mouse over widgets

// The bar item under the mouse of any balloon, as "balloon" and "item".
bool ItemUnderMouse(const ZelSandboxBalloons& balloons, std::string& balloon, std::string& item) {
  // The first balloon with an item under the mouse wins. When there is none, the balloon's name is
  // left untouched, which is why the press in RunMouse clears both names itself.
  for (ZelSandboxBalloon* b : balloons.All()) {
    item = ZelHostBarViewDriver::UnderMouse(b->Bar());
    if (!item.empty()) {
      balloon = b->GetName();
      return true;
    }
  }
  return false;
}

// The toolkit's pointer moves over the viewer's widgets, and over each bar:
// onto the item under the pixel, or off the bar.
void RunMouse(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // One action stands for the toolkit's mouse, in three steps that share state through the
  // runner's balloons: press notes the bar item under the mouse, release compares it with the item
  // there then, and move changes what is under the mouse in between.
  const std::string& verb = a.args[0];
  if (verb == "move") {
    const float x = static_cast<float>(Num(a.args[1])), y = static_cast<float>(Num(a.args[2]));
    ZelHostMouse::MoveTo(r.world.Viewer(), x, y);
    // A copy of the list: a handler may have a balloon released meanwhile.
    for (ZelSandboxBalloon* b : r.balloons.All()) {
      // Moving over this bar may run a handler that releases its balloon, so the balloon is held
      // until its own move is done.
      ZelKeepAlive hold(b);
      ZelHostBarViewDriver::MoveMouseTo(b->Bar(), x, y);
    }
    // The runner's record of the pointer is updated last, so it ends on this pixel whatever the
    // handlers did meanwhile. A snapshot draws the mouse from this record.
    r.pointer.MoveTo(x, y);
    return;
  }
  ZelSandboxBalloons& balloons = r.balloons;
  if (verb == "press") {
    ZelHostMouse::Press();
    // The item is kept by name and not by pointer, since the balloon may be gone by the time of
    // the release. A press beside the bars clears what an earlier press left.
    if (!ItemUnderMouse(balloons, balloons.pressedBalloon, balloons.pressedItem)) {
      balloons.pressedBalloon.clear();
      balloons.pressedItem.clear();
    }
    return;
  }
  std::string balloon, item;
  // Looked up before the release, as the handlers of that may change or close the bars.
  const bool over = ItemUnderMouse(balloons, balloon, item);
  ZelHostMouse::Release();
  // A press and a release on the same item of a bar click it.
  if (over && balloon == balloons.pressedBalloon && item == balloons.pressedItem)
    if (ZelSandboxBalloon* b = balloons.Find(balloon)) {
      // The balloon was found again by name after the release, so one closed by a handler is not
      // clicked. It is held because the click can close it too.
      ZelKeepAlive hold(b);
      ZelHostBarViewDriver::Click(b->Bar());
    }
  // Forgetting the press makes a second release do nothing: an item under the mouse has a name,
  // which cannot equal the empty one left here.
  balloons.pressedBalloon.clear();
  balloons.pressedItem.clear();
}
bool CheckMouse(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  // The pixel is one optional form in the table but fills two arguments, so a move has three in
  // all, while press and release have the verb alone. The table cannot tie the pixel to the verb,
  // so this check does.
  const bool move = args[0] == "move";
  if (move && args.size() < 3) return why = "mouse move needs the pixel X Y", false;
  if (!move && args.size() > 1) return why = "mouse " + args[0] + " takes no pixel", false;
  return true;
}

// A widget the application puts over the 3D view, its bottom-left corner at
// a pixel; a name already used replaces the widget of that name.
void RunIcon(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* square = new ZelVidGPSquare(nullptr, a.args[0].c_str());
  square->SetTexture(a.args[1].c_str());
  // Without an image there would be nothing to see, so a plain 16 by 16 square is placed instead.
  // The miss is noted, but the action goes on and the widget takes its name and place as usual.
  if (!square->GetTexture()) {
    square->SetSize(ZelMathVector2Df(16, 16));
    square->SetColor(ZelVidColor(200, 60, 60));
    r.Miss("icon " + a.args[0] + ": no image " + a.args[1] + ".png in the resource folders");
  }
  // The handle takes over the reference that came with new, and ZelSandboxPlaceWidget takes the
  // handle, so nothing is released here.
  ZelSandboxPlaceWidget(r, a.args[0], ZelOmxSR<ZelVidWidget>(square), Num(a.args[2]), Num(a.args[3]));
}

// The pixel comes before the text here, so the text is the fourth argument; for an icon the image
// name comes before the pixel.
void RunLabel(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* label = new ZelVidGPLabel(nullptr, a.args[0].c_str());
  label->SetText(a.args[3].c_str());
  label->SetColor(ZelVidColor(40, 48, 64));
  ZelSandboxPlaceWidget(r, a.args[0], ZelOmxSR<ZelVidWidget>(label), Num(a.args[1]), Num(a.args[2]));
}

// The tile text of every component and combo item of the balloon, by
// identifier: they tell the balloon's items apart (ZelSandboxTileGlyphs).
std::map<std::string, std::string> GlyphsOf(const ZelSandboxBalloon& b) {
  // The ids are gathered in one list, a combo followed by its items, because the glyphs have to be
  // chosen together to differ from one another. The glyph at an index belongs to the id at the
  // same index. The generic buttons are left out, as LookOf gives them fixed glyphs.
  std::vector<std::string> ids;
  for (const std::string& id : b.components) {
    ids.push_back(id);
    if (auto items = b.comboItems.find(id); items != b.comboItems.end())
      ids.insert(ids.end(), items->second.begin(), items->second.end());
  }
  const std::vector<std::string> glyphs = ZelSandboxTileGlyphs(ids);
  std::map<std::string, std::string> byId;
  for (std::size_t i = 0; i < ids.size(); ++i) byId[ids[i]] = glyphs[i];
  return byId;
}

// How each drawn item looks, from what the script appended and the balloon's states.
ZelSandboxCellLook LookOf(const ZelSandboxBalloon& b, const std::map<std::string, std::string>& glyphs,
                          const ZelHostDrawnItem& item) {
  ZelSandboxCellLook look;
  std::string id = item.name;
  // The generic buttons are settled first: the script did not append them, so they have no entry
  // among the glyphs and no id to show. A tooltip from the bar takes the place of the built-in
  // label.
  if (id == kCloseName || id == kReplaceName) {
    look.generic = true;
    look.glyph = id == kCloseName ? "\u2715" : "\u21BB";
    look.label = item.tooltip.empty() ? (id == kCloseName ? "Close" : "Replace") : item.tooltip;
    return look;
  }
  // An item of a combo in the bar is the closed combo: name the combo too.
  const std::string combo = ComboOfItem(b, id);
  look.combo = !combo.empty();
  // The tooltip is preferred and the id is the fallback. A closed combo size drawn as large,
  // without a tooltip, is labelled size: large.
  look.label = item.tooltip.empty() ? id : item.tooltip;
  if (look.combo) look.label = combo + ": " + look.label;
  auto glyph = glyphs.find(id);
  // An item the script did not append has no glyph in the table and gets one made from its id
  // alone.
  look.glyph = glyph != glyphs.end() ? glyph->second : ZelSandboxTileGlyphs({id}).front();
  unsigned char checked = 0;
  // The checked state is asked for buttons only, and an answer other than S_OK leaves the look's
  // default.
  if (!look.combo && b.Balloon()->GetButtonCheckedState(id.c_str(), checked) == S_OK) look.checked = checked != 0;
  return look;
}

}  // namespace

// Collects what a snapshot shows by reading the bars, the last pick, the anchor marks, the level
// list, the mouse and the editor as they are now. The bars are read from the views rather than
// from the script, so the picture shows what is really drawn.
ZelSandboxPicture ZelSandboxPictureOf(ZelSandboxRunner& r) {
  ZelSandboxPicture picture;
  for (ZelSandboxBalloon* b : r.balloons.All()) {
    ZelSandboxBarPicture bar;
    bar.balloon = b->GetName();
    bar.bar = ZelHostBarViewDriver::Read(b->Bar());
    const std::map<std::string, std::string> glyphs = GlyphsOf(*b);
    for (const ZelHostDrawnItem& item : bar.bar.items) bar.items.push_back(LookOf(*b, glyphs, item));
    for (const ZelHostDrawnItem& item : bar.bar.list) {
      // An item in the open list belongs to a combo, so LookOf takes it for the closed combo in
      // the bar. The flag and the combo's name in the label are undone here: in the list, size:
      // large becomes large again.
      ZelSandboxCellLook look = LookOf(*b, glyphs, item);
      look.combo = false;
      look.label = item.tooltip.empty() ? item.name : item.tooltip;
      bar.list.push_back(look);
    }
    picture.bars.push_back(std::move(bar));
  }
  picture.hasPick = r.picks.last.hit;
  picture.pick = r.picks.last.point;
  picture.pickObject = ZelSandboxPickCaption(r.picks.last);
  picture.anchors = r.picks.anchors;
  ZelSandboxDrawnLevels(r, picture);
  picture.hasMouse = r.pointer.known;
  picture.mouseX = r.pointer.x;
  picture.mouseY = r.pointer.y;
  // Comes before the test of the cursor's width below, where 0 means that no cursor has been set
  // so far.
  ZelSandboxDescribeEditor(r, picture);
  // Without a cursor of the state command's, the agents' command's.
  if (picture.cursor.width == 0 && r.agents) picture.cursor = r.agents->Cursor();
  return picture;
}

namespace {

void RunSnapshot(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxPicture picture = ZelSandboxPictureOf(r);
  // The caption carries the script line, the file and the session time, so a picture can be
  // matched with its place in the transcript.
  picture.caption = "line " + std::to_string(a.line) + " \u00b7 " + a.args[0] + " \u00b7 " +
                    std::to_string(r.transcript.Now()) + " ms";
  std::error_code ec;
  // The error code form does not throw, and the code is not read: if the folder cannot be made,
  // drawing the file fails and is reported below.
  std::filesystem::create_directories(r.outFolder, ec);
  const std::string path = (std::filesystem::path(r.outFolder) / a.args[0]).string();
  std::string error;
  if (!ZelSandboxDrawSnapshot(r.world, picture, path, error)) {
    // The full error goes into the runner's list, while the transcript gets a short line with the
    // file's name and without the reason.
    r.errors.push_back(error);
    return r.Miss("snapshot " + a.args[0] + ": not written");
  }
  const ZelSandboxWorld& w = r.world;
  r.transcript.Add("snapshot", a.args[0] + " " + ZelSandboxNumber(w.Description().width) + "x" +
                                   ZelSandboxNumber(w.Description().height));
}

// Makes one required-looking form per name; how many at the end may be left out is said by the row
// of the table, as for the camera's FOV.
std::vector<ZelSandboxArgForm> Numbers(std::initializer_list<const char*> names) {
  std::vector<ZelSandboxArgForm> forms;
  for (const char* n : names) forms.push_back({Arg::Number, n});
  return forms;
}
// Puts two groups of forms one after the other, so that the object of the matrix action can stand
// before its twelve numbers. The first group is taken by value and grown, the second is copied.
std::vector<ZelSandboxArgForm> Join(std::vector<ZelSandboxArgForm> a, const std::vector<ZelSandboxArgForm>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The one list of what a script can say. A row holds the action's name, the forms of its
// arguments, how many forms at the end are optional, the help text, and the functions that run,
// declare and check it; the last two may be left out, with nullptr where a check follows without a
// declaration. Optional counts forms and not words: the mouse action has 1, though its pixel is
// two words. The functions index their arguments by position, so changing a row's forms means
// changing its functions too.
const std::vector<ZelSandboxActionKind>& ZelSandboxActionTable() {
  static const std::vector<ZelSandboxActionKind> table = {
      {"balloon",
       {{Arg::NewBalloon, "BALLOON"}, {Arg::Keyword, "on"}, {Arg::Target, "OBJECT|pick"}, {Arg::Name, "CATALOG"}},
       1,
       "opens a balloon pointed at a product or part, or at the last pick; its components take icons and tooltips from "
       "CATALOG",
       RunBalloon,
       DeclareBalloon},
      {"button",
       {{Arg::Balloon, "BALLOON"}, {Arg::NewId, "ID"}, {Arg::Keyword, "push|check|checked"}},
       1,
       "appends a push button (default) or a check button, unchecked or checked",
       RunButton,
       DeclareButton},
      {"combo",
       {{Arg::Balloon, "BALLOON"}, {Arg::NewId, "ID"}, {Arg::NewIds, "ITEM..."}},
       0,
       "appends a combo with its items",
       RunCombo,
       DeclareCombo},
      {"show", {{Arg::Balloon, "BALLOON"}}, 0, "shows the balloon", RunShow},
      {"hide", {{Arg::Balloon, "BALLOON"}}, 0, "hides the balloon", RunHide},
      {"release",
       {{Arg::Balloon, "BALLOON"}},
       1,
       "the command releases its balloon; without BALLOON, the mouse button of the command is released",
       RunRelease,
       DeclareRelease,
       ZelSandboxCheckRelease},
      {"set",
       {{Arg::Balloon, "BALLOON"}, {Arg::Component, "ID"}, {Arg::Value, "STATE"}},
       0,
       "sets a state: checked, unchecked, shown, hidden, push, check; for a combo shown, hidden or the item to select",
       RunSet},
      {"read",
       {{Arg::Balloon, "BALLOON"}, {Arg::Component, "ID"}},
       1,
       "reads the states of the balloon and its components (or of one) back through the balloon",
       RunRead},
      {"hover",
       {{Arg::Balloon, "BALLOON"}, {Arg::Item, "ITEM"}},
       0,
       "moves the mouse onto a component of the bar or an item of its open list",
       RunHover},
      {"leave", {{Arg::Balloon, "BALLOON"}}, 0, "moves the mouse off the bar", RunLeave},
      {"click",
       {{Arg::Balloon, "BALLOON"}, {Arg::Item, "ITEM"}},
       0,
       "moves the mouse onto the item and clicks",
       RunClick},
      {"open", {{Arg::Balloon, "BALLOON"}, {Arg::Combo, "COMBO"}}, 0, "opens the list of a combo", RunOpen},
      {"choose", {{Arg::Balloon, "BALLOON"}, {Arg::Item, "ITEM"}}, 0, "chooses an item of the open list", RunChoose},
      {"pick",
       {{Arg::Pixel, "X Y"}, {Arg::Keyword, "element|face|edge"}},
       1,
       "picks at a pixel of the viewer (x to the right, y up): the part or occurrence, or down to the geometric "
       "element or its face, or to an edge or point within 4 pixels (else the face)",
       RunPick,
       DeclarePick},
      {"anchor",
       {{Arg::Object, "OBJECT"}},
       0,
       "computes the anchor of a product or part with the anchor operator",
       RunAnchor},
      {"camera", Numbers({"EX", "EY", "EZ", "SX", "SY", "SZ", "UX", "UY", "UZ", "FOV"}), 1,
       "moves the camera: eye, sight, up, field of view in degrees", RunCamera},
      {"matrix",
       Join({{Arg::Object, "OBJECT"}},
            Numbers({"UX", "UY", "UZ", "VX", "VY", "VZ", "WX", "WY", "WZ", "OX", "OY", "OZ"})),
       0, "places a product or part: the images of the X, Y and Z axes, then of the origin", RunMatrix},
      {"shown",
       {{Arg::Element, "NAME"}, {Arg::Keyword, "yes|no"}},
       0,
       "shows or hides a product, part or shape",
       RunShown},
      {"alias",
       {{Arg::Element, "NAME"}, {Arg::Name, "TEXT"}},
       0,
       "renames a product, part or shape: the alias the user gives it",
       RunAlias,
       nullptr,
       CheckAlias},
      {"wait", {{Arg::Count, "MS"}}, 0, "lets the application run for MS milliseconds of the session clock", RunWait},
      {"mouse",
       {{Arg::Keyword, "move|press|release"}, {Arg::Pixel, "X Y"}},
       1,
       "the toolkit's mouse: moves to a pixel over the viewer's widgets and bars, or its button goes down or up (a "
       "press and a release on the same bar item click it)",
       RunMouse,
       nullptr,
       CheckMouse},
      {"icon",
       {{Arg::Name, "NAME"}, {Arg::Name, "ICON"}, {Arg::Pixel, "X Y"}},
       0,
       "puts a square textured with ICON.png over the viewer, its bottom-left corner at the pixel",
       RunIcon},
      {"label",
       {{Arg::Name, "NAME"}, {Arg::Pixel, "X Y"}, {Arg::Name, "TEXT"}},
       0,
       "puts a label with TEXT over the viewer, its bottom-left corner at the pixel",
       RunLabel},
      {"content",
       {{Arg::NewContent, "CONTENT"}, {Arg::Pixel, "X Y"}},
       0,
       "a text flag's content made by its class name, with its close and replace buttons, its bottom-left corner at "
       "the pixel",
       ZelSandboxRunContent,
       ZelSandboxDeclareContent},
      {"content-text",
       {{Arg::Content, "CONTENT"}, {Arg::Name, "TEXT"}},
       0,
       "sets the content's Text property by its name",
       ZelSandboxRunContentText},
      {"content-crop",
       {{Arg::Content, "CONTENT"}, {Arg::Number, "STATE"}},
       0,
       "sets the content's CropState property by its name (0: the full text)",
       ZelSandboxRunContentCrop},
      {"content-max",
       {{Arg::Content, "CONTENT"}, {Arg::Count, "LENGTH"}},
       0,
       "sets the content's max text length, as its text flag does",
       ZelSandboxRunContentMax},
      {"content-click",
       {{Arg::Content, "CONTENT"}, {Arg::Keyword, "close|replace"}},
       0,
       "the mouse moves onto the content's close or replace button and clicks it",
       ZelSandboxRunContentClick},
      {"content-read",
       {{Arg::Content, "CONTENT"}},
       0,
       "reads the content's text, what it shows, its crop state and max length",
       ZelSandboxRunContentRead},
      {"flag text on",
       {{Arg::NewFlag, "FLAG"}, {Arg::Object, "OBJECT"}, {Arg::Number, "DX"}, {Arg::Number, "DY"}},
       0,
       "a text flag anchored on the anchor of a product or part (the anchor operator's), its frame's corner DX DY "
       "pixels from the anchor's pixel; the object is pre-highlighted while the mouse is over the flag",
       ZelSandboxRunTextFlagOn,
       ZelSandboxDeclareFlag},
      {"flag text at",
       {{Arg::NewFlag, "FLAG"}, {Arg::Pixel, "X Y"}},
       0,
       "a text flag without an anchor, its frame's bottom-left corner at the pixel",
       ZelSandboxRunTextFlagAt,
       ZelSandboxDeclareFlag},
      {"flag text set",
       {{Arg::Flag, "FLAG"}, {Arg::Name, "TEXT"}},
       0,
       "sets the text flag's text",
       ZelSandboxRunTextFlagSet},
      {"flag text max",
       {{Arg::Flag, "FLAG"}, {Arg::Count, "LENGTH"}},
       0,
       "sets the number of characters the text flag shows before the dots",
       ZelSandboxRunTextFlagMax},
      {"flag text crop",
       {{Arg::Flag, "FLAG"}, {Arg::Number, "STATE"}},
       0,
       "crops the text flag's text (0: the full text); refused while the environment disables cropping",
       ZelSandboxRunTextFlagCrop},
      {"flag product on",
       {{Arg::NewFlag, "FLAG"}, {Arg::Element, "OCCURRENCE"}},
       0,
       "a product flag pointing to an occurrence (a product or part): its alias and icon shown, anchored at the centre "
       "of its bounding sphere, its frame 100 100 pixels from the anchor; the occurrence is pre-highlighted while the "
       "mouse is over the flag",
       ZelSandboxRunProductFlagOn,
       ZelSandboxDeclareFlag},
      {"flag product point",
       {{Arg::Flag, "FLAG"}, {Arg::Element, "OCCURRENCE"}},
       0,
       "points the product flag to another occurrence, its content updated, not its position; anything but an "
       "occurrence is refused and leaves the flag pointing to nothing",
       ZelSandboxRunProductFlagPoint},
      {"flag product update",
       {{Arg::Flag, "FLAG"}},
       0,
       "anchors the product flag on its occurrence again (nothing while it points to nothing)",
       ZelSandboxRunProductFlagUpdate},
      {"flag product content",
       {{Arg::Flag, "FLAG"}},
       0,
       "shows the occurrence's alias and icon again",
       ZelSandboxRunProductFlagContent},
      {"flag path on",
       {{Arg::NewFlag, "FLAG"}, {Arg::Path, "PATH"}, {Arg::Number, "DX"}, {Arg::Number, "DY"}},
       2,
       "a path element flag pointing to the path of a product, part or shape, or to the last pick: its alias and "
       "icon shown, anchored by the anchor operator (at the picked point for a pick), its line DX DY long (default "
       "100 along -1 1); it follows the model lazily and the camera",
       ZelSandboxRunPathFlagOn,
       ZelSandboxDeclareFlag,
       CheckPathFlagLine},
      {"flag path point",
       {{Arg::Flag, "FLAG"}, {Arg::Path, "PATH|none"}},
       0,
       "points the path element flag to another path (content and position updated; the same path again changes "
       "nothing), or to none: it stops listening, keeping text, icon and position",
       ZelSandboxRunPathFlagPoint},
      {"flag path type",
       {{Arg::Flag, "FLAG"}, {Arg::Name, "TYPE|none"}},
       0,
       "content and anchor from the element of the path that answers the interface TYPE (none: the leaf); no update",
       ZelSandboxRunPathFlagType},
      {"flag path follow",
       {{Arg::Flag, "FLAG"}, {Arg::Keyword, "0|1"}},
       0,
       "whether the path element flag follows the camera: its position is recomputed on a camera change once the "
       "model changed, even under the mouse",
       ZelSandboxRunPathFlagFollow},
      {"flag path update",
       {{Arg::Flag, "FLAG"}},
       0,
       "updates the path element flag's content, and its position if the model changed and the mouse is not over it",
       ZelSandboxRunPathFlagUpdate},
      {"flag icon",
       {{Arg::Flag, "FLAG"}, {Arg::Name, "ICON"}},
       0,
       "gives the flag an icon, which it looks for in the resource folders' normal folder",
       ZelSandboxRunFlagIcon},
      {"flag over",
       {{Arg::Flag, "FLAG"}, {Arg::Name, "PART"}},
       1,
       "the toolkit's mouse moves onto the middle of the flag's frame, or of a part of it (IconSquare, "
       "TextLabelBegin...)",
       ZelSandboxRunFlagOver},
      {"flag off",
       {{Arg::Flag, "FLAG"}},
       0,
       "the toolkit's mouse moves just left of the flag's frame",
       ZelSandboxRunFlagOff},
      {"flag read",
       {{Arg::Flag, "FLAG"}},
       0,
       "reads the flag back: its frame, icon, line, mouse-over and expander states, the text it shows",
       ZelSandboxRunFlagRead},
      {"flag release",
       {{Arg::Flag, "FLAG"}},
       0,
       "asks for the flag's delayed destruction: it leaves the screen at once and goes with the pending work",
       ZelSandboxRunFlagRelease,
       ZelSandboxDeclareFlagReleased},
      {"flag layout",
       {{Arg::Keyword, "on|off|count"}},
       0,
       "turns the viewer's flag layout on (the flags placed at once and at every camera change) or off (each "
       "flag back at its own place), or counts what overlaps and which leader lines cross",
       ZelSandboxRunFlagLayout},
      {"flag priority",
       {{Arg::Flag, "FLAG"}, {Arg::Count, "PRIORITY"}},
       0,
       "gives the flag a priority in the layout: a higher one is placed first, never moved or covered for a lower",
       ZelSandboxRunFlagPriority},
      {"snapshot", {{Arg::File, "FILE"}}, 0, "draws the viewer into FILE in the output folder", RunSnapshot},
      {"command",
       {{Arg::Keyword, "start|stop|read"}, {Arg::Name, "NAME"}},
       1,
       "starts the sandbox's state command NAME (ending the one running), ends it, or reads its state and agents",
       ZelSandboxRunCommand,
       ZelSandboxDeclareCommand,
       ZelSandboxCheckCommand},
      {"press",
       {{Arg::Pixel, "X Y"}, {Arg::Name, "KEYS"}},
       2,
       "the pointer goes to the pixel (default: where it is) and the button is pressed with the modifier keys; "
       "over a body, the command's Pick agent is given the pick",
       ZelSandboxRunPress,
       ZelSandboxDeclarePress,
       ZelSandboxCheckPress},
      {"move",
       {{Arg::Pixel, "X Y"}},
       0,
       "the pointer moves to the pixel",
       ZelSandboxRunMove,
       nullptr,
       ZelSandboxCheckCommandStarted},
      {"key",
       {{Arg::Name, "CODE"}},
       0,
       "a key is pressed: Enter, Escape or a key code",
       ZelSandboxRunKey,
       nullptr,
       ZelSandboxCheckKey},
      {"cursor",
       {{Arg::Name, "IMAGE"}, {Arg::Keyword, "corner|centre"}},
       1,
       "the command shows a cursor: pointer, cross or the image IMAGE.png, its hot spot at the corner or the centre",
       ZelSandboxRunCursor,
       nullptr,
       ZelSandboxCheckCursor},
      {"cso",
       {{Arg::Keyword, "add|remove|empty|read"}, {Arg::Target, "OBJECT|pick"}},
       1,
       "adds a product or part (or the last pick) to the current selection, removes it, empties or reads the set",
       ZelSandboxRunCSO,
       nullptr,
       ZelSandboxCheckSet},
      {"pso",
       {{Arg::Keyword, "add|remove|empty|read"}, {Arg::Target, "OBJECT|pick"}},
       1,
       "adds a product or part (or the last pick) to the pre-selection, removes it, empties or reads the set",
       ZelSandboxRunPSO,
       nullptr,
       ZelSandboxCheckSet},
      {"compass",
       {{Arg::Keyword, "begin|drag|end"}, {Arg::Keyword, "manipulate|move"}},
       1,
       "the user begins a manipulation or a move of the editor's compass, drags it one step, or ends",
       ZelSandboxRunCompass,
       nullptr,
       ZelSandboxCheckCompass},
      {"levels types",
       {{Arg::Name, "TYPE"}, {Arg::Name, "TYPE"}, {Arg::Name, "TYPE"}, {Arg::Name, "TYPE"}},
       4,
       "the level selector's level types: the interfaces whose elements are levels (none: every element)",
       ZelSandboxRunLevelTypes},
      {"levels filter",
       {{Arg::Name, "OBJECT|none"}},
       0,
       "the level selector's filter hides the levels whose leaf is OBJECT (none: no filter)",
       ZelSandboxRunLevelFilter},
      {"levels pick",
       {{Arg::Pixel, "X Y"}, {Arg::Keyword, "part|element|face|edge"}},
       1,
       "picks at a pixel into the CSO, as a path element agent does, down to the geometric element (or to the part, "
       "or to the face, or to an edge or point within 4 pixels): the level list opens",
       ZelSandboxRunLevelPick,
       DeclarePick},
      {"levels agents",
       {},
       0,
       "makes the level selector's path element, selector and activation agents through its interface: the "
       "commands started after it wait on them, the path element agent in place of Pick",
       ZelSandboxRunLevelAgents},
      {"levels hover",
       {{Arg::Count, "LEVEL"}},
       0,
       "moves the mouse onto a level of the list: its path is pre-highlighted",
       ZelSandboxRunLevelHover},
      {"levels leave",
       {},
       0,
       "moves the mouse off the levels of the list, back to the picked pixel",
       ZelSandboxRunLevelLeave},
      {"levels select",
       {{Arg::Count, "LEVEL"}},
       0,
       "moves the mouse onto a level of the list and clicks",
       ZelSandboxRunLevelSelect},
      {"levels point",
       {{Arg::Pixel, "X Y"}},
       0,
       "moves the mouse to a pixel: the level of the list drawn under it is hovered",
       ZelSandboxRunLevelPoint},
      {"levels click",
       {{Arg::Pixel, "X Y"}},
       0,
       "moves the mouse to a pixel and clicks the level of the list drawn under it",
       ZelSandboxRunLevelClick},
      {"agents",
       {{Arg::Keyword, "start|stop|read|enter|leave|key"}, {Arg::Name, "ARG"}, {Arg::Name, "ARG"}},
       2,
       "the interaction agents' command: start NAME (a state Editing waiting on a 3D background agent Background and a "
       "command validation agent Validate, which ends it), stop, read, enter on|off (whether Enter validates), leave "
       "(the pointer leaves the agents), key AGENT CODE (Enter, Escape or a number)",
       ZelSandboxRunAgents,
       nullptr,
       ZelSandboxCheckAgents},
      {"agent",
       {{Arg::Keyword, "Background|Validate"},
        {Arg::Keyword, "hover|press|release"},
        {Arg::Pixel, "X Y"},
        {Arg::Name, "KEYS"}},
       1,
       "the pointer over an agent of the command: moves to a pixel (a drag while the button is held), the button goes "
       "down with KEYS (none, or ctrl, shift, alt joined by +) or up",
       ZelSandboxRunAgent,
       nullptr,
       ZelSandboxCheckAgent},
  };
  // The table is built at the first call and lives until the program ends, so pointers to its
  // rows, as ZelSandboxFindAction returns them, stay valid.
  return table;
}

const ZelSandboxActionKind* ZelSandboxFindAction(const std::string& name) {
  // The whole name must match, including the spaces of names such as flag text on. An unknown name
  // gives null, which the caller has to test.
  for (const ZelSandboxActionKind& kind : ZelSandboxActionTable())
    if (name == kind.name) return &kind;
  return nullptr;
}

std::string ZelSandboxUsage(const ZelSandboxActionKind& kind) {
  std::string usage = kind.name;
  const int count = static_cast<int>(kind.args.size());
  for (int i = 0; i < count; ++i) {
    // Optional forms are the last ones. The button action has 3 forms of which 1 is optional, so
    // index 2 alone is in brackets: button BALLOON ID [push|check|checked].
    const bool optional = i >= count - kind.optional;
    usage += std::string(" ") + (optional ? "[" : "") + kind.args[i].text + (optional ? "]" : "");
  }
  return usage;
}

void ZelSandboxPlaceWidget(ZelSandboxRunner& r, const std::string& name, ZelOmxSR<ZelVidWidget> held, double x,
                           double y) {
  // Held here until placed: the container's events below run handlers of
  // the application, which may change the runner's list.
  const ZelOmxSR<ZelVidWidget> widget(held.Share());
  // From here on the widget has two owners to reckon with: held, which moves into this list, and
  // widget, which stays valid to the end of the function whatever happens to the list.
  std::vector<ZelOmxSR<ZelVidWidget>>& placed = r.widgets.placed;
  for (ZelOmxSR<ZelVidWidget>& w : placed)
    if (w->GetName() == name.c_str()) {
      // The new widget takes the old one's place in the list before the
      // container lets the old one go, so that no handler of that finds a
      // stale place.
      const ZelOmxSR<ZelVidWidget> old(w.Detach());
      // Emptying held here is also the sign that a place was found: the test after the loop then
      // adds nothing, so a name has one entry in the list.
      w.Reset(held.Detach());
      ZelVidContainer* container = ZelGetViewerWidgetContainer(r.world.Viewer());
      // The old widget is still held by old, so it outlives its removal from the container and
      // goes at the end of this block.
      if (container) container->RemoveChild(old.Get());
      // The loop must end here: handlers run by the removal may have changed the list, so neither
      // w nor the loop's position may be used again.
      break;
    }
  // Still set when no widget had this name, so the new one is added at the end.
  if (held) placed.push_back(std::move(held));
  // The position is set before the widget joins the container, so that it does not first appear
  // somewhere else.
  widget->SetPosition(ZelMathPoint2Df(static_cast<float>(x), static_cast<float>(y)));
  ZelGetViewerWidgetContainer(r.world.Viewer())->AddChild(widget.Get());
}

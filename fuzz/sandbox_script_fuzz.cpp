// Plays sandbox scripts made from the fuzzer's bytes on a small fixed scene,
// in a fresh host session each, and checks after every action what must
// always hold: a shown balloon's bar draws exactly its visible components, a
// combo's selected item is one of its items, no balloon forbidden by the
// level selector is drawn, the pre-selection holds only live paths and only
// what the flags under the mouse put there, no scene object has more model event receivers than
// there are path element flags; and at the end, nothing counted is left
// alive and no registry keeps a pile of weak references of destroyed objects.
//
// The bytes are decoded, not parsed: each action is chosen from the action
// table and each argument from what its kind allows (the scene's names,
// pixels of the viewer, the balloons, identifiers and contents opened by
// earlier lines), so that most lines pass the script's checks and the run
// gets deep. A line the checks still refuse is dropped.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ZelAsmBalloon.h"
#include "ZelAsmIndicatorFlag.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelAsmPathElementIndicatorFlag.h"
#include "ZelFuzzSession.h"
#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostLiveLevelSelectionDrivers.h"
#include "ZelHostModelEvents.h"
#include "ZelHostObjectModel.h"
#include "ZelHostSYPClassRegistry.h"
#include "ZelHostScene.h"
#include "ZelHostSelection.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelModelEventsSubscriber.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxAgentCommand.h"
#include "ZelSandboxBalloon.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

namespace {

// Two parts side by side in a small viewer: most pixels of the middle hit one.
const char* const kScene = R"({
  "viewer": { "width": 160, "height": 120 },
  "camera": { "eye": [0, 0, 12], "sight": [0, 0, -12], "up": [0, 1, 0], "fov": 30 },
  "root": [
    { "product": "Root", "alias": "Root product", "children": [
      { "part": "Bracket", "colour": "#5b8def",
        "shapes": [ { "name": "Pad", "shape": "box", "min": [-2, -1, -1], "max": [0, 1, 1] } ] },
      { "part": "Pin", "translate": [1, 0, 0], "alias": "Pin \"A\"",
        "shapes": [ { "name": "Shaft", "shape": "cylinder", "base": [0, -1, 0], "axis": [0, 2, 0], "radius": 0.5, "segments": 8 },
                    { "name": "Rail", "shape": "wire", "points": [[0, 1, 0], [1, 1, 0]] } ] }
    ] }
  ]
})";

const ZelSandboxScene& Scene() {
  static const ZelSandboxScene* scene = [] {
    auto* s = new ZelSandboxScene;
    std::string error;
    if (!ZelSandboxParseScene(kScene, "fuzz.json", *s, error)) ZelFuzzFail("the fuzz scene: " + error);
    return s;
  }();
  return *scene;
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool Empty() const { return _at >= _size; }
  unsigned Next() { return _at < _size ? _data[_at++] : 0u; }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    return from[Next() % from.size()];
  }

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

const std::vector<std::string> kBalloons = {"B1", "B2", "B3"};
const std::vector<std::string> kIds = {"A", "C", "D", "close", "replace"};
const std::vector<std::string> kItems = {"x", "y", "z", "A"};
const std::vector<std::string> kObjects = {"Root", "Bracket", "Pin"};
const std::vector<std::string> kElements = {"Root", "Bracket", "Pin", "Pad", "Shaft", "Rail"};
const std::vector<std::string> kValues = {"checked", "unchecked", "shown", "hidden", "push", "check", "x", "y", "z"};
const std::vector<std::string> kContents = {"T1", "T2"};
const std::vector<std::string> kFlags = {"F1", "F2"};

std::vector<std::string> Words(const char* text, char separator) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = text;; ++c) {
    if (*c == separator || *c == '\0') {
      words.push_back(word);
      word.clear();
      if (*c == '\0') return words;
    } else {
      word += *c;
    }
  }
}

// A word of a Name argument, by its placeholder.
std::string NameFor(const std::string& placeholder, Bytes& in) {
  static const std::vector<std::string> keys = {"ctrl", "shift", "alt", "ctrl+shift"};
  static const std::vector<std::string> codes = {"Enter", "Escape", "65", "0x7FFFFFFF", "0"};
  static const std::vector<std::string> images = {"pointer", "cross", "I_Box", "missing"};
  static const std::vector<std::string> types = {"ZelIPLMNavOccurrence", "ZelIPLMNavRepOccurrence", "ZelIAlias",
                                                 "ZelINoSuchThing", "none"};
  static const std::vector<std::string> texts = {"", "short", "a text longer than ten characters", "\"quoted\" \\",
                                                 "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"};
  static const std::vector<std::string> filters = {"Root", "Bracket", "Pin", "none"};
  static const std::vector<std::string> names = {"W1", "W2", "Cmd", "ZelAsmBalloon"};
  // The agents' command takes a sub-action's words: a name, on|off, an agent and a key.
  static const std::vector<std::string> agentWords = {"Cmd",      "on",    "off",    "Background",
                                                      "Validate", "Enter", "Escape", "65"};
  if (placeholder == "KEYS") return in.Pick(keys);
  if (placeholder == "ARG") return in.Pick(agentWords);
  if (placeholder == "CODE") return in.Pick(codes);
  if (placeholder == "IMAGE" || placeholder == "ICON") return in.Pick(images);
  if (placeholder == "TYPE" || placeholder == "TYPE|none") return in.Pick(types);
  if (placeholder == "TEXT") return in.Pick(texts);
  if (placeholder == "OBJECT|none") return in.Pick(filters);
  if (placeholder == "PART") return in.Pick(filters);
  return in.Pick(names);
}

std::string Quote(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// What the lines decoded so far opened, so that the next ones name it: most
// lines then pass the script's checks.
struct Opened {
  std::map<std::string, std::vector<std::string>> balloons;  // each with the identifiers appended
  std::vector<std::string> contents;
  std::vector<std::string> flags;  // made and not released
};

template <class T>
std::vector<std::string> Keys(const std::map<std::string, T>& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// One line of script from the bytes; the action's own arguments by kind.
std::string DecodeLine(Bytes& in, const ZelSandboxScene& scene, Opened& opened) {
  // A picture costs more than the rest together: see Decode.
  static const std::vector<const ZelSandboxActionKind*> kinds = [] {
    std::vector<const ZelSandboxActionKind*> all;
    for (const ZelSandboxActionKind& k : ZelSandboxActionTable())
      if (std::string(k.name) != "snapshot") all.push_back(&k);
    return all;
  }();
  const ZelSandboxActionKind& kind = *in.Pick(kinds);
  const std::string name = kind.name;
  std::string line = name;
  const std::size_t leftOut = kind.optional ? in.Next() % (kind.optional + 1) : 0;
  const std::size_t count = kind.args.size() - leftOut;
  std::string balloon;  // the balloon named by an earlier argument
  for (std::size_t i = 0; i < count; ++i) {
    const ZelSandboxArgForm& arg = kind.args[i];
    std::string word;
    switch (arg.kind) {
      case ZelSandboxArg::Keyword:
        word = in.Pick(Words(arg.text, '|'));
        break;
      case ZelSandboxArg::NewBalloon: {
        std::vector<std::string> free;
        for (const std::string& b : kBalloons)
          if (!opened.balloons.count(b)) free.push_back(b);
        word = in.Pick(free.empty() ? kBalloons : free);
        if (name == "balloon") opened.balloons[word];
        balloon = word;
        break;
      }
      case ZelSandboxArg::Balloon: {
        const std::vector<std::string> open = Keys(opened.balloons);
        word = in.Pick(open.empty() ? kBalloons : open);
        balloon = word;
        if (name == "release") opened.balloons.erase(word);
        break;
      }
      case ZelSandboxArg::Target:
        word = in.Next() % 4 == 0 ? "pick" : in.Pick(kObjects);
        break;
      case ZelSandboxArg::Object:
        word = in.Pick(kObjects);
        break;
      case ZelSandboxArg::Element:
        word = in.Pick(kElements);
        break;
      case ZelSandboxArg::Path:
        word = in.Next() % 4 == 0 ? in.Pick(std::vector<std::string>{"pick", "none"}) : in.Pick(kElements);
        break;
      case ZelSandboxArg::NewId:
        word = in.Pick(kIds);
        if (opened.balloons.count(balloon)) opened.balloons[balloon].push_back(word);
        break;
      case ZelSandboxArg::Component:
      case ZelSandboxArg::Combo: {
        std::vector<std::string> ids = {"close", "replace"};
        if (opened.balloons.count(balloon))
          ids.insert(ids.end(), opened.balloons[balloon].begin(), opened.balloons[balloon].end());
        word = in.Pick(ids);
        break;
      }
      case ZelSandboxArg::NewIds:
        word = in.Pick(kItems);
        for (unsigned n = in.Next() % 3; n > 0; --n) word += " " + in.Pick(kItems);
        break;
      case ZelSandboxArg::Item:
        word = in.Next() % 2 ? in.Pick(kIds) : in.Pick(kItems);
        break;
      case ZelSandboxArg::Value:
        word = in.Pick(kValues);
        break;
      case ZelSandboxArg::Count:
        word = std::to_string(in.Next() % 8 == 0 ? in.Next() * 16 : in.Next() % 12);
        break;
      case ZelSandboxArg::Pixel: {
        const unsigned x = in.Next(), y = in.Next();
        word = std::to_string(static_cast<int>(x * (scene.width - 1) / 255)) + " " +
               std::to_string(static_cast<int>(y * (scene.height - 1) / 255));
        break;
      }
      case ZelSandboxArg::Number:
        word = std::to_string((static_cast<int>(in.Next()) - 128) / 8.0);
        break;
      case ZelSandboxArg::File:
        word = "fuzz.png";
        break;
      case ZelSandboxArg::Name:
        word = Quote(NameFor(arg.text, in));
        break;
      case ZelSandboxArg::NewContent:
        word = in.Pick(kContents);
        opened.contents.push_back(word);
        break;
      case ZelSandboxArg::Content:
        word = in.Pick(opened.contents.empty() ? kContents : opened.contents);
        break;
      case ZelSandboxArg::NewFlag:
        word = in.Pick(kFlags);
        opened.flags.push_back(word);
        break;
      case ZelSandboxArg::Flag:
        word = in.Pick(opened.flags.empty() ? kFlags : opened.flags);
        if (name == "flag release") std::erase(opened.flags, word);
        break;
    }
    line += " " + word;
  }
  return line;
}

// The text of the script being played, shown when an invariant breaks.
std::string& PlayedText() {
  static std::string text;
  return text;
}

// The lines the script's checks take, in order: a refused line is dropped,
// checked one by one against what the lines taken before it opened.
//
// A picture costs more than all the other lines of a script together, so an
// input draws one only when it starts with three bytes of 255 (which it then
// leaves out): a script of its corpus does, and keeps the drawing code in
// every run.
ZelSandboxScript Decode(const std::uint8_t* data, std::size_t size, const ZelSandboxScene& scene) {
  const bool picture = size >= 3 && data[0] == 255 && data[1] == 255 && data[2] == 255;
  Bytes in(picture ? data + 3 : data, picture ? size - 3 : size);
  Opened opened;
  ZelSandboxCheckState state;
  state.scene = &scene;
  ZelSandboxScript script;
  script.file = "fuzz.zelscript";
  std::string& text = PlayedText();
  text.clear();
  for (int decoded = 0; !in.Empty() && decoded < 64; ++decoded) {
    const std::string line = DecodeLine(in, scene, opened);
    std::string why;
    if (ZelSandboxParseLine(line, static_cast<int>(script.actions.size()) + 1, state, script, why)) text += line + "\n";
  }
  const std::string snapshot = "snapshot fuzz.png";
  std::string why;
  if (picture && ZelSandboxParseLine(snapshot, static_cast<int>(script.actions.size()) + 1, state, script, why))
    text += snapshot + "\n";
  return script;
}

[[noreturn]] void Broken(const ZelSandboxAction& action, const std::string& what) {
  std::fprintf(stderr, "fuzz: the script played:\n%s", PlayedText().c_str());
  ZelFuzzFail("after line " + std::to_string(action.line) + " \"" + action.text + "\": " + what);
}

// lagging: the bar may show an older content, see Play below.
void CheckBalloon(const ZelSandboxAction& action, ZelSandboxBalloon& b, bool forbidden, bool lagging) {
  ZelAsmBalloon* balloon = b.Balloon();
  if (!balloon || !b.Bar()) return;
  const ZelHostDrawnBar drawn = ZelHostBarViewDriver::Read(b.Bar());
  if (forbidden && drawn.visible) Broken(action, "balloon " + b.GetName() + " is drawn while balloons are forbidden");
  // A combo's selection is one of its items.
  for (const auto& [combo, items] : b.comboItems) {
    ZelUnicodeString selected;
    if (balloon->GetSelectedItemCombo(combo.c_str(), selected) != S_OK) continue;
    const std::string name = selected.ConvertToChar();
    if (std::find(items.begin(), items.end(), name) == items.end())
      Broken(action, "combo " + b.GetName() + " " + combo + " selects \"" + name + "\", none of its items");
  }
  if (!drawn.visible || !drawn.drawn || lagging) return;
  // The bar draws one cell per visible component, the generic buttons too.
  std::size_t visible = 0;
  for (const std::string& id : b.components) {
    int flag = 0;
    balloon->GetComponentVisibleFlag(id.c_str(), flag);
    visible += flag != 0;
  }
  for (ZelAsmBalloon::ZelGenericButton generic :
       {ZelAsmBalloon::GenericCloseButton, ZelAsmBalloon::GenericReplaceButton}) {
    int flag = 0;
    balloon->GetGenericButtonVisibleFlag(generic, flag);
    visible += flag != 0;
  }
  if (drawn.items.size() != visible)
    Broken(action, "balloon " + b.GetName() + " draws " + std::to_string(drawn.items.size()) + " item(s) for " +
                       std::to_string(visible) + " visible component(s)");
}

// Only the flags and the level list pre-highlight on their own: unless a
// line of the script added to the pre-selection itself, what it holds is
// there for a flag under the mouse or the level hovered in an open list, one
// element each, and a flag off the mouse or destroyed, or a level left, has
// taken its element out again.
void CheckPreSelection(const ZelSandboxAction& action, ZelSandboxRunner& runner, bool addedByScript) {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (addedByScript || !editor || !editor->GetPSO()) return;
  int over = 0;
  for (const ZelOmxSR<ZelVidWidget>& w : runner.widgets.placed)
    if (auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, w.Get())) over += flag->GetMouseOver() != 0;
  const bool levelHovered = runner.levels && runner.levels->Selector() &&
                            ZelHostLiveLevelSelection::PreselectedLevel(runner.levels->Selector()) != 0;
  if (editor->GetPSO()->GetSize() > over + (levelHovered ? 1 : 0))
    Broken(action, "the pre-selection holds \"" + ZelHostEditor::ReadPSO() + "\" with " + std::to_string(over) +
                       " flag(s) under the mouse" + (levelHovered ? " and a level hovered" : ""));
}

// Whatever put it there, the pre-selection holds live paths only: each
// element is a path alive (not being destroyed), non-empty, each of whose
// objects is alive and, when the scene names it, is still the scene's object
// of its name.
void CheckPreSelectionLive(const ZelSandboxAction& action, ZelSandboxRunner& runner) {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  ZelPSO* pso = editor ? editor->GetPSO() : nullptr;
  if (!pso) return;
  for (int i = 0; i < pso->GetSize(); ++i) {
    ZelBaseUnknown* element = pso->GetElement(i);
    auto at = [i] { return "the pre-selection's element " + std::to_string(i) + " of " + ZelHostEditor::ReadPSO(); };
    if (!element || !ZelBaseUnknown_WR(element).IsAlive()) Broken(action, at() + " is not alive");
    auto* path = ZelSysDynamicCast(ZelPathElement, element->GetImpl());
    if (!path) continue;  // a line of the script may put in any object
    if (path->GetSize() == 0) Broken(action, at() + " is an empty path");
    for (int k = 0; k < path->GetSize(); ++k) {
      ZelBaseUnknown* object = (*path)[k];
      if (!object || !ZelBaseUnknown_WR(object).IsAlive()) Broken(action, at() + " holds an object not alive");
      // The scene names its objects, not the shapes a pick may end in.
      auto* named = ZelSysDynamicCast(ZelHostSceneObject, object->GetImpl());
      const ZelHostSceneObject* now = named ? runner.world.Scene().GetObject(named->GetName()) : nullptr;
      if (now && now != named)
        Broken(action, at() + " holds " + named->GetName() + ", no longer the scene's object of that name");
    }
  }
}

// Only a path element flag connects to the model's events, one subscriber on
// each object of its path, which it disconnects or destroys with itself: an
// object of the scene never has more receivers alive than there are such
// flags, and none once they are all destroyed.
// The fuzzer's own handlers add one receiver to each object (own).
void CheckModelEventReceivers(const ZelSandboxAction& action, ZelSandboxRunner& runner, int own) {
  int flags = 0;
  for (const ZelOmxSR<ZelVidWidget>& w : runner.widgets.placed)
    flags += ZelSysDynamicCast(ZelAsmPathElementIndicatorFlag, w.Get()) != nullptr;
  for (const std::string& name : kElements) {
    const ZelHostSceneObject* object = runner.world.Scene().GetObject(name.c_str());
    if (object && object->GetReceiverCount() - own > flags)
      Broken(action, name + " has " + std::to_string(object->GetReceiverCount() - own) +
                         " model event receiver(s) alive with " + std::to_string(flags) + " path element flag(s)");
  }
}

// The selector's state is its widget's, and what its events said last.
void CheckSelector(const ZelSandboxAction& action, ZelSandboxRunner& runner, bool said) {
  if (!runner.levels || !runner.levels->Selector()) return;
  ZelAsmLevelSelector_l* selector = runner.levels->Selector();
  const bool widget = ZelHostLiveLevelSelection::IsActive(selector);
  if ((selector->IsActive() != 0) != widget)
    Broken(action, std::string("the level selector says it is ") + (selector->IsActive() ? "active" : "inactive") +
                       " while its widget is " + (widget ? "active" : "inactive"));
  if (said != widget)
    Broken(action, std::string("the level selector's last event said ") + (said ? "ACTIVATED" : "DEACTIVATED") +
                       " while its widget is " + (widget ? "active" : "inactive"));
}

// A flag counts the mouse as over it only while the pointer is over its frame.
void CheckMouseOver(const ZelSandboxAction& action, ZelSandboxRunner& runner) {
  const std::vector<ZelVidWidget*> under = ZelHostMouse::AllUnderMouse();
  for (const ZelOmxSR<ZelVidWidget>& w : runner.widgets.placed) {
    auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, w.Get());
    if (flag && flag->GetMouseOver() && std::find(under.begin(), under.end(), flag) == under.end())
      Broken(action, "flag " + std::string(flag->GetName().ConvertToChar()) +
                         " counts the mouse as over it with the pointer outside its frame");
  }
}

// A registry that lives for the process keeps the weak reference of an
// object destroyed until its next pass, and a registration is one. Once the
// session is over the one such registry the scripts reach, the balloon
// manager, keeps at most the balloons open at its last registration (the
// script's three names); the other registries went with the session. More
// is a pile that grows from input to input.
const std::size_t kDeadWeakReferencesKept = kBalloons.size();

// ---------------------------------------------------------------- hostile handlers
//
// What a command listens to (the flags' mouse enter and leave and their
// content's property changes, the viewpoint, the pre-selection and the
// selection, the level selector's four events and its filter, the model
// events of the scene's objects) is heard by a handler of the input's
// choosing: each time one fires it takes the next byte from the end of the
// input, so that the script and the handlers' choices are mutated apart, and
// does what that byte says: nothing; release the object it hears (or a flag,
// when the runner holds it alone); hand a flag to its delayed destruction
// and run the pending work; reconfigure what it hears (the selector reset or
// given another filter, the flag pointed elsewhere); pick again or move the
// camera; end the agents' command or take the mouse off; close the editor
// (opened again or not once the action is over) or the window (the input
// ends with that action). The library must
// come out of each whole: the checks after every action and at the end run
// as for any input.

enum class Source {
  FlagEnter,
  FlagLeave,
  ContentChange,
  Viewpoint,
  PreSelection,
  Selection,
  LevelPreselection,
  LevelSelection,
  LevelActivated,
  LevelDeactivated,
  LevelFilter,
  ModelEvent,
  Count
};
const char* const kSourceNames[] = {"flag-enter",      "flag-leave",        "content-change",     "viewpoint",
                                    "pre-selection",   "selection",         "level-preselection", "level-selection",
                                    "level-activated", "level-deactivated", "level-filter",       "model-event"};
// The first six are chosen by the byte alone; the two closings are rarer
// kinds of ending (see Fire), for each ends much of what the rest of the
// input could reach.
enum class Deed {
  Nothing,
  Release,
  DelayedDestruction,
  Reconfigure,
  PickOrCamera,
  EndOrLeave,
  CloseEditor,
  CloseWindow,
  Count
};
constexpr unsigned kDeedsByByte = 6;
const char* const kDeedNames[] = {"nothing",        "release",      "delayed-destruction", "reconfigure",
                                  "pick-or-camera", "end-or-leave", "close-editor",        "close-window"};

// Fired handlers of the process, by source and by deed: told when it ends.
std::size_t g_fired[static_cast<int>(Source::Count)] = {};
std::size_t g_done[static_cast<int>(Deed::Count)] = {};

class Hostile : public ZelEventSubscriber {
 public:
  Hostile(const std::uint8_t* data, std::size_t size, ZelSandboxRunner& runner)
      : _data(data), _size(size), _runner(&runner) {}

  // Hooks what the runner made since the last call (each object once).
  void Hook() {
    ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
    if (editor && !_editor.IsAlive()) {
      _editor = ZelBaseUnknown_WR(editor);
      AddCallback(editor->GetPSO(), ZelSO::CHANGED(), &Hostile::OnPreSelection, nullptr);
      AddCallback(editor->GetCSO(), ZelSO::CHANGED(), &Hostile::OnSelection, nullptr);
    }
    if (ZelViewer* viewer = _runner->world.Viewer(); viewer && !_viewpoint.IsAlive()) {
      _viewpoint = ZelBaseUnknown_WR(viewer->GetMain3DViewpoint());
      AddCallback(viewer->GetMain3DViewpoint(), ZelViewpoint::VIEWPOINT_MODIFIED(), &Hostile::OnViewpoint, nullptr);
    }
    if (_runner->levels && _runner->levels->Selector() != _selector.Get()) {
      ZelAsmLevelSelector_l* selector = _runner->levels->Selector();
      _selector.Reset(selector);
      if (selector) selector->AddRef();
      // Each callback is given its source, as data: one of these, never written.
      static Source sources[] = {Source::LevelPreselection, Source::LevelSelection, Source::LevelActivated,
                                 Source::LevelDeactivated};
      const ZelCallbackEvent events[] = {ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(),
                                         ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
                                         ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(),
                                         ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED()};
      for (int i = 0; i < 4; ++i) AddCallback(selector, events[i], &Hostile::OnLevel, &sources[i]);
    }
    for (const ZelOmxSR<ZelVidWidget>& w : _runner->widgets.placed) {
      auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, w.Get());
      if (!flag || Hooked(flag)) continue;
      _hooked.emplace_back(ZelBaseUnknown_WR(flag), flag);
      Listen(flag, ZelVidWidget::MouseEnter(), &Hostile::OnFlagEnter);
      Listen(flag, ZelVidWidget::MouseLeave(), &Hostile::OnFlagLeave);
      if (ZelVidWidget* content = flag->GetContentWidget())
        Listen(content, ZelSYPIntrospectableAdapter::PropertyModified(), &Hostile::OnContent);
    }
    if (_receivers.empty()) {
      for (const std::string& name : kElements) {
        ZelHostSceneObject* object = _runner->world.Scene().GetObject(name.c_str());
        if (!object) continue;
        ZelOmxSR<ZelModelEventsSubscriber> receiver(new ZelModelEventsSubscriber);
        receiver->SetCallback(this, &Hostile::OnModelEvent);
        if (ZelIModelEvents_var(object)->ConnectTo(receiver.Get()) == S_OK)
          _receivers.emplace_back(ZelBaseUnknown_WR(object), std::move(receiver));
      }
    }
  }
  // Before the runner goes: nothing more is heard.
  void Unhook() {
    for (auto& [object, receiver] : _receivers)
      if (ZelBaseUnknown* alive = object.GetComponent()) {
        ZelIModelEvents_var(alive)->DeconnectFrom(receiver.Get());
        alive->Release();
      }
    _receivers.clear();
    _selector.Reset();
    _runner = nullptr;
  }
  // After each action, as the application would: a closed editor is opened
  // again when the deed said so (the new one is hooked by the next Hook).
  // Whether a deed closed the window: the application has no view left for
  // the rest of the script, and the input ends there.
  void AfterAction() {
    if (_reopenEditor && !ZelFrmEditor::GetCurrentEditor()) ZelHostEditor::Open();
    _reopenEditor = false;
  }
  bool WindowClosed() const { return _windowClosed; }
  // The filter set by a reconfiguration.
  unsigned char Filter(ZelPathElement*) {
    Fire(Source::LevelFilter, nullptr);
    return 1;
  }
  // A deed only from a handler that is not itself inside another's deed.
  bool busy = false;

 protected:
  ~Hostile() override = default;

 private:
  bool Hooked(const void* flag) {
    std::erase_if(_hooked, [](const auto& h) { return !h.first.IsAlive(); });
    return std::any_of(_hooked.begin(), _hooked.end(), [flag](const auto& h) { return h.second == flag; });
  }
  template <class Method>
  void Listen(ZelVidWidget* widget, ZelSYPEvent* event, Method method) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, method));
    widget->AddHandler(event, handler.Get(), 0);
  }
  void OnFlagEnter(ZelBaseUnknown* sender, ZelSYPEventArgs*) { Fire(Source::FlagEnter, sender); }
  void OnFlagLeave(ZelBaseUnknown* sender, ZelSYPEventArgs*) { Fire(Source::FlagLeave, sender); }
  void OnContent(ZelBaseUnknown*, ZelSYPEventArgs*) { Fire(Source::ContentChange, nullptr); }
  void OnPreSelection(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    Fire(Source::PreSelection, nullptr);
  }
  void OnSelection(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    Fire(Source::Selection, nullptr);
  }
  void OnViewpoint(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    Fire(Source::Viewpoint, nullptr);
  }
  void OnLevel(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData data, ZelCallback) {
    Fire(*static_cast<const Source*>(data), nullptr);
  }
  void OnModelEvent(ZelNotification&) { Fire(Source::ModelEvent, nullptr); }

  unsigned NextChoice() { return _size ? _data[_size - 1 - (_taken++ % _size)] : 0u; }

  void Fire(Source source, ZelBaseUnknown* sender) {
    ++g_fired[static_cast<int>(source)];
    if (!_runner || busy) return;
    const unsigned byte = NextChoice();
    auto deed = static_cast<Deed>(byte % kDeedsByByte);
    unsigned more = byte / kDeedsByByte;
    // One ending in eight closes the editor, one in sixteen the window.
    if (deed == Deed::EndOrLeave && more % 8 == 7) deed = more % 16 == 15 ? Deed::CloseWindow : Deed::CloseEditor;
    if (deed == Deed::CloseEditor || deed == Deed::CloseWindow) more = NextChoice();
    ++g_done[static_cast<int>(deed)];
    busy = true;
    Do(deed, source, sender, more);
    busy = false;
  }

  // The runner's flag that the sender is, or the first flag.
  std::vector<ZelOmxSR<ZelVidWidget>>::iterator FlagOf(ZelBaseUnknown* sender) {
    std::vector<ZelOmxSR<ZelVidWidget>>& placed = _runner->widgets.placed;
    auto first = placed.end();
    for (auto it = placed.begin(); it != placed.end(); ++it) {
      if (!ZelSysDynamicCast(ZelAsmIndicatorFlag, it->Get())) continue;
      if (it->Get() == sender) return it;
      if (first == placed.end()) first = it;
    }
    return first;
  }

  void Do(Deed deed, Source source, ZelBaseUnknown* sender, unsigned more) {
    ZelSandboxRunner& r = *_runner;
    std::vector<ZelOmxSR<ZelVidWidget>>& placed = r.widgets.placed;
    switch (deed) {
      case Deed::Nothing:
        return;
      case Deed::Release: {
        auto it = FlagOf(sender);
        if (it == placed.end()) return;
        // The runner's reference, most often the last: the flag goes at
        // once, while the call that fired this may still be running in it.
        ZelOmxSR<ZelVidWidget> taken(std::move(*it));
        placed.erase(it);
        return;
      }
      case Deed::DelayedDestruction: {
        auto it = FlagOf(sender);
        if (it != placed.end()) {
          // Out of the list before the request, whose events may change it.
          ZelOmxSR<ZelVidWidget> taken(std::move(*it));
          placed.erase(it);
          ZelSysDynamicCast(ZelAsmIndicatorFlag, taken.Get())->RequestDelayedDestruction();
          (void)taken.Detach();  // the application took it over
        }
        ZelHostApplication::ProcessPendingWork();
        return;
      }
      case Deed::Reconfigure: {
        ZelAsmLevelSelector_l* selector = _selector.Get();
        const bool level = source >= Source::LevelPreselection && source <= Source::LevelFilter;
        if (selector && (level || more % 2)) {
          if (more % 4 < 2)
            selector->ResetSettings();
          else
            selector->SetFilter(this, static_cast<ZelAsmLevelSelector_l::FilterMethod>(&Hostile::Filter));
          return;
        }
        auto it = FlagOf(sender);
        if (it == placed.end()) return;
        auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, it->Get());
        if (auto* path = ZelSysDynamicCast(ZelAsmPathElementIndicatorFlag, flag)) {
          ZelOmxSR<ZelPathElement> other(r.world.Scene().MakePathElement(kElements[more % kElements.size()].c_str()));
          path->SetPointedPathElement(other.Get());
        } else {
          flag->SetPositionOnScreen(
              ZelMathPoint2Df(static_cast<float>(more * 7 % 160), static_cast<float>(more * 13 % 120)));
        }
        return;
      }
      case Deed::PickOrCamera: {
        if (more % 2) {
          ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
          if (!editor) return;
          ZelOmxSR<ZelPathElement> path(
              r.world.Scene().MakePathElement(kElements[more / 2 % kElements.size()].c_str()));
          editor->GetCSO()->Empty(1);
          editor->GetCSO()->AddElement(path.Get(), 1);
        } else {
          const double eye = 8.0 + static_cast<double>(more % 8);
          r.world.Scene().SetCamera(static_cast<double>(more % 3) - 1.0, 0, eye, 0, 0, -eye, 0, 1, 0, 30);
        }
        return;
      }
      case Deed::EndOrLeave:
        if (more % 2 && r.agents && r.agents->IsRunning())
          r.agents->Stop();
        else
          ZelHostMouse::MoveOff();
        return;
      case Deed::CloseEditor:
        // The layout stays, without an editor: its sets and compass go with
        // it. What watched them must find none; the application may open a
        // new one when the action is over.
        ZelHostEditor::Close();
        _reopenEditor = more % 2 != 0;
        return;
      case Deed::CloseWindow:
        // The layout's current window and its viewer go, with the widgets'
        // container: the flags and balloons in it are left without a view.
        ZelHostLayout::CloseWindow();
        _windowClosed = true;
        return;
      case Deed::Count:
        return;
    }
  }

  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _taken = 0;
  ZelSandboxRunner* _runner;  // null once unhooked
  ZelBaseUnknown_WR _editor, _viewpoint;
  ZelOmxSR<ZelAsmLevelSelector_l> _selector;  // one reference, the one hooked
  // The flags hooked, each once: a flag gone may leave its address to a new one.
  std::vector<std::pair<ZelBaseUnknown_WR, const void*>> _hooked;
  bool _reopenEditor = false;
  bool _windowClosed = false;
  std::vector<std::pair<ZelBaseUnknown_WR, ZelOmxSR<ZelModelEventsSubscriber>>> _receivers;
};

}  // namespace

// Where the pictures go: a folder of this process's own, each overwriting the
// last.
static const std::string& OutFolder() {
  // Never destroyed: the handler at exit removes it.
  static const std::string* folder =
      new std::string((std::filesystem::temp_directory_path() / ("zel-fuzz-" + std::to_string(getpid()))).string());
  return *folder;
}

// The actions played by this process, told when it ends (the runs' figures).
static std::size_t g_actionsPlayed = 0;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelFuzzLoadLibrary();
  Scene();
  std::atexit([] {
    std::fprintf(stderr, "fuzz: %zu actions played\n", g_actionsPlayed);
    for (int i = 0; i < static_cast<int>(Source::Count); ++i)
      std::fprintf(stderr, "fuzz: handler %s fired %zu\n", kSourceNames[i], g_fired[i]);
    for (int i = 0; i < static_cast<int>(Deed::Count); ++i)
      std::fprintf(stderr, "fuzz: handler deed %s done %zu\n", kDeedNames[i], g_done[i]);
    std::error_code ec;
    std::filesystem::remove_all(OutFolder(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ZelSandboxScene& scene = Scene();
  const ZelSandboxScript script = Decode(data, size, scene);
  {
    ZelFuzzSession session;
    session.beforeFailing = [] { std::fprintf(stderr, "fuzz: the script played:\n%s", PlayedText().c_str()); };
    ZelSandboxTranscript transcript(nullptr);
    {
      ZelSandboxWorld world;
      std::string error;
      if (!world.Build(scene, error)) ZelFuzzFail("the fuzz scene does not build: " + error);
      ZelSandboxRunner runner(world, transcript, OutFolder());
      ZelOmxSR<Hostile> hostile(new Hostile(data, size, runner));
      hostile->Hook();
      bool selectorActive = false;  // as the selector's ACTIVATED and DEACTIVATED said
      // The selector forbids the balloons there are when it is activated,
      // until it is deactivated; a balloon made meanwhile may be shown.
      std::set<const ZelSandboxBalloon*> forbidden;
      // While a combo list is open under the mouse the balloon makes no
      // refresh: what changes meanwhile shows at its next update made
      // outside a preselection, and until then the bar shows what it had.
      std::set<const ZelSandboxBalloon*> lagging;
      std::size_t linesSeen = 0;
      bool psoAddedByScript = false;
      for (const ZelSandboxAction& action : script.actions) {
        runner.PlayOne(action);
        ++g_actionsPlayed;
        hostile->AfterAction();
        ZelHostApplication::ProcessPendingWork();
        hostile->Hook();
        const std::vector<ZelSandboxBalloon*> balloons = runner.balloons.All();
        auto gone = [&](const ZelSandboxBalloon* b) {
          return std::find(balloons.begin(), balloons.end(), b) == balloons.end();
        };
        std::erase_if(forbidden, gone);
        std::erase_if(lagging, gone);
        std::set<const ZelSandboxBalloon*> updated;
        const std::vector<std::string>& lines = transcript.Lines();
        for (; linesSeen < lines.size(); ++linesSeen) {
          const std::string& l = lines[linesSeen];
          if (l.find(" level ACTIVATED") != std::string::npos) {
            if (selectorActive) Broken(action, "the level selector said ACTIVATED twice without DEACTIVATED between");
            selectorActive = true;
            forbidden.insert(balloons.begin(), balloons.end());
          }
          if (l.find(" level DEACTIVATED") != std::string::npos) {
            if (!selectorActive) Broken(action, "the level selector said DEACTIVATED while it was not active");
            selectorActive = false;
            forbidden.clear();
          }
          for (const ZelSandboxBalloon* b : balloons)
            if (l.find(" callback " + b->GetName() + " ZelExtIBarViewModelUPDATEEvt") != std::string::npos)
              updated.insert(b);
        }
        for (ZelSandboxBalloon* b : balloons) {
          if (b->Balloon() && b->Balloon()->IsAComboBeingPreselected())
            lagging.insert(b);
          else if (updated.count(b))
            lagging.erase(b);
          CheckBalloon(action, *b, forbidden.count(b) != 0, lagging.count(b) != 0);
        }
        psoAddedByScript |= std::string(action.kind->name) == "pso" && action.args[0] == "add";
        CheckPreSelection(action, runner, psoAddedByScript);
        CheckPreSelectionLive(action, runner);
        CheckModelEventReceivers(action, runner, 1);
        CheckSelector(action, runner, selectorActive);
        CheckMouseOver(action, runner);
        if (hostile->WindowClosed()) break;
      }
      hostile->Unhook();
    }
    ZelSandboxReleaseDrawing();
  }
  if (ZelDeadWeakReferenceCount() > static_cast<long>(kDeadWeakReferencesKept)) {
    std::fprintf(stderr, "fuzz: the script played:\n%s", PlayedText().c_str());
    ZelFuzzFail(std::to_string(ZelDeadWeakReferenceCount()) +
                " weak references of destroyed objects kept after the session ended");
  }
  return 0;
}

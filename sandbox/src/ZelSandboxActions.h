// The actions of the sandbox's scripts, in one table: for each action its
// name, its arguments by kind, a line of help and what it does.
//
// Arguments are checked by kind before anything runs (ZelSandboxScript.h):
// a name must be known to the scene or opened by an earlier line, a pixel
// must lie in the viewer, a file name must be a plain name. An action whose
// check needs more than its arguments' kinds says so in its entry.
//
// Adding an action is one entry in the table (ZelSandboxActions.cpp) and a
// function that runs it on a ZelSandboxRunner.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZelHostObjectModel.h"

class ZelSandboxRunner;
class ZelVidWidget;
enum class ZelSandboxPickDepth;
struct ZelSandboxAction;
struct ZelSandboxScene;

// What the lines read so far have opened, for checking the next ones.
struct ZelSandboxCheckState {
  enum ComponentKind { Button, Combo, ComboItem, Generic };
  struct Balloon {
    std::map<std::string, ComponentKind> ids;  // "close" and "replace" from the start
    std::vector<std::string> order;            // the identifiers in the order they came
    std::map<std::string, std::vector<std::string>> comboItems;
  };
  const ZelSandboxScene* scene = nullptr;
  std::map<std::string, Balloon> balloons;
  std::set<std::string> contents;  // the text contents made so far
  std::set<std::string> flags;     // the flags made and not released so far
  bool picked = false;
  std::string command;  // the name of the command an earlier line started (empty: none)
};

enum class ZelSandboxArg {
  Keyword,     // one of the words of the argument's name, separated by '|'
  NewBalloon,  // a name for a balloon that is not open
  Balloon,     // an open balloon
  Target,      // a product or part of the scene, or "pick" (the last pick, which must come earlier)
  Object,      // a product or part of the scene
  Element,     // any name of the scene: product, part or shape
  Path,        // a product, part or shape of the scene, or "pick" (the last pick, which must come earlier); also
               // "none" when the placeholder ends in "|none"
  NewId,       // a component identifier not used yet on the balloon before it
  NewIds,      // one or more of them: the rest of the line
  Component,   // a button, a combo or "close" / "replace" of the balloon before it
  Item,        // what the mouse can go onto: a component, or an item of a combo of the balloon
  Combo,       // a combo of the balloon before it
  Value,       // a state for the component before it (see the set action)
  Count,       // a whole number, 0 or more
  Pixel,       // two numbers x y inside the viewer
  Number,      // a number
  File,        // a plain file name ending in ".png" (written in the output folder)
  Name,        // any word (a catalog name, which the host checks itself)
  NewContent,  // a name for a text content not made yet
  Content,     // a text content made by an earlier line
  NewFlag,     // a name for a flag not made yet (nor released)
  Flag,        // a flag made by an earlier line and not released since
};

struct ZelSandboxArgForm {
  ZelSandboxArg kind;
  const char* text;  // the words of a keyword; else the placeholder shown in the usage
};

struct ZelSandboxActionKind {
  const char* name;
  std::vector<ZelSandboxArgForm> args;
  int optional;  // how many of the last arguments may be left out
  const char* help;
  void (*run)(ZelSandboxRunner& runner, const ZelSandboxAction& action);
  // What a checked line opens or closes for the lines after it (null: nothing).
  void (*declare)(ZelSandboxCheckState& state, const std::vector<std::string>& args) = nullptr;
  // A check of the arguments together, after each passed its own, and of
  // what earlier lines must have started: which arguments a sub-action takes,
  // a key code, a command to play. False with the reason, to which the usage
  // is added (null: none).
  bool (*check)(const ZelSandboxCheckState& state, const std::vector<std::string>& args, std::string& why) = nullptr;
};

// Every action, in the order docs/sandbox.md lists them.
const std::vector<ZelSandboxActionKind>& ZelSandboxActionTable();
// The action of that name, or null.
const ZelSandboxActionKind* ZelSandboxFindAction(const std::string& name);
// "click BALLOON ITEM": the name and the arguments' placeholders.
std::string ZelSandboxUsage(const ZelSandboxActionKind& kind);

struct ZelSandboxPicture;
// What a picture of the viewer shows at this moment (balloons' bars, the
// last pick, anchors, the level list, the mouse, the editor's sets and the
// command), without a caption: what a snapshot draws, for a window too.
ZelSandboxPicture ZelSandboxPictureOf(ZelSandboxRunner& runner);

// Puts widget over the viewer (the runner's widgets take the handle's
// reference), its bottom-left corner at pixel (x, y); a widget of the same
// name put there before is replaced.
void ZelSandboxPlaceWidget(ZelSandboxRunner& runner, const std::string& name, ZelOmxSR<ZelVidWidget> widget, double x,
                           double y);

// A pick at a pixel as the pick actions make it: it becomes the last pick and
// the mouse goes there. DEPTH is the action's word ("part", "element",
// "face"), or empty for the action's own default. Returns the pixel's text
// ("X Y") for the transcript line.
std::string ZelSandboxPickAtPixel(ZelSandboxRunner& r, double x, double y, const std::string& depth,
                                  ZelSandboxPickDepth byDefault);

// A sandbox script: one action a line, its words separated by blanks (a word
// with blanks in it is written in double quotes), '#' starting a comment
// that runs to the end of the line.
//
// The whole script is checked against the scene before anything runs: an
// unknown action, a missing, extra or malformed argument, or a name that the
// scene does not hold or that no earlier line opened, stops the reading with
// the file, the line number and the reason:
//
//   ZelSandboxScript script;
//   if (!ZelSandboxReadScript("play.zelscript", scene, script, error)) {
//     // "play.zelscript:7: click: no item "Fixx" on balloon Info (expected one of Fix, Hide, Mode, ...)"
//   }
#pragma once

#include <string>
#include <vector>

struct ZelSandboxActionKind;
struct ZelSandboxCheckState;
struct ZelSandboxScene;

struct ZelSandboxAction {
  int line = 0;
  std::string text;  // the line as written, without its comment
  const ZelSandboxActionKind* kind = nullptr;
  std::vector<std::string> args;  // checked against the kind's arguments
};

struct ZelSandboxScript {
  std::string file;
  std::vector<ZelSandboxAction> actions;
};

bool ZelSandboxReadScript(const std::string& path, const ZelSandboxScene& scene, ZelSandboxScript& script,
                          std::string& error);
bool ZelSandboxParseScript(const std::string& text, const std::string& path, const ZelSandboxScene& scene,
                           ZelSandboxScript& script, std::string& error);
// One more line, checked against what the lines before it opened (state,
// whose scene is set): its action is appended to the script and what it
// opens is declared in state. False with the reason, without the file and
// line, and nothing changed, for a line refused. A blank line is taken and
// adds nothing.
bool ZelSandboxParseLine(const std::string& line, int number, ZelSandboxCheckState& state, ZelSandboxScript& script,
                         std::string& why);

// The words of a line: blanks separate them, double quotes hold blanks in
// one (\" and \\ inside them), '#' outside quotes ends the line. False, with
// the reason, for a quote left open.
bool ZelSandboxSplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

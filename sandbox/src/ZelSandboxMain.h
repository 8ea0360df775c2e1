// The sandbox program without its host session: its arguments, and a run
// from the files to the transcript, so that tests can call it as the program
// does.
//
//   zelasm_sandbox SCENE SCRIPT [--out DIR] [--expect FILE]
//   zelasm_sandbox --help | --version
//
// A run checks the output folder, reads and checks the scene, then the
// script against it, and only then builds the scene and plays the script: a
// bad folder, scene or script runs nothing. The transcript goes to out,
// messages to err (what they echo of the input escaped, ZelSandboxText.h).
#pragma once

#include <iosfwd>
#include <string>

struct ZelSandboxOptions {
  std::string scene;
  std::string script;
  std::string outFolder = ".";
  std::string expected;  // empty: nothing to compare with
  bool help = false;
  bool version = false;
};

// The usage text that --help prints: the options, then every script action
// with its arguments and its line of help, from the table of actions.
std::string ZelSandboxUsageText();
// What --version prints: the program's name and the project's version.
std::string ZelSandboxVersionText();

// False, with the reason, when folder (the --out value) is a file, or a
// folder that cannot be written, or cannot be made (it is made at the first
// snapshot): a missing folder is judged by the nearest one above it that
// exists. Nothing is made.
bool ZelSandboxCheckOutFolder(const std::string& folder, std::string& error);

// False, with the reason, for an unknown option, a missing or extra file, or
// an option without its value.
bool ZelSandboxParseArguments(int argc, const char* const* argv, ZelSandboxOptions& options, std::string& error);

// The exit status: 0 when the script ran to its end (and its transcript is
// the expected one), 2 for an output folder refused, 1 otherwise. Needs a
// host session in which the library is loaded; leaves nothing of its own
// alive. After the scene is built, and before the first action, a "miss"
// line is written for each icon name of the scene that no resource folder
// holds (ZelSandboxIcons.h).
int ZelSandboxPlay(const ZelSandboxOptions& options, std::ostream& out, std::ostream& err);

// Loads (unloads) the library and its modules as the host application does.
bool ZelSandboxLoadLibrary();
bool ZelSandboxUnloadLibrary();

// The sandbox program without its host session: its arguments, and a run
// from the files to the transcript, so that tests can call it as the program
// does.
//
//   zelasm_sandbox SCENE SCRIPT [--out DIR] [--expect FILE]
//
// A run reads and checks the scene, then the script against it, and only
// then builds the scene and plays the script: a bad scene or script runs
// nothing. The transcript goes to out, messages to err.
#pragma once

#include <iosfwd>
#include <string>

struct ZelSandboxOptions {
  std::string scene;
  std::string script;
  std::string outFolder = ".";
  std::string expected;  // empty: nothing to compare with
  bool help = false;
};

// The usage text that --help prints.
const char* ZelSandboxUsageText();

// False, with the reason, for an unknown option, a missing or extra file, or
// an option without its value.
bool ZelSandboxParseArguments(int argc, const char* const* argv, ZelSandboxOptions& options, std::string& error);

// The exit status: 0 when the script ran to its end (and its transcript is
// the expected one), 1 otherwise. Needs a host session in which the library
// is loaded; leaves nothing of its own alive.
int ZelSandboxPlay(const ZelSandboxOptions& options, std::ostream& out, std::ostream& err);

/*
 * Turns the command line into options and plays one script: the inputs are read and checked, the
 * world is built, the runner plays into the transcript, and the outcome becomes the exit status.
 * Nothing is built until the scene, the script and any expected transcript have been read.
 */
#include "ZelSandboxMain.h"

#include <ostream>
#include <vector>

#include "ZelSandboxRunner.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

const char* ZelSandboxUsageText() {
  return "usage: zelasm_sandbox SCENE SCRIPT [--out DIR] [--expect FILE]\n"
         "\n"
         "Builds the scene of SCENE (JSON) in the stand-in host, loads the library, plays the\n"
         "actions of SCRIPT and writes the transcript of what the library raised to standard\n"
         "output. The scene and the whole script are checked first: a bad one runs nothing.\n"
         "\n"
         "  --out DIR      folder for the snapshots (default: the current folder)\n"
         "  --expect FILE  compare the transcript with FILE; stop at the first difference\n"
         "  --help         this text\n"
         "\n"
         "Exit status: 0 when the script ran to its end (with the expected transcript),\n"
         "1 when it did not, 2 for bad arguments. The formats: docs/sandbox.md.\n";
}

bool ZelSandboxParseArguments(int argc, const char* const* argv, ZelSandboxOptions& options, std::string& error) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Returns at once with scene and script unset, so the caller must look at help before
      // playing.
      options.help = true;
      return true;
    }
    if (arg == "--out" || arg == "--expect") {
      // An empty value is refused like a missing one. The value itself is not examined, so "--out
      // --help" names a folder "--help".
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        error = arg + " needs a value";
        return false;
      }
      (arg == "--out" ? options.outFolder : options.expected) = argv[++i];
      continue;
    }
    // A lone "-" is not an option and counts as a file name.
    if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    }
    files.push_back(arg);
  }
  if (files.size() != 2) {
    error = files.size() < 2 ? "a scene and a script are needed" : "unexpected argument " + files[2];
    return false;
  }
  options.scene = files[0];
  options.script = files[1];
  return true;
}

int ZelSandboxPlay(const ZelSandboxOptions& options, std::ostream& out, std::ostream& err) {
  ZelSandboxScene scene;
  ZelSandboxScript script;
  std::vector<std::string> expected;
  std::string error;
  // The scene comes first because the script is checked against it; if it fails, the script is not
  // read.
  if (!ZelSandboxReadScene(options.scene, scene, error) ||
      !ZelSandboxReadScript(options.script, scene, script, error)) {
    err << "zelasm_sandbox: " << error << "\nnothing was run.\n";
    return 1;
  }
  if (!options.expected.empty() && !ZelSandboxReadLines(options.expected, expected)) {
    err << "zelasm_sandbox: " << options.expected << ": cannot read the expected transcript\nnothing was run.\n";
    return 1;
  }

  ZelSandboxTranscript transcript(&out);
  // Set before the world is built, so that the lines are compared from the very first one.
  if (!options.expected.empty()) transcript.Expect(std::move(expected));
  bool ran = false;
  std::vector<std::string> errors;
  {
    // The block ends the runner, then the world, before the drawing is released and the transcript
    // finished; lines raised while they go down still find the transcript open.
    ZelSandboxWorld world;
    if (!world.Build(scene, error)) {
      err << "zelasm_sandbox: " << options.scene << ": " << error << "\n";
      return 1;
    }
    ZelSandboxRunner runner(world, transcript, options.outFolder);
    ran = runner.Play(script);
    // Copied out because the runner is gone when the errors are printed.
    errors = runner.errors;
  }
  ZelSandboxReleaseDrawing();
  transcript.Finish();
  for (const std::string& e : errors) err << "zelasm_sandbox: " << e << "\n";
  if (transcript.Differs()) {
    err << "zelasm_sandbox: the transcript is not the expected one (" << options.expected << "):\n"
        << transcript.Difference() << "\n";
    return 1;
  }
  // A script that reached its end still gives 1 if the runner noted an error on the way.
  return ran && errors.empty() ? 0 : 1;
}

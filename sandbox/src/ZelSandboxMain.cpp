#include "ZelSandboxMain.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "ZelHostSession.h"
#include "ZelHostSystemDrivers.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxIcons.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxText.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

namespace {

// The words of text in lines of at most width characters, each after indent.
std::string Wrapped(const std::string& text, const std::string& indent, std::size_t width) {
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) out += indent + line + "\n";
  return out;
}

// The scene's settings of the library's environment for one run: the
// variables are set and the library is loaded again, since it reads them at
// its load; when the run ends they get back their values and the library is
// loaded again with them, so that the next run in the process starts as the
// last one did not change anything.
class ScopedLibraryEnvironment {
 public:
  explicit ScopedLibraryEnvironment(const std::vector<std::pair<std::string, std::string>>& settings) {
    if (settings.empty()) return;
    for (const auto& [name, value] : settings)
      _variables.push_back(std::make_unique<ZelHostScopedEnv>(name.c_str(), value.c_str()));
    Reload();
  }
  ~ScopedLibraryEnvironment() {
    if (_variables.empty()) return;
    _variables.clear();
    Reload();
  }
  ScopedLibraryEnvironment(const ScopedLibraryEnvironment&) = delete;
  ScopedLibraryEnvironment& operator=(const ScopedLibraryEnvironment&) = delete;

 private:
  static void Reload() {
    if (!ZelHostIsLibraryLoaded("ZelAssemblyUIBase")) return;
    ZelSandboxUnloadLibrary();
    ZelSandboxLoadLibrary();
  }
  std::vector<std::unique_ptr<ZelHostScopedEnv>> _variables;
};

}  // namespace

bool ZelSandboxLoadLibrary() {
  return ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"});
}

bool ZelSandboxUnloadLibrary() { return ZelHostUnloadLibrary("ZelAssemblyUIBase"); }

std::string ZelSandboxUsageText() {
  std::string text =
      "usage: zelasm_sandbox SCENE SCRIPT [--out DIR] [--expect FILE]\n"
      "       zelasm_sandbox --help | --version\n"
      "\n"
      "Builds the scene of SCENE (JSON) in the stand-in host, loads the library, plays the\n"
      "actions of SCRIPT and writes the transcript of what the library raised to standard\n"
      "output. The output folder, the scene and the whole script are checked first: a bad\n"
      "one runs nothing.\n"
      "\n"
      "  --out DIR      folder for the snapshots (default: the current folder; made when\n"
      "                 missing, refused when it is a file or cannot be written)\n"
      "  --expect FILE  compare the transcript with FILE; stop at the first difference\n"
      "  --help         this text\n"
      "  --version      the version\n"
      "\n"
      "Exit status: 0 when the script ran to its end (with the expected transcript),\n"
      "1 when it did not, 2 for bad arguments. The formats: docs/sandbox.md.\n"
      "\n"
      "Script actions, one a line (a word with blanks in double quotes, # a comment):\n";
  for (const ZelSandboxActionKind& kind : ZelSandboxActionTable())
    text += "  " + ZelSandboxUsage(kind) + "\n" + Wrapped(kind.help, "      ", 88);
  return text;
}

std::string ZelSandboxVersionText() { return std::string("zelasm_sandbox ") + ZEL_SANDBOX_VERSION + "\n"; }

bool ZelSandboxCheckOutFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  const std::string shown = "--out " + ZelSandboxShortened(folder);
  std::error_code ec;
  const fs::path given(folder);
  if (fs::exists(given, ec)) {
    if (!fs::is_directory(given, ec)) return error = shown + ": a file, not a folder", false;
    if (access(folder.c_str(), W_OK | X_OK) != 0) return error = shown + ": the folder cannot be written", false;
    return true;
  }
  // Made at the first snapshot, inside the nearest folder above that exists.
  fs::path above = given.parent_path();
  while (!above.empty() && !fs::exists(above, ec)) above = above.parent_path();
  if (above.empty()) above = given.is_absolute() ? given.root_path() : fs::path(".");
  if (!fs::is_directory(above, ec))
    return error = shown + ": cannot be made, " + ZelSandboxShortened(above.string()) + " is a file", false;
  if (access(above.c_str(), W_OK | X_OK) != 0)
    return error = shown + ": cannot be made, " + ZelSandboxShortened(above.string()) + " cannot be written", false;
  return true;
}

bool ZelSandboxParseArguments(int argc, const char* const* argv, ZelSandboxOptions& options, std::string& error) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (arg == "--version") {
      options.version = true;
      return true;
    }
    if (arg == "--out" || arg == "--expect") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        error = arg + " needs a value";
        return false;
      }
      (arg == "--out" ? options.outFolder : options.expected) = argv[++i];
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + ZelSandboxShortened(arg);
      return false;
    }
    files.push_back(arg);
  }
  if (files.size() != 2) {
    error =
        files.size() < 2 ? "a scene and a script are needed" : "unexpected argument " + ZelSandboxShortened(files[2]);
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
  // What a message echoes of the input is shown escaped (ZelSandboxText.h).
  auto refuse = [&err](const std::string& message, int status) {
    err << "zelasm_sandbox: " << ZelSandboxPrintable(message) << "\nnothing was run.\n";
    return status;
  };
  if (!ZelSandboxCheckOutFolder(options.outFolder, error)) return refuse(error, 2);
  // How far loading a large scene is goes with the messages, never into the transcript.
  if (!ZelSandboxReadScene(options.scene, scene, error, &err) ||
      !ZelSandboxReadScript(options.script, scene, script, error))
    return refuse(error, 1);
  if (!options.expected.empty() && !ZelSandboxReadLines(options.expected, expected))
    return refuse(ZelSandboxShortened(options.expected) + ": cannot read the expected transcript", 1);

  const std::size_t logged = ZelHostAbendLog::Entries().size();
  const ScopedLibraryEnvironment environment(scene.environment);
  ZelSandboxTranscript transcript(&out);
  if (!options.expected.empty()) transcript.Expect(std::move(expected));
  // What the library said of its settings when it was loaded for the run (a
  // refused value), before the first action.
  for (std::size_t i = logged; i < ZelHostAbendLog::Entries().size(); ++i)
    transcript.Add("log", ZelHostAbendLog::Entries()[i]);
  bool ran = false;
  std::vector<std::string> errors;
  {
    ZelSandboxWorld world;
    if (!world.Build(scene, error)) {
      err << "zelasm_sandbox: " << ZelSandboxPrintable(ZelSandboxShortened(options.scene) + ": " + error) << "\n";
      return 1;
    }
    // A misspelled icon draws a grey square or a tile of letters: said once,
    // before the first action.
    for (const std::string& missing : ZelSandboxMissingIcons(scene)) transcript.Add("miss", missing);
    ZelSandboxRunner runner(world, transcript, options.outFolder);
    ran = runner.Play(script);
    errors = runner.errors;
  }
  ZelSandboxReleaseDrawing();
  transcript.Finish();
  for (const std::string& e : errors) err << "zelasm_sandbox: " << ZelSandboxPrintable(e) << "\n";
  if (transcript.Differs()) {
    err << "zelasm_sandbox: the transcript is not the expected one ("
        << ZelSandboxPrintable(ZelSandboxShortened(options.expected)) << "):\n"
        << transcript.Difference() << "\n";
    return 1;
  }
  return ran && errors.empty() ? 0 : 1;
}

/*
 * Turns the viewer's command line into a ZelViewerOptions and supplies the text for --help. The
 * parser goes through the arguments once, storing option values straight into the caller's struct
 * and gathering the bare words, which become the scene and the script after the loop. A refusal
 * returns false with the reason in error, and values read before it stay in the struct. A true
 * result with help set may come without a scene, so help has to be looked at first.
 */
#include "ZelViewerOptions.h"

#include <cstdlib>
#include <vector>

#include "ZelSandboxText.h"

bool ZelViewerParseArguments(int argc, const char* const* argv, ZelViewerOptions& options, std::string& error) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Help ends the parsing at once: what follows it is not checked, but a bad argument before it
    // has already been refused.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (arg == "--record" || arg == "--size" || arg == "--out" || arg == "--frame-times") {
      // The comma expression sets the message and returns false. An empty value is refused like a
      // missing one.
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return error = arg + " needs a value", false;
      const std::string value = argv[++i];
      if (arg == "--record") options.record = value;
      if (arg == "--out") options.outFolder = value;
      if (arg == "--frame-times") options.frameTimes = value;
      if (arg == "--size") {
        char* end = nullptr;
        const long w = std::strtol(value.c_str(), &end, 10);
        // strtol leaves end at the first character it did not read. For 800x600 that is the x,
        // then the terminator; for a bare 800 there is no x, so h stays 0 and the lower bound
        // refuses it.
        const long h = *end == 'x' ? std::strtol(end + 1, &end, 10) : 0;
        // Trailing text such as 800x600px leaves end short of the terminator. Numbers too large
        // for long are clamped by strtol and fail the upper bound, so the casts below cannot
        // overflow.
        if (*end != '\0' || w < 16 || h < 16 || w > 8192 || h > 8192)
          return error = "--size " + ZelSandboxShortened(value) + ": expected WxH, 16 to 8192 pixels each", false;
        options.width = static_cast<int>(w);
        options.height = static_cast<int>(h);
      }
      continue;
    }
    // A lone dash is not an option here; it counts as a file name.
    if (arg.size() > 1 && arg[0] == '-') return error = "unknown option " + ZelSandboxShortened(arg), false;
    files.push_back(arg);
  }
  if (files.empty()) return error = "a scene is needed", false;
  if (files.size() > 2) return error = "unexpected argument " + ZelSandboxShortened(files[2]), false;
  options.scene = files[0];
  if (files.size() > 1) options.script = files[1];
  return true;
}

// Written by hand, apart from the parser: an option or default changed there or in the struct has
// to be changed here too.
std::string ZelViewerUsageText() {
  return "usage: zelasm_viewer SCENE [SCRIPT] [--record FILE] [--size WxH] [--out DIR] [--frame-times FILE]\n"
         "       zelasm_viewer --help\n"
         "\n"
         "Opens a window on the scene of SCENE, in the sandbox's host session with the library\n"
         "loaded, plays SCRIPT first (if given), then turns the mouse and the keys into sandbox\n"
         "script lines played one at a time. The transcript goes to standard output as it is\n"
         "written; messages to standard error.\n"
         "\n"
         "  --record FILE       write the session as a sandbox script (zelasm_sandbox SCENE FILE\n"
         "                      replays it and prints the same transcript)\n"
         "  --size WxH          the window's size (the view keeps the scene's viewer size, scaled)\n"
         "  --out DIR           folder of the snapshots (default: the current folder)\n"
         "  --frame-times FILE  one line per frame: what started it and its time in ms\n"
         "  --help              this text\n"
         "\n"
         "Mouse: left button: the toolkit's mouse, and the command's pointer while a command\n"
         "runs; middle drag (or right drag): orbit; shift + middle (or right) drag: pan;\n"
         "wheel: zoom.\n"
         "Keys: B balloon on the next pick, P path element flag on the next pick, O product\n"
         "flag on the next pick, L level list on the next pick, V validation agents on/off,\n"
         "Enter and Escape to the command, F fit all, S snapshot, H or F1 help, Ctrl+Q quit.\n"
         "\n"
         "Needs a display: under xvfb-run where there is none. Exit status: 0 when the session\n"
         "ended (window closed, Ctrl+Q, SIGINT, SIGTERM) with nothing left alive, 1 for a bad\n"
         "scene or script, 2 for bad arguments or no display. See docs/viewer.md.\n";
}

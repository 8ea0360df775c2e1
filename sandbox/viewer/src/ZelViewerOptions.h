// The viewer's arguments:
//
//   zelasm_viewer SCENE [SCRIPT] [--record FILE] [--size WxH] [--out DIR] [--frame-times FILE]
//   zelasm_viewer --help
#pragma once

#include <string>

struct ZelViewerOptions {
  std::string scene;
  std::string script;  // empty: none
  std::string record;  // empty: no record
  std::string outFolder = ".";
  std::string frameTimes;     // empty: not written
  int width = 0, height = 0;  // the window's; 0: the scene's viewer size
  bool help = false;
};

// False, with the reason, for an unknown option, a missing or extra file, an
// option without its value or a size that is not WxH in whole pixels.
bool ZelViewerParseArguments(int argc, const char* const* argv, ZelViewerOptions& options, std::string& error);
// What --help prints: the options, the keys and the mouse.
std::string ZelViewerUsageText();

#include "ZelSandboxTranscript.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostProduct.h"
#include "ZelHostSceneObjects.h"
#include "ZelSandboxText.h"

ZelSandboxTranscript::ZelSandboxTranscript(std::ostream* out) : _out(out), _start(ZelHostApplication::Now()) {}

std::int64_t ZelSandboxTranscript::Now() const { return ZelHostApplication::Now() - _start; }

void ZelSandboxTranscript::Expect(std::vector<std::string> lines) {
  _expecting = true;
  _expected = std::move(lines);
}

void ZelSandboxTranscript::SetScriptLine(int line, const std::string& text) {
  _scriptLine = line;
  _scriptText = text;
}

void ZelSandboxTranscript::Mismatch(std::size_t index, const std::string& expected, const std::string& got) {
  _differs = true;
  _difference = "transcript line " + std::to_string(index + 1);
  if (_scriptLine > 0)
    _difference += " (script line " + std::to_string(_scriptLine) + ": " + ZelSandboxPrintable(_scriptText) + ")";
  _difference += " differs:\n  expected: " + ZelSandboxPrintable(expected) + "\n  got:      " + got;
}

void ZelSandboxTranscript::Flush() {
  // _pending adds its lines through Add, which calls Flush again; without _flushing the two would
  // call each other without end.
  if (!_pending || _flushing) return;
  _flushing = true;
  _pending();
  _flushing = false;
}

void ZelSandboxTranscript::Add(const std::string& kind, const std::string& fields) {
  Flush();
  // What the input gave (names, texts, words of the script) reaches the
  // terminal without its control characters and bytes that are not UTF-8.
  const std::string line =
      ZelSandboxPrintable(std::to_string(Now()) + " " + kind + (fields.empty() ? "" : " ") + fields);
  if (_out) *_out << line << '\n';
  const std::size_t index = _lines.size();
  _lines.push_back(line);
  if (!_expecting || _differs) return;
  if (index >= _expected.size())
    Mismatch(index, "(end of the expected transcript)", line);
  else if (_expected[index] != line)
    Mismatch(index, _expected[index], line);
}

void ZelSandboxTranscript::Finish() {
  _scriptLine = 0;
  if (_expecting && !_differs && _lines.size() < _expected.size())
    Mismatch(_lines.size(), _expected[_lines.size()], "(end of the transcript)");
}

bool ZelSandboxReadLines(const std::string& path, std::vector<std::string>& lines) {
  // A folder opens as a file that reads as empty.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

std::string ZelSandboxNumber(double value) {
  // Below this a coordinate is rounding left over from a product of
  // matrices (a point on the plane y = 0 comes out at 1e-16): written as 0, a
  // transcript does not hang on the last bits of the arithmetic.
  if (std::fabs(value) < 1e-9) value = 0.0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  std::string text = buffer;
  if (text == "-0") text = "0";
  return text;
}

std::string ZelSandboxTriple(double x, double y, double z) {
  // Appended piece by piece: g++ 12 takes "literal + string" here for an
  // overlapping copy when optimising (-Werror=restrict).
  std::string text(1, '(');
  text += ZelSandboxNumber(x);
  text += ", ";
  text += ZelSandboxNumber(y);
  text += ", ";
  text += ZelSandboxNumber(z);
  text += ')';
  return text;
}

std::string ZelSandboxElementText(ZelBaseUnknown* element) {
  std::string text;
  ZelIAlias_var alias(element);
  ZelUnicodeString given;
  if (alias && alias->GetAlias(given) == S_OK) text = given.ConvertToChar();
  if (text.empty()) {
    // An element that is no scene object has no name to fall back on, so what IsA answers is
    // written.
    auto* object = ZelSysDynamicCast(ZelHostSceneObject, element);
    text = object ? object->GetName() : element->IsA();
  }
  if (text.find_first_of(" \t\"\\/") == std::string::npos) return text;
  std::string quoted(1, '"');
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string ZelSandboxPathText(ZelPathElement* path) {
  std::string text;
  for (int i = 0; path && i < path->GetSize(); ++i) {
    if (i) text += '/';
    text += ZelSandboxElementText((*path)[i]);
  }
  return text;
}

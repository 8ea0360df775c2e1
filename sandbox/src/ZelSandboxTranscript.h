// The transcript of a sandbox run: one line per event the library raised,
// per callback it dispatched, per assertion report, per value an action read
// back and per snapshot, in the order they happened. Each line starts with
// the session clock in milliseconds since the transcript began, and a kind:
//
//   150 event Info ComboAutohide Mode
//
// (docs/sandbox.md lists every kind and its fields.) The lines are written
// to the output as they come; with an expected transcript, each line is
// compared as it is added and the first difference is kept, so that the run
// can stop there and show both lines.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class ZelBaseUnknown;
class ZelPathElement;

class ZelSandboxTranscript {
 public:
  // Times are counted from now on the session clock.
  explicit ZelSandboxTranscript(std::ostream* out);
  // Milliseconds since the transcript began.
  std::int64_t Now() const;

  // Compares every line from now on with these; a line past their end is a
  // difference too.
  void Expect(std::vector<std::string> lines);
  // The script line that the following transcript lines come from (for the
  // message of a difference).
  void SetScriptLine(int line, const std::string& text);

  void Add(const std::string& kind, const std::string& fields);
  // Lines that a source keeps until they are asked for (the dialog engine's
  // journal of a command): pending is called before each line is added, and
  // by Flush, and adds them first, so that every line comes in the order it
  // happened. Lines that pending adds do not call it again. An empty
  // function: no source.
  void SetPending(std::function<void()> pending) { _pending = std::move(pending); }
  void Flush();
  const std::vector<std::string>& Lines() const { return _lines; }

  // Whether a difference was found (the first one is described by Difference).
  bool Differs() const { return _differs; }
  // After the run: an expected line that never came is a difference.
  void Finish();
  // The first difference: where it is and both lines.
  const std::string& Difference() const { return _difference; }

 private:
  void Mismatch(std::size_t index, const std::string& expected, const std::string& got);

  std::ostream* _out;  // not owned; null writes nothing
  std::int64_t _start;
  std::vector<std::string> _lines;
  bool _expecting = false;
  std::vector<std::string> _expected;
  bool _differs = false;
  std::string _difference;
  int _scriptLine = 0;
  std::string _scriptText;
  std::function<void()> _pending;
  bool _flushing = false;
};

// Reads an expected transcript: its lines, without their line ends; false
// when the file cannot be read.
bool ZelSandboxReadLines(const std::string& path, std::vector<std::string>& lines);
// A number as the transcript writes it: at most 6 significant digits, no
// negative zero, a magnitude below 1e-9 written as 0.
std::string ZelSandboxNumber(double value);
// (x, y, z) of ZelSandboxNumber.
std::string ZelSandboxTriple(double x, double y, double z);
// A path as the transcript writes it, root first, elements joined by '/':
// each by its alias (ZelIAlias) when it has one that is not empty, else by
// its name in the scene. An element holding a blank, a quote, a backslash or
// a '/' is written in double quotes (\" and \\ inside), as scripts quote words:
//
//   Gearbox/"Drive unit"/Bolt.1/Bolt.1.Rep/Head/Head#4
std::string ZelSandboxPathText(ZelPathElement* path);
// One element of it, as the path writes it.
std::string ZelSandboxElementText(ZelBaseUnknown* element);

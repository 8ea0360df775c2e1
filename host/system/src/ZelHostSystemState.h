// The state of the host's system facilities that its seams keep and its
// drivers set: the development stage, the abend log, the main record and its
// recording files. Private to the host.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZelHostSystem.h"

struct ZelRecord::Recordings {
  bool replay = false;
  bool capture = false;
  std::map<std::string, int> replayed;
  std::map<std::string, int> captured;
  std::string capturePath;
};

namespace ZelHostSystemState {
using Levels = std::map<std::string, int>;

// The development stage, read from the environment at the first use unless known.
extern bool stageKnown;
extern int stage;

// Every ZelSysLogAbend message, in order.
std::vector<std::string>& AbendEntries();

// The session's main record (owned), or null.
ZelRecord*& MainRecord();
// Ends the main record, writing its capture first; false when that write failed.
bool EndMainRecord();
// A key survives the line format: one "key=level" per line.
bool IsValidKey(const char* key);
// Reads a recording; a missing or malformed file gives no levels (and false).
bool ReadRecording(const char* path, Levels* levels);
// Writes beside the file and renames over it, so that a process that dies
// while writing leaves the previous recording whole.
bool WriteLevels(const std::string& path, const Levels& levels);
}  // namespace ZelHostSystemState

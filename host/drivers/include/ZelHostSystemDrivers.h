// Drivers of the host's system facilities, for tests, examples and the
// sandbox: they set up what the host's session and process would, and read
// back what the library left. Library code never calls them.
//
//   ZelHostRecord::WriteRecording(path, {{"MyLib_RecordLevel", 2}});
//   ZelHostRecord::StartReplay(path);     // ZelRecord::GetMain() now replays it
//   ... load the library ...
//   ZelHostRecord::Stop();
//
//   ZelHostScopedEnv testRun("ADL_ODT_IN", "1");   // restored when it goes
//   ZelHostSystem::SetDevelopmentStage(1);
//   ZelHostAbendLog::Clear();
//   ... ZelHostAbendLog::Entries() holds what was logged ...
//
// Everything here runs on the host's user-interface thread; nothing is locked.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostSystem.h"

// ---------------------------------------------------------------- record and replay
// The session's main record (ZelRecord::GetMain()).
//
// A recording is a text file of "key=level" lines, one key per line, the
// level a decimal integer; empty lines are allowed and a line may end with a
// carriage return. Replaying a file that does not exist gives a record that
// replays with no stored keys; so does a malformed file (a line without '=',
// an empty key or one that could not have been captured, with a carriage
// return or a NUL byte in it, a level that is not wholly an integer in range)
// or one that cannot be read, which is noted on standard error: a recording
// is taken whole or not at all. When a key is stored twice, the last line
// wins.
//
// A capture starts a new recording: its file is created (emptied) when the
// capture starts and written again whenever a level is stored, when the
// record is stopped or replaced, and when the process ends normally.
class ZelHostRecord {
 public:
  // Each Start... ends the current main record first (see Stop), then makes a
  // new one. Those that capture return false, and leave the session with no
  // main record, when the capture file cannot be created. A recording that is
  // replayed is read after the current record has ended, so a session can
  // replay what the record it replaces has just captured.
  static bool StartCapture(const char* path);
  static void StartReplay(const char* path);
  static bool StartReplayAndCapture(const char* replayPath, const char* capturePath);
  // A main record that neither replays nor captures.
  static void StartIdle();
  // Ends the main record: GetMain() gives null afterwards. A capture is
  // written to its file first; returns false when that write failed.
  static bool Stop();

  // Writes a recording file holding the given levels, as a capture of them
  // would. Returns false when a key is not valid or the file cannot be written.
  static bool WriteRecording(const char* path, std::initializer_list<std::pair<const char*, int>> levels);
};

// ---------------------------------------------------------------- environment
class ZelHostEnv {
 public:
  // Sets the variable (a null value unsets it). False when the name is null,
  // empty or holds '='.
  static bool Set(const char* name, const char* value);
  static bool Unset(const char* name);
};

// Sets (or, with a null value, unsets) a variable for the life of the object
// and then gives it back the value it had, or unsets it again.
class ZelHostScopedEnv {
 public:
  ZelHostScopedEnv(const char* name, const char* value);
  ~ZelHostScopedEnv();
  ZelHostScopedEnv(const ZelHostScopedEnv&) = delete;
  ZelHostScopedEnv& operator=(const ZelHostScopedEnv&) = delete;

 private:
  std::string _name;
  std::string _previous;
  bool _wasSet;
};

// ---------------------------------------------------------------- development stage, fatal error
class ZelHostSystem {
 public:
  // The status with which ZelFatalError ends the process.
  static constexpr int kFatalErrorStatus = ZelFatalErrorStatus;

  // Makes ZelDevelopmentStage give this value from now on.
  static void SetDevelopmentStage(int stage);
  // Forgets the value set or read so far: the next ZelDevelopmentStage reads
  // the environment variable "ZEL_DEVELOPMENT_STAGE" again. That variable,
  // read at the first use, gives the stage when it holds a decimal integer
  // (non-zero: development); anything else, or no variable, gives 0.
  static void ResetDevelopmentStage();
};

// ---------------------------------------------------------------- abend log
// The abend log of the process: every ZelSysLogAbend message, in order. Each
// entry is also appended to the file named by the environment variable
// "ZEL_ABEND_LOG" when it is set at the time of the entry: a header line
// "--- abend <n> (process <pid>)" and the message, ended by a line feed.
class ZelHostAbendLog {
 public:
  // A view of the log itself: a later entry may move it.
  static const std::vector<std::string>& Entries();
  // Forgets the entries kept in memory (the file is left alone).
  static void Clear();
};

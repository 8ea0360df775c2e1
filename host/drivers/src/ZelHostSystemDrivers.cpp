// What the host's session and process set up: environment, development
// stage, abend log, record and replay.
#include "ZelHostSystemDrivers.h"

#include <cstdlib>
#include <cstring>

#include "ZelHostSystemState.h"

namespace {
using Levels = ZelHostSystemState::Levels;
using ZelHostSystemState::IsValidKey;
using ZelHostSystemState::ReadRecording;
using ZelHostSystemState::WriteLevels;
// This is a reference to the shared pointer, not a copy of it, so an assignment to g_main in this
// code replaces the main record held in the system state.
ZelRecord*& g_main = ZelHostSystemState::MainRecord();

// Null is tested before strchr reads the name. Names that are empty or contain '=' are the ones
// setenv and unsetenv reject.
bool IsValidName(const char* name) { return name && *name && std::strchr(name, '=') == nullptr; }
}  // namespace

// ---------------------------------------------------------------- environment
bool ZelHostEnv::Set(const char* name, const char* value) {
  // A null value removes the variable, while an empty string sets it to empty.
  if (!value) return Unset(name);
  return IsValidName(name) && setenv(name, value, 1) == 0;
}
bool ZelHostEnv::Unset(const char* name) { return IsValidName(name) && unsetenv(name) == 0; }

ZelHostScopedEnv::ZelHostScopedEnv(const char* name, const char* value) : _name(name ? name : ""), _wasSet(false) {
  if (const char* previous = ZelGetEnv(name)) {
    // The value is copied because the pointer into the environment may not outlive the Set below.
    _previous = previous;
    _wasSet = true;
  }
  ZelHostEnv::Set(name, value);
}
// _wasSet decides between restoring and removing, so a variable that did not exist before is not
// left behind as an empty one. Nested scopes on one name must end in reverse order to get the
// first value back.
ZelHostScopedEnv::~ZelHostScopedEnv() {
  if (_wasSet)
    ZelHostEnv::Set(_name.c_str(), _previous.c_str());
  else
    ZelHostEnv::Unset(_name.c_str());
}

// ---------------------------------------------------------------- development stage
void ZelHostSystem::SetDevelopmentStage(int stage) {
  ZelHostSystemState::stage = stage;
  // The flag separates a stage set to 0 from the reset state, which also stores 0.
  ZelHostSystemState::stageKnown = true;
}
void ZelHostSystem::ResetDevelopmentStage() {
  ZelHostSystemState::stage = 0;
  ZelHostSystemState::stageKnown = false;
}

// ---------------------------------------------------------------- abend log
const std::vector<std::string>& ZelHostAbendLog::Entries() { return ZelHostSystemState::AbendEntries(); }
void ZelHostAbendLog::Clear() { ZelHostSystemState::AbendEntries().clear(); }

// ---------------------------------------------------------------- ZelHostRecord
bool ZelHostRecord::Stop() { return ZelHostSystemState::EndMainRecord(); }

void ZelHostRecord::StartIdle() {
  // The running main record is ended before g_main is overwritten with the new one.
  Stop();
  g_main = new ZelRecord;
}

void ZelHostRecord::StartReplay(const char* path) {
  Stop();
  g_main = new ZelRecord;
  g_main->_recordings->replay = true;
  ReadRecording(path, &g_main->_recordings->replayed);
}

// Without a replay path the shared routine leaves replay off and only captures.
bool ZelHostRecord::StartCapture(const char* path) { return StartReplayAndCapture(nullptr, path); }

bool ZelHostRecord::StartReplayAndCapture(const char* replayPath, const char* capturePath) {
  Stop();
  // The earlier record has already ended here, so a false result still leaves that session
  // stopped.
  if (!capturePath || !*capturePath) return false;
  // The replayed file is read before the capture empties its file, so that a
  // session may replay and capture the same recording.
  Levels replayed;
  if (replayPath) ReadRecording(replayPath, &replayed);
  // Writing an empty set of levels tries the capture path before a record is created; on failure
  // no new record starts.
  if (!WriteLevels(capturePath, Levels())) return false;
  g_main = new ZelRecord;
  g_main->_recordings->replay = replayPath != nullptr;
  g_main->_recordings->replayed = std::move(replayed);
  g_main->_recordings->capture = true;
  g_main->_recordings->capturePath = capturePath;
  return true;
}

bool ZelHostRecord::WriteRecording(const char* path, std::initializer_list<std::pair<const char*, int>> levels) {
  if (!path) return false;
  Levels toWrite;
  for (const auto& [key, level] : levels) {
    // An invalid key returns before the write, so the target is left untouched. When a key is
    // given twice, the later level replaces the earlier one.
    if (!IsValidKey(key)) return false;
    toWrite[key] = level;
  }
  return WriteLevels(path, toWrite);
}

// Environment, development stage, fatal error and abend log of the host.
#include "ZelHostSystem.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZelHostSystemDrivers.h"

namespace {
// An '=' separates name from value in the environment, so a name cannot contain one.
bool IsValidName(const char* name) { return name && *name && std::strchr(name, '=') == nullptr; }

// ---------------------------------------------------------------- development stage
bool g_stageKnown = false;
int g_stage = 0;

// The whole text must be one decimal number that fits an int: "12" gives 12, while "12x", an
// overflow or an unset variable gives 0, the same as an explicit "0".
int StageFromEnvironment() {
  const char* text = ZelGetEnv("ZEL_DEVELOPMENT_STAGE");
  if (!text || !*text) return 0;
  // strtol sets errno on overflow but does not clear it, so a stale ERANGE would reject a good
  // value.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (errno == ERANGE || *end != '\0' || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

// ---------------------------------------------------------------- abend log
std::vector<std::string>& AbendEntries() {
  // Constructed on first use, so logging also works during the static initialisation of other
  // files.
  static std::vector<std::string> entries;
  return entries;
}
long g_abendCount = 0;  // entries of the process, Clear notwithstanding: numbers the file's entries

// The file is opened and closed for each entry, so earlier entries are already written out if the
// process dies later. A failed open is reported on stderr and does not stop the caller.
void AppendToAbendFile(const char* path, const char* message) {
  std::FILE* file = std::fopen(path, "a");
  if (!file) {
    std::fprintf(stderr, "host: cannot append to the abend log %s: %s\n", path, std::strerror(errno));
    return;
  }
  size_t length = std::strlen(message);
  std::fprintf(file, "--- abend %ld (process %ld)\n", g_abendCount, static_cast<long>(getpid()));
  std::fwrite(message, 1, length, file);
  // Ends the entry with exactly one added newline when it lacks one, so the next header starts on
  // its own line.
  if (length == 0 || message[length - 1] != '\n') std::fputc('\n', file);
  std::fclose(file);
}

void WriteText(const char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  std::fwrite(text, 1, length, stderr);
  if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
}
}  // namespace

// ---------------------------------------------------------------- environment
const char* ZelGetEnv(const char* name) { return name && *name ? std::getenv(name) : nullptr; }

// A null value removes the variable, whereas an empty string sets it to empty.
bool ZelHostEnv::Set(const char* name, const char* value) {
  if (!value) return Unset(name);
  return IsValidName(name) && setenv(name, value, 1) == 0;
}
bool ZelHostEnv::Unset(const char* name) { return IsValidName(name) && unsetenv(name) == 0; }

ZelHostScopedEnv::ZelHostScopedEnv(const char* name, const char* value) : _name(name ? name : ""), _wasSet(false) {
  // The old value is saved before Set, since changing the environment may invalidate the pointer
  // that getenv returned. _wasSet tells a variable that was empty from one that was absent.
  if (const char* previous = ZelGetEnv(name)) {
    _previous = previous;
    _wasSet = true;
  }
  ZelHostEnv::Set(name, value);
}
ZelHostScopedEnv::~ZelHostScopedEnv() {
  if (_wasSet)
    ZelHostEnv::Set(_name.c_str(), _previous.c_str());
  else
    ZelHostEnv::Unset(_name.c_str());
}

// ---------------------------------------------------------------- development stage
int ZelDevelopmentStage(int) {
  // The environment is read once. Later changes to the variable go unnoticed until
  // ResetDevelopmentStage makes the next call read it again.
  if (!g_stageKnown) {
    g_stage = StageFromEnvironment();
    g_stageKnown = true;
  }
  return g_stage;
}

void ZelHostSystem::SetDevelopmentStage(int stage) {
  // Counts as known, so the environment is not consulted and cannot override this value.
  g_stage = stage;
  g_stageKnown = true;
}
void ZelHostSystem::ResetDevelopmentStage() {
  g_stage = 0;
  g_stageKnown = false;
}

// ---------------------------------------------------------------- fatal error
void ZelFatalError(const char* message, const char* t1, const char* t2, const char* t3, const char* sourcePath,
                   int line) {
  std::fprintf(stderr, "Fatal error at %s:%d\n", sourcePath ? sourcePath : "(unknown source)", line);
  WriteText(message);
  WriteText(t1);
  WriteText(t2);
  WriteText(t3);
  std::fflush(stderr);
  // _Exit runs no atexit handlers or static destructors and need not flush streams, hence the
  // flush just before.
  std::_Exit(ZelHostSystem::kFatalErrorStatus);
}

// ---------------------------------------------------------------- abend log
void ZelSysLogAbend(const char* message) {
  if (!message) return;
  AbendEntries().emplace_back(message);
  // Counted before the file is written, so the first entry is numbered 1.
  ++g_abendCount;
  const char* path = ZelGetEnv("ZEL_ABEND_LOG");
  if (path && *path) AppendToAbendFile(path, message);
}

// Returns a copy, which later logging or Clear does not change.
std::vector<std::string> ZelHostAbendLog::Entries() { return AbendEntries(); }
void ZelHostAbendLog::Clear() { AbendEntries().clear(); }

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

#include "ZelHostSystemState.h"

namespace {

// Gives 0 for an unset, empty, malformed or out-of-range value: "3" gives 3, "3x" gives 0.
int StageFromEnvironment() {
  const char* text = ZelGetEnv("ZEL_DEVELOPMENT_STAGE");
  if (!text || !*text) return 0;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (errno == ERANGE || *end != '\0' || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

// ---------------------------------------------------------------- abend log
long g_abendCount = 0;  // entries of the process, Clear notwithstanding: numbers the file's entries

// Opened and closed for each entry, so an entry is handed to the system before the call returns. A
// file that can't be opened costs only the file's copy of the entry.
void AppendToAbendFile(const char* path, const char* message) {
  std::FILE* file = std::fopen(path, "a");
  if (!file) {
    std::fprintf(stderr, "host: cannot append to the abend log %s: %s\n", path, std::strerror(errno));
    return;
  }
  size_t length = std::strlen(message);
  std::fprintf(file, "--- abend %ld (process %ld)\n", g_abendCount, static_cast<long>(getpid()));
  std::fwrite(message, 1, length, file);
  if (length == 0 || message[length - 1] != '\n') std::fputc('\n', file);
  std::fclose(file);
}

// Null prints nothing, while an empty text prints a blank line.
void WriteText(const char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  std::fwrite(text, 1, length, stderr);
  if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
}
}  // namespace

// ---------------------------------------------------------------- environment
const char* ZelGetEnv(const char* name) { return name && *name ? std::getenv(name) : nullptr; }

// ---------------------------------------------------------------- development stage
bool ZelHostSystemState::stageKnown = false;
// Has meaning only once stageKnown is true.
int ZelHostSystemState::stage = 0;

std::vector<std::string>& ZelHostSystemState::AbendEntries() {
  static std::vector<std::string> entries;
  return entries;
}

// The argument is ignored. The environment is read at the first call and the result kept, so later
// changes to the variable have no effect while stageKnown stays true.
int ZelDevelopmentStage(int) {
  if (!ZelHostSystemState::stageKnown) {
    ZelHostSystemState::stage = StageFromEnvironment();
    ZelHostSystemState::stageKnown = true;
  }
  return ZelHostSystemState::stage;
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
  // Ends the process at once, without exit handlers or static destructors, which might rely on the
  // state that just failed. It need not flush streams, hence the flush before it.
  std::_Exit(ZelFatalErrorStatus);
}

// ---------------------------------------------------------------- abend log
void ZelSysLogAbend(const char* message) {
  if (!message) return;
  ZelHostSystemState::AbendEntries().emplace_back(message);
  // Raised even when no file is written, so numbering in a log file set later doesn't start at 1.
  ++g_abendCount;
  // Looked up for every entry, so a changed path applies from the next one.
  const char* path = ZelGetEnv("ZEL_ABEND_LOG");
  if (path && *path) AppendToAbendFile(path, message);
}

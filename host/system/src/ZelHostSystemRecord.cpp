// The session's main record and its recording files.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ZelHostSystem.h"
#include "ZelHostSystemState.h"

namespace {
using Levels = ZelHostSystemState::Levels;
ZelRecord* g_main = nullptr;  // owned; ended by EndMainRecord

bool ParseLevel(const std::string& text, int* level);
}  // namespace

// A key must survive the line format: one "key=level" per line.
bool ZelHostSystemState::IsValidKey(const char* key) {
  if (!key || !*key) return false;
  return std::strpbrk(key, "=\r\n") == nullptr;
}

namespace {
bool ParseLevel(const std::string& text, int* level) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The whole text is the number: strtol would stop at a NUL byte and take
  // "2\0junk" for 2.
  if (errno == ERANGE || end != text.c_str() + text.size() || value < INT_MIN || value > INT_MAX) return false;
  // strtol accepts leading blanks; the format does not.
  if (text[0] != '-' && text[0] != '+' && (text[0] < '0' || text[0] > '9')) return false;
  *level = static_cast<int>(value);
  return true;
}

}  // namespace

bool ZelHostSystemState::ReadRecording(const char* path, Levels* levels) {
  levels->clear();
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::string content;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) content.append(chunk, n);
  bool readFailed = std::ferror(file) != 0;
  std::fclose(file);
  if (readFailed) {
    std::fprintf(stderr, "host: recording %s could not be read; it is replayed with no stored keys\n", path);
    return false;
  }

  Levels read;
  size_t start = 0;
  int lineNumber = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    size_t eq = line.find('=');
    int level = 0;
    // A key is one that could have been captured: no NUL byte (the key would
    // end there when asked for), none of the line format's own characters.
    const std::string key = eq == std::string::npos ? std::string() : line.substr(0, eq);
    if (key.find('\0') != std::string::npos || !IsValidKey(key.c_str()) || !ParseLevel(line.substr(eq + 1), &level)) {
      std::fprintf(stderr, "host: recording %s is malformed at line %d; it is replayed with no stored keys\n", path,
                   lineNumber);
      return false;
    }
    read[key] = level;
  }
  *levels = std::move(read);
  return true;
}

bool ZelHostSystemState::WriteLevels(const std::string& path, const Levels& levels) {
  if (path.empty()) return false;
  std::string text;
  for (const auto& [key, level] : levels) text += key + "=" + std::to_string(level) + "\n";
  std::string temporary = path + ".writing";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

ZelRecord*& ZelHostSystemState::MainRecord() { return g_main; }

bool ZelHostSystemState::EndMainRecord() {
  ZelRecord* record = g_main;
  if (!record) return true;
  g_main = nullptr;
  bool ok = true;
  if (record->_recordings->capture) ok = WriteLevels(record->_recordings->capturePath, record->_recordings->captured);
  delete record;
  return ok;
}

namespace {
// Ends the main record when the process ends normally, so that a capture is
// written even if nobody stopped it.
struct MainRecordAtExit {
  ~MainRecordAtExit() { ZelHostSystemState::EndMainRecord(); }
} g_mainAtExit;
}  // namespace

// ---------------------------------------------------------------- ZelRecord
ZelRecord::ZelRecord() : _recordings(new Recordings) {}
ZelRecord::~ZelRecord() { delete _recordings; }

ZelRecord* ZelRecord::GetMain() { return g_main; }
int ZelRecord::IsReplay() const { return _recordings->replay ? 1 : 0; }
int ZelRecord::IsCapture() const { return _recordings->capture ? 1 : 0; }

int ZelRecord::GetSoftwareRecordLevel(const char* key, int* level) const {
  if (!_recordings->replay || !key || !level) return 1;
  auto found = _recordings->replayed.find(key);
  if (found == _recordings->replayed.end()) return 1;
  *level = found->second;
  return 0;
}

int ZelRecord::SetSoftwareRecordLevel(const char* key, int level) {
  if (!_recordings->capture || !ZelHostSystemState::IsValidKey(key)) return 1;
  _recordings->captured[key] = level;
  return ZelHostSystemState::WriteLevels(_recordings->capturePath, _recordings->captured) ? 0 : 1;
}

#include "ZelAssemblyUIBaseEnvConfig.h"

#include <string>

#include "ZelAsmLoadTable.h"
#include "ZelHostSystem.h"

const ZelAssemblyUIBaseEnvConfig* ZelAssemblyUIBaseEnvConfigMng = nullptr;

namespace {

// The delay the variable sets, or -1 when its text is not a whole number of
// milliseconds within the bounds. Digits only: no sign, blank or unit, so that
// "-5", " 300" and "300ms" are all refused rather than half read.
int ParseAutohideDelay(const char* text) {
  if (!*text) return -1;
  long value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
    if (value > ZelAssemblyUIBaseEnvConfig::MaxBalloonAutohideDelay) return -1;
  }
  return static_cast<int>(value);
}

int ReadAutohideDelay() {
  const char* text = ZelGetEnv(ZelAssemblyUIBaseEnvConfig::BalloonAutohideVariable);
  if (!text) return ZelAssemblyUIBaseEnvConfig::DefaultBalloonAutohideDelay;
  const int delay = ParseAutohideDelay(text);
  if (delay >= 0) return delay;
  // One line, the value shown at most 40 characters long, control characters
  // replaced: a log line is read by people and split by tools.
  std::string shown(text, std::char_traits<char>::length(text) > 40 ? 40 : std::char_traits<char>::length(text));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  std::string line = "ZelAssemblyUIBase: ";
  line += ZelAssemblyUIBaseEnvConfig::BalloonAutohideVariable;
  line += "=\"";
  line += shown;
  line += "\" refused: expected a whole number of milliseconds from 0 to ";
  line += std::to_string(ZelAssemblyUIBaseEnvConfig::MaxBalloonAutohideDelay);
  line += "; the default ";
  line += std::to_string(ZelAssemblyUIBaseEnvConfig::DefaultBalloonAutohideDelay);
  line += " ms is kept";
  ZelSysLogAbend(line.c_str());
  return ZelAssemblyUIBaseEnvConfig::DefaultBalloonAutohideDelay;
}

}  // namespace

ZelAssemblyUIBaseEnvConfig::ZelAssemblyUIBaseEnvConfig()
    : _croppingActivated(1),
      _autoExpandActivated(1),
      _oldLineUpdateOnDimensionChangesActivated(0),
      _balloonAutohideDelay(ReadAutohideDelay()) {
  ZelRecord* record = ZelRecord::GetMain();
  if (!record) return;
  if (record->IsReplay()) {
    int level = CurrentRecordLevel;
    // A recording without the key leaves the current level.
    record->GetSoftwareRecordLevel(RecordLevelKey, &level);
    if (level < 1) {
      _croppingActivated = 0;
      _autoExpandActivated = 0;
      _oldLineUpdateOnDimensionChangesActivated = 0;
    } else {
      _croppingActivated = 1;
      _autoExpandActivated = 1;
      _oldLineUpdateOnDimensionChangesActivated = level == 2 ? 1 : 0;
    }
  }
  // Independent of the replay: a record that replays and captures does both.
  if (record->IsCapture()) record->SetSoftwareRecordLevel(RecordLevelKey, CurrentRecordLevel);
}

ZelAssemblyUIBaseEnvConfig::~ZelAssemblyUIBaseEnvConfig() = default;

ZelAsmFillStep(
    EnvConfig,
    [] {
      // A load without an unload before it replaces the object instead of leaking it.
      delete ZelAssemblyUIBaseEnvConfigMng;
      ZelAssemblyUIBaseEnvConfigMng = new ZelAssemblyUIBaseEnvConfig;
    },
    [] {
      delete ZelAssemblyUIBaseEnvConfigMng;
      ZelAssemblyUIBaseEnvConfigMng = nullptr;
    })

/*
 * Keeps three behaviour switches in one global object, which the load step creates and the unload
 * step deletes. The switches start from defaults; a replayed record overrides them by the level
 * stored in it, and a capturing record is given the current level.
 */
#include "ZelAssemblyUIBaseEnvConfig.h"

#include "ZelAsmLoadTable.h"
#include "ZelHostSystem.h"

const ZelAssemblyUIBaseEnvConfig* ZelAssemblyUIBaseEnvConfigMng = nullptr;

ZelAssemblyUIBaseEnvConfig::ZelAssemblyUIBaseEnvConfig()
    : _croppingActivated(1), _autoExpandActivated(1), _oldLineUpdateOnDimensionChangesActivated(0) {
  ZelRecord* record = ZelRecord::GetMain();
  if (!record) return;
  if (record->IsReplay()) {
    int level = CurrentRecordLevel;
    // A recording without the key leaves the current level.
    record->GetSoftwareRecordLevel(RecordLevelKey, &level);
    // Level 0 turns all three off, level 1 the first two on, level 2 all three on; level 3 gives
    // the same as level 1.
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

// Behaviour switches of the indicator flags, fixed when the library is loaded.
//
// They follow the host's record and replay facility: a replayed recording runs
// with the behaviour of the software level that made it, and a capture stores
// this library's level, so that the next replay does the same.
//
// The library holds exactly one instance, ZelAssemblyUIBaseEnvConfigMng, made
// by the library's load and destroyed by its unload; it is null outside. The
// switches never change while the library is loaded, so they are read without
// a lock.
#pragma once

#include "ExportedByZelAssemblyUIBase.h"

class ExportedByZelAssemblyUIBase ZelAssemblyUIBaseEnvConfig {
 public:
  // The record key of the library's level and the library's own level.
  static constexpr const char* RecordLevelKey = "ZelAssemblyUIBase_RecordLevel";
  static constexpr int CurrentRecordLevel = 3;

  ZelAssemblyUIBaseEnvConfig();
  virtual ~ZelAssemblyUIBaseEnvConfig();

  // Text indicator flags may crop their text.
  unsigned char IsCroppingActivated() const { return _croppingActivated; }
  // Indicator flags may expand when the mouse enters them.
  unsigned char IsAutoExpandActivated() const { return _autoExpandActivated; }
  // Indicator flags update their connection line when their minimum dimension changes.
  unsigned char IsOldLineUpdateOnDimensionChangesActivated() const { return _oldLineUpdateOnDimensionChangesActivated; }

 private:
  unsigned char _croppingActivated;
  unsigned char _autoExpandActivated;
  unsigned char _oldLineUpdateOnDimensionChangesActivated;
};

// The configuration while the library is loaded (its load step), else null.
extern ExportedByZelAssemblyUIBase const ZelAssemblyUIBaseEnvConfig* ZelAssemblyUIBaseEnvConfigMng;

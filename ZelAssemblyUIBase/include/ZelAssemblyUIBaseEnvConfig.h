// Behaviour switches of the indicator flags, and the balloons' combo autohide
// delay, fixed when the library is loaded.
//
// The switches follow the host's record and replay facility: a replayed recording runs
// with the behaviour of the software level that made it, and a capture stores
// this library's level, so that the next replay does the same.
//
// The library holds exactly one instance, ZelAssemblyUIBaseEnvConfigMng, made
// by the library's load and destroyed by its unload; it is null outside. The
// switches never change while the library is loaded, so they are read without
// a lock.
//
// The autohide delay comes from the environment variable
// ZEL_ASM_BALLOON_AUTOHIDE_MS, for users who cannot keep the pointer still: a
// whole number of milliseconds from 0 (no autohide: the list stays open until
// the pointer comes back or the user clicks elsewhere) to 60000. Any other
// value is refused with one line in the host's log, and the default kept: a
// mistyped setting must not stop the application, as an assertion report
// would in a test run.
#pragma once

#include "ExportedByZelAssemblyUIBase.h"

class ExportedByZelAssemblyUIBase ZelAssemblyUIBaseEnvConfig {
 public:
  // The record key of the library's level and the library's own level.
  static constexpr const char* RecordLevelKey = "ZelAssemblyUIBase_RecordLevel";
  static constexpr int CurrentRecordLevel = 3;
  // The variable of the autohide delay, its default and its largest value.
  static constexpr const char* BalloonAutohideVariable = "ZEL_ASM_BALLOON_AUTOHIDE_MS";
  static constexpr int DefaultBalloonAutohideDelay = 150;  // milliseconds
  static constexpr int MaxBalloonAutohideDelay = 60000;    // a minute

  ZelAssemblyUIBaseEnvConfig();
  virtual ~ZelAssemblyUIBaseEnvConfig();

  // Text indicator flags may crop their text.
  unsigned char IsCroppingActivated() const { return _croppingActivated; }
  // Indicator flags may expand when the mouse enters them.
  unsigned char IsAutoExpandActivated() const { return _autoExpandActivated; }
  // Indicator flags update their connection line when their minimum dimension changes.
  unsigned char IsOldLineUpdateOnDimensionChangesActivated() const { return _oldLineUpdateOnDimensionChangesActivated; }
  // Milliseconds between the pointer leaving a balloon's open combo list and
  // the list closing by itself; 0: it never closes by itself.
  int GetBalloonAutohideDelay() const { return _balloonAutohideDelay; }

 private:
  unsigned char _croppingActivated;
  unsigned char _autoExpandActivated;
  unsigned char _oldLineUpdateOnDimensionChangesActivated;
  int _balloonAutohideDelay = DefaultBalloonAutohideDelay;
};

// The configuration while the library is loaded (its load step), else null.
extern ExportedByZelAssemblyUIBase const ZelAssemblyUIBaseEnvConfig* ZelAssemblyUIBaseEnvConfigMng;

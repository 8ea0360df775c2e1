// What every balloon component description carries: the identifier that keys
// the component in its balloon (and names its icon and tooltip resources), the
// resource file those resources come from, and whether it is shown.
//
// Descriptions are plain values on the caller's side: the balloon copies what
// it needs when it receives one and keeps nothing of it, so a description can
// be changed or reused afterwards without any effect on the balloon.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostStrings.h"

class ExportedByZelAssembly3DComponents ZelAsmBalloonComponentBase {
 public:
  // Empty identifier, empty resource file, shown.
  ZelAsmBalloonComponentBase();
  ZelAsmBalloonComponentBase(const ZelAsmBalloonComponentBase& other);
  virtual ~ZelAsmBalloonComponentBase();
  ZelAsmBalloonComponentBase& operator=(const ZelAsmBalloonComponentBase& other);

  // Components are told apart by identifier alone: the resource file and the
  // visible flag do not count. There is deliberately no operator==.
  bool operator!=(const ZelAsmBalloonComponentBase& other) const;

  const ZelUnicodeString& GetId() const { return _id; }
  void SetId(const ZelUnicodeString& id) { _id = id; }
  const ZelUnicodeString& GetResourceFile() const { return _resourceFile; }
  void SetResourceFile(const ZelUnicodeString& resourceFile) { _resourceFile = resourceFile; }
  // 0: hidden; any other value: shown. Stored as given.
  int GetVisibleFlag() const { return _visibleFlag; }
  void SetVisibleFlag(int visibleFlag) { _visibleFlag = visibleFlag; }

 private:
  ZelUnicodeString _id;
  ZelUnicodeString _resourceFile;
  int _visibleFlag = 1;
};

// The identity of every balloon component object (button, combo, combo item,
// generic button): its identifier, resource file, visible flag and
// preselected (mouse-over) flag, with comparison and copy of those values.
//
// Component objects answer it through their component extension; reach it by
// identifier only, with a handle or QueryInterface:
//
//   ZelIAsmBalloonComponent_var component(buttonHandle);  // asks the interface
//   if (component) component->SetVisibleFlag(0);
//
// A handle built from an object that does not answer the interface is null.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostObjectModel.h"
#include "ZelHostStrings.h"

extern ExportedByZelAssembly3DComponents const IID IID_ZelIAsmBalloonComponent;

class ZelIAsmBalloonComponent_var;

// The levels at which IsSameAs compares two components.
namespace ZelAsmCompareLevel {
inline constexpr int Identifier = 0;  // the identifier
inline constexpr int Appearance = 1;  // also the resource file and the visible flag
inline constexpr int Everything = 2;  // also the preselected flag
}  // namespace ZelAsmCompareLevel

class ExportedByZelAssembly3DComponents ZelIAsmBalloonComponent : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmBalloonComponent);

 public:
  virtual void SetId(const ZelUnicodeString& id) = 0;
  virtual const ZelUnicodeString& GetId() = 0;
  // The message catalog that holds the component's icon and tooltip.
  virtual void SetResourceFile(const ZelUnicodeString& resourceFile) = 0;
  virtual const ZelUnicodeString& GetResourceFile() = 0;
  // 0 hidden, any other value shown.
  virtual void SetVisibleFlag(int visibleFlag) = 0;
  virtual int GetVisibleFlag() = 0;
  // Whether the mouse is over the component.
  virtual void SetPreselectedFlag(unsigned char preselectedFlag) = 0;
  virtual unsigned char GetPreselectedFlag() = 0;
  // 1 when other is the same component at level 0 (identifier), 1 (also the
  // resource file and the visible flag) or 2 (also the preselected flag); 0
  // otherwise, for a null other and for any other level.
  virtual unsigned char IsSameAs(const ZelIAsmBalloonComponent_var& other, int level) = 0;
  // Copies identifier, resource file, visible flag and preselected flag; a
  // null other is reported and gives E_FAIL.
  virtual HRESULT CopyFrom(const ZelIAsmBalloonComponent_var& other) = 0;

 protected:
  ~ZelIAsmBalloonComponent() override = default;
};

ZelDeclareHandler(ExportedByZelAssembly3DComponents, ZelIAsmBalloonComponent);

// Owns its handles; positions 1..Size().
using ZelListValZelIAsmBalloonComponent_var = ZelListVal<ZelIAsmBalloonComponent_var>;

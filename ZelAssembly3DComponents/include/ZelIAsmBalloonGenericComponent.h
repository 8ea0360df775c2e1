// What makes a button one of the two generic buttons of every balloon: close
// (kind 1) or replace (kind 2); 0 means none. The kind follows from the
// component identifier, so it travels with the identifier in every copy.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostObjectModel.h"

extern ExportedByZelAssembly3DComponents const IID IID_ZelIAsmBalloonGenericComponent;

class ZelIAsmBalloonGenericComponent_var;

// The kinds of generic buttons (the facade's ZelAsmBalloon::ZelGenericButton
// has the same values).
namespace ZelAsmGenericKind {
inline constexpr int None = 0;
inline constexpr int Close = 1;
inline constexpr int Replace = 2;
}  // namespace ZelAsmGenericKind

class ExportedByZelAssembly3DComponents ZelIAsmBalloonGenericComponent : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmBalloonGenericComponent);

 public:
  // Gives the object the identity of a generic button (ZelAsmGenericKind::Close or Replace);
  // any other kind leaves it without identifier.
  virtual void SetGenericButton(int kind) = 0;
  virtual int GetGenericButton() = 0;
  // 1 when both are the same kind; a null other is reported and gives 0.
  virtual unsigned char IsSameAs(const ZelIAsmBalloonGenericComponent_var& other) = 0;
  // Nothing to copy (the kind travels with the identifier): S_OK; a null
  // other is reported and gives E_FAIL.
  virtual HRESULT CopyFrom(const ZelIAsmBalloonGenericComponent_var& other) = 0;

 protected:
  ~ZelIAsmBalloonGenericComponent() override = default;
};

ZelDeclareHandler(ExportedByZelAssembly3DComponents, ZelIAsmBalloonGenericComponent);

using ZelListValZelIAsmBalloonGenericComponent_var = ZelListVal<ZelIAsmBalloonGenericComponent_var>;

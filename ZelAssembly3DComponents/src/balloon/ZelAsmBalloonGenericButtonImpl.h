// One of the two generic buttons every balloon owns: close (kind 1) or
// replace (kind 2). It is a button object (it answers ZelIAsmBalloonButton and,
// through the button's extension, ZelIAsmBalloonComponent) that also answers
// ZelIAsmBalloonGenericComponent, through a tie adapter
// (TIEZelIAsmBalloonGenericComponent). The adapter holds a reference on the
// button, so a generic component handle keeps the button alive.
//
// Which generic button it is follows from its component identifier alone;
// the button has no field of its own. It starts hidden, as a push button,
// with the balloon's resource file.
//
// Made only by the component factory; it cannot be created by name.
#pragma once

#include "ZelAsmBalloonButtonImpl.h"
#include "ZelAsmClassQuestions.h"
#include "ZelIAsmBalloonGenericComponent.h"

class ZelAsmBalloonGenericButtonImpl : public ZelAsmBalloonButtonImpl {
  ZelDeclareClass(ZelAsmBalloonGenericButtonImpl);

 public:
  // 1 close, 2 replace; any other kind gives a button without identifier.
  explicit ZelAsmBalloonGenericButtonImpl(int kind);

  // The button's own operations stay reachable beside the generic ones.
  using ZelAsmBalloonButtonImpl::CopyFrom;
  using ZelAsmBalloonButtonImpl::IsSameAs;

  // The operations of ZelIAsmBalloonGenericComponent, answered through the tie.
  virtual void SetGenericButton(int kind);
  virtual int GetGenericButton();
  virtual unsigned char IsSameAs(const ZelIAsmBalloonGenericComponent_var& other);
  virtual HRESULT CopyFrom(const ZelIAsmBalloonGenericComponent_var& other);

 protected:
  ~ZelAsmBalloonGenericButtonImpl() override;
};

// Makes ZelIAsmBalloonGenericComponent available on generic
// buttons through a TIEZelIAsmBalloonGenericComponent adapter (one per object).
ZelAsmDeclareTIE(ZelIAsmBalloonGenericComponent, ZelAsmBalloonGenericButtonImpl);

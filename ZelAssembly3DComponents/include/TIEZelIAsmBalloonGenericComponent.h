// The tie adapter template of ZelIAsmBalloonGenericComponent: answers the
// interface on behalf of an object of class Impl, forwarding each operation to
// Impl's operation of the same name and arguments. The adapter of a class is
// TIEZelIAsmBalloonGenericComponent<Class>; it holds a reference on its
// object for as long as it lives (see ZelTieAdapter), so a generic component
// handle keeps the object alive.
#pragma once

#include "ZelIAsmBalloonGenericComponent.h"

template <class Impl>
class TIEZelIAsmBalloonGenericComponent : public ZelTieAdapter<ZelIAsmBalloonGenericComponent, Impl> {
 public:
  using ZelTieAdapter<ZelIAsmBalloonGenericComponent, Impl>::ZelTieAdapter;

  void SetGenericButton(int kind) override { this->_impl->SetGenericButton(kind); }
  int GetGenericButton() override { return this->_impl->GetGenericButton(); }
  unsigned char IsSameAs(const ZelIAsmBalloonGenericComponent_var& other) override {
    return this->_impl->IsSameAs(other);
  }
  HRESULT CopyFrom(const ZelIAsmBalloonGenericComponent_var& other) override { return this->_impl->CopyFrom(other); }

 protected:
  ~TIEZelIAsmBalloonGenericComponent() override = default;
};

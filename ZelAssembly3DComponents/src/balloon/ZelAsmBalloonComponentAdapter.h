// The default implementation of ZelIAsmBalloonComponent: the four values held
// in the object itself. The component extensions derive from it; the combo
// extension uses it as it is, the button and item extensions replace the
// accessors of the identifier, resource file and visible flag so that they
// read and write the description of the object they extend.
//
// Comparison and copy go through the interface's own operations, so a
// derived class's accessors apply to them too.
//
// The adapter has no metaclass of its own. It answers ZelIAsmBalloonComponent
// itself; as an extension it passes every other question to the extended
// object, and on its own it answers nothing else.
#pragma once

#include "ZelIAsmBalloonComponent.h"

class ZelAsmBalloonComponentAdapter : public ZelIAsmBalloonComponent {
 public:
  ZelAsmBalloonComponentAdapter();

  HRESULT QueryInterface(const IID& iid, void** out) override;
  using ZelBaseUnknown::QueryInterface;

  void SetId(const ZelUnicodeString& id) override;
  const ZelUnicodeString& GetId() override;
  void SetResourceFile(const ZelUnicodeString& resourceFile) override;
  const ZelUnicodeString& GetResourceFile() override;
  void SetVisibleFlag(int visibleFlag) override;
  int GetVisibleFlag() override;
  void SetPreselectedFlag(unsigned char preselectedFlag) override;
  unsigned char GetPreselectedFlag() override;
  unsigned char IsSameAs(const ZelIAsmBalloonComponent_var& other, int level) override;
  HRESULT CopyFrom(const ZelIAsmBalloonComponent_var& other) override;

 protected:
  ~ZelAsmBalloonComponentAdapter() override;

 private:
  ZelUnicodeString _id;
  ZelUnicodeString _resourceFile;
  int _visibleFlag = 1;
  unsigned char _preselectedFlag = 0;
};

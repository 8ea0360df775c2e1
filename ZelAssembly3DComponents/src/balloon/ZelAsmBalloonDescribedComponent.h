// The component identity of an object that holds a description (a button or
// a combo item): identifier, resource file and visible flag are those of the
// description, read through Itf's Get and written back whole through its Set,
// so the description and the component view are one set of values. Only the
// preselected flag, which no description carries, is kept by the adapter.
//
// Written once for the button and item extensions, which derive from it with
// their own class questions. It reaches the described object through Itf,
// asked by identifier of the extended object on every call; when the object
// does not answer, the call is reported and the getters give an empty text or
// 0 while the setters change nothing.
#pragma once

#include "ZelAsmBalloonComponentAdapter.h"
#include "ZelAssemblyUIBaseAssert.h"

template <class Itf, class Description, const Description& (Itf::*Get)(), void (Itf::*Set)(const Description&)>
class ZelAsmBalloonDescribedComponent : public ZelAsmBalloonComponentAdapter {
 public:
  void SetId(const ZelUnicodeString& id) override {
    Edit([&](Description& d) { d.SetId(id); });
  }
  const ZelUnicodeString& GetId() override {
    const Description* d = Read();
    return d ? d->GetId() : _empty;
  }
  void SetResourceFile(const ZelUnicodeString& resourceFile) override {
    Edit([&](Description& d) { d.SetResourceFile(resourceFile); });
  }
  const ZelUnicodeString& GetResourceFile() override {
    const Description* d = Read();
    return d ? d->GetResourceFile() : _empty;
  }
  void SetVisibleFlag(int visibleFlag) override {
    Edit([&](Description& d) { d.SetVisibleFlag(visibleFlag); });
  }
  int GetVisibleFlag() override {
    const Description* d = Read();
    return d ? d->GetVisibleFlag() : 0;
  }

 protected:
  ZelAsmBalloonDescribedComponent() = default;
  ~ZelAsmBalloonDescribedComponent() override = default;

 private:
  // The description held by the extended object, or null (reported). It
  // lives in that object, which outlives the call: its caller holds a
  // reference on it through this extension.
  const Description* Read() {
    ZelOmxSR<Itf> described(ZelOmxQI<Itf>(GetImpl()));
    if (ZelAsmCheckFailed(!described)) return nullptr;
    return &(described.Get()->*Get)();
  }
  // Changes a copy and hands it back whole, so that the object sees one
  // consistent change.
  template <class Change>
  void Edit(Change change) {
    ZelOmxSR<Itf> described(ZelOmxQI<Itf>(GetImpl()));
    if (ZelAsmCheckFailed(!described)) return;
    Description copy((described.Get()->*Get)());
    change(copy);
    (described.Get()->*Set)(copy);
  }

  const ZelUnicodeString _empty{};  // what the text getters give without a described object
};

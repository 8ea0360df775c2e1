// Product structure interfaces and the path of an occurrence.
#include "ZelHostProduct.h"

#include <algorithm>
#include <vector>

#include "ZelHostPathElement.h"

const IID IID_ZelIPLMNavOccurrence = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x01}};
const IID IID_ZelIPLMNavRepReference = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x02}};
const IID IID_ZelIPLMNavRepInstance = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x03}};
const IID IID_ZelIPLMNavRepOccurrence = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x04}};
const IID IID_ZelIAlias = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x05}};
const IID IID_ZelIIcon = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x06}};
const IID IID_ZelI3DGeoVisu = {0x2C5B7E10, 0x6D41, 0x4A8E, {0x9F, 0x03, 0x51, 0xB2, 0x7C, 0x14, 0xE0, 0x07}};

ZelImplementInterfaceWithHandler(ZelIPLMNavOccurrence, "ZelHost")
ZelImplementInterfaceWithHandler(ZelIPLMNavRepReference, "ZelHost")
ZelImplementInterfaceWithHandler(ZelIPLMNavRepInstance, "ZelHost")
ZelImplementInterfaceWithHandler(ZelIPLMNavRepOccurrence, "ZelHost")
ZelImplementInterfaceWithHandler(ZelIAlias, "ZelHost")
ZelImplementInterfaceWithHandler(ZelIIcon, "ZelHost")
ZelImplementInterfaceWithHandler(ZelI3DGeoVisu, "ZelHost")

namespace {
// The product interfaces are known by name from the moment the host is
// loaded, so that a level type or an element type naming one of them is
// found before any object answered it.
const bool kProductInterfacesEntered = [] {
  ZelIPLMNavOccurrence::MetaObject();
  ZelIPLMNavRepReference::MetaObject();
  ZelIPLMNavRepInstance::MetaObject();
  ZelIPLMNavRepOccurrence::MetaObject();
  ZelIAlias::MetaObject();
  ZelIIcon::MetaObject();
  ZelI3DGeoVisu::MetaObject();
  return true;
}();
}  // namespace

ZelPathElement* ZelPLMOccurrenceWrapper::BuildPathElement(ZelPathElement* parentPath) const {
  if (!_occurrence) return nullptr;
  // Leaf first; each handle holds the occurrence while the walk goes on.
  std::vector<ZelIPLMNavOccurrence_var> chain{_occurrence};
  for (;;) {
    ZelIPLMNavOccurrence* father = nullptr;
    if (chain.back()->GetFather(father) != S_OK || !father) break;
    ZelOmxSR<ZelIPLMNavOccurrence> held(father);
    ZelBaseUnknown* identity = father->GetImpl();
    if (std::any_of(chain.begin(), chain.end(),
                    [identity](const ZelIPLMNavOccurrence_var& o) { return o->GetImpl() == identity; }))
      return nullptr;
    chain.emplace_back(static_cast<ZelBaseUnknown*>(father));
  }
  auto* path = parentPath ? new ZelPathElement(parentPath) : new ZelPathElement;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path->AddChildElement((*it)->GetImpl());
  return path;
}

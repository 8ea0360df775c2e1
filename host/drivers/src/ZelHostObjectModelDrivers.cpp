// What tests, examples and the sandbox read of the dictionary.
#include "ZelHostObjectModelDrivers.h"

#include "ZelHostDictionary.h"

namespace {
ZelHostDictionaryState& Dico() { return ZelHostDico(); }
}  // namespace

const std::vector<ZelDictionaryEntry>& ZelHostDictionary::Journal() { return Dico().journal; }
const std::vector<std::string>& ZelHostDictionary::NamesCreatableByName() { return Dico().byNameOrder; }
ZelMetaClass* ZelHostDictionary::InterfaceMetaClass(const IID& iid) {
  auto& d = Dico();
  auto it = d.interfaceMetas.find(iid);
  // The map holds functions that give a meta object, hence the call on the entry found.
  return it == d.interfaceMetas.end() ? nullptr : it->second();
}
int ZelHostDictionary::Implements(const char* className, const char* interfaceName) {
  IID iid;
  // An interface name without an IID counts as not implemented, and must be turned away here,
  // before iid is used as part of the key.
  if (!className || FAILED(QueryDicoIIDNameByName(interfaceName, iid))) return 0;
  return Dico().implementations.count({className, iid}) ? 1 : 0;
}

// Drivers of the object model: what tests, examples and the sandbox read of
// the dictionary. Library code never calls these.
#pragma once

#include <string>
#include <vector>

#include "ZelHostObjectModel.h"

// One call that entered something into the dictionary, in the order of calls.
struct ZelDictionaryEntry {
  enum Kind {
    Implementation,       // name answers interfaceName (extendedClass set for an extension)
    CreationByName,       // name can be created by name
    InterfaceIdentifier,  // interface name entered with its metaclass accessor (interfaceName holds the accessor name)
    Refused,              // a malformed call, entered nothing
  };
  Kind kind;
  std::string name;
  std::string interfaceName;
  std::string extendedClass;
};

class ZelHostDictionary {
 public:
  // Every call since the process started, in order.
  static const std::vector<ZelDictionaryEntry>& Journal();
  // The names registered for creation by name, in the order of first registration.
  static const std::vector<std::string>& NamesCreatableByName();
  // The metaclass entered under an interface identifier, or null.
  static ZelMetaClass* InterfaceMetaClass(const IID& iid);
  // Non-zero when the dictionary holds an entry of className for the interface.
  static int Implements(const char* className, const char* interfaceName);
};

// The reference count of an object (through AddRef and Release, so it works
// for adapters and extensions alike).
inline ULONG ZelHostRefCount(ZelBaseUnknown* object) {
  if (!object) return 0;
  ULONG n = object->AddRef();
  object->Release();
  return n - 1;
}
inline ULONG ZelHostRefCount(ZelSysWeakRef* weak) {
  if (!weak) return 0;
  ULONG n = weak->AddRef();
  weak->Release();
  return n - 1;
}

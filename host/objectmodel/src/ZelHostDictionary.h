// The host's dictionary: what the object model's seams enter and look up, and
// what its drivers read back. Private to the host.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostObjectModel.h"
#include "ZelHostObjectModelDrivers.h"

struct ZelHostIidLess {
  bool operator()(const IID& a, const IID& b) const { return std::memcmp(&a, &b, sizeof(IID)) < 0; }
};

struct ZelHostKeyLess {
  bool operator()(const std::pair<std::string, IID>& a, const std::pair<std::string, IID>& b) const {
    if (a.first != b.first) return a.first < b.first;
    return ZelHostIidLess{}(a.second, b.second);
  }
};

struct ZelHostDictionaryState {
  // (class name, interface) -> creation function. Extensions are filed under
  // the class they extend.
  std::map<std::pair<std::string, IID>, ZelCreationFunction, ZelHostKeyLess> implementations;
  std::map<std::string, ZelCreateByNameFunction> byName;
  std::vector<std::string> byNameOrder;
  std::map<std::string, IID> interfaceIds;
  std::map<IID, ZelMetaClassAccessor, ZelHostIidLess> interfaceMetas;
  std::vector<ZelDictionaryEntry> journal;
  std::map<std::string, ZelMetaClass*> metaclasses;
};

ZelHostDictionaryState& ZelHostDico();

// The demonstration: starts the stand-in host, loads the library the way the
// host application does (by opening its modules and calling its entry point),
// shows what the load entered into the host's dictionary and which names can
// be created by name, then unloads it.
#include <cstdio>
#include <set>
#include <string>

#include "ZelHostObjectModel.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostSession.h"

namespace {
const char* KindText(ZelDictionaryEntry::Kind kind) {
  switch (kind) {
    case ZelDictionaryEntry::Implementation: return "implements";
    case ZelDictionaryEntry::CreationByName: return "by name";
    case ZelDictionaryEntry::InterfaceIdentifier: return "interface";
    case ZelDictionaryEntry::Refused: return "refused";
  }
  return "?";
}
}  // namespace

int main() {
  ZelHostSession session;
  std::printf("host: session started\n");

  const std::size_t before = ZelHostDictionary::Journal().size();
  const std::size_t namesBefore = ZelHostDictionary::NamesCreatableByName().size();
  if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) {
    std::fprintf(stderr, "host: the library could not be loaded\n");
    return 1;
  }
  std::printf("host: library ZelAssemblyUIBase loaded\n\n");

  std::printf("dictionary entries made by the load, in order:\n");
  const auto& journal = ZelHostDictionary::Journal();
  if (journal.size() == before) std::printf("  (none)\n");
  std::set<std::string> seen;  // an interface's metaclass enters it once, its load step once more
  for (std::size_t i = before; i < journal.size(); ++i) {
    const ZelDictionaryEntry& e = journal[i];
    const bool again = !seen.insert(std::to_string(e.kind) + e.name + "|" + e.interfaceName).second;
    std::string line = std::string("  ") + KindText(e.kind) + ": " + e.name;
    if (e.kind == ZelDictionaryEntry::Implementation) {
      line += " -> " + e.interfaceName;
      if (!e.extendedClass.empty()) line += " (extends " + e.extendedClass + ")";
    } else if (e.kind == ZelDictionaryEntry::InterfaceIdentifier) {
      line += " (metaclass accessor " + e.interfaceName + ")";
    }
    if (again) line += " (entered again)";
    std::printf("%s\n", line.c_str());
  }

  std::printf("\nnames that can be created by name:\n");
  const auto& names = ZelHostDictionary::NamesCreatableByName();
  if (names.size() == namesBefore) std::printf("  (none)\n");
  for (std::size_t i = namesBefore; i < names.size(); ++i) {
    ZelBaseUnknown* made = ZelCreateObjectByName(names[i].c_str());
    std::printf("  %s -> %s\n", names[i].c_str(), made ? made->IsA() : "(creation failed)");
    if (made) made->Release();
  }

  ZelHostUnloadLibrary("ZelAssemblyUIBase");
  std::printf("\nhost: library unloaded, %ld object(s) left alive\n", session.LeakedObjects());
  return session.LeakedObjects() == 0 ? 0 : 1;
}

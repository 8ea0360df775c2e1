#include "ZelHostSession.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostObjectModel.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualizationDrivers.h"

namespace {
ZelHostSession* g_current = nullptr;

struct LoadedLibrary {
  std::vector<void*> handles;
};
std::map<std::string, LoadedLibrary>& Libraries() {
  static std::map<std::string, LoadedLibrary> libraries;
  return libraries;
}

std::string ProgramDirectory() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  std::string s(path);
  auto slash = s.rfind('/');
  return slash == std::string::npos ? "." : s.substr(0, slash);
}

// The module's soname, already in the process, is found first; then beside
// the program; then in the installed library folder.
void* OpenModule(const char* module) {
  std::string file = std::string("lib") + module + ".so";
  if (void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD)) return h;
  std::string dir = ProgramDirectory();
  // Three names built once a module.
  // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
  for (const std::string& candidate : {dir + "/" + file, dir + "/../lib/" + file, file}) {
    if (void* h = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL)) return h;
  }
  std::fprintf(stderr, "host: cannot open module %s: %s\n", module, dlerror());
  return nullptr;
}

bool CallEntry(void* handle, const std::string& symbol) {
  void* entry = dlsym(handle, symbol.c_str());
  if (!entry) entry = dlsym(RTLD_DEFAULT, symbol.c_str());
  if (!entry) {
    std::fprintf(stderr, "host: no entry point %s\n", symbol.c_str());
    return false;
  }
  reinterpret_cast<void (*)()>(entry)();
  return true;
}
}  // namespace

ZelHostSession::ZelHostSession() : _liveAtStart(ZelLiveObjectCount()) { g_current = this; }
ZelHostSession::~ZelHostSession() {
  // What the application has pending and what it opened for the session go
  // with it: pending calls drop the references they hold, delayed
  // destructions are carried out, the clock starts again at virtual 0.
  ZelHostApplication::EndSession();
  ZelHostLayout::Close();
  ZelHostMouse::Reset();
  if (g_current == this) g_current = nullptr;
}
ZelHostSession* ZelHostSession::Current() { return g_current; }
long ZelHostSession::LeakedObjects() const { return ZelLiveObjectCount() - _liveAtStart; }

bool ZelHostLoadLibrary(const char* library, std::initializer_list<const char*> otherModules) {
  if (!library) return false;
  auto& libraries = Libraries();
  if (libraries.count(library)) return true;
  LoadedLibrary loaded;
  std::vector<const char*> modules{library};
  modules.insert(modules.end(), otherModules.begin(), otherModules.end());
  for (const char* module : modules) {
    void* h = module ? OpenModule(module) : nullptr;
    if (!h) {
      for (void* opened : loaded.handles) dlclose(opened);
      return false;
    }
    loaded.handles.push_back(h);
  }
  if (!CallEntry(loaded.handles.front(), std::string(library) + "_Load")) {
    for (void* opened : loaded.handles) dlclose(opened);
    return false;
  }
  libraries.emplace(library, std::move(loaded));
  return true;
}

bool ZelHostUnloadLibrary(const char* library) {
  if (!library) return false;
  auto& libraries = Libraries();
  auto it = libraries.find(library);
  if (it == libraries.end()) return false;
  bool ok = CallEntry(it->second.handles.front(), std::string(library) + "_Unload");
  // Metaclasses and dictionary entries stay for the life of the process, as
  // their code may still be named there: the modules stay mapped.
  libraries.erase(it);
  return ok;
}

bool ZelHostIsLibraryLoaded(const char* library) { return library && Libraries().count(library) != 0; }

// Driver: a host session, the frame in which tests, examples and the sandbox
// run the library. Library code never calls it.
//
// A session remembers how many counted objects were alive when it started, so
// that whoever ends it can tell whether objects were left behind. Later it also
// carries the session's clock, layout and viewer.
//
//   ZelHostSession session;
//   ZelHostLoadLibrary("MyLibrary", {"MyOtherModule"});
//   ... run the library ...
//   ZelHostUnloadLibrary("MyLibrary");
//   if (session.LeakedObjects()) ...
//
// Sessions do not nest: one at a time, on the user-interface thread.
#pragma once

#include <initializer_list>

class ZelHostSession {
 public:
  ZelHostSession();
  ~ZelHostSession();  // closes the session's layout
  ZelHostSession(const ZelHostSession&) = delete;
  ZelHostSession& operator=(const ZelHostSession&) = delete;

  // The session running, or null.
  static ZelHostSession* Current();
  // Objects alive now that were not alive when the session started.
  long LeakedObjects() const;

 private:
  long _liveAtStart;
};

// Loads a library: opens its modules (the library's own module first, then the
// others, each found already in the process or as lib<module>.so beside the
// program or in ../lib), so that their load steps are in place, then calls the
// library's entry point "<library>_Load". Returns false, with a message on
// standard error, when a module or the entry point cannot be found. Loading a
// library that is loaded does nothing and returns true.
bool ZelHostLoadLibrary(const char* library, std::initializer_list<const char*> otherModules = {});
// Calls "<library>_Unload" and closes the modules opened by the load.
bool ZelHostUnloadLibrary(const char* library);
bool ZelHostIsLibraryLoaded(const char* library);

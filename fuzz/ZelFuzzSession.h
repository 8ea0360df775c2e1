// What both fuzz targets share: the library loaded once for the process (as
// the sandbox program loads it), and a fresh host session for each input
// that fails the input when it leaves a counted object alive.
//
//   ZelFuzzLoadLibrary();            // from LLVMFuzzerInitialize
//   { ZelFuzzSession session; ... }  // aborts, naming the count, on a leak
#pragma once

#include <functional>
#include <memory>
#include <string>

class ZelHostSession;

void ZelFuzzLoadLibrary();

// Stops the run (libFuzzer keeps the input that did it) with the reason.
[[noreturn]] void ZelFuzzFail(const std::string& reason);

class ZelFuzzSession {
 public:
  ZelFuzzSession();
  ~ZelFuzzSession();  // ends the session, then checks nothing it made is alive
  // Called before a leak fails the input (the script fuzzer shows its script).
  std::function<void()> beforeFailing;
  ZelFuzzSession(const ZelFuzzSession&) = delete;
  ZelFuzzSession& operator=(const ZelFuzzSession&) = delete;

 private:
  long _liveAtStart;
  std::unique_ptr<ZelHostSession> _session;
};

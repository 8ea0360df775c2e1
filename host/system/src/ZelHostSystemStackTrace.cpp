// Stack traces of the calling thread.
//
// The frames are return addresses, innermost first, taken by the unwinder and
// named only when read: a trace that nobody reads costs one unwind.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZelHostSystem.h"

namespace {
// Frames the unwinder may add above the capture routine (a sanitizer wraps
// backtrace() in a routine of its own).
constexpr int kExtraFrames = 8;

std::string FrameText(void* address) {
  // A return address may already lie past the end of the calling function (a
  // call that does not return is often its last instruction): name the call.
  const char* probe = static_cast<const char*>(address) - 1;
  Dl_info info{};
  if (!dladdr(probe, &info) || !info.dli_fname) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    return text;
  }
  const char* module = std::strrchr(info.dli_fname, '/');
  module = module ? module + 1 : info.dli_fname;
  auto offset = static_cast<const char*>(address) - static_cast<const char*>(info.dli_fbase);
  char where[64];
  std::snprintf(where, sizeof where, "+0x%lx", static_cast<unsigned long>(offset));
  std::string located = std::string(module) + where;
  if (!info.dli_sname) return located;

  int status = 0;
  char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : info.dli_sname;
  std::free(demangled);
  return name + " (" + located + ")";
}
}  // namespace

// Frame 0 of every trace. It keeps a symbol of its own (no static, no
// inlining) so that the trace shows where it was taken.
ZEL_HOST_STACK_FRAME int ZelHostCaptureStackTrace(void** frames, int capacity);
ZEL_HOST_STACK_FRAME int ZelHostCaptureStackTrace(void** frames, int capacity) {
  void* raw[ZelBasicStackTrace::kMaxFrames + kExtraFrames];
  int count = backtrace(raw, ZelBasicStackTrace::kMaxFrames + kExtraFrames);
  // Whatever the unwinder put before this routine's own frame is dropped: the
  // frame that returns into our caller is found, and the one before it is ours.
  void* caller = __builtin_return_address(0);
  int first = 0;
  for (int i = 1; i < count; ++i) {
    if (raw[i] == caller) {
      first = i - 1;
      break;
    }
  }
  int depth = count - first;
  if (depth > capacity) depth = capacity;
  if (depth < 0) depth = 0;
  for (int i = 0; i < depth; ++i) frames[i] = raw[first + i];
  // Keeps the unwinder's call from becoming a jump that would take our frame away.
  __asm__ __volatile__("" ::: "memory");
  return depth;
}

ZEL_HOST_STACK_FRAME ZelStackTrace::ZelStackTrace() {
  _trace._depth = ZelHostCaptureStackTrace(_trace._frames, ZelBasicStackTrace::kMaxFrames);
  __asm__ __volatile__("" ::: "memory");
}

const ZelBasicStackTrace& ZelStackTrace::GetTrace() const { return _trace; }

int ZelBasicStackTrace::GetDepth() const { return _depth; }

int ZelBasicStackTrace::Read(int index, char* buffer, int size) const {
  if (index < 0 || index >= _depth || !buffer || size < 1) return -1;
  std::string text = FrameText(_frames[index]);
  size_t length = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

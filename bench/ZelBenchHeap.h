// A counted heap for the benchmarks that report memory: it replaces the
// global operator new and delete of the program, so include it in the one
// source file of a benchmark binary and nowhere else.
//
//   const std::size_t asked = ZelBenchHeap::Asked();
//   const long long before = ZelBenchHeap::Live();
//   ZelBenchHeap::ResetPeak();
//   DoThing();
//   state.counters["alloc_bytes"] = double(ZelBenchHeap::Asked() - asked);  // asked for by the call
//   state.counters["kept_bytes"] = double(ZelBenchHeap::Live() - before);   // still held after it
//   state.counters["peak_bytes"] = double(ZelBenchHeap::Peak() - before);   // most held at once
//
// Live and peak count the blocks as the allocator sizes them (what the heap
// really holds), the bytes asked for as the callers asked. Memory that is
// not taken through operator new (a C library's own buffers) is not counted.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ZelBenchHeap {
namespace detail {
inline std::atomic<std::size_t> asked{0};
inline std::atomic<long long> live{0};
inline std::atomic<long long> peak{0};

inline void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  asked.fetch_add(size, std::memory_order_relaxed);
  const auto block = static_cast<long long>(malloc_usable_size(p));
  const long long now = live.fetch_add(block, std::memory_order_relaxed) + block;
  long long most = peak.load(std::memory_order_relaxed);
  while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
  }
  return p;
}
// Out of line, so that the compiler does not pair the free with a new it
// inlined elsewhere.
[[gnu::noinline]] inline void Free(void* p) noexcept {
  if (!p) return;
  live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace detail

// Bytes asked for since the program started.
inline std::size_t Asked() { return detail::asked.load(); }
// Bytes held on the heap now.
inline long long Live() { return detail::live.load(); }
// The most held at once since the last ResetPeak.
inline long long Peak() { return detail::peak.load(); }
inline void ResetPeak() { detail::peak.store(detail::live.load()); }
}  // namespace ZelBenchHeap

void* operator new(std::size_t size) {
  if (void* p = ZelBenchHeap::detail::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = ZelBenchHeap::detail::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return ZelBenchHeap::detail::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return ZelBenchHeap::detail::Allocate(size); }
void operator delete(void* p) noexcept { ZelBenchHeap::detail::Free(p); }
void operator delete[](void* p) noexcept { ZelBenchHeap::detail::Free(p); }
void operator delete(void* p, std::size_t) noexcept { ZelBenchHeap::detail::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { ZelBenchHeap::detail::Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ZelBenchHeap::detail::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ZelBenchHeap::detail::Free(p); }

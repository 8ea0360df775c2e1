// Single-precision bounds of double-precision values: the float nearest below
// or above a double, so that a box kept in floats holds the corners it was
// made from. Boxes of every triangle are made this way, so no step calls into
// the maths library.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

// The float next to f towards +inf (up) or towards -inf, as std::nextafter
// gives it. f is not NaN and not at the infinity it moves towards: the
// callers' f lies on the other side of a double. Selects, not branches: the
// index rounds a few corners of every block, whose sides fall either way at
// random, and a missed branch each time cost more than the rest of the block.
inline std::uint32_t ZelFloatBits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
inline float ZelBitsFloat(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
// All ones when take, else none.
inline std::uint32_t ZelMask(bool take) { return std::uint32_t(0) - static_cast<std::uint32_t>(take); }
inline float ZelNextFloat(float f, bool up) {
  const std::uint32_t bits = ZelFloatBits(f);
  // Away from zero, or towards it; from either zero, the least number of the
  // side moved to.
  const std::uint32_t moved = bits + (ZelMask((f > 0.0f) != up) | 1u);
  const std::uint32_t fromZero = up ? 1u : 0x80000001u;
  const std::uint32_t zero = ZelMask(f == 0.0f);
  return ZelBitsFloat((fromZero & zero) | (moved & ~zero));
}

// The float nearest v at or below it (a NaN stays NaN).
inline float ZelFloatDown(double v) {
  const float f = static_cast<float>(v);
  const std::uint32_t next = ZelMask(f > v);
  return ZelBitsFloat((ZelFloatBits(ZelNextFloat(f, false)) & next) | (ZelFloatBits(f) & ~next));
}
// The float nearest v at or above it (a NaN stays NaN).
inline float ZelFloatUp(double v) {
  const float f = static_cast<float>(v);
  const std::uint32_t next = ZelMask(f < v);
  return ZelBitsFloat((ZelFloatBits(ZelNextFloat(f, true)) & next) | (ZelFloatBits(f) & ~next));
}

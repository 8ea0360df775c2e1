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
// callers' f lies on the other side of a double.
inline float ZelNextFloat(float f, bool up) {
  if (f == 0.0f) return up ? std::numeric_limits<float>::denorm_min() : -std::numeric_limits<float>::denorm_min();
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  bits = (f > 0.0f) == up ? bits + 1 : bits - 1;  // away from zero, or towards it
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The float nearest v at or below it (a NaN stays NaN).
inline float ZelFloatDown(double v) {
  const float f = static_cast<float>(v);
  return f > v ? ZelNextFloat(f, false) : f;
}
// The float nearest v at or above it (a NaN stays NaN).
inline float ZelFloatUp(double v) {
  const float f = static_cast<float>(v);
  return f < v ? ZelNextFloat(f, true) : f;
}

// The two tests of a ray cast, shared by the plain cast over every triangle
// and the cast through the index of blocks, so that both give the same
// answer to the last bit.
#pragma once

#include <cmath>
#include <utility>

#include "ZelHostFloatBounds.h"
#include "ZelHostMath.h"

// A ray origin + t * direction, t >= 0, with what its box tests reuse.
struct ZelRay {
  double o[3], d[3];
  double inv[3];  // 1 / d, or 0 on an axis the ray keeps (its d is 0, or too small to invert)
  bool along[3];  // whether it moves along the axis (inv is finite)
  double slack;   // of its box tests (ZelRayLimit)
};

// How far past t a box may be entered for a triangle met at t to count: the
// entry into a box as flat as the face that it holds and the exact test's t
// are the same number worked out two ways, either of which may round below
// the other. Grows with t, so that a later t never allows less.
inline double ZelRayLimit(const ZelRay& ray, double t) { return t + 1e-9 * t + ray.slack; }

// False when the ray is not made of finite numbers or has no direction.
inline bool ZelMakeRay(const ZelMathPoint& origin, const ZelMathVector& direction, ZelRay& ray) {
  const double o[3] = {origin.GetX(), origin.GetY(), origin.GetZ()};
  const double d[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  bool moves = false;
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(o[axis]) || !std::isfinite(d[axis])) return false;
    ray.o[axis] = o[axis];
    ray.d[axis] = d[axis];
    const double inv = d[axis] != 0.0 ? 1.0 / d[axis] : 0.0;
    ray.along[axis] = d[axis] != 0.0 && std::isfinite(inv);
    ray.inv[axis] = ray.along[axis] ? inv : 0.0;
    moves = moves || d[axis] != 0.0;
  }
  // Far above the rounding of a t near 0, which scales with the origin's
  // coordinates over the direction's length.
  const double size = std::fabs(o[0]) + std::fabs(o[1]) + std::fabs(o[2]);
  const double length = std::fmax(std::fabs(d[0]), std::fmax(std::fabs(d[1]), std::fabs(d[2])));
  ray.slack = moves ? 1e-12 * size / length : 0.0;
  return moves;
}

// Whether the ray is inside the box (finite bounds, each low <= high) for
// some t in [0, tMax], and the least such t. On an axis the ray keeps, its
// origin must lie within the box's span. Each bound is used on its own, in
// the same steps for every box, so that a larger box never gives a later
// entry nor an earlier exit: a box that holds another is entered whenever
// the other is.
inline bool ZelRayEnters(const ZelRay& ray, const float (&low)[3], const float (&high)[3], double tMax, double& tNear) {
  double t0 = 0.0, t1 = tMax;
  for (int axis = 0; axis < 3; ++axis) {
    if (!ray.along[axis]) {
      if (ray.o[axis] < low[axis] || ray.o[axis] > high[axis]) return false;
      continue;
    }
    double a = (double(low[axis]) - ray.o[axis]) * ray.inv[axis];
    double b = (double(high[axis]) - ray.o[axis]) * ray.inv[axis];
    if (a > b) std::swap(a, b);
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
    if (t0 > t1) return false;
  }
  tNear = t0;
  return true;
}

// Möller and Trumbore's test: the t at which the ray meets the triangle, or
// false. Both sides count; a ray along the triangle's plane meets nothing.
inline bool ZelRayMeetsTriangle(const ZelMathPoint& o, const ZelMathVector& d, const ZelMathPoint& a,
                                const ZelMathPoint& b, const ZelMathPoint& c, double& t) {
  const ZelMathVector e1 = b - a, e2 = c - a;
  const ZelMathVector p = Cross(d, e2);
  const double det = Dot(e1, p);
  if (det == 0.0 || !std::isfinite(det)) return false;
  const double inv = 1.0 / det;
  const ZelMathVector s = o - a;
  const double u = Dot(s, p) * inv;
  if (u < 0.0 || u > 1.0) return false;
  const ZelMathVector q = Cross(s, e1);
  const double v = Dot(d, q) * inv;
  if (v < 0.0 || u + v > 1.0) return false;
  t = Dot(e2, q) * inv;
  return std::isfinite(t);
}

// Whether triangle a b c is met by the ray at t, t in [0, tMax], as a cast
// counts it: the exact test meets it there, and the ray enters the
// triangle's box (in single precision, widened outwards) by ZelRayLimit(t).
// The second holds but for rounding when a ray meets a triangle nearly along
// its plane; it is asked so that a box holding the triangle's, not entered
// by ZelRayLimit(best), holds no triangle met at best or nearer.
inline bool ZelRayHits(const ZelRay& ray, const ZelMathPoint& o, const ZelMathVector& d, const ZelMathPoint& a,
                       const ZelMathPoint& b, const ZelMathPoint& c, double tMax, double& t) {
  double at = 0.0;
  if (!ZelRayMeetsTriangle(o, d, a, b, c, at) || !(at >= 0.0 && at <= tMax)) return false;
  const double x[3] = {a.GetX(), b.GetX(), c.GetX()}, y[3] = {a.GetY(), b.GetY(), c.GetY()},
               z[3] = {a.GetZ(), b.GetZ(), c.GetZ()};
  const double* coords[3] = {x, y, z};
  float low[3], high[3];
  for (int axis = 0; axis < 3; ++axis) {
    const double* k = coords[axis];
    low[axis] = ZelFloatDown(std::fmin(k[0], std::fmin(k[1], k[2])));
    high[axis] = ZelFloatUp(std::fmax(k[0], std::fmax(k[1], k[2])));
  }
  double tNear = 0.0;
  if (!ZelRayEnters(ray, low, high, ZelRayLimit(ray, tMax), tNear) || tNear > ZelRayLimit(ray, at)) return false;
  t = at;
  return true;
}

/*
 * Builds a cylinder as a triangle mesh: two rims of vertices around the axis, a centre vertex for
 * each disc, and four triangles per segment. With 3 segments that is 8 vertices and 12 triangles.
 */
#include "ZelSandboxShapes.h"

#include <cmath>
#include <numbers>

ZelHostMesh ZelSandboxMakeCylinder(const ZelMathPoint& base, const ZelMathVector& axis, double radius, int segments) {
  if (segments < 3) segments = 3;
  // Two directions across the axis, (u, v, axis) right-handed so that the
  // sides' triangles turn outwards.
  ZelMathVector w = axis;
  w.Normalize();
  // The helper must not be parallel to w, or the cross product would vanish. X serves unless w
  // lies close to it, and then Y does.
  const ZelMathVector helper = std::fabs(w.GetX()) < 0.9 ? ZelMathVector(1, 0, 0) : ZelMathVector(0, 1, 0);
  ZelMathVector u = Cross(helper, w);
  u.Normalize();
  const ZelMathVector v = Cross(w, u);

  std::vector<ZelMathPoint> vertices;
  std::vector<std::array<int, 3>> triangles;
  const ZelMathPoint top = base + axis;
  for (int i = 0; i < segments; ++i) {
    const double a = 2.0 * std::numbers::pi * i / segments;
    const ZelMathVector r = (std::cos(a) * u + std::sin(a) * v) * radius;
    vertices.push_back(base + r);  // 2i: bottom rim
    vertices.push_back(top + r);   // 2i + 1: top rim
  }
  const int bottomCentre = static_cast<int>(vertices.size());
  vertices.push_back(base);
  const int topCentre = bottomCentre + 1;
  vertices.push_back(top);
  for (int i = 0; i < segments; ++i) {
    // Wraps round, so the last segment joins the first rim vertices instead of running past them.
    const int j = (i + 1) % segments;
    const int b0 = 2 * i, t0 = 2 * i + 1, b1 = 2 * j, t1 = 2 * j + 1;
    triangles.push_back({b0, b1, t1});
    triangles.push_back({b0, t1, t0});
    // The rim is taken backwards here, so the bottom disc faces away from the axis while the top
    // one faces along it.
    triangles.push_back({bottomCentre, b1, b0});
    triangles.push_back({topCentre, t0, t1});
  }
  return ZelMeshMakeTriangles(std::move(vertices), std::move(triangles), ZelMeshSolid);
}

// The meshes the geometry benchmarks run on, and their baseline: one
// streaming pass that visits every triangle and sums its three vertices.
#pragma once

#include "ZelHostMesh.h"

// A sphere of radius 10 at the origin made of about triangles triangles
// (10 000, 100 000 or 1 000 000; a UV sphere has 2 * segments * (rings - 1)).
inline ZelHostMesh ZelBenchSphere(long triangles) {
  switch (triangles) {
    case 10000:
      return ZelMeshMakeSphere({0, 0, 0}, 10.0, 100, 51);
    case 100000:
      return ZelMeshMakeSphere({0, 0, 0}, 10.0, 250, 201);
    default:
      return ZelMeshMakeSphere({0, 0, 0}, 10.0, 1000, 501);  // 1 000 000
  }
}

inline double ZelBenchVisitTriangles(const ZelHostMesh& mesh) {
  double sx = 0, sy = 0, sz = 0;
  const ZelMathPoint* v = mesh.vertices.data();
  for (const auto& t : mesh.triangles) {
    const ZelMathPoint &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
    sx += a.GetX() + b.GetX() + c.GetX();
    sy += a.GetY() + b.GetY() + c.GetY();
    sz += a.GetZ() + b.GetZ() + c.GetZ();
  }
  return sx + sy + sz;
}

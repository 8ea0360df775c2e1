// The meshes the geometry benchmarks run on, their baseline (one
// streaming pass that visits every triangle and sums its three vertices) and
// the binary STL file that scenes read them from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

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

// Writes mesh as a binary STL file (little-endian, as the format is): the
// benchmarks' scenes read their large meshes from such a file, as a user's
// scene would.
inline void ZelBenchWriteBinaryStl(const ZelHostMesh& mesh, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  char header[80] = "benchmark mesh";
  out.write(header, sizeof header);
  const std::uint32_t count = static_cast<std::uint32_t>(mesh.triangles.size());
  out.write(reinterpret_cast<const char*>(&count), 4);
  for (const auto& t : mesh.triangles) {
    float record[12] = {};
    for (int k = 0; k < 3; ++k) {
      const ZelMathPoint& p = mesh.vertices[t[k]];
      record[3 + 3 * k] = static_cast<float>(p.GetX());
      record[4 + 3 * k] = static_cast<float>(p.GetY());
      record[5 + 3 * k] = static_cast<float>(p.GetZ());
    }
    out.write(reinterpret_cast<const char*>(record), sizeof record);
    const std::uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
  }
}

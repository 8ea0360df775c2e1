// Builders of polyhedral bodies and the check of their cells.
#include "ZelHostMesh.h"

#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <utility>

namespace {

// Builds bodies as plain vertex and index arrays tagged with a dimension, and finds out whether
// their cells can be followed without a bounds test. The builders that take arrays from the caller
// store them unchecked, so a bad index first shows in ZelMeshCheckCells. That check tests the
// indices through ZelMeshIsValid and only then marks the vertices in use. The cache keeps one
// result together with the addresses and sizes of the arrays it came from, and hands it back while
// these still match.
bool InRange(int index, std::size_t count) { return static_cast<std::size_t>(static_cast<unsigned>(index)) < count; }

}  // namespace

ZelHostMesh ZelMeshMakeBox(const ZelMathPoint& corner1, const ZelMathPoint& corner2) {
  // The corners may be any two opposite ones: X of 5 and 2 gives lx = 2, hx = 5. Without this
  // ordering, one swapped axis would turn the triangles inward.
  const double lx = std::fmin(corner1.GetX(), corner2.GetX()), hx = std::fmax(corner1.GetX(), corner2.GetX());
  const double ly = std::fmin(corner1.GetY(), corner2.GetY()), hy = std::fmax(corner1.GetY(), corner2.GetY());
  const double lz = std::fmin(corner1.GetZ(), corner2.GetZ()), hz = std::fmax(corner1.GetZ(), corner2.GetZ());
  ZelHostMesh mesh;
  mesh.dimension = ZelMeshSolid;
  // Vertex i has bit 0 for high X, bit 1 for high Y, bit 2 for high Z.
  mesh.vertices.reserve(8);
  for (int i = 0; i < 8; ++i) mesh.vertices.emplace_back(i & 1 ? hx : lx, i & 2 ? hy : ly, i & 4 ? hz : lz);
  // Two triangles per face, counter-clockwise seen from outside: -Z, +Z, -X, +X, -Y, +Y.
  mesh.triangles = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 4, 2}, {2, 4, 6},
                    {1, 3, 5}, {3, 7, 5}, {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7}};
  return mesh;
}

ZelHostMesh ZelMeshMakeSphere(const ZelMathPoint& centre, double radius, int segments, int rings) {
  // Three segments and two rings are the least that enclose a volume: one triangular ring between
  // the poles, 5 vertices and 6 triangles.
  if (segments < 3) segments = 3;
  if (rings < 2) rings = 2;
  ZelHostMesh mesh;
  mesh.dimension = ZelMeshSolid;
  const int ringVertices = rings - 1;
  mesh.vertices.reserve(static_cast<std::size_t>(ringVertices) * segments + 2);
  // The two caps take one triangle per segment each, the rings - 2 bands two each: 8 segments and
  // 4 rings give 16 + 32 = 48.
  mesh.triangles.reserve(static_cast<std::size_t>(2) * segments * (rings - 1));

  // North pole, then the rings from north to south, then the south pole.
  mesh.vertices.push_back(centre + ZelMathVector(0.0, 0.0, radius));
  for (int i = 1; i < rings; ++i) {
    const double theta = std::numbers::pi * i / rings;
    const double z = radius * std::cos(theta), rho = radius * std::sin(theta);
    for (int j = 0; j < segments; ++j) {
      const double phi = 2.0 * std::numbers::pi * j / segments;
      mesh.vertices.push_back(centre + ZelMathVector(rho * std::cos(phi), rho * std::sin(phi), z));
    }
  }
  const int south = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back(centre + ZelMathVector(0.0, 0.0, -radius));

  // Rings count from 1 because vertex 0 is the north pole. The modulo closes the ring: with 8
  // segments, at(1, 7) is 8 and at(1, 8) is 1 again.
  const auto at = [segments](int ring, int j) { return 1 + (ring - 1) * segments + j % segments; };
  for (int j = 0; j < segments; ++j) mesh.triangles.push_back({0, at(1, j), at(1, j + 1)});
  for (int i = 1; i + 1 < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
      mesh.triangles.push_back({a, c, d});
      mesh.triangles.push_back({a, d, b});
    }
  }
  // The ring's corners are taken in reverse compared with the north cap, which keeps the winding
  // outward.
  for (int j = 0; j < segments; ++j) mesh.triangles.push_back({south, at(rings - 1, j + 1), at(rings - 1, j)});
  return mesh;
}

ZelHostMesh ZelMeshMakeSquareSheet(double size, ZelMeshSheetPlacement placement) {
  const double lo = placement == ZelMeshSheetPlacement::Centred ? -0.5 * size : 0.0;
  const double hi = lo + size;
  ZelHostMesh mesh;
  mesh.dimension = ZelMeshSurface;
  mesh.vertices = {{lo, lo, 0.0}, {hi, lo, 0.0}, {hi, hi, 0.0}, {lo, hi, 0.0}};
  mesh.triangles = {{0, 1, 2}, {0, 2, 3}};
  return mesh;
}

ZelHostMesh ZelMeshMakePolyline(const std::vector<ZelMathPoint>& points, bool closed) {
  ZelHostMesh mesh;
  mesh.dimension = ZelMeshWire;
  mesh.vertices = points;
  const int n = static_cast<int>(points.size());
  if (n >= 2) mesh.edges.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i + 1 < n; ++i) mesh.edges.push_back({i, i + 1});
  // Two points are left open, since a closing edge would only repeat edge 0-1 backwards.
  if (closed && n >= 3) mesh.edges.push_back({n - 1, 0});
  return mesh;
}

ZelHostMesh ZelMeshMakeTriangles(std::vector<ZelMathPoint> vertices, std::vector<std::array<int, 3>> triangles,
                                 int dimension) {
  ZelHostMesh mesh;
  mesh.dimension = dimension;
  mesh.vertices = std::move(vertices);
  mesh.triangles = std::move(triangles);
  return mesh;
}

ZelHostMesh ZelMeshMakePoints(std::vector<ZelMathPoint> points) {
  ZelHostMesh mesh;
  mesh.dimension = ZelMeshPoints;
  mesh.vertices = std::move(points);
  return mesh;
}

// A negative index fails the same single comparison, as InRange makes it unsigned: -1 becomes
// 4294967295. A mesh without cells is valid.
bool ZelMeshIsValid(const ZelHostMesh& mesh) {
  const std::size_t n = mesh.vertices.size();
  for (const auto& t : mesh.triangles)
    if (!InRange(t[0], n) || !InRange(t[1], n) || !InRange(t[2], n)) return false;
  for (const auto& e : mesh.edges)
    if (!InRange(e[0], n) || !InRange(e[1], n)) return false;
  return true;
}

ZelMeshCellCheck ZelMeshCheckCells(const ZelHostMesh& mesh) {
  ZelMeshCellCheck check;
  check.valid = ZelMeshIsValid(mesh);
  // The marking below writes through the indices unchecked, so an invalid mesh must leave here.
  if (!check.valid) return check;
  const std::size_t n = mesh.vertices.size();
  // Out of memory, nothing is known to be used: the kernels then mark the
  // vertices themselves, as they do without a check.
  std::unique_ptr<unsigned char[]> used(new (std::nothrow) unsigned char[n]());
  if (!used && n) return check;
  for (const auto& t : mesh.triangles) used[t[0]] = used[t[1]] = used[t[2]] = 1;
  for (const auto& e : mesh.edges) used[e[0]] = used[e[1]] = 1;
  std::size_t i = 0;
  while (i < n && used[i]) ++i;
  // With no vertices this is true. With 4 vertices and the single triangle 0, 1, 2, the scan stops
  // at 3 and it is false.
  check.everyVertexUsed = i == n;
  return check;
}

ZelMeshCellCheckCache::Layout ZelMeshCellCheckCache::LayoutOf(const ZelHostMesh& mesh) {
  // Identity and sizes only: contents are not compared, so an index rewritten in place leaves the
  // layout equal.
  return {&mesh,
          mesh.vertices.data(),
          mesh.triangles.data(),
          mesh.edges.data(),
          mesh.vertices.size(),
          mesh.triangles.size(),
          mesh.edges.size()};
}

// The reference is to the cache's own member, so a later Get or Set for another mesh changes what
// it shows.
const ZelMeshCellCheck& ZelMeshCellCheckCache::Get(const ZelHostMesh& mesh) {
  const Layout now = LayoutOf(mesh);
  if (!_known || !(now == _layout)) {
    _check = ZelMeshCheckCells(mesh);
    _layout = now;
    _known = true;
  }
  return _check;
}

// Never runs the check: null means that no result is held for this layout.
const ZelMeshCellCheck* ZelMeshCellCheckCache::Peek(const ZelHostMesh& mesh) const {
  return _known && LayoutOf(mesh) == _layout ? &_check : nullptr;
}

// The layout is taken at this call, so the arrays must still be those the check was made on.
void ZelMeshCellCheckCache::Set(const ZelHostMesh& mesh, const ZelMeshCellCheck& check) {
  _check = check;
  _layout = LayoutOf(mesh);
  _known = true;
}

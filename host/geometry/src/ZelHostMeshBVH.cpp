// Ray casts on a body: the plain cast, and the pick hierarchy over the index
// of blocks.
#include "ZelHostMeshBVH.h"

#include "ZelHostMeshRay.h"

namespace {

inline bool InRange(int index, std::size_t count) {
  return static_cast<std::size_t>(static_cast<unsigned>(index)) < count;
}

inline bool TriangleInRange(const std::array<int, 3>& tri, std::size_t n) {
  return InRange(tri[0], n) && InRange(tri[1], n) && InRange(tri[2], n);
}

}  // namespace

bool ZelMeshCastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction,
                    ZelMeshRayHit& hit, double tMax) {
  ZelRay ray;
  if (!(tMax >= 0.0) || !ZelMakeRay(origin, direction, ray)) return false;
  const std::size_t n = mesh.vertices.size();
  double best = tMax;
  int bestTriangle = -1;
  for (std::size_t k = 0; k < mesh.triangles.size(); ++k) {
    const auto& tri = mesh.triangles[k];
    if (!TriangleInRange(tri, n)) continue;
    double t = 0.0;
    // In order: a later triangle at the same t does not take the place.
    if (ZelRayHits(ray, origin, direction, mesh.vertices[tri[0]], mesh.vertices[tri[1]], mesh.vertices[tri[2]], tMax,
                   t) &&
        (bestTriangle < 0 || t < best)) {
      best = t;
      bestTriangle = static_cast<int>(k);
    }
  }
  if (bestTriangle < 0) return false;
  hit.t = best;
  hit.triangle = bestTriangle;
  hit.point = origin + direction * best;
  return true;
}

void ZelMeshBVH::Build(const ZelHostMesh& mesh, const ZelMeshCellCheck* cells) {
  _blocks = ZelMeshCellBlocks();
  _mesh = &mesh;
  _vertexCount = mesh.vertices.size();
  _triangleCount = mesh.triangles.size();
  bool valid = cells && cells->valid;
  if (valid) {
    _inRange = _triangleCount;
  } else {
    _inRange = 0;
    for (const auto& tri : mesh.triangles) _inRange += TriangleInRange(tri, _vertexCount) ? 1 : 0;
    valid = _inRange == _triangleCount;
  }
  // The index reads every corner of every block: a body with a cell out of
  // range is cast plainly, each triangle checked.
  if (!valid || _triangleCount == 0) return;
  _blocks.Build(mesh);
  _blocks.BuildTree();
}

bool ZelMeshBVH::IsBuiltFor(const ZelHostMesh& mesh) const {
  return _mesh == &mesh && _vertexCount == mesh.vertices.size() && _triangleCount == mesh.triangles.size();
}

bool ZelMeshBVH::CastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction,
                         ZelMeshRayHit& hit, double tMax) const {
  if (!IsBuiltFor(mesh) || _inRange == 0) return false;
  if (_blocks.CanCastRays()) return _blocks.CastRay(mesh, origin, direction, hit, tMax);
  return ZelMeshCastRay(mesh, origin, direction, hit, tMax);
}

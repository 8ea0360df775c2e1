// The nearest triangle of one body that a ray meets: the plain cast over
// every triangle, and the pick hierarchy, which answers the same through the
// index of blocks that closest point queries use (ZelHostMeshCellBlocks.h),
// so that a body that is picked and anchored keeps one index, not two.
//
//   ZelMeshBVH bvh(mesh);                     // the mesh's frame
//   ZelMeshRayHit hit;
//   if (bvh.CastRay(mesh, origin, direction, hit)) ...   // hit.t, hit.triangle, hit.point
//
// What a cast answers (ZelMeshCastRay, and the hierarchy to the last bit):
// of the triangles whose three corners are in range, those the ray
// origin + t * direction meets at some t in [0, tMax] (either side counts;
// a ray in a triangle's plane meets nothing), the one at the least t; among
// triangles met at the same t, the lowest triangle index wins. The t is the
// exact test's (Möller and Trumbore's, in double), and the hit point is
// origin + direction * t. A triangle counts only where the ray enters its
// box (in single precision, widened outwards) by that t, give or take a
// share of 1e-9 and far above rounding, as it does but for rounding on a ray
// nearly along the triangle's plane: that is the test the hierarchy's boxes
// repeat.
//
// The hierarchy indexes the mesh without holding it: every query is handed
// the mesh it was built for (IsBuiltFor tells), and a mesh whose vertices or
// triangles change needs a new one. A representation's body keeps one in its
// derived data (ZelRep::GetGeometryBVH), dropped when the body is set again,
// which every scene edit does. A body whose cells are not all in range, or
// whose coordinates are not finite or too large to square, gets no index:
// its casts try every triangle.
//
// Cost: building is a pass over the triangles for the boxes of their blocks
// and a sort of the blocks (n log n over n / 8 blocks); it keeps about 19
// bytes per triangle, which the closest point queries share. A ray cast is
// about O(log n) for a ray that meets the body in few places.
//
// Threading: a built hierarchy is read-only; queries may run side by side.
#pragma once

#include <cstddef>
#include <limits>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"
#include "ZelHostMeshCellBlocks.h"

// Where a ray met a triangle: origin + t * direction, t counted in units of
// the direction's length (the direction need not be a unit vector).
struct ZelMeshRayHit {
  double t = 0.0;
  int triangle = -1;  // index into mesh.triangles
  ZelMathPoint point;
};

// The plain cast: every triangle tried. False, hit untouched, when the ray
// meets none, when the origin or the direction is not made of finite numbers,
// when the direction is zero, or when tMax is below 0 or not a number.
bool ZelMeshCastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction,
                    ZelMeshRayHit& hit, double tMax = std::numeric_limits<double>::infinity());

class ZelMeshBVH {
 public:
  ZelMeshBVH() = default;
  explicit ZelMeshBVH(const ZelHostMesh& mesh) { Build(mesh); }

  // Indexes every triangle of mesh. cells: the check of mesh's cells, when
  // the caller has it (else the ranges are checked here, in a pass over the
  // triangles).
  void Build(const ZelHostMesh& mesh, const ZelMeshCellCheck* cells = nullptr);
  // Whether it was built for this mesh as it is now: the same object with
  // the same numbers of vertices and triangles.
  bool IsBuiltFor(const ZelHostMesh& mesh) const;
  // Triangles whose corners are all in range.
  std::size_t GetTriangleCount() const { return _inRange; }
  // Nodes of the index (0 for a body cast plainly).
  std::size_t GetNodeCount() const { return _blocks.GetNodeCount(); }
  // The index, which closest point queries may use too, best once its
  // frames are made (BuildFrames).
  const ZelMeshCellBlocks& GetBlocks() const { return _blocks; }
  void BuildFrames() { _blocks.BuildFrames(); }
  // Bytes held besides the object itself.
  std::size_t GetByteCount() const { return _blocks.GetByteCount(); }

  // ZelMeshCastRay; false too when mesh is not the one it was built for.
  bool CastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction, ZelMeshRayHit& hit,
               double tMax = std::numeric_limits<double>::infinity()) const;

 private:
  ZelMeshCellBlocks _blocks;  // with its tree, when every cell is in range
  const ZelHostMesh* _mesh = nullptr;
  std::size_t _vertexCount = 0, _triangleCount = 0, _inRange = 0;
};

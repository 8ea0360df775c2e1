// A bounding-volume hierarchy over the triangles of one body, so that a ray
// cast visits the few cells near the ray instead of every cell.
//
// The hierarchy is a binary tree of axis-aligned boxes, built top down by
// splitting the triangles at the median of their centroids along the longest
// side of their centroids' box, down to leaves of at most four triangles.
// Boxes are kept in single precision, widened outwards so that they never
// cut a triangle that they hold; the ray test itself is exact (double).
//
//   ZelMeshBVH bvh(mesh);                     // the mesh's frame
//   ZelMeshRayHit hit;
//   if (bvh.CastRay(mesh, origin, direction, hit)) ...   // hit.t, hit.triangle, hit.point
//
// The tree indexes the mesh without holding it: every query is handed the
// mesh it was built for (IsBuiltFor tells), and a mesh whose vertices or
// triangles change needs a new tree. A representation keeps one for its body
// (ZelRep::GetGeometryBVH) and drops it when the body is set again, which
// every scene edit does.
//
// Cost: building is O(n log n) in time and about 10 bytes per triangle
// (32-byte nodes, one per two triangles, and an index per triangle); a ray
// cast is about O(log n) for a ray that meets the body in few places.
//
// Threading: a built tree is read-only; queries may run side by side.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"

// Where a ray met a triangle: origin + t * direction, t counted in units of
// the direction's length (the direction need not be a unit vector).
struct ZelMeshRayHit {
  double t = 0.0;
  int triangle = -1;  // index into mesh.triangles
  ZelMathPoint point;
};

// A triangle being sorted into the tree, with its centroid.
struct ZelMeshBVHItem {
  float centroid[3];
  int triangle;
};

class ZelMeshBVH {
 public:
  ZelMeshBVH() = default;
  explicit ZelMeshBVH(const ZelHostMesh& mesh) { Build(mesh); }

  // Indexes every triangle of mesh whose three corners are in range
  // (others are left out, as every kernel leaves them out).
  void Build(const ZelHostMesh& mesh);
  // Whether the tree was built for this mesh as it is now: the same object
  // with the same numbers of vertices and triangles.
  bool IsBuiltFor(const ZelHostMesh& mesh) const;
  std::size_t GetTriangleCount() const { return _order.size(); }
  std::size_t GetNodeCount() const { return _nodes.size(); }

  // The nearest triangle that the ray origin + t * direction, t in
  // [0, tMax], meets (either side of the triangle counts; a ray in a
  // triangle's plane meets nothing). False, hit untouched, when it meets
  // none, when the direction is zero, or when mesh is not the one the tree
  // was built for.
  bool CastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction, ZelMeshRayHit& hit,
               double tMax = std::numeric_limits<double>::infinity()) const;

 private:
  struct Node {
    float low[3], high[3];
    int first;  // leaf: first position in _order; inner: index of the second child (the first follows the node)
    int count;  // leaf: number of triangles; inner: 0
  };
  int BuildNode(std::vector<ZelMeshBVHItem>& items, int first, int count, const ZelHostMesh& mesh);

  std::vector<Node> _nodes;  // the root first
  std::vector<int> _order;   // triangle indices, leaf by leaf
  const ZelHostMesh* _mesh = nullptr;
  std::size_t _vertexCount = 0, _triangleCount = 0;
};

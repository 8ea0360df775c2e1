// Polyhedral bodies of the host and the kernels that measure them.
//
// A body is plain data: vertices, triangles and edges indexing them, and the
// dimension of the domain it bounds. The polyhedral objects that the library
// sees are built on it; the kernels here are what they call to measure a body,
// box it and project a point onto it.
//
// Frames. Every kernel takes an optional matrix m (null: identity) that maps
// the body's coordinates into the caller's frame, in the row-vector convention
// of Zel4x4Matrix; every point and measure it returns is in that frame.
//
// Cost. Each kernel is one pass over the arrays, with no allocation per
// triangle and no virtual call. A matrix is never applied per triangle: the
// measures work in the body's frame and map their results (volume by the
// determinant, areas through the cofactor of the linear part, lengths through
// the linear part), and the closest point maps the query point into the body's
// frame when m keeps angles. Only a box through a matrix, and a closest point
// through a matrix that shears or scales unevenly, map the vertices, once each.
//
// Indices. A triangle or edge that names a vertex out of range is ignored by
// every kernel (ZelMeshIsValid finds them).
//
//   ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
//   double volume;
//   ZelMathPoint centre;
//   const Zel4x4Matrix place = Zel4x4Matrix::Translation({5, 0, 0});
//   if (ZelMeshVolume(cube, &place, volume, centre) == ZelMeshSucceeded) { ... }  // 1, (5.5, 0.5, 0.5)
#pragma once

#include <array>
#include <vector>

#include "ZelHostMath.h"

// Domain dimension of a body.
inline constexpr int ZelMeshPoints = 0;   // isolated points
inline constexpr int ZelMeshWire = 1;     // edges
inline constexpr int ZelMeshSurface = 2;  // open or closed triangles bounding nothing
inline constexpr int ZelMeshSolid = 3;    // closed, consistently oriented triangles bounding a volume

struct ZelHostMesh {
  std::vector<ZelMathPoint> vertices;
  std::vector<std::array<int, 3>> triangles;  // counter-clockwise seen from outside (solids)
  std::vector<std::array<int, 2>> edges;
  int dimension = ZelMeshPoints;
};

// Results of the measures. A measure that fails leaves all its outputs as
// they were.
inline constexpr int ZelMeshSucceeded = 0;
inline constexpr int ZelMeshNoGeometry = -1;  // no (valid) triangle, or no (valid) edge for lengths
inline constexpr int ZelMeshDegenerate = -2;  // the total measure is zero: there is no centroid to give

// ---------------------------------------------------------------- builders

// The axis-aligned box between two opposite corners (in any order): 8
// vertices, 12 outward triangles, no edges; a solid.
ZelHostMesh ZelMeshMakeBox(const ZelMathPoint& corner1, const ZelMathPoint& corner2);

// A UV sphere: segments meridians (at least 3) and rings bands from pole to
// pole (at least 2), poles on the Z axis through centre; vertices on the true
// sphere, so the body is slightly inside it. Outward triangles; a solid.
ZelHostMesh ZelMeshMakeSphere(const ZelMathPoint& centre, double radius, int segments, int rings);

// A square of side size in the XY plane, two triangles facing +Z; a surface.
enum class ZelMeshSheetPlacement {
  Centred,     // centred on the origin: [-size/2, size/2]^2
  FromCorner,  // one corner at the origin: [0, size]^2
};
ZelHostMesh ZelMeshMakeSquareSheet(double size, ZelMeshSheetPlacement placement = ZelMeshSheetPlacement::Centred);

// Edges joining consecutive points, and the last to the first when closed (and
// there are at least three); a wire.
ZelHostMesh ZelMeshMakePolyline(const std::vector<ZelMathPoint>& points, bool closed = false);

// Any triangles over any vertices, of the given dimension.
ZelHostMesh ZelMeshMakeTriangles(std::vector<ZelMathPoint> vertices, std::vector<std::array<int, 3>> triangles,
                                 int dimension = ZelMeshSurface);

// Isolated points.
ZelHostMesh ZelMeshMakePoints(std::vector<ZelMathPoint> points);

// True when every triangle and edge names vertices in range.
bool ZelMeshIsValid(const ZelHostMesh& mesh);

// ---------------------------------------------------------------- measures

// Volume enclosed by the triangles (divergence theorem) and its centroid, in
// m's frame. The volume is signed by the orientation of the triangles in the
// body's frame (negative for inward triangles) and is not flipped by a
// mirroring m. Fails without triangles, and as degenerate when the signed
// contributions cancel (an open or flat set of triangles encloses nothing).
int ZelMeshVolume(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& volume, ZelMathPoint& centroid);

// Total area of the triangles and the area-weighted mean of their centroids,
// in m's frame. Fails without triangles, and as degenerate when every
// triangle has zero area.
int ZelMeshArea(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& area, ZelMathPoint& centroid);

// Total length of the edges; first: the first edge's start, last: the last
// edge's end; centroid: the length-weighted mean of the edge midpoints; in m's
// frame. Fails without edges, and as degenerate when every edge has zero
// length.
int ZelMeshEdgeLength(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& length, ZelMathPoint& first,
                      ZelMathPoint& last, ZelMathPoint& centroid);

// Adds to box every vertex that the body draws, mapped by m: the vertices of
// its triangles and edges, and every vertex of a body of points.
void ZelMeshAddToBox(const ZelHostMesh& mesh, const Zel4x4Matrix* m, ZelMathBox& box);

// ---------------------------------------------------------------- closest point

// The point of the body's triangles and edges (solid or not: a point inside a
// solid finds the nearest face) closest to q, and its distance, q and the
// results in m's frame. False, outputs untouched, when the body has no (valid)
// triangle or edge.
bool ZelMeshClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q, ZelMathPoint& closest,
                         double& distance);

// A closest point among several bodies.
struct ZelMeshPointCandidate {
  ZelMathPoint point;
  double distance = 0.0;
};

// Appends the body's closest point to q as one candidate (nothing when the
// body has no triangle or edge) and tells whether it did, so that a caller
// can gather the candidates of several bodies and sort them.
bool ZelMeshAppendClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q,
                               std::vector<ZelMeshPointCandidate>& candidates);

// Nearest first; candidates at the same distance keep their order.
void ZelMeshSortCandidates(std::vector<ZelMeshPointCandidate>& candidates);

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
// Cost. Each kernel is one pass over the cells (the closest point, given a
// check, two over the vertices besides), with no allocation per triangle and
// no virtual call. A matrix is never applied per triangle: the measures work
// in the body's frame and map their results (volume by the determinant, areas
// through the cofactor of the linear part, lengths through the linear part),
// and the closest point maps the query point into the body's frame when m
// keeps angles. Only a box through a matrix, and a closest point through a
// matrix that shears or scales unevenly, map the vertices, once each.
//
// Indices. A triangle or edge that names a vertex out of range is ignored by
// every kernel (ZelMeshIsValid finds them).
//
// Cell checks. Whether every cell names vertices in range, and whether every
// vertex is used by a cell, takes a pass over the cells and a mark per vertex
// to find out, and does not change while the cells do not. A caller that
// keeps a body over many calls finds it out once (ZelMeshCellCheckCache) and
// hands it to the kernels (their last argument): they then skip their range
// checks, box the vertices without marking them, and start the closest point
// from the nearest vertex, with the same results to the last bit. Without a
// check (null) each kernel finds out what it needs. A check must be of the
// body as it is: a kernel trusting a stale one reads out of range.
//
//   ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
//   double volume;
//   ZelMathPoint centre;
//   const Zel4x4Matrix place = Zel4x4Matrix::Translation({5, 0, 0});
//   if (ZelMeshVolume(cube, &place, volume, centre) == ZelMeshSucceeded) { ... }  // 1, (5.5, 0.5, 0.5)
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "ZelHostMath.h"

class ZelMeshCellBlocks;
class ZelMeshVertexRuns;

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

// ---------------------------------------------------------------- cell check

// What the cells of a body make of its vertices.
struct ZelMeshCellCheck {
  bool valid = false;            // every triangle and edge names vertices in range
  bool everyVertexUsed = false;  // valid, and every vertex is a corner of a triangle or an end of an edge
};

// A pass over the cells for their ranges and one to mark the vertices they use
// (a byte per vertex, for the call).
ZelMeshCellCheck ZelMeshCheckCells(const ZelHostMesh& mesh);

// The check of one body, redone when the body's arrays change length or
// place. Bodies grow by appending cells or are rebuilt whole, and either
// changes an array's length or moves it; a body whose cells are rewritten in
// place, with the same lengths, must be forgotten (Forget) by whoever rewrites
// them, since a kernel trusting a stale check would read out of range. A copy
// of the cache keeps the same check for the same body.
//
//   ZelMeshCellCheckCache cache;
//   ZelMeshVolume(mesh, nullptr, volume, centroid, &cache.Get(mesh));
//
// Threading: nothing is locked; one thread at a time.
class ZelMeshCellCheckCache {
 public:
  // The check of mesh as it is now, worked out unless kept; valid until the
  // next call or Forget.
  const ZelMeshCellCheck& Get(const ZelHostMesh& mesh);
  // The check kept for mesh as it is now, or null: nothing is worked out.
  const ZelMeshCellCheck* Peek(const ZelHostMesh& mesh) const;
  // Keeps check, worked out by the caller for mesh as it is now.
  void Set(const ZelHostMesh& mesh, const ZelMeshCellCheck& check);
  void Forget() { _known = false; }

 private:
  struct Layout {
    const ZelHostMesh* mesh = nullptr;
    const void* vertices = nullptr;
    const void* triangles = nullptr;
    const void* edges = nullptr;
    std::size_t vertexCount = 0, triangleCount = 0, edgeCount = 0;
    bool operator==(const Layout&) const = default;
  };
  static Layout LayoutOf(const ZelHostMesh& mesh);

  Layout _layout;
  ZelMeshCellCheck _check;
  bool _known = false;
};

// ---------------------------------------------------------------- measures

// Volume enclosed by the triangles (divergence theorem) and its centroid, in
// m's frame. The volume is signed by the orientation of the triangles in the
// body's frame (negative for inward triangles) and is not flipped by a
// mirroring m. Fails without triangles, and as degenerate when the signed
// contributions cancel (an open or flat set of triangles encloses nothing).
int ZelMeshVolume(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& volume, ZelMathPoint& centroid,
                  const ZelMeshCellCheck* cells = nullptr);

// Total area of the triangles and the area-weighted mean of their centroids,
// in m's frame. Fails without triangles, and as degenerate when every
// triangle has zero area.
int ZelMeshArea(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& area, ZelMathPoint& centroid,
                const ZelMeshCellCheck* cells = nullptr);

// Total length of the edges; first: the first edge's start, last: the last
// edge's end; centroid: the length-weighted mean of the edge midpoints; in m's
// frame. Fails without edges, and as degenerate when every edge has zero
// length.
int ZelMeshEdgeLength(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& length, ZelMathPoint& first,
                      ZelMathPoint& last, ZelMathPoint& centroid, const ZelMeshCellCheck* cells = nullptr);

// A measure kept from call to call: the result code and, on success, what
// the measure gave (volume or area, and centroid).
struct ZelMeshMeasure {
  int result = ZelMeshNoGeometry;
  double value = 0.0;
  ZelMathPoint centroid;
};

// What the first query of a body needs: the check of its cells (as
// ZelMeshCheckCells) and the measure of its own dimension in its own frame (a
// solid's volume as ZelMeshVolume, a surface's area as ZelMeshArea, both with
// a null matrix; other bodies: NoGeometry), to the last bit the same. A body
// that is not valid gets its check alone. With runs, a valid body's cell
// spans are recorded in them (ZelMeshVertexRuns::SetCellSpans).
ZelMeshCellCheck ZelMeshCheckAndMeasure(const ZelHostMesh& mesh, ZelMeshMeasure& measure,
                                        ZelMeshVertexRuns* runs = nullptr);

// Adds to box every vertex that the body draws, mapped by m: the vertices of
// its triangles and edges, and every vertex of a body of points. With a check
// saying that every vertex is used, the vertices are boxed without marks, and
// the boxes of runs of them are made in the same read when runs is given.
void ZelMeshAddToBox(const ZelHostMesh& mesh, const Zel4x4Matrix* m, ZelMathBox& box,
                     const ZelMeshCellCheck* cells = nullptr, ZelMeshVertexRuns* runs = nullptr);

// ---------------------------------------------------------------- closest point

// The point of the body's triangles and edges (solid or not: a point inside a
// solid finds the nearest face) closest to q, and its distance, q and the
// results in m's frame. False, outputs untouched, when the body has no (valid)
// triangle or edge at a finite distance. A cell with a vertex that is not
// finite (NaN or infinite, in m's frame) has no points and is passed over,
// and a distance that is not finite (NaN, or a square that overflows, as
// coordinates beyond about 1e150 do) is never an answer. With a check saying that every vertex is used, the cells
// farther than the nearest vertex are skipped on a height per run of 64 vertices (a box of each run, allocated for the
// call); when a coordinate or a distance met on the way is not finite the search is done in full instead, so the
// answer is the same.
// runs: the boxes of runs of the body's vertices (ZelHostMeshVertexRuns.h) if
// kept; made for the call otherwise.
bool ZelMeshClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q, ZelMathPoint& closest,
                         double& distance, const ZelMeshCellCheck* cells = nullptr,
                         const ZelMeshVertexRuns* runs = nullptr);

// The same answer, to the last bit, through the index of the body's blocks
// (ZelHostMeshCellBlocks.h, made from the body as it is now) wherever the
// query can be answered in the body's frame (m null, or a similarity); hint:
// the triangle of a previous answer, updated. visited, when given, is
// increased by the nodes of the index weighed (ZelMeshCellBlocks::ClosestPoint).
bool ZelMeshClosestPointIndexed(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q,
                                const ZelMeshCellBlocks& blocks, int& hint, ZelMathPoint& closest, double& distance,
                                const ZelMeshCellCheck* cells, std::size_t* visited = nullptr);

// A closest point among several bodies.
struct ZelMeshPointCandidate {
  ZelMathPoint point;
  double distance = 0.0;
};

// Appends the body's closest point to q as one candidate (nothing when the
// body has no triangle or edge) and tells whether it did, so that a caller
// can gather the candidates of several bodies and sort them.
bool ZelMeshAppendClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q,
                               std::vector<ZelMeshPointCandidate>& candidates, const ZelMeshCellCheck* cells = nullptr);

// Nearest first; candidates at the same distance keep their order.
void ZelMeshSortCandidates(std::vector<ZelMeshPointCandidate>& candidates);

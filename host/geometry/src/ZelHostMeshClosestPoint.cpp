// Closest point of a polyhedral body to a point.
//
// The answer is the nearest point of any cell (the squared distance as the
// exact test computes it), the first in cell order (the triangles, then the
// edges) among equals, whatever order the cells are visited in: the plain
// search visits them in order; the index of blocks (ZelHostMeshCellBlocks.h)
// visits the blocks near the query first and skips the others. A triangle
// whose bounding box is farther than the best so far, by more than a slack far
// above rounding, is skipped before the exact test, which makes a pass cost
// little more than reading the triangles once the near side has been seen.
//
// When every vertex is known to be used by a cell, the nearest vertex is a
// point of the body, so the answer is no farther than it; a cell whose
// corners all lie beyond that distance along the direction from the nearest
// vertex to q cannot hold the answer, and is skipped on three numbers read
// per cell (the lowest height of each corner's run of vertices, worked out
// once from the boxes of the runs, which also find the nearest vertex with
// a single read of the vertices). The near side is then
// known from the first cell on, and the order in which the cells are visited
// no longer matters to the cost.
//
// Numbers that are not finite. A cell with a corner that is not a finite
// number (NaN or infinite) has no points and is never the answer, and a cell
// whose distance is not finite (NaN, or finite corners so far or so large
// that the exact test overflows) is no answer either: both are found out only
// for a cell that would otherwise be kept, so they cost nothing on the way. The start
// from the nearest vertex trusts finite distances alone; when a vertex or a
// tested cell is not at a finite distance it gives way to the plain search,
// so that both searches still give the same answer.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostMeshCellBlocks.h"
#include "ZelHostMeshRay.h"
#include "ZelHostMeshVertexRuns.h"

namespace {

inline bool InRange(int index, std::size_t count) {
  return static_cast<std::size_t>(static_cast<unsigned>(index)) < count;
}

struct Vec {
  double x, y, z;
};
inline Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec AddScaled(const Vec& a, const Vec& d, double s) { return {a.x + d.x * s, a.y + d.y * s, a.z + d.z * s}; }
inline double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec Load(const ZelMathPoint& p) { return {p.GetX(), p.GetY(), p.GetZ()}; }
inline double SquareDistance(const Vec& a, const Vec& b) {
  const Vec d = Sub(a, b);
  return Dot(d, d);
}

// Closest point to p of the segment [a, b]; a zero-length segment is its end.
inline Vec ClosestOnSegment(const Vec& p, const Vec& a, const Vec& b) {
  const Vec ab = Sub(b, a);
  const double len2 = Dot(ab, ab);
  if (!(len2 > 0.0)) return a;
  double t = Dot(Sub(p, a), ab) / len2;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return AddScaled(a, ab, t);
}

// A triangle without area is the union of its three sides.
Vec ClosestOnDegenerate(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
  const Vec s1 = ClosestOnSegment(p, a, b), s2 = ClosestOnSegment(p, b, c), s3 = ClosestOnSegment(p, c, a);
  const double e1 = SquareDistance(p, s1), e2 = SquareDistance(p, s2), e3 = SquareDistance(p, s3);
  return e1 <= e2 ? (e1 <= e3 ? s1 : s3) : (e2 <= e3 ? s2 : s3);
}

// Closest point to p of the triangle (a, b, c), found by the Voronoi region of
// the triangle that p projects into: a vertex, an edge or the face. The region
// tests take the edges to have a length and the face an area; each division
// is by one of them, and where it is zero (two vertices coincide, or the
// three are collinear) the triangle is taken as its sides instead.
Vec ClosestOnTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c) {
  const Vec ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return a;

  const Vec bp = Sub(p, b);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return b;

  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
    const double den = d1 - d3;  // |ab|^2
    if (den > 0.0) return AddScaled(a, ab, d1 / den);
    return ClosestOnDegenerate(p, a, b, c);
  }

  const Vec cp = Sub(p, c);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return c;

  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
    const double den = d2 - d6;  // |ac|^2
    if (den > 0.0) return AddScaled(a, ac, d2 / den);
    return ClosestOnDegenerate(p, a, b, c);
  }

  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0) {
    const double den = (d4 - d3) + (d5 - d6);  // |bc|^2
    if (den > 0.0) return AddScaled(b, Sub(c, b), (d4 - d3) / den);
    return ClosestOnDegenerate(p, a, b, c);
  }

  const double den = va + vb + vc;  // |ab ^ ac|^2
  if (!(den > 0.0)) return ClosestOnDegenerate(p, a, b, c);
  return AddScaled(AddScaled(a, ab, vb / den), ac, vc / den);
}

// How far x lies outside the interval spanned by a, b and c (0 inside).
inline double Gap(double x, double a, double b, double c) {
  const double lo = a < b ? (a < c ? a : c) : (b < c ? b : c);
  const double hi = a > b ? (a > c ? a : c) : (b > c ? b : c);
  const double below = lo - x, above = x - hi;
  const double g = below > above ? below : above;
  return g > 0.0 ? g : 0.0;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

inline bool Finite(const Vec& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

struct Best {
  double d2 = kInfinity;
  Vec point{0.0, 0.0, 0.0};
  std::size_t cell = 0;  // index of the cell: the triangles, then the edges
  bool found = false;
  bool unsure = false;  // a cell tested was not at a finite distance
  // A cell whose box lies farther than the best (its squared distance kept
  // in reach2) by more than slack cannot be the answer: slack is far above the
  // rounding of the boxes and the exact tests, which scale with the
  // coordinates involved (the caller sets it from them).
  double slack = 0.0;
  double reach2 = kInfinity;
};

// The square of the best distance widened by the slack.
inline void Widen(Best& best) {
  const double reach = std::sqrt(best.d2) * (1.0 + 1e-9) + best.slack;
  best.reach2 = reach * reach;
}

// Keeps p, the closest point of the cell whose corners are the n points at
// corners, when it is nearer than the best so far, or as near and earlier in
// cell order: the answer does not depend on the order in which the cells are
// visited. Only a finite distance is an answer (the best starts at infinity):
// not NaN, and not a square that overflows. A cell with a corner that is not
// finite is never kept, though its closest point may look finite.
inline void Keep(const Vec& q, const Vec& p, const Vec* corners, int n, std::size_t cell, Best& best) {
  const double d2 = SquareDistance(p, q);
  if (!(d2 < best.d2 || (d2 == best.d2 && best.found && cell < best.cell))) {
    if (!(d2 < kInfinity)) best.unsure = true;
    return;
  }
  for (int i = 0; i < n; ++i)
    if (!Finite(corners[i])) {
      best.unsure = true;
      return;
    }
  best.d2 = d2;
  best.point = p;
  best.cell = cell;
  best.found = true;
  Widen(best);
}

// The exact test of one triangle and one edge.
inline void TryTriangle(const Vec& q, const Vec& a, const Vec& b, const Vec& c, std::size_t cell, Best& best) {
  // Distance from q to the triangle's box: a lower bound of its distance.
  const double gx = Gap(q.x, a.x, b.x, c.x), gy = Gap(q.y, a.y, b.y, c.y), gz = Gap(q.z, a.z, b.z, c.z);
  if (gx * gx + gy * gy + gz * gz > best.reach2) return;
  const Vec corners[3] = {a, b, c};
  Keep(q, ClosestOnTriangle(q, a, b, c), corners, 3, cell, best);
}

inline void TryEdge(const Vec& q, const Vec& a, const Vec& b, std::size_t cell, Best& best) {
  const Vec corners[2] = {a, b};
  Keep(q, ClosestOnSegment(q, a, b), corners, 2, cell, best);
}

// The slack of a query at q over coordinates no larger than magnitude (NaN
// or infinite: nothing is skipped).
inline double SlackFor(const Vec& q, double magnitude) {
  return 1e-9 * (std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) + magnitude);
}

// The search itself, over vertices already in the query point's frame.
void Search(const ZelMathPoint* v, std::size_t n, const ZelHostMesh& mesh, const Vec& q, Best& best) {
  // The largest coordinate sets the slack; one that is not finite leaves
  // nothing skipped.
  double magnitude = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double m = std::fabs(v[i].GetX()) + std::fabs(v[i].GetY()) + std::fabs(v[i].GetZ());
    magnitude = m > magnitude || m != m ? m : magnitude;
  }
  best.slack = SlackFor(q, magnitude);
  const std::size_t triangles = mesh.triangles.size();
  for (std::size_t k = 0; k < triangles; ++k) {
    const auto& t = mesh.triangles[k];
    const int i0 = t[0], i1 = t[1], i2 = t[2];
    if (!InRange(i0, n) || !InRange(i1, n) || !InRange(i2, n)) continue;
    TryTriangle(q, Load(v[i0]), Load(v[i1]), Load(v[i2]), k, best);
  }
  for (std::size_t k = 0; k < mesh.edges.size(); ++k) {
    const int i0 = mesh.edges[k][0], i1 = mesh.edges[k][1];
    if (!InRange(i0, n) || !InRange(i1, n)) continue;
    TryEdge(q, Load(v[i0]), Load(v[i1]), triangles + k, best);
  }
}

// The same search over cells known to be valid and to use every vertex (n >
// 0). A cell it skips lies farther than the nearest vertex by more than any
// rounding, so it cannot hold the nearest point; the others go through the
// same tests as in the plain search, so the nearest point found, first in
// cell order among equals, is the same. False, best as it came, when there is
// no memory for the boxes or a coordinate on the way is not finite or too
// large to square (the bounds would then mean nothing).
//
// The vertices are boxed by runs of kRun consecutive vertices
// (ZelHostMeshVertexRuns.h: kept from the body's box when there is one, else
// made here in one read). The nearest vertex is looked for in the runs whose
// box is no farther than the best so far, and a run's lowest height (below)
// bounds the heights of all its vertices, so a cell is weighed on three
// numbers of a small array that stays in cache, and passed over on its
// indices alone when none of them falls between the first and the last run
// that lets anything through.
constexpr std::size_t kRun = ZelMeshVertexRuns::kRunSize;
// Beyond this, a squared distance could overflow.
constexpr double kLargest = 1e150;

using RunBox = ZelMeshVertexRuns::Box;

// Four vertex indices, compared without sign.
using Indices = unsigned __attribute__((vector_size(16)));

// Over numbers known not to be NaN, without a call to the library's fmin.
inline double Min(double a, double b) { return a < b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }

// Squared distance from q to the box (0 inside).
inline double Gap2(const Vec& q, const RunBox& b) {
  const double qq[3] = {q.x, q.y, q.z};
  double d2 = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double below = b.low[a] - qq[a], above = qq[a] - b.high[a];
    const double g = below > above ? below : above;
    d2 += g > 0.0 ? g * g : 0.0;
  }
  return d2;
}

// Squared distance from q to the farthest corner of the box.
inline double Far2(const Vec& q, const RunBox& b) {
  const double qq[3] = {q.x, q.y, q.z};
  double d2 = 0.0;
  for (int a = 0; a < 3; ++a) {
    const double g = Max(std::fabs(b.low[a] - qq[a]), std::fabs(b.high[a] - qq[a]));
    d2 += g * g;
  }
  return d2;
}

bool SearchFromNearestVertex(const ZelMathPoint* __restrict v, std::size_t n, const ZelHostMesh& mesh, const Vec& q,
                             const ZelMeshVertexRuns* kept, Best& best) {
  if (!(std::fabs(q.x) <= kLargest && std::fabs(q.y) <= kLargest && std::fabs(q.z) <= kLargest)) return false;
  // The runs kept with the body, else made here.
  ZelMeshVertexRuns made;
  if (!kept || !kept->IsMadeFor(mesh)) {
    made.Build(v, n);
    kept = &made;
  }
  if (!kept->IsFinite()) return false;
  const RunBox* boxes = kept->GetBoxes();
  const std::size_t runs = kept->GetRunCount();
  // First the runs' squared gaps to q, then their lowest heights.
  std::unique_ptr<double[]> bounds(new (std::nothrow) double[runs]);
  if (!bounds) return false;
  double* __restrict h = bounds.get();

  double far2 = 0.0;
  std::size_t start = 0;
  for (std::size_t r = 0; r < runs; ++r) {
    h[r] = Gap2(q, boxes[r]);
    if (h[r] < h[start]) start = r;
    far2 = Max(far2, Far2(q, boxes[r]));
  }
  // The nearest vertex: first in the nearest box, then in every box that
  // could hold a nearer one. Coordinates within kLargest square finitely.
  double near2 = kInfinity;
  std::size_t nearest = 0;
  const auto scan = [&](std::size_t r) {
    const std::size_t last = std::min((r + 1) * kRun, n);
    for (std::size_t i = r * kRun; i < last; ++i) {
      const double d2 = SquareDistance(Load(v[i]), q);
      if (d2 < near2) {
        near2 = d2;
        nearest = i;
      }
    }
  };
  scan(start);
  for (std::size_t r = 0; r < runs; ++r)
    if (r != start && h[r] <= near2) scan(r);

  // The height of a point is how far it lies below q along the unit
  // direction u from the nearest vertex to q; a point x of a cell lies at
  // least as low as its lowest corner, which lies at least as low as the
  // lowest corner of its run's box, and |q - x| >= (q - x) . u. Any unit
  // direction would do; this one makes the bound tight on the near side. With
  // q on a vertex there is no direction: every height is 0 and nothing is
  // skipped.
  const double near = std::sqrt(near2);
  const Vec w = Sub(q, Load(v[nearest]));
  const double inv = near > 0.0 ? 1.0 / near : 0.0;
  const double u[3] = {w.x * inv, w.y * inv, w.z * inv}, qq[3] = {q.x, q.y, q.z};
  for (std::size_t r = 0; r < runs; ++r) {
    double low = 0.0;
    for (int a = 0; a < 3; ++a) low += Min((qq[a] - boxes[r].low[a]) * u[a], (qq[a] - boxes[r].high[a]) * u[a]);
    h[r] = low;
  }
  // Far above the rounding of the heights and of the exact tests, which
  // scale with the coordinates involved: none exceeds |q| + the farthest
  // corner's distance.
  const double scale = std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z) + std::sqrt(far2);
  const double reach = near + 1e-9 * scale;

  Best found = best;
  found.slack = 1e-9 * scale;
  // No cell beyond the nearest vertex can be the answer: the boxes of the
  // cells are weighed against it from the first cell on.
  found.d2 = near2;
  Widen(found);
  found.d2 = best.d2;

  // The height of a vertex itself, for the cells that their runs let through.
  const auto height = [&](int i) {
    return (q.x - v[i].GetX()) * u[0] + (q.y - v[i].GetY()) * u[1] + (q.z - v[i].GetZ()) * u[2];
  };
  // The runs that let anything through lie between two vertex indices; a
  // cell with no corner between them is passed over four at a time, on its
  // indices alone.
  std::size_t firstNear = runs, lastNear = 0;
  for (std::size_t r = 0; r < runs; ++r)
    if (!(h[r] > reach)) {
      if (firstNear == runs) firstNear = r;
      lastNear = r;
    }
  const unsigned lowIndex = unsigned(firstNear * kRun);
  const unsigned span = firstNear < runs ? unsigned((lastNear + 1) * kRun) - lowIndex : 0u;
  const std::size_t triangles = mesh.triangles.size();
  const std::array<int, 3>* __restrict tri = mesh.triangles.data();
  const auto tryTriangle = [&](std::size_t k) {
    const int i0 = tri[k][0], i1 = tri[k][1], i2 = tri[k][2];
    const double h0 = h[unsigned(i0) / kRun], h1 = h[unsigned(i1) / kRun], h2 = h[unsigned(i2) / kRun];
    if (Min(h0, Min(h1, h2)) > reach) return;
    if (Min(height(i0), Min(height(i1), height(i2))) > reach) return;
    TryTriangle(q, Load(v[i0]), Load(v[i1]), Load(v[i2]), k, found);
  };
  const Indices low = {lowIndex, lowIndex, lowIndex, lowIndex}, width = {span, span, span, span};
  // The cells from..to, four at a time, then one by one.
  const auto tryCells = [&](std::size_t from, std::size_t to) {
    std::size_t k = from;
    for (; k + 4 <= to; k += 4) {
      // The twelve indices of four triangles, as three fours.
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(tri + k);
      Indices a, b, c;
      std::memcpy(&a, bytes, sizeof a);
      std::memcpy(&b, bytes + sizeof a, sizeof b);
      std::memcpy(&c, bytes + 2 * sizeof a, sizeof c);
      const Indices in = (a - low < width) | (b - low < width) | (c - low < width);
      if (!(in[0] | in[1] | in[2] | in[3])) continue;
      for (std::size_t j = k; j < k + 4; ++j) tryTriangle(j);
    }
    for (; k < to; ++k) tryTriangle(k);
  };
  if (span == 0) {
    // Nothing lets a cell through.
  } else if (const ZelMeshVertexRuns::CellSpan* spans = kept->GetCellSpans(mesh)) {
    // A group whose corners all lie outside those indices is passed over
    // without reading its cells.
    const unsigned highIndex = lowIndex + (span - 1);
    for (std::size_t g = 0, from = 0; from < triangles; ++g, from += kRun)
      if (spans[g].high >= lowIndex && spans[g].low <= highIndex) tryCells(from, std::min(from + kRun, triangles));
  } else {
    tryCells(0, triangles);
  }
  for (std::size_t k = 0; k < mesh.edges.size(); ++k) {
    const int i0 = mesh.edges[k][0], i1 = mesh.edges[k][1];
    if (Min(h[unsigned(i0) / kRun], h[unsigned(i1) / kRun]) > reach) continue;
    if (Min(height(i0), height(i1)) > reach) continue;
    TryEdge(q, Load(v[i0]), Load(v[i1]), triangles + k, found);
  }
  if (found.unsure) return false;
  best = found;
  return true;
}

// The search with whatever the check allows.
void SearchCells(const ZelMathPoint* v, std::size_t n, const ZelHostMesh& mesh, const Vec& q,
                 const ZelMeshCellCheck* cells, const ZelMeshVertexRuns* runs, Best& best) {
  if (cells && cells->valid && cells->everyVertexUsed && n > 0 && SearchFromNearestVertex(v, n, mesh, q, runs, best))
    return;
  Search(v, n, mesh, q, best);
}

// True when m's linear part is a rotation (or reflection) times a uniform
// scale s > 0: then distances in the body's frame are those of m's frame
// divided by s, and the query point can be mapped instead of the body.
bool IsSimilarity(const Zel4x4Matrix& m, double& scale) {
  ZelMathVector u, v, w;
  ZelMathPoint o;
  m.GetComponents(u, v, w, o);
  const double nu = u.SquareNorm(), nv = v.SquareNorm(), nw = w.SquareNorm();
  const double s2 = (nu + nv + nw) / 3.0;
  if (!(s2 > 0.0) || !std::isfinite(s2)) return false;
  const double eps = 1e-12 * s2;
  if (std::fabs(nu - s2) > eps || std::fabs(nv - s2) > eps || std::fabs(nw - s2) > eps) return false;
  if (std::fabs(Dot(u, v)) > eps || std::fabs(Dot(u, w)) > eps || std::fabs(Dot(v, w)) > eps) return false;
  scale = std::sqrt(s2);
  return true;
}

// The closest point through whatever the caller has: the index when it can
// answer in the body's frame, else the search the check allows.
bool ClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q, ZelMathPoint& closest,
                  double& distance, const ZelMeshCellCheck* cells, const ZelMeshVertexRuns* runs,
                  const ZelMeshCellBlocks* blocks, int* hint, std::size_t* visited) {
  if (mesh.triangles.empty() && mesh.edges.empty()) return false;
  const ZelMathPoint* v = mesh.vertices.data();
  const std::size_t n = mesh.vertices.size();
  Best best;
  const bool indexed = blocks && hint && blocks->IsUsable();
  // In the body's frame: the index answers, or the search runs.
  auto searchInBody = [&](const ZelMathPoint& local) {
    ZelMathPoint p;
    double d2 = 0.0;
    if (indexed && blocks->ClosestPoint(mesh, local, *hint, p, d2, visited)) {
      best.point = Load(p);
      best.d2 = d2;
      best.found = true;
      return;
    }
    SearchCells(v, n, mesh, Load(local), cells, runs, best);
  };

  double scale = 1.0;
  if (!m || m->IsIdentity()) {
    searchInBody(q);
    if (!best.found) return false;
    closest.SetCoord(best.point.x, best.point.y, best.point.z);
    distance = std::sqrt(best.d2);
    return true;
  }
  if (IsSimilarity(*m, scale)) {  // a similarity with a scale above 0 always has an inverse
    searchInBody(m->Inverse().Apply(q));
    if (!best.found) return false;
    closest = m->Apply(ZelMathPoint(best.point.x, best.point.y, best.point.z));
    distance = scale * std::sqrt(best.d2);
    return true;
  }
  // Shear, uneven scale or flattening: distances must be measured in m's
  // frame, so map each vertex once.
  std::vector<ZelMathPoint> mapped(n);
  for (std::size_t i = 0; i < n; ++i) mapped[i] = m->Apply(v[i]);
  // The runs kept are of the body's own vertices.
  SearchCells(mapped.data(), n, mesh, Load(q), cells, nullptr, best);
  if (!best.found) return false;
  closest.SetCoord(best.point.x, best.point.y, best.point.z);
  distance = std::sqrt(best.d2);
  return true;
}

}  // namespace

bool ZelMeshClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q, ZelMathPoint& closest,
                         double& distance, const ZelMeshCellCheck* cells, const ZelMeshVertexRuns* runs) {
  return ClosestPoint(mesh, m, q, closest, distance, cells, runs, nullptr, nullptr, nullptr);
}

bool ZelMeshClosestPointIndexed(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q,
                                const ZelMeshCellBlocks& blocks, int& hint, ZelMathPoint& closest, double& distance,
                                const ZelMeshCellCheck* cells, std::size_t* visited) {
  return ClosestPoint(mesh, m, q, closest, distance, cells, nullptr, &blocks, &hint, visited);
}

// ---------------------------------------------------------------- the index of blocks

namespace {
// A box gap in double from a box in single precision.
inline double BoxGap2(const Vec& q, const ZelMeshCellBlocks::Box& b) {
  const double lx = b.low[0], ly = b.low[1], lz = b.low[2], hx = b.high[0], hy = b.high[1], hz = b.high[2];
  const double gx = lx - q.x > q.x - hx ? lx - q.x : q.x - hx;
  const double gy = ly - q.y > q.y - hy ? ly - q.y : q.y - hy;
  const double gz = lz - q.z > q.z - hz ? lz - q.z : q.z - hz;
  const double x = gx > 0.0 ? gx : 0.0, y = gy > 0.0 ? gy : 0.0, z = gz > 0.0 ? gz : 0.0;
  return x * x + y * y + z * z;
}
// A lower bound of the squared distance from q to the points of a block,
// from its frame: the offsets from the box's centre along the frame's axes,
// beyond the extents. The kept axes are unit and square to each other only to
// single precision, which the bound gives up (a far larger share than that).
inline double FrameGap2(const Vec& q, const ZelMeshCellBlocks::Box& b, const ZelMeshCellBlocks::Frame& f) {
  const double w[3] = {q.x - 0.5 * (double(b.low[0]) + double(b.high[0])),
                       q.y - 0.5 * (double(b.low[1]) + double(b.high[1])),
                       q.z - 0.5 * (double(b.low[2]) + double(b.high[2]))};
  double sum = 0.0;
  for (int j = 0; j < 3; ++j) {
    const double d = double(f.axis[j][0]) * w[0] + double(f.axis[j][1]) * w[1] + double(f.axis[j][2]) * w[2];
    const double g = std::fabs(d) - double(f.extent[j]);
    if (g > 0.0) sum += g * g;
  }
  return sum * (1.0 - 1e-5);
}
}  // namespace

bool ZelMeshCellBlocks::ClosestPoint(const ZelHostMesh& mesh, const ZelMathPoint& point, int& hint,
                                     ZelMathPoint& closest, double& squareDistance, std::size_t* visited) const {
  const Vec q = Load(point);
  const double size = std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z);
  if (!IsUsable() || !(size < 1e150) || mesh.triangles.size() != _triangles) return false;
  const ZelMathPoint* v = mesh.vertices.data();
  const auto* t = mesh.triangles.data();
  Best best;
  best.slack = SlackFor(q, _magnitude);
  auto tryTriangle = [&](std::size_t k) {
    TryTriangle(q, Load(v[t[k][0]]), Load(v[t[k][1]]), Load(v[t[k][2]]), k, best);
  };
  auto tryBlockTriangles = [&](int place) {
    const std::size_t first = FirstTriangle(place);
    const std::size_t last = std::min(first + kBlockSize, _triangles);
    for (std::size_t k = first; k < last; ++k) tryTriangle(k);
  };
  // The bound of a child of the tree, or of a block: its box's, and where
  // that lets it through, its frame's (the larger of the two lower bounds).
  // A block whose box spans nothing is never an answer.
  const bool framed = HasFrames();
  auto gapOf = [&](int child) {
    const Box& box = BoxOf(child);
    if (!box.Spans()) return kInfinity;
    const double g = BoxGap2(q, box);
    if (g > best.reach2 || (child >= 0 && !framed)) return g;
    const double f = FrameGap2(q, box, FrameOf(child));
    return f > g ? f : g;
  };
  auto tryBlock = [&](int place) {
    if (gapOf(~place) > best.reach2) return;
    tryBlockTriangles(place);
  };

  // A bound to start from: the answer to a query nearby, else the triangles
  // of the nearest box.
  if (hint >= 0 && static_cast<std::size_t>(hint) < _triangles) {
    tryTriangle(static_cast<std::size_t>(hint));
  } else if (!_tree) {
    double nearest = kInfinity;
    int at = 0;
    for (std::size_t b = 0; b < _boxes.size(); ++b) {
      const double g = BoxGap2(q, _boxes[b]);
      if (g < nearest) {
        nearest = g;
        at = static_cast<int>(b);
      }
    }
    tryBlock(at);
  }

  if (!_tree) {
    for (std::size_t b = 0; b < _boxes.size(); ++b) {
      if (visited) ++*visited;
      tryBlock(static_cast<int>(b));
    }
  } else {
    // Depth first, the nearer child first. Each child waits with its bound,
    // worked out once: the best only comes nearer, so a child out of reach
    // when met stays out of reach and is not kept. The tree is at most 63
    // levels deeper than balanced, and each level leaves one child waiting.
    struct Pending {
      double gap;
      int child;
    };
    Pending stack[128];
    int top = 0;
    stack[top++] = {gapOf(_root), _root};
    while (top > 0) {
      const Pending pending = stack[--top];
      if (pending.gap > best.reach2) continue;
      if (visited) ++*visited;
      if (pending.child < 0) {
        tryBlockTriangles(~pending.child);  // its bounds just measured
        continue;
      }
      const Node& node = _nodes[pending.child];
      const int a = node.child[0], b = node.child[1];
      const double ga = gapOf(a), gb = gapOf(b);
      const Pending nearer = ga <= gb ? Pending{ga, a} : Pending{gb, b};
      const Pending farther = ga <= gb ? Pending{gb, b} : Pending{ga, a};
      if (farther.gap <= best.reach2) stack[top++] = farther;
      if (nearer.gap <= best.reach2) {
        stack[top++] = nearer;
        // The nearer child is taken next: the bounds of its own children
        // are on their way from memory while its sibling waits.
        if (nearer.child >= 0)
          for (const int grandchild : _nodes[nearer.child].child) Fetch(grandchild);
      }
    }
  }
  if (!best.found) return false;
  closest.SetCoord(best.point.x, best.point.y, best.point.z);
  squareDistance = best.d2;
  hint = static_cast<int>(best.cell);
  return true;
}

bool ZelMeshCellBlocks::CastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction,
                                ZelMeshRayHit& hit, double tMax) const {
  ZelRay ray;
  if (!CanCastRays() || mesh.triangles.size() != _triangles || !(tMax >= 0.0) || !ZelMakeRay(origin, direction, ray))
    return false;
  const ZelMathPoint* v = mesh.vertices.data();
  const auto* t = mesh.triangles.data();
  double best = tMax;
  int bestTriangle = -1;
  // Whether the ray may meet the child's triangles at best or nearer (it
  // enters the child's box by ZelRayLimit(best)), and where it enters. A box
  // that spans nothing holds no answer.
  auto enters = [&](int child, double& tNear) {
    const Box& box = BoxOf(child);
    return box.Spans() && ZelRayEnters(ray, box.low, box.high, ZelRayLimit(ray, best), tNear);
  };
  int stack[128];  // as deep as the closest point search's
  int top = 0;
  double tNear = 0.0;
  if (!enters(_root, tNear)) return false;
  stack[top++] = _root;
  while (top > 0) {
    const int child = stack[--top];
    if (child < 0) {
      // The nearest of the block's triangles, the lowest index among equals.
      const std::size_t first = FirstTriangle(~child);
      const std::size_t last = std::min(first + kBlockSize, _triangles);
      for (std::size_t k = first; k < last; ++k) {
        double at = 0.0;
        if (ZelRayHits(ray, origin, direction, v[t[k][0]], v[t[k][1]], v[t[k][2]], tMax, at) &&
            (at < best || (at == best && (bestTriangle < 0 || static_cast<int>(k) < bestTriangle)))) {
          best = at;
          bestTriangle = static_cast<int>(k);
        }
      }
      continue;
    }
    // A child is pushed when entered at best or before; by the time it is
    // popped best may have come nearer, which its own test (or its
    // triangles') then catches.
    const Node& node = _nodes[child];
    double nearA = 0.0, nearB = 0.0;
    const bool a = enters(node.child[0], nearA);
    const bool b = enters(node.child[1], nearB);
    if (a && b) {
      const bool firstNearer = nearA <= nearB;
      stack[top++] = firstNearer ? node.child[1] : node.child[0];
      stack[top++] = firstNearer ? node.child[0] : node.child[1];
    } else if (a) {
      stack[top++] = node.child[0];
    } else if (b) {
      stack[top++] = node.child[1];
    }
  }
  if (bestTriangle < 0) return false;
  hit.t = best;
  hit.triangle = bestTriangle;
  hit.point = origin + direction * best;
  return true;
}

bool ZelMeshAppendClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q,
                               std::vector<ZelMeshPointCandidate>& candidates, const ZelMeshCellCheck* cells) {
  ZelMeshPointCandidate c;
  if (!ZelMeshClosestPoint(mesh, m, q, c.point, c.distance, cells)) return false;
  candidates.push_back(c);
  return true;
}

void ZelMeshSortCandidates(std::vector<ZelMeshPointCandidate>& candidates) {
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const ZelMeshPointCandidate& a, const ZelMeshPointCandidate& b) { return a.distance < b.distance; });
}

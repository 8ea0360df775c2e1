// Volume, area, edge length and box of polyhedral bodies.
//
// Each measure sums over the body in its own frame, relative to one of its
// vertices (far from the origin, the products of absolute coordinates would
// lose the small differences that make up a triangle), and maps the totals by
// the matrix at the end: a centroid is an affine combination of points, so
// mapping it is mapping every point it was made of.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostMeshVectorPaths.h"
#include "ZelHostMeshVertexRuns.h"

#if ZEL_MESH_AVX2
#include <immintrin.h>
#endif

namespace {

// Cells are spanned by groups as long as the vertex runs.
using CellSpan = ZelMeshVertexRuns::CellSpan;
constexpr std::size_t kCellGroup = ZelMeshVertexRuns::kRunSize;

inline bool InRange(int index, std::size_t count) {
  return static_cast<std::size_t>(static_cast<unsigned>(index)) < count;
}

inline ZelMathPoint Map(const Zel4x4Matrix* m, const ZelMathPoint& p) { return m ? m->Apply(p) : p; }

// Cells of a body known to name vertices in range need no check each.
inline bool KnownValid(const ZelMeshCellCheck* cells) { return cells && cells->valid; }

// Index of the first triangle whose vertices are all in range, or count.
std::size_t FirstValidTriangle(const ZelHostMesh& mesh, bool known) {
  const std::size_t n = mesh.vertices.size(), count = mesh.triangles.size();
  if (known) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& t = mesh.triangles[i];
    if (InRange(t[0], n) && InRange(t[1], n) && InRange(t[2], n)) return i;
  }
  return count;
}

// Two doubles worked on together: two triangles at a time, each in its own
// lane, with the very operations that one triangle alone goes through.
using Pair = double __attribute__((vector_size(16)));

// Each triangle with the reference point r spans a tetrahedron of signed
// volume det / 6 and centroid r + (a + b + c) / 4 (a, b, c relative to r).
// Written once for one triangle (double) and for two (Pair), so that both
// round alike.
template <class T>
struct Tetrahedron {
  T det, wx, wy, wz;  // det, and det times a + b + c
};
template <class T>
inline Tetrahedron<T> Span(T ax, T ay, T az, T bx, T by, T bz, T qx, T qy, T qz) {
  const T det = ax * (by * qz - bz * qy) + ay * (bz * qx - bx * qz) + az * (bx * qy - by * qx);
  return {det, det * (ax + bx + qx), det * (ay + by + qy), det * (az + bz + qz)};
}

inline Tetrahedron<double> SpanOne(const ZelMathPoint* v, const std::array<int, 3>& t, double rx, double ry,
                                   double rz) {
  const ZelMathPoint &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
  return Span(a.GetX() - rx, a.GetY() - ry, a.GetZ() - rz, b.GetX() - rx, b.GetY() - ry, b.GetZ() - rz, c.GetX() - rx,
              c.GetY() - ry, c.GetZ() - rz);
}

// The triangles t[0] and t[1], one to a lane, relative to r (p: r twice).
inline Tetrahedron<Pair> SpanTwo(const ZelMathPoint* v, const std::array<int, 3>* t, Pair px, Pair py, Pair pz) {
  const ZelMathPoint &a0 = v[t[0][0]], &b0 = v[t[0][1]], &c0 = v[t[0][2]];
  const ZelMathPoint &a1 = v[t[1][0]], &b1 = v[t[1][1]], &c1 = v[t[1][2]];
  return Span(Pair{a0.GetX(), a1.GetX()} - px, Pair{a0.GetY(), a1.GetY()} - py, Pair{a0.GetZ(), a1.GetZ()} - pz,
              Pair{b0.GetX(), b1.GetX()} - px, Pair{b0.GetY(), b1.GetY()} - py, Pair{b0.GetZ(), b1.GetZ()} - pz,
              Pair{c0.GetX(), c1.GetX()} - px, Pair{c0.GetY(), c1.GetY()} - py, Pair{c0.GetZ(), c1.GetZ()} - pz);
}

// The sums run in triangle order whichever way the terms were made, so the
// totals do not depend on it.
struct Sums {
  double sum = 0.0, sumAbs = 0.0, cx = 0.0, cy = 0.0, cz = 0.0;
  void Add(double det, double wx, double wy, double wz) {
    sum += det;
    sumAbs += std::fabs(det);
    cx += wx;
    cy += wy;
    cz += wz;
  }
};

// The five sums of a solid held two to a register, (sum, sumAbs), (cx, cy)
// and cz, so that they stay in registers: each lane still adds its terms in
// triangle order, with the very additions of Sums::Add.
using PairBits = long long __attribute__((vector_size(16)));

struct PairSums {
  Pair a = {0.0, 0.0}, b = {0.0, 0.0};
  double cz = 0.0;
  PairSums() = default;
  explicit PairSums(const Sums& s) : a{s.sum, s.sumAbs}, b{s.cx, s.cy}, cz(s.cz) {}
  // The terms of two triangles, the first's (lane 0) added before the second's.
  void Add(const Tetrahedron<Pair>& k) {
    const PairBits noSign = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    const Pair absDet = (Pair)((PairBits)k.det & noSign);
    a += __builtin_shufflevector(k.det, absDet, 0, 2);
    b += __builtin_shufflevector(k.wx, k.wy, 0, 2);
    cz += k.wz[0];
    a += __builtin_shufflevector(k.det, absDet, 1, 3);
    b += __builtin_shufflevector(k.wx, k.wy, 1, 3);
    cz += k.wz[1];
  }
  void Add(const Tetrahedron<double>& k) {
    a += Pair{k.det, std::fabs(k.det)};
    b += Pair{k.wx, k.wy};
    cz += k.wz;
  }
  Sums Get() const {
    Sums s;
    s.sum = a[0];
    s.sumAbs = a[1];
    s.cx = b[0];
    s.cy = b[1];
    s.cz = cz;
    return s;
  }
};

Sums SumTetrahedraChecked(const ZelMathPoint* __restrict v, std::size_t n, const std::array<int, 3>* __restrict t,
                          const std::array<int, 3>* end, double rx, double ry, double rz) {
  Sums s;
  for (; t != end; ++t) {
    if (!InRange((*t)[0], n) || !InRange((*t)[1], n) || !InRange((*t)[2], n)) continue;
    const Tetrahedron<double> k = SpanOne(v, *t, rx, ry, rz);
    s.Add(k.det, k.wx, k.wy, k.wz);
  }
  return s;
}

// Every triangle known to be valid: two at a time.
Sums SumTetrahedra(const ZelMathPoint* __restrict v, const std::array<int, 3>* __restrict t,
                   const std::array<int, 3>* end, double rx, double ry, double rz) {
  Sums s;
  const Pair px = {rx, rx}, py = {ry, ry}, pz = {rz, rz};
  for (; end - t >= 2; t += 2) {
    const Tetrahedron<Pair> k = SpanTwo(v, t, px, py, pz);
    s.Add(k.det[0], k.wx[0], k.wy[0], k.wz[0]);
    s.Add(k.det[1], k.wx[1], k.wy[1], k.wz[1]);
  }
  if (t != end) {
    const Tetrahedron<double> k = SpanOne(v, *t, rx, ry, rz);
    s.Add(k.det, k.wx, k.wy, k.wz);
  }
  return s;
}

// Twice the area of one triangle (corners relative to r), through the
// cofactor c of m's linear part, and its weight on the sum of the three
// vertices (three times its centroid); sumAbs is unused.
inline void AddTriangleArea(const ZelMathPoint& va, const ZelMathPoint& vb, const ZelMathPoint& vc, double rx,
                            double ry, double rz, const double (&c)[3][3], Sums& s) {
  const double ax = va.GetX() - rx, ay = va.GetY() - ry, az = va.GetZ() - rz;
  const double bx = vb.GetX() - rx, by = vb.GetY() - ry, bz = vb.GetZ() - rz;
  const double qx = vc.GetX() - rx, qy = vc.GetY() - ry, qz = vc.GetZ() - rz;
  const double e1x = bx - ax, e1y = by - ay, e1z = bz - az;
  const double e2x = qx - ax, e2y = qy - ay, e2z = qz - az;
  const double nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
  const double mx = nx * c[0][0] + ny * c[1][0] + nz * c[2][0];
  const double my = nx * c[0][1] + ny * c[1][1] + nz * c[2][1];
  const double mz = nx * c[0][2] + ny * c[1][2] + nz * c[2][2];
  const double a2 = std::sqrt(mx * mx + my * my + mz * mz);
  s.sum += a2;
  s.cx += a2 * (ax + bx + qx);
  s.cy += a2 * (ay + by + qy);
  s.cz += a2 * (az + bz + qz);
}

template <bool Checked>
Sums SumTriangles(const ZelMathPoint* __restrict v, std::size_t n, const std::array<int, 3>* __restrict t,
                  const std::array<int, 3>* end, double rx, double ry, double rz, const double (&c)[3][3]) {
  Sums s;
  for (; t != end; ++t) {
    const int i0 = (*t)[0], i1 = (*t)[1], i2 = (*t)[2];
    if constexpr (Checked)
      if (!InRange(i0, n) || !InRange(i1, n) || !InRange(i2, n)) continue;
    AddTriangleArea(v[i0], v[i1], v[i2], rx, ry, rz, c, s);
  }
  return s;
}

// The results of the measures from their sums, in m's frame (null: the
// body's), or the failure.
int VolumeFromSums(const Sums& s, double rx, double ry, double rz, const Zel4x4Matrix* m, double& volume,
                   ZelMathPoint& centroid) {
  // Contributions that cancel down to rounding noise enclose nothing.
  if (!(std::fabs(s.sum) > 1e-12 * s.sumAbs)) return ZelMeshDegenerate;
  const double k = 1.0 / (4.0 * s.sum);
  const ZelMathPoint local(rx + s.cx * k, ry + s.cy * k, rz + s.cz * k);
  volume = s.sum / 6.0 * (m ? std::fabs(m->Determinant()) : 1.0);
  centroid = Map(m, local);
  return ZelMeshSucceeded;
}

int AreaFromSums(const Sums& s, double rx, double ry, double rz, const Zel4x4Matrix* m, double& area,
                 ZelMathPoint& centroid) {
  if (!(s.sum > 0.0)) return ZelMeshDegenerate;
  const double k = 1.0 / (3.0 * s.sum);
  area = 0.5 * s.sum;
  centroid = Map(m, ZelMathPoint(rx + s.cx * k, ry + s.cy * k, rz + s.cz * k));
  return ZelMeshSucceeded;
}

constexpr double kIdentity[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};

// The extremes of a box of vertices, as the plain loops keep them: each
// coordinate taken when it is below the low (above the high) so far, which
// leaves out one that is not a number and keeps the first of equal ones (+0
// or -0).
struct Extremes {
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  double low[3] = {kInf, kInf, kInf}, high[3] = {-kInf, -kInf, -kInf};
  ZelMathBox Get() const { return ZelMathBox({low[0], low[1], low[2]}, {high[0], high[1], high[2]}); }
};

// Onto e, the vertices from first to n mapped by m; with Marked, those marked
// only.
template <bool Marked>
void AddToExtremes(const ZelMathPoint* __restrict v, std::size_t first, std::size_t n, const Zel4x4Matrix& m,
                   const unsigned char* __restrict mark, Extremes& e) {
  double lx = e.low[0], ly = e.low[1], lz = e.low[2], hx = e.high[0], hy = e.high[1], hz = e.high[2];
  for (std::size_t i = first; i < n; ++i) {
    if constexpr (Marked)
      if (!mark[i]) continue;
    const ZelMathPoint p = m.Apply(v[i]);
    const double x = p.GetX(), y = p.GetY(), z = p.GetZ();
    lx = x < lx ? x : lx;
    ly = y < ly ? y : ly;
    lz = z < lz ? z : lz;
    hx = x > hx ? x : hx;
    hy = y > hy ? y : hy;
    hz = z > hz ? z : hz;
  }
  e = {{lx, ly, lz}, {hx, hy, hz}};
}

// Onto e, the box of every vertex of run r on mapped by m, the very box of
// AddToExtremes<false>, and in the same read the boxes of those runs in the
// vertices' own frame. X and Y go together in a pair, through the very
// operations of Zel4x4Matrix::Apply and of the plain loop in each lane; the
// vertices are taken in order, so that equal extremes are kept alike.
void AddToExtremesAndRuns(const ZelMathPoint* __restrict v, std::size_t n, const Zel4x4Matrix& m,
                          ZelMeshVertexRuns& runs, std::size_t r, Extremes& e) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr std::size_t size = ZelMeshVertexRuns::kRunSize;
  const Pair mx = {m.GetCoef(0, 0), m.GetCoef(0, 1)}, my = {m.GetCoef(1, 0), m.GetCoef(1, 1)},
             mz = {m.GetCoef(2, 0), m.GetCoef(2, 1)}, mo = {m.GetCoef(3, 0), m.GetCoef(3, 1)};
  const double zx = m.GetCoef(0, 2), zy = m.GetCoef(1, 2), zz = m.GetCoef(2, 2), zo = m.GetCoef(3, 2);
  Pair lxy = {e.low[0], e.low[1]}, hxy = {e.high[0], e.high[1]};
  double lz = e.low[2], hz = e.high[2];
  for (std::size_t first = r * size; first < n; first += size, ++r) {
    const std::size_t last = first + size < n ? first + size : n;
    Pair rlxy = {inf, inf}, rhxy = {-inf, -inf};
    double rlz = inf, rhz = -inf;
    bool nan = false;
    for (std::size_t i = first; i < last; ++i) {
      const double x = v[i].GetX(), y = v[i].GetY(), z = v[i].GetZ();
      const Pair xy = {x, y};
      nan |= (x != x) | (y != y) | (z != z);
      rlxy = xy < rlxy ? xy : rlxy;
      rhxy = xy > rhxy ? xy : rhxy;
      rlz = z < rlz ? z : rlz;
      rhz = z > rhz ? z : rhz;
      const Pair pxy = Pair{x, x} * mx + Pair{y, y} * my + Pair{z, z} * mz + mo;
      const double pz = x * zx + y * zy + z * zz + zo;
      lxy = pxy < lxy ? pxy : lxy;
      hxy = pxy > hxy ? pxy : hxy;
      lz = pz < lz ? pz : lz;
      hz = pz > hz ? pz : hz;
    }
    runs.Set(r, {{rlxy[0], rlxy[1], rlz}, {rhxy[0], rhxy[1], rhz}}, nan);
  }
  e = {{lxy[0], lxy[1], lz}, {hxy[0], hxy[1], hz}};
}

#if ZEL_MESH_AVX2
// Four vertices in a row, one to a lane.
struct Fours {
  __m256d x, y, z;
};
__attribute__((target("avx2"), always_inline)) inline Fours LoadFours(const ZelMathPoint* v) {
  const double* p = reinterpret_cast<const double*>(v);
  const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p)), _mm_loadu_pd(p + 6), 1);
  const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + 2)), _mm_loadu_pd(p + 8), 1);
  const __m256d c = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p + 4)), _mm_loadu_pd(p + 10), 1);
  // a: x0 y0 x2 y2, b: z0 x1 z2 x3, c: y1 z1 y3 z3.
  return {_mm256_shuffle_pd(a, b, 0xA), _mm256_shuffle_pd(a, c, 0x5), _mm256_shuffle_pd(b, c, 0xA)};
}

// The extremes of a box, each lane those of its own vertices taken in order.
// _mm256_min_pd(x, low) is x < low ? x : low, the plain loop's very choice
// (low kept for a coordinate that is not a number and for an equal one), and
// likewise _mm256_max_pd(x, high).
struct LaneExtremes {
  __m256d low[3], high[3];
  __attribute__((target("avx2"), always_inline)) LaneExtremes() {
    for (int a = 0; a < 3; ++a) {
      low[a] = _mm256_set1_pd(Extremes::kInf);
      high[a] = _mm256_set1_pd(-Extremes::kInf);
    }
  }
  __attribute__((target("avx2"), always_inline)) void Add(__m256d x, __m256d y, __m256d z) {
    low[0] = _mm256_min_pd(x, low[0]);
    low[1] = _mm256_min_pd(y, low[1]);
    low[2] = _mm256_min_pd(z, low[2]);
    high[0] = _mm256_max_pd(x, high[0]);
    high[1] = _mm256_max_pd(y, high[1]);
    high[2] = _mm256_max_pd(z, high[2]);
  }
};

// The least (Low) or greatest lane of a, into e. False where that is a zero
// and the lanes hold zeros of both signs: the plain loop keeps the first zero
// it meets, and the lanes cannot tell which came first. Any other extreme has
// one value and one set of bits.
template <bool Low>
__attribute__((target("avx2"), always_inline)) inline bool OneOfFour(__m256d a, double& e) {
  const __m128d lo = _mm256_castpd256_pd128(a), hi = _mm256_extractf128_pd(a, 1);
  const __m128d h = Low ? _mm_min_pd(lo, hi) : _mm_max_pd(lo, hi);
  const __m128d s = _mm_unpackhi_pd(h, h);
  e = _mm_cvtsd_f64(Low ? _mm_min_sd(h, s) : _mm_max_sd(h, s));
  if (e != 0.0) return true;
  const int zero = _mm256_movemask_pd(_mm256_cmp_pd(a, _mm256_setzero_pd(), _CMP_EQ_OQ));
  const int negative = _mm256_movemask_pd(a);
  return !(zero & negative) || !(zero & ~negative);
}

// The extremes of the lanes; false if one of them cannot tell its zero.
__attribute__((target("avx2"), always_inline)) inline bool Gather(const LaneExtremes& lanes, double (&low)[3],
                                                                  double (&high)[3]) {
  bool told = true;
  for (int a = 0; a < 3; ++a) {
    told &= OneOfFour<true>(lanes.low[a], low[a]);
    told &= OneOfFour<false>(lanes.high[a], high[a]);
  }
  return told;
}

// As AddToExtremesAndRuns (Runs) or AddToExtremes<false> from the first
// vertex onto an empty e, four vertices at a time, one to a lane, through the
// very operations of Zel4x4Matrix::Apply, over the whole runs (with Runs) or
// fours; returns the vertices done, where the plain loop goes on. Where the
// lanes cannot tell a zero extreme, the plain loop redoes the run's box or
// the placed box.
template <bool Runs>
__attribute__((target("avx2"))) std::size_t AddToExtremesFours(const ZelMathPoint* __restrict v, std::size_t n,
                                                               const Zel4x4Matrix& m, ZelMeshVertexRuns* runs,
                                                               Extremes& e) {
  static_assert(sizeof(ZelMathPoint) == 3 * sizeof(double) && std::is_standard_layout_v<ZelMathPoint>,
                "a vertex is x, y and z in a row");
  constexpr std::size_t step = Runs ? ZelMeshVertexRuns::kRunSize : 4;
  static_assert(step % 4 == 0, "a run is whole fours");
  const std::size_t done = n / step * step;
  __m256d c[4][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = _mm256_set1_pd(m.GetCoef(i, j));
  LaneExtremes placed;
  for (std::size_t first = 0; first < done; first += step) {
    LaneExtremes own;
    __m256d nan = _mm256_setzero_pd();
    for (std::size_t i = first; i < first + step; i += 4) {
      const Fours p = LoadFours(v + i);
      if constexpr (Runs) {
        nan = _mm256_or_pd(nan,
                           _mm256_or_pd(_mm256_cmp_pd(p.x, p.y, _CMP_UNORD_Q), _mm256_cmp_pd(p.z, p.z, _CMP_UNORD_Q)));
        own.Add(p.x, p.y, p.z);
      }
      placed.Add(p.x * c[0][0] + p.y * c[1][0] + p.z * c[2][0] + c[3][0],
                 p.x * c[0][1] + p.y * c[1][1] + p.z * c[2][1] + c[3][1],
                 p.x * c[0][2] + p.y * c[1][2] + p.z * c[2][2] + c[3][2]);
    }
    if constexpr (Runs) {
      ZelMeshVertexRuns::Box box;
      const std::size_t r = first / step;
      if (Gather(own, box.low, box.high))
        runs->Set(r, box, _mm256_movemask_pd(nan) != 0);
      else
        runs->SetFrom(r, v);
    }
  }
  if (!Gather(placed, e.low, e.high)) {
    e = Extremes();
    AddToExtremes<false>(v, 0, done, m, nullptr, e);
  }
  return done;
}
#endif

// The box of every vertex mapped by m, with the boxes of their runs if runs
// is not null.
ZelMathBox BoxOfAll(const ZelMathPoint* __restrict v, std::size_t n, const Zel4x4Matrix& m, ZelMeshVertexRuns* runs) {
  Extremes e;
  std::size_t done = 0;
  if (runs) runs->Start(n);
#if ZEL_MESH_AVX2
  if (ZelMeshUsesVectorPaths())
    done = runs ? AddToExtremesFours<true>(v, n, m, runs, e) : AddToExtremesFours<false>(v, n, m, nullptr, e);
#endif
  if (runs)
    AddToExtremesAndRuns(v, n, m, *runs, done / ZelMeshVertexRuns::kRunSize, e);
  else
    AddToExtremes<false>(v, done, n, m, nullptr, e);
  return e.Get();
}

// Checks, marks (unless u is null) and sums onto s a solid's triangles from
// first to count, two at a time; false at the first cell out of range.
bool CheckMarkAndSumPairs(const ZelMathPoint* __restrict v, std::size_t n, const std::array<int, 3>* __restrict tri,
                          std::size_t first, std::size_t count, unsigned char* __restrict u, double rx, double ry,
                          double rz, Sums& s) {
  PairSums solid(s);
  const Pair px = {rx, rx}, py = {ry, ry}, pz = {rz, rz};
  std::size_t i = first;
  for (; i + 1 < count; i += 2) {
    const std::array<int, 3>* t = tri + i;
    if (!InRange(t[0][0], n) || !InRange(t[0][1], n) || !InRange(t[0][2], n) || !InRange(t[1][0], n) ||
        !InRange(t[1][1], n) || !InRange(t[1][2], n))
      return false;
    if (u) u[t[0][0]] = u[t[0][1]] = u[t[0][2]] = u[t[1][0]] = u[t[1][1]] = u[t[1][2]] = 1;
    solid.Add(SpanTwo(v, t, px, py, pz));
  }
  if (i < count) {
    const std::array<int, 3>& t = tri[i];
    if (!InRange(t[0], n) || !InRange(t[1], n) || !InRange(t[2], n)) return false;
    if (u) u[t[0]] = u[t[1]] = u[t[2]] = 1;
    solid.Add(SpanOne(v, t, rx, ry, rz));
  }
  s = solid.Get();
  return true;
}

#if ZEL_MESH_AVX2
// The lowest and the highest of four unsigned lanes.
__attribute__((target("avx2"), always_inline)) inline std::uint32_t LowestLane(__m128i x) {
  x = _mm_min_epu32(x, _mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2)));
  x = _mm_min_epu32(x, _mm_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(x));
}
__attribute__((target("avx2"), always_inline)) inline std::uint32_t HighestLane(__m128i x) {
  x = _mm_max_epu32(x, _mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2)));
  x = _mm_max_epu32(x, _mm_shuffle_epi32(x, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(x));
}

// One corner of four triangles (k: their twelve indices) relative to r, one
// triangle to a lane: x and y read as pairs, z one by one. Its vertices are
// marked with Mark where they are read, so that few indices are held at a
// time.
struct Corners {
  __m256d x, y, z;
};
template <bool Mark>
__attribute__((target("avx2"), always_inline)) inline Corners Relative(const ZelMathPoint* __restrict v,
                                                                       unsigned char* __restrict u, const int* k,
                                                                       int corner, __m256d rx, __m256d ry, __m256d rz) {
  const int i0 = k[corner], i1 = k[corner + 3], i2 = k[corner + 6], i3 = k[corner + 9];
  if constexpr (Mark) u[i0] = u[i1] = u[i2] = u[i3] = 1;
  const double* p0 = reinterpret_cast<const double*>(v + i0);
  const double* p1 = reinterpret_cast<const double*>(v + i1);
  const double* p2 = reinterpret_cast<const double*>(v + i2);
  const double* p3 = reinterpret_cast<const double*>(v + i3);
  const __m256d xy02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p0)), _mm_loadu_pd(p2), 1);
  const __m256d xy13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p1)), _mm_loadu_pd(p3), 1);
  const __m128d z01 = _mm_loadh_pd(_mm_load_sd(p0 + 2), p1 + 2), z23 = _mm_loadh_pd(_mm_load_sd(p2 + 2), p3 + 2);
  return {_mm256_unpacklo_pd(xy02, xy13) - rx, _mm256_unpackhi_pd(xy02, xy13) - ry,
          _mm256_insertf128_pd(_mm256_castpd128_pd256(z01), z23, 1) - rz};
}

// As CheckMarkAndSumPairs from the first triangle, four at a time, each in
// its own lane through Span's very operations; the four terms are then added
// to the sums one triangle after the other. Stops before the last triangles
// that do not make four, or before four of which one names a vertex out of
// range, and returns where it stopped: the plain loop goes on from there and
// refuses the very cell that it would have refused from the start.
template <bool Mark>
__attribute__((target("avx2"))) std::size_t CheckMarkAndSumFours(const ZelMathPoint* __restrict v, std::size_t n,
                                                                 const std::array<int, 3>* __restrict tri,
                                                                 std::size_t count, unsigned char* __restrict u,
                                                                 double rx, double ry, double rz, Sums& s,
                                                                 CellSpan* __restrict spans) {
  static_assert(sizeof(std::array<int, 3>) == 3 * sizeof(int), "four triangles are twelve indices in a row");
  static_assert(sizeof(ZelMathPoint) == 3 * sizeof(double) && std::is_standard_layout_v<ZelMathPoint>,
                "a vertex is x, y and z in a row");
  if (!n) return 0;
  // In range: each index, taken as unsigned, at most the last vertex's.
  const std::size_t top = std::min<std::size_t>(n - 1, std::numeric_limits<unsigned>::max());
  const __m128i last = _mm_set1_epi32(static_cast<int>(static_cast<unsigned>(top)));
  const __m256d px = _mm256_set1_pd(rx), py = _mm256_set1_pd(ry), pz = _mm256_set1_pd(rz);
  const __m256d noSign = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
  __m256d sums = _mm256_setr_pd(s.sum, s.sumAbs, s.cx, s.cy);
  __m128d cz = _mm_set_sd(s.cz);
  // The lowest and highest index of the group of cells under way.
  const __m128i none = _mm_set1_epi32(-1);
  __m128i groupLow = none, groupHigh = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const int* k = tri[i].data();
    const __m128i* q = reinterpret_cast<const __m128i*>(k);
    const __m128i k0 = _mm_loadu_si128(q), k1 = _mm_loadu_si128(q + 1), k2 = _mm_loadu_si128(q + 2);
    const __m128i high = _mm_max_epu32(_mm_max_epu32(k0, k1), k2);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_max_epu32(high, last), last)) != 0xffff) break;
    if (spans) {
      groupLow = _mm_min_epu32(groupLow, _mm_min_epu32(_mm_min_epu32(k0, k1), k2));
      groupHigh = _mm_max_epu32(groupHigh, high);
      if ((i + 4) % kCellGroup == 0) {
        spans[i / kCellGroup] = {LowestLane(groupLow), HighestLane(groupHigh)};
        groupLow = none;
        groupHigh = _mm_setzero_si128();
      }
    }
    const Corners a = Relative<Mark>(v, u, k, 0, px, py, pz);
    const Corners b = Relative<Mark>(v, u, k, 1, px, py, pz);
    const Corners c = Relative<Mark>(v, u, k, 2, px, py, pz);
    const __m256d det = a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) + a.z * (b.x * c.y - b.y * c.x);
    const __m256d wx = det * (a.x + b.x + c.x), wy = det * (a.y + b.y + c.y), wz = det * (a.z + b.z + c.z);
    // Row j: (det, |det|, wx, wy) of the triangle i + j, added in that order.
    const __m256d absDet = _mm256_and_pd(det, noSign);
    const __m256d t02 = _mm256_unpacklo_pd(det, absDet), t13 = _mm256_unpackhi_pd(det, absDet);
    const __m256d w02 = _mm256_unpacklo_pd(wx, wy), w13 = _mm256_unpackhi_pd(wx, wy);
    sums += _mm256_permute2f128_pd(t02, w02, 0x20);
    sums += _mm256_permute2f128_pd(t13, w13, 0x20);
    sums += _mm256_permute2f128_pd(t02, w02, 0x31);
    sums += _mm256_permute2f128_pd(t13, w13, 0x31);
    const __m128d z01 = _mm256_castpd256_pd128(wz), z23 = _mm256_extractf128_pd(wz, 1);
    cz = _mm_add_sd(cz, z01);
    cz = _mm_add_sd(cz, _mm_unpackhi_pd(z01, z01));
    cz = _mm_add_sd(cz, z23);
    cz = _mm_add_sd(cz, _mm_unpackhi_pd(z23, z23));
  }
  s.sum = sums[0];
  s.sumAbs = sums[1];
  s.cx = sums[2];
  s.cy = sums[3];
  s.cz = _mm_cvtsd_f64(cz);
  return i;
}
#endif

std::atomic<bool> g_vectorPathsAllowed{true};

}  // namespace

void ZelMeshAllowVectorPaths(bool allowed) { g_vectorPathsAllowed.store(allowed, std::memory_order_relaxed); }

bool ZelMeshUsesVectorPaths() {
#if ZEL_MESH_AVX2
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 && g_vectorPathsAllowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

int ZelMeshVolume(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& volume, ZelMathPoint& centroid,
                  const ZelMeshCellCheck* cells) {
  const bool known = KnownValid(cells);
  const std::size_t start = FirstValidTriangle(mesh, known);
  if (start == mesh.triangles.size()) return ZelMeshNoGeometry;

  const ZelMathPoint* v = mesh.vertices.data();
  const std::size_t n = mesh.vertices.size();
  const ZelMathPoint& r = v[mesh.triangles[start][0]];
  const double rx = r.GetX(), ry = r.GetY(), rz = r.GetZ();
  const std::array<int, 3>* t = mesh.triangles.data() + start;
  const std::array<int, 3>* const end = mesh.triangles.data() + mesh.triangles.size();
  const Sums s = known ? SumTetrahedra(v, t, end, rx, ry, rz) : SumTetrahedraChecked(v, n, t, end, rx, ry, rz);
  return VolumeFromSums(s, rx, ry, rz, m, volume, centroid);
}

int ZelMeshArea(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& area, ZelMathPoint& centroid,
                const ZelMeshCellCheck* cells) {
  const bool known = KnownValid(cells);
  const std::size_t start = FirstValidTriangle(mesh, known);
  if (start == mesh.triangles.size()) return ZelMeshNoGeometry;

  const ZelMathPoint* v = mesh.vertices.data();
  const std::size_t n = mesh.vertices.size();
  const ZelMathPoint& r = v[mesh.triangles[start][0]];
  const double rx = r.GetX(), ry = r.GetY(), rz = r.GetZ();

  // Through m, the cross product of two edges becomes
  // nx (v ^ w) + ny (w ^ u) + nz (u ^ v), u, v, w being m's axis images.
  double c[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  if (m) {
    ZelMathVector u, vv, w;
    ZelMathPoint o;
    m->GetComponents(u, vv, w, o);
    Cross(vv, w).GetCoord(c[0][0], c[0][1], c[0][2]);
    Cross(w, u).GetCoord(c[1][0], c[1][1], c[1][2]);
    Cross(u, vv).GetCoord(c[2][0], c[2][1], c[2][2]);
  }

  const std::array<int, 3>* t = mesh.triangles.data() + start;
  const std::array<int, 3>* const end = mesh.triangles.data() + mesh.triangles.size();
  const Sums s =
      known ? SumTriangles<false>(v, n, t, end, rx, ry, rz, c) : SumTriangles<true>(v, n, t, end, rx, ry, rz, c);
  return AreaFromSums(s, rx, ry, rz, m, area, centroid);
}

ZelMeshCellCheck ZelMeshCheckAndMeasure(const ZelHostMesh& mesh, ZelMeshMeasure& measure, ZelMeshVertexRuns* runs) {
  measure = ZelMeshMeasure();
  ZelMeshCellCheck check;
  const std::size_t n = mesh.vertices.size(), count = mesh.triangles.size();
  // Restricted: the marks, as bytes, would otherwise alias every read.
  const ZelMathPoint* __restrict v = mesh.vertices.data();
  // Out of memory, nothing is known to be used, as for the plain check.
  std::unique_ptr<unsigned char[]> used(new (std::nothrow) unsigned char[n]());
  const bool mark = used || !n;
  unsigned char* __restrict u = used.get();
  double rx = 0.0, ry = 0.0, rz = 0.0;
  if (count && InRange(mesh.triangles[0][0], n)) v[mesh.triangles[0][0]].GetCoord(rx, ry, rz);
  Sums s;
  // A cell out of range ends the pass: the body is not valid, and nothing
  // else is kept. A solid's cells are checked and marked in the loop of its
  // volume, with the very terms and sums of ZelMeshVolume: four at a time
  // where the processor can, then two at a time.
  const std::array<int, 3>* __restrict tri = mesh.triangles.data();
  const int dimension = mesh.dimension;
  // The cell spans, filled as far as the vector loop goes, the rest after.
  std::vector<CellSpan> spans;
  if (runs && n <= std::numeric_limits<std::uint32_t>::max()) spans.resize((count + kCellGroup - 1) / kCellGroup);
  std::size_t spanned = 0;  // groups filled
  std::size_t i = 0;
  if (dimension == ZelMeshSolid) {
#if ZEL_MESH_AVX2
    if (ZelMeshUsesVectorPaths()) {
      CellSpan* out = spans.empty() ? nullptr : spans.data();
      i = mark ? CheckMarkAndSumFours<true>(v, n, tri, count, u, rx, ry, rz, s, out)
               : CheckMarkAndSumFours<false>(v, n, tri, count, u, rx, ry, rz, s, out);
      spanned = out ? i / kCellGroup : 0;
    }
#endif
    if (!CheckMarkAndSumPairs(v, n, tri, i, count, mark ? u : nullptr, rx, ry, rz, s)) return check;
    i = count;
  }
  for (; i < count; ++i) {
    const std::array<int, 3>& t = tri[i];
    if (!InRange(t[0], n) || !InRange(t[1], n) || !InRange(t[2], n)) return check;
    if (mark) u[t[0]] = u[t[1]] = u[t[2]] = 1;
    if (dimension == ZelMeshSurface) AddTriangleArea(v[t[0]], v[t[1]], v[t[2]], rx, ry, rz, kIdentity, s);
  }
  for (const auto& e : mesh.edges) {
    if (!InRange(e[0], n) || !InRange(e[1], n)) return check;
    if (mark) u[e[0]] = u[e[1]] = 1;
  }
  check.valid = true;
  if (!spans.empty()) {
    for (std::size_t g = spanned; g < spans.size(); ++g) {
      std::uint32_t low = std::numeric_limits<std::uint32_t>::max(), high = 0;
      for (std::size_t k = g * kCellGroup; k < std::min((g + 1) * kCellGroup, count); ++k)
        for (const int corner : tri[k]) {
          low = std::min(low, static_cast<std::uint32_t>(corner));
          high = std::max(high, static_cast<std::uint32_t>(corner));
        }
      spans[g] = {low, high};
    }
    runs->SetCellSpans(std::move(spans), count);
  }
  if (mark) check.everyVertexUsed = !n || !std::memchr(u, 0, n);
  if (count && dimension == ZelMeshSolid)
    measure.result = VolumeFromSums(s, rx, ry, rz, nullptr, measure.value, measure.centroid);
  else if (count && dimension == ZelMeshSurface)
    measure.result = AreaFromSums(s, rx, ry, rz, nullptr, measure.value, measure.centroid);
  return check;
}

int ZelMeshEdgeLength(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& length, ZelMathPoint& first,
                      ZelMathPoint& last, ZelMathPoint& centroid, const ZelMeshCellCheck* cells) {
  const bool known = KnownValid(cells);
  const ZelMathPoint* v = mesh.vertices.data();
  const std::size_t n = mesh.vertices.size();
  const std::array<int, 2>* e = mesh.edges.data();
  const std::array<int, 2>* const end = e + mesh.edges.size();
  const std::array<int, 2>* firstEdge = nullptr;
  const std::array<int, 2>* lastEdge = nullptr;
  for (const std::array<int, 2>* i = e; i != end; ++i)
    if (known || (InRange((*i)[0], n) && InRange((*i)[1], n))) {
      firstEdge = i;
      break;
    }
  if (!firstEdge) return ZelMeshNoGeometry;

  const ZelMathPoint& r = v[(*firstEdge)[0]];
  const double rx = r.GetX(), ry = r.GetY(), rz = r.GetZ();
  double l[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  if (m)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) l[i][j] = m->GetCoef(i, j);

  // Each edge weighs its length on the sum of its two ends (twice its midpoint).
  double sum = 0.0, cx = 0.0, cy = 0.0, cz = 0.0;
  for (e = firstEdge; e != end; ++e) {
    const int i0 = (*e)[0], i1 = (*e)[1];
    if (!known && (!InRange(i0, n) || !InRange(i1, n))) continue;
    lastEdge = e;
    const double ax = v[i0].GetX() - rx, ay = v[i0].GetY() - ry, az = v[i0].GetZ() - rz;
    const double bx = v[i1].GetX() - rx, by = v[i1].GetY() - ry, bz = v[i1].GetZ() - rz;
    const double dx = bx - ax, dy = by - ay, dz = bz - az;
    const double mx = dx * l[0][0] + dy * l[1][0] + dz * l[2][0];
    const double my = dx * l[0][1] + dy * l[1][1] + dz * l[2][1];
    const double mz = dx * l[0][2] + dy * l[1][2] + dz * l[2][2];
    const double len = std::sqrt(mx * mx + my * my + mz * mz);
    sum += len;
    cx += len * (ax + bx);
    cy += len * (ay + by);
    cz += len * (az + bz);
  }
  if (!(sum > 0.0)) return ZelMeshDegenerate;

  const double k = 1.0 / (2.0 * sum);
  length = sum;
  first = Map(m, v[(*firstEdge)[0]]);
  // The loop above starts at the first edge in range, so it set lastEdge.
  last = Map(m, v[(*lastEdge)[1]]);  // NOLINT(clang-analyzer-core.CallAndMessage)
  centroid = Map(m, ZelMathPoint(rx + cx * k, ry + cy * k, rz + cz * k));
  return ZelMeshSucceeded;
}

void ZelMeshAddToBox(const ZelHostMesh& mesh, const Zel4x4Matrix* m, ZelMathBox& box, const ZelMeshCellCheck* cells,
                     ZelMeshVertexRuns* runs) {
  const std::size_t n = mesh.vertices.size();
  if (n == 0) return;

  // Which vertices are drawn: all of them for a body of points, else those of
  // the triangles and edges (a vertex that nothing uses is not shown). Unless
  // the check says that every vertex is used, they are marked here.
  const bool all = mesh.dimension == ZelMeshPoints || (cells && cells->everyVertexUsed);
  std::vector<unsigned char> used;
  if (!all) {
    used.assign(n, 0);
    for (const auto& t : mesh.triangles)
      if (InRange(t[0], n) && InRange(t[1], n) && InRange(t[2], n)) used[t[0]] = used[t[1]] = used[t[2]] = 1;
    for (const auto& e : mesh.edges)
      if (InRange(e[0], n) && InRange(e[1], n)) used[e[0]] = used[e[1]] = 1;
  }

  const Zel4x4Matrix identity;
  const Zel4x4Matrix& map = m ? *m : identity;
  const ZelMathPoint* v = mesh.vertices.data();
  if (all) {
    box.AddBox(BoxOfAll(v, n, map, runs));
    return;
  }
  Extremes e;
  AddToExtremes<true>(v, 0, n, map, used.data(), e);
  box.AddBox(e.Get());
}

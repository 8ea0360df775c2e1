// Volume, area, edge length and box of polyhedral bodies.
//
// Each measure sums over the body in its own frame, relative to one of its
// vertices (far from the origin, the products of absolute coordinates would
// lose the small differences that make up a triangle), and maps the totals by
// the matrix at the end: a centroid is an affine combination of points, so
// mapping it is mapping every point it was made of.
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "ZelHostMesh.h"

namespace {

inline bool InRange(int index, std::size_t count) {
  return static_cast<std::size_t>(static_cast<unsigned>(index)) < count;
}

inline ZelMathPoint Map(const Zel4x4Matrix* m, const ZelMathPoint& p) { return m ? m->Apply(p) : p; }

// Index of the first triangle whose vertices are all in range, or count.
std::size_t FirstValidTriangle(const ZelHostMesh& mesh) {
  const std::size_t n = mesh.vertices.size(), count = mesh.triangles.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto& t = mesh.triangles[i];
    if (InRange(t[0], n) && InRange(t[1], n) && InRange(t[2], n)) return i;
  }
  return count;
}

}  // namespace

int ZelMeshVolume(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& volume, ZelMathPoint& centroid) {
  const std::size_t start = FirstValidTriangle(mesh);
  if (start == mesh.triangles.size()) return ZelMeshNoGeometry;

  const ZelMathPoint* v = mesh.vertices.data();
  const std::size_t n = mesh.vertices.size();
  const ZelMathPoint& r = v[mesh.triangles[start][0]];
  const double rx = r.GetX(), ry = r.GetY(), rz = r.GetZ();

  // Each triangle with the reference point spans a tetrahedron of signed volume
  // det / 6 and centroid r + (a + b + c) / 4 (a, b, c relative to r).
  double sum = 0.0, sumAbs = 0.0, cx = 0.0, cy = 0.0, cz = 0.0;
  const std::array<int, 3>* t = mesh.triangles.data() + start;
  const std::array<int, 3>* const end = mesh.triangles.data() + mesh.triangles.size();
  for (; t != end; ++t) {
    const int i0 = (*t)[0], i1 = (*t)[1], i2 = (*t)[2];
    if (!InRange(i0, n) || !InRange(i1, n) || !InRange(i2, n)) continue;
    const double ax = v[i0].GetX() - rx, ay = v[i0].GetY() - ry, az = v[i0].GetZ() - rz;
    const double bx = v[i1].GetX() - rx, by = v[i1].GetY() - ry, bz = v[i1].GetZ() - rz;
    const double qx = v[i2].GetX() - rx, qy = v[i2].GetY() - ry, qz = v[i2].GetZ() - rz;
    const double det = ax * (by * qz - bz * qy) + ay * (bz * qx - bx * qz) + az * (bx * qy - by * qx);
    sum += det;
    sumAbs += std::fabs(det);
    cx += det * (ax + bx + qx);
    cy += det * (ay + by + qy);
    cz += det * (az + bz + qz);
  }
  // Contributions that cancel down to rounding noise enclose nothing.
  if (!(std::fabs(sum) > 1e-12 * sumAbs)) return ZelMeshDegenerate;

  const double k = 1.0 / (4.0 * sum);
  const ZelMathPoint local(rx + cx * k, ry + cy * k, rz + cz * k);
  volume = sum / 6.0 * (m ? std::fabs(m->Determinant()) : 1.0);
  centroid = Map(m, local);
  return ZelMeshSucceeded;
}

int ZelMeshArea(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& area, ZelMathPoint& centroid) {
  const std::size_t start = FirstValidTriangle(mesh);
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

  // Twice the area per triangle, and its weight on the sum of the three
  // vertices (three times its centroid).
  double sum = 0.0, cx = 0.0, cy = 0.0, cz = 0.0;
  const std::array<int, 3>* t = mesh.triangles.data() + start;
  const std::array<int, 3>* const end = mesh.triangles.data() + mesh.triangles.size();
  for (; t != end; ++t) {
    const int i0 = (*t)[0], i1 = (*t)[1], i2 = (*t)[2];
    if (!InRange(i0, n) || !InRange(i1, n) || !InRange(i2, n)) continue;
    const double ax = v[i0].GetX() - rx, ay = v[i0].GetY() - ry, az = v[i0].GetZ() - rz;
    const double bx = v[i1].GetX() - rx, by = v[i1].GetY() - ry, bz = v[i1].GetZ() - rz;
    const double qx = v[i2].GetX() - rx, qy = v[i2].GetY() - ry, qz = v[i2].GetZ() - rz;
    const double e1x = bx - ax, e1y = by - ay, e1z = bz - az;
    const double e2x = qx - ax, e2y = qy - ay, e2z = qz - az;
    const double nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
    const double mx = nx * c[0][0] + ny * c[1][0] + nz * c[2][0];
    const double my = nx * c[0][1] + ny * c[1][1] + nz * c[2][1];
    const double mz = nx * c[0][2] + ny * c[1][2] + nz * c[2][2];
    const double a2 = std::sqrt(mx * mx + my * my + mz * mz);
    sum += a2;
    cx += a2 * (ax + bx + qx);
    cy += a2 * (ay + by + qy);
    cz += a2 * (az + bz + qz);
  }
  if (!(sum > 0.0)) return ZelMeshDegenerate;

  const double k = 1.0 / (3.0 * sum);
  area = 0.5 * sum;
  centroid = Map(m, ZelMathPoint(rx + cx * k, ry + cy * k, rz + cz * k));
  return ZelMeshSucceeded;
}

int ZelMeshEdgeLength(const ZelHostMesh& mesh, const Zel4x4Matrix* m, double& length, ZelMathPoint& first,
                      ZelMathPoint& last, ZelMathPoint& centroid) {
  const ZelMathPoint* v = mesh.vertices.data();
  const std::size_t n = mesh.vertices.size();
  const std::array<int, 2>* e = mesh.edges.data();
  const std::array<int, 2>* const end = e + mesh.edges.size();
  const std::array<int, 2>* firstEdge = nullptr;
  const std::array<int, 2>* lastEdge = nullptr;
  for (const std::array<int, 2>* i = e; i != end; ++i)
    if (InRange((*i)[0], n) && InRange((*i)[1], n)) {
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
    if (!InRange(i0, n) || !InRange(i1, n)) continue;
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
  last = Map(m, v[(*lastEdge)[1]]);
  centroid = Map(m, ZelMathPoint(rx + cx * k, ry + cy * k, rz + cz * k));
  return ZelMeshSucceeded;
}

void ZelMeshAddToBox(const ZelHostMesh& mesh, const Zel4x4Matrix* m, ZelMathBox& box) {
  const std::size_t n = mesh.vertices.size();
  if (n == 0) return;

  // Which vertices are drawn: all of them for a body of points, else those of
  // the triangles and edges (a vertex that nothing uses is not shown).
  const bool all = mesh.dimension == ZelMeshPoints;
  std::vector<unsigned char> used;
  if (!all) {
    used.assign(n, 0);
    for (const auto& t : mesh.triangles)
      if (InRange(t[0], n) && InRange(t[1], n) && InRange(t[2], n)) used[t[0]] = used[t[1]] = used[t[2]] = 1;
    for (const auto& e : mesh.edges)
      if (InRange(e[0], n) && InRange(e[1], n)) used[e[0]] = used[e[1]] = 1;
  }

  constexpr double inf = std::numeric_limits<double>::infinity();
  double lx = inf, ly = inf, lz = inf, hx = -inf, hy = -inf, hz = -inf;
  const Zel4x4Matrix identity;
  const Zel4x4Matrix& map = m ? *m : identity;
  const ZelMathPoint* v = mesh.vertices.data();
  for (std::size_t i = 0; i < n; ++i) {
    if (!all && !used[i]) continue;
    const ZelMathPoint p = map.Apply(v[i]);
    const double x = p.GetX(), y = p.GetY(), z = p.GetZ();
    lx = x < lx ? x : lx;
    ly = y < ly ? y : ly;
    lz = z < lz ? z : lz;
    hx = x > hx ? x : hx;
    hy = y > hy ? y : hy;
    hz = z > hz ? z : hz;
  }
  box.AddBox(ZelMathBox({lx, ly, lz}, {hx, hy, hz}));
}

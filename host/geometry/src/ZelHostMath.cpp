#include "ZelHostMath.h"

#include <cmath>

void Zel4x4Matrix::SetComponents(const ZelMathVector& u, const ZelMathVector& v, const ZelMathVector& w,
                                 const ZelMathPoint& origin) {
  u.GetCoord(_m[0][0], _m[0][1], _m[0][2]);
  v.GetCoord(_m[1][0], _m[1][1], _m[1][2]);
  w.GetCoord(_m[2][0], _m[2][1], _m[2][2]);
  origin.GetCoord(_m[3][0], _m[3][1], _m[3][2]);
}

void Zel4x4Matrix::GetComponents(ZelMathVector& u, ZelMathVector& v, ZelMathVector& w, ZelMathPoint& origin) const {
  u.SetCoord(_m[0][0], _m[0][1], _m[0][2]);
  v.SetCoord(_m[1][0], _m[1][1], _m[1][2]);
  w.SetCoord(_m[2][0], _m[2][1], _m[2][2]);
  origin.SetCoord(_m[3][0], _m[3][1], _m[3][2]);
}

double Zel4x4Matrix::GetCoef(int row, int column) const {
  if (row < 0 || row > 3 || column < 0 || column > 3) return 0.0;
  if (column == 3) return row == 3 ? 1.0 : 0.0;
  return _m[row][column];
}

Zel4x4Matrix Zel4x4Matrix::Translation(const ZelMathVector& t) {
  Zel4x4Matrix m;
  t.GetCoord(m._m[3][0], m._m[3][1], m._m[3][2]);
  return m;
}

Zel4x4Matrix Zel4x4Matrix::Rotation(const ZelMathVector& axis, double angle, const ZelMathPoint& centre) {
  const ZelMathDirection a(axis);
  if (a.SquareNorm() == 0.0) return Zel4x4Matrix();
  const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
  // Rodrigues: R(x) = x cos + (a ^ x) sin + a (a . x)(1 - cos); the rows are
  // the images of the unit axes.
  const ZelMathVector unit[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  ZelMathVector rows[3];
  for (int i = 0; i < 3; ++i) rows[i] = unit[i] * c + Cross(a, unit[i]) * s + a * (Dot(a, unit[i]) * k);
  Zel4x4Matrix m(rows[0], rows[1], rows[2], ZelMathPoint());
  // Keep the centre fixed: origin' = centre - R(centre).
  const ZelMathPoint origin = centre - m.ApplyToVector(centre - ZelMathPoint());
  origin.GetCoord(m._m[3][0], m._m[3][1], m._m[3][2]);
  return m;
}

Zel4x4Matrix Zel4x4Matrix::Scaling(double factor, const ZelMathPoint& centre) {
  return Scaling(factor, factor, factor, centre);
}

Zel4x4Matrix Zel4x4Matrix::Scaling(double sx, double sy, double sz, const ZelMathPoint& centre) {
  const ZelMathPoint origin(centre.GetX() * (1.0 - sx), centre.GetY() * (1.0 - sy), centre.GetZ() * (1.0 - sz));
  return Zel4x4Matrix({sx, 0.0, 0.0}, {0.0, sy, 0.0}, {0.0, 0.0, sz}, origin);
}

double Zel4x4Matrix::Determinant() const {
  const ZelMathVector u(_m[0][0], _m[0][1], _m[0][2]), v(_m[1][0], _m[1][1], _m[1][2]), w(_m[2][0], _m[2][1], _m[2][2]);
  return Dot(u, Cross(v, w));
}

Zel4x4Matrix Zel4x4Matrix::Inverse(bool* invertible) const {
  const ZelMathVector u(_m[0][0], _m[0][1], _m[0][2]), v(_m[1][0], _m[1][1], _m[1][2]), w(_m[2][0], _m[2][1], _m[2][2]);
  // The cofactor rows: L^-1 has the columns (v^w, w^u, u^v) / det.
  const ZelMathVector vw = Cross(v, w), wu = Cross(w, u), uv = Cross(u, v);
  const double det = Dot(u, vw);
  // |det| never exceeds the product of the row lengths; a determinant that is
  // a negligible part of it means the axis images are (nearly) coplanar.
  const double bound = u.Norm() * v.Norm() * w.Norm();
  const bool ok = std::isfinite(det) && std::fabs(det) > 1e-12 * bound;
  if (invertible) *invertible = ok;
  if (!ok) return Zel4x4Matrix();

  Zel4x4Matrix r;
  const double inv = 1.0 / det;
  const ZelMathVector cols[3] = {vw * inv, wu * inv, uv * inv};
  for (int j = 0; j < 3; ++j) {
    r._m[0][j] = cols[j].GetX();
    r._m[1][j] = cols[j].GetY();
    r._m[2][j] = cols[j].GetZ();
  }
  // p = (p' - o) L^-1: the inverse's origin is -o L^-1.
  const ZelMathVector o(_m[3][0], _m[3][1], _m[3][2]);
  const ZelMathVector t = -r.ApplyToVector(o);
  t.GetCoord(r._m[3][0], r._m[3][1], r._m[3][2]);
  return r;
}

bool Zel4x4Matrix::IsIdentity(double tolerance) const { return IsEqual(Zel4x4Matrix(), tolerance); }

bool Zel4x4Matrix::IsEqual(const Zel4x4Matrix& other, double tolerance) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      if (!(std::fabs(_m[i][j] - other._m[i][j]) <= tolerance)) return false;
  return true;
}

Zel4x4Matrix& Zel4x4Matrix::operator*=(const Zel4x4Matrix& other) {
  *this = *this * other;
  return *this;
}

Zel4x4Matrix operator*(const Zel4x4Matrix& a, const Zel4x4Matrix& b) {
  // Row i of a * b is row i of a mapped by b: the axis images as vectors, the
  // origin image as a point.
  ZelMathVector au, av, aw;
  ZelMathPoint ao;
  a.GetComponents(au, av, aw, ao);
  return Zel4x4Matrix(b.ApplyToVector(au), b.ApplyToVector(av), b.ApplyToVector(aw), b.Apply(ao));
}

double ZelMathTransformation::GetCoef(int row, int column) const {
  if (row < 0 || row > 2 || column < 0 || column > 2) return 0.0;
  const ZelMathVector& a = _axes[row];
  return column == 0 ? a.GetX() : column == 1 ? a.GetY() : a.GetZ();
}

const ZelMathTolerance& ZelGetDefaultTolerance() {
  static const ZelMathTolerance tolerance(1e-3, 1e-6);
  return tolerance;
}

// The host's geometric value types: points, vectors and directions (double and
// single precision, 3D and 2D), affine matrices, axis systems, planes, boxes,
// transformations and the length tolerance.
//
// Everything is a plain value: copied freely, no allocation, nothing thrown.
// All computation is done in double precision. The single-precision types are
// storage for results that are kept small (an anchor point, a screen
// direction): they widen implicitly to their double counterparts and are made
// from them only explicitly, since that narrows.
//
// Matrices follow the row-vector convention. A point is the row [x y z 1]
// multiplied on the left of the matrix, so the rows of a matrix are the images
// of the three unit axes and of the origin, and a product reads in the order
// in which the matrices act:
//
//   Zel4x4Matrix leafToModel = leafPlacement * parentPlacement;  // leaf first
//   ZelMathPoint p = leafToModel * localPoint;  // == parentPlacement * (leafPlacement * localPoint)
//
// "matrix * point" is spelled with the matrix on the left as the host's
// callers write it; it means "map the point by the matrix".
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

class ZelMathVector;

// The three coordinates of a point, vector or direction, in double or single
// precision, written once for all of them. The single-precision triples read
// their coordinates out in double as well.
template <class T>
class ZelMathTriple {
 public:
  constexpr ZelMathTriple() = default;
  constexpr ZelMathTriple(T x, T y, T z) : _x(x), _y(y), _z(z) {}

  T GetX() const { return _x; }
  T GetY() const { return _y; }
  T GetZ() const { return _z; }
  void SetX(T x) { _x = x; }
  void SetY(T y) { _y = y; }
  void SetZ(T z) { _z = z; }
  void SetCoord(T x, T y, T z) {
    _x = x;
    _y = y;
    _z = z;
  }
  void GetCoord(T& x, T& y, T& z) const {
    x = _x;
    y = _y;
    z = _z;
  }
  void GetCoord(double& x, double& y, double& z) const requires(!std::is_same_v<T, double>) {
    x = _x;
    y = _y;
    z = _z;
  }
  bool operator==(const ZelMathTriple&) const = default;

 protected:
  T _x = T(0), _y = T(0), _z = T(0);
};

// ---------------------------------------------------------------- 3D, double

// A displacement in model space. Default: the zero vector.
class ZelMathVector : public ZelMathTriple<double> {
 public:
  using ZelMathTriple::ZelMathTriple;

  double SquareNorm() const { return _x * _x + _y * _y + _z * _z; }
  double Norm() const { return std::sqrt(SquareNorm()); }
  // Scales the vector to unit length and returns its former length. The zero
  // vector has no direction: it stays zero (and 0 is returned).
  double Normalize() {
    const double n = Norm();
    if (n > 0.0) {
      _x /= n;
      _y /= n;
      _z /= n;
    }
    return n;
  }

  ZelMathVector& operator+=(const ZelMathVector& v) {
    _x += v._x;
    _y += v._y;
    _z += v._z;
    return *this;
  }
  ZelMathVector& operator-=(const ZelMathVector& v) {
    _x -= v._x;
    _y -= v._y;
    _z -= v._z;
    return *this;
  }
  ZelMathVector& operator*=(double s) {
    _x *= s;
    _y *= s;
    _z *= s;
    return *this;
  }
  ZelMathVector& operator/=(double s) {
    _x /= s;
    _y /= s;
    _z /= s;
    return *this;
  }

  bool operator==(const ZelMathVector&) const = default;
};

inline ZelMathVector operator+(const ZelMathVector& a, const ZelMathVector& b) {
  return {a.GetX() + b.GetX(), a.GetY() + b.GetY(), a.GetZ() + b.GetZ()};
}
inline ZelMathVector operator-(const ZelMathVector& a, const ZelMathVector& b) {
  return {a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ()};
}
inline ZelMathVector operator-(const ZelMathVector& a) { return {-a.GetX(), -a.GetY(), -a.GetZ()}; }
inline ZelMathVector operator*(const ZelMathVector& a, double s) { return {a.GetX() * s, a.GetY() * s, a.GetZ() * s}; }
inline ZelMathVector operator*(double s, const ZelMathVector& a) { return a * s; }
inline ZelMathVector operator/(const ZelMathVector& a, double s) { return {a.GetX() / s, a.GetY() / s, a.GetZ() / s}; }
inline double Dot(const ZelMathVector& a, const ZelMathVector& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY() + a.GetZ() * b.GetZ();
}
// vector * vector is the dot product, vector ^ vector the cross product.
inline double operator*(const ZelMathVector& a, const ZelMathVector& b) { return Dot(a, b); }
inline ZelMathVector Cross(const ZelMathVector& a, const ZelMathVector& b) {
  return {a.GetY() * b.GetZ() - a.GetZ() * b.GetY(), a.GetZ() * b.GetX() - a.GetX() * b.GetZ(),
          a.GetX() * b.GetY() - a.GetY() * b.GetX()};
}
inline ZelMathVector operator^(const ZelMathVector& a, const ZelMathVector& b) { return Cross(a, b); }

// A unit vector, or the zero vector when it was made from one (a zero vector
// has no direction, and pretending otherwise would hide the caller's case).
// Every way of setting it normalises; the arithmetic that would break the unit
// length in place is not offered. Default: the X direction.
class ZelMathDirection : public ZelMathVector {
 public:
  constexpr ZelMathDirection() : ZelMathVector(1.0, 0.0, 0.0) {}
  ZelMathDirection(double x, double y, double z) : ZelMathVector(x, y, z) { Normalize(); }
  explicit ZelMathDirection(const ZelMathVector& v) : ZelMathVector(v) { Normalize(); }

  void SetCoord(double x, double y, double z) {
    ZelMathVector::SetCoord(x, y, z);
    Normalize();
  }
  void SetX(double) = delete;
  void SetY(double) = delete;
  void SetZ(double) = delete;
  ZelMathDirection& operator+=(const ZelMathVector&) = delete;
  ZelMathDirection& operator-=(const ZelMathVector&) = delete;
  ZelMathDirection& operator*=(double) = delete;
  ZelMathDirection& operator/=(double) = delete;
};

// A position in model space. Default: the origin.
class ZelMathPoint : public ZelMathTriple<double> {
 public:
  using ZelMathTriple::ZelMathTriple;

  double SquareDistanceTo(const ZelMathPoint& p) const {
    const double dx = p._x - _x, dy = p._y - _y, dz = p._z - _z;
    return dx * dx + dy * dy + dz * dz;
  }
  double DistanceTo(const ZelMathPoint& p) const { return std::sqrt(SquareDistanceTo(p)); }

  ZelMathPoint& operator+=(const ZelMathVector& v) {
    _x += v.GetX();
    _y += v.GetY();
    _z += v.GetZ();
    return *this;
  }
  ZelMathPoint& operator-=(const ZelMathVector& v) {
    _x -= v.GetX();
    _y -= v.GetY();
    _z -= v.GetZ();
    return *this;
  }

  bool operator==(const ZelMathPoint&) const = default;
};

inline ZelMathVector operator-(const ZelMathPoint& a, const ZelMathPoint& b) {
  return {a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ()};
}
inline ZelMathPoint operator+(const ZelMathPoint& p, const ZelMathVector& v) {
  return {p.GetX() + v.GetX(), p.GetY() + v.GetY(), p.GetZ() + v.GetZ()};
}
inline ZelMathPoint operator+(const ZelMathVector& v, const ZelMathPoint& p) { return p + v; }
inline ZelMathPoint operator-(const ZelMathPoint& p, const ZelMathVector& v) {
  return {p.GetX() - v.GetX(), p.GetY() - v.GetY(), p.GetZ() - v.GetZ()};
}
// Weighted sums of points (barycenters: (w1 * p1 + w2 * p2) / (w1 + w2)).
inline ZelMathPoint operator+(const ZelMathPoint& a, const ZelMathPoint& b) {
  return {a.GetX() + b.GetX(), a.GetY() + b.GetY(), a.GetZ() + b.GetZ()};
}
inline ZelMathPoint operator*(const ZelMathPoint& p, double s) { return {p.GetX() * s, p.GetY() * s, p.GetZ() * s}; }
inline ZelMathPoint operator*(double s, const ZelMathPoint& p) { return p * s; }
inline ZelMathPoint operator/(const ZelMathPoint& p, double s) { return {p.GetX() / s, p.GetY() / s, p.GetZ() / s}; }

// ---------------------------------------------------------------- 3D, single precision (storage)

class ZelMathPointf : public ZelMathTriple<float> {
 public:
  using ZelMathTriple::ZelMathTriple;
  explicit ZelMathPointf(const ZelMathPoint& p)
      : ZelMathTriple(static_cast<float>(p.GetX()), static_cast<float>(p.GetY()), static_cast<float>(p.GetZ())) {}
  operator ZelMathPoint() const { return {_x, _y, _z}; }

  bool operator==(const ZelMathPointf&) const = default;
};

class ZelMathVectorf : public ZelMathTriple<float> {
 public:
  using ZelMathTriple::ZelMathTriple;
  explicit ZelMathVectorf(const ZelMathVector& v)
      : ZelMathTriple(static_cast<float>(v.GetX()), static_cast<float>(v.GetY()), static_cast<float>(v.GetZ())) {}
  operator ZelMathVector() const { return {_x, _y, _z}; }

  bool operator==(const ZelMathVectorf&) const = default;
};

// A unit (or zero) direction kept in single precision; normalised in double
// before it is narrowed. Widening normalises again, so the double direction
// is unit to double precision. Default: the X direction.
class ZelMathDirectionf : public ZelMathTriple<float> {
 public:
  constexpr ZelMathDirectionf() : ZelMathTriple(1.0f, 0.0f, 0.0f) {}
  ZelMathDirectionf(double x, double y, double z) { SetCoord(x, y, z); }
  explicit ZelMathDirectionf(const ZelMathVector& v) { SetCoord(v.GetX(), v.GetY(), v.GetZ()); }
  operator ZelMathDirection() const { return {_x, _y, _z}; }

  // Normalises (in double) before narrowing; hides the plain float setters.
  void SetX(float) = delete;
  void SetY(float) = delete;
  void SetZ(float) = delete;
  void SetCoord(double x, double y, double z) {
    const ZelMathDirection d(x, y, z);
    _x = static_cast<float>(d.GetX());
    _y = static_cast<float>(d.GetY());
    _z = static_cast<float>(d.GetZ());
  }
  bool operator==(const ZelMathDirectionf&) const = default;
};

// ---------------------------------------------------------------- 2D (screen and flag space)

class ZelMathVector2D {
 public:
  constexpr ZelMathVector2D() = default;
  constexpr ZelMathVector2D(double x, double y) : _x(x), _y(y) {}

  double GetX() const { return _x; }
  double GetY() const { return _y; }
  void SetCoord(double x, double y) {
    _x = x;
    _y = y;
  }
  void GetCoord(double& x, double& y) const {
    x = _x;
    y = _y;
  }
  double SquareNorm() const { return _x * _x + _y * _y; }
  double Norm() const { return std::sqrt(SquareNorm()); }
  // Unit length; the zero vector stays zero. Returns the former length.
  double Normalize() {
    const double n = Norm();
    if (n > 0.0) {
      _x /= n;
      _y /= n;
    }
    return n;
  }
  ZelMathVector2D& operator+=(const ZelMathVector2D& v) {
    _x += v._x;
    _y += v._y;
    return *this;
  }
  ZelMathVector2D& operator-=(const ZelMathVector2D& v) {
    _x -= v._x;
    _y -= v._y;
    return *this;
  }
  ZelMathVector2D& operator*=(double s) {
    _x *= s;
    _y *= s;
    return *this;
  }
  ZelMathVector2D& operator/=(double s) {
    _x /= s;
    _y /= s;
    return *this;
  }
  bool operator==(const ZelMathVector2D&) const = default;

 private:
  double _x = 0.0, _y = 0.0;
};

inline ZelMathVector2D operator+(const ZelMathVector2D& a, const ZelMathVector2D& b) {
  return {a.GetX() + b.GetX(), a.GetY() + b.GetY()};
}
inline ZelMathVector2D operator-(const ZelMathVector2D& a, const ZelMathVector2D& b) {
  return {a.GetX() - b.GetX(), a.GetY() - b.GetY()};
}
inline ZelMathVector2D operator-(const ZelMathVector2D& a) { return {-a.GetX(), -a.GetY()}; }
inline ZelMathVector2D operator*(const ZelMathVector2D& a, double s) { return {a.GetX() * s, a.GetY() * s}; }
inline ZelMathVector2D operator*(double s, const ZelMathVector2D& a) { return a * s; }
inline ZelMathVector2D operator/(const ZelMathVector2D& a, double s) { return {a.GetX() / s, a.GetY() / s}; }
inline double Dot(const ZelMathVector2D& a, const ZelMathVector2D& b) {
  return a.GetX() * b.GetX() + a.GetY() * b.GetY();
}

class ZelMathPoint2D {
 public:
  constexpr ZelMathPoint2D() = default;
  constexpr ZelMathPoint2D(double x, double y) : _x(x), _y(y) {}

  double GetX() const { return _x; }
  double GetY() const { return _y; }
  void SetCoord(double x, double y) {
    _x = x;
    _y = y;
  }
  void GetCoord(double& x, double& y) const {
    x = _x;
    y = _y;
  }
  double DistanceTo(const ZelMathPoint2D& p) const { return std::hypot(p._x - _x, p._y - _y); }
  ZelMathPoint2D& operator+=(const ZelMathVector2D& v) {
    _x += v.GetX();
    _y += v.GetY();
    return *this;
  }
  bool operator==(const ZelMathPoint2D&) const = default;

 private:
  double _x = 0.0, _y = 0.0;
};

inline ZelMathVector2D operator-(const ZelMathPoint2D& a, const ZelMathPoint2D& b) {
  return {a.GetX() - b.GetX(), a.GetY() - b.GetY()};
}
inline ZelMathPoint2D operator+(const ZelMathPoint2D& p, const ZelMathVector2D& v) {
  return {p.GetX() + v.GetX(), p.GetY() + v.GetY()};
}
inline ZelMathPoint2D operator-(const ZelMathPoint2D& p, const ZelMathVector2D& v) {
  return {p.GetX() - v.GetX(), p.GetY() - v.GetY()};
}

class ZelMathPoint2Df {
 public:
  constexpr ZelMathPoint2Df() = default;
  constexpr ZelMathPoint2Df(float x, float y) : _x(x), _y(y) {}
  explicit ZelMathPoint2Df(const ZelMathPoint2D& p)
      : _x(static_cast<float>(p.GetX())), _y(static_cast<float>(p.GetY())) {}
  operator ZelMathPoint2D() const { return {_x, _y}; }

  float GetX() const { return _x; }
  float GetY() const { return _y; }
  void SetCoord(float x, float y) {
    _x = x;
    _y = y;
  }
  void GetCoord(float& x, float& y) const {
    x = _x;
    y = _y;
  }
  bool operator==(const ZelMathPoint2Df&) const = default;

 private:
  float _x = 0.0f, _y = 0.0f;
};

class ZelMathVector2Df {
 public:
  constexpr ZelMathVector2Df() = default;
  constexpr ZelMathVector2Df(float x, float y) : _x(x), _y(y) {}
  explicit ZelMathVector2Df(const ZelMathVector2D& v)
      : _x(static_cast<float>(v.GetX())), _y(static_cast<float>(v.GetY())) {}
  operator ZelMathVector2D() const { return {_x, _y}; }

  float GetX() const { return _x; }
  float GetY() const { return _y; }
  void SetCoord(float x, float y) {
    _x = x;
    _y = y;
  }
  void GetCoord(float& x, float& y) const {
    x = _x;
    y = _y;
  }
  bool operator==(const ZelMathVector2Df&) const = default;

 private:
  float _x = 0.0f, _y = 0.0f;
};

// A unit (or zero) 2D direction in single precision, normalised in double
// before it is narrowed. Default: the X direction.
class ZelMathDirection2Df {
 public:
  constexpr ZelMathDirection2Df() = default;
  ZelMathDirection2Df(double x, double y) { SetCoord(x, y); }
  explicit ZelMathDirection2Df(const ZelMathVector2D& v) { SetCoord(v.GetX(), v.GetY()); }
  // Widens without normalising again: the components are those stored.
  operator ZelMathVector2D() const { return {_x, _y}; }

  float GetX() const { return _x; }
  float GetY() const { return _y; }
  void SetCoord(double x, double y) {
    ZelMathVector2D v(x, y);
    v.Normalize();
    _x = static_cast<float>(v.GetX());
    _y = static_cast<float>(v.GetY());
  }
  void GetCoord(float& x, float& y) const {
    x = _x;
    y = _y;
  }
  // Stored unit (or zero) already: normalising again only rounds afresh.
  void Normalize() { SetCoord(_x, _y); }
  bool operator==(const ZelMathDirection2Df&) const = default;

 private:
  float _x = 1.0f, _y = 0.0f;
};

// ---------------------------------------------------------------- matrices

// An affine map of model space in the row-vector convention (see the top of
// this file). Stored as its three axis images and its origin image; the
// fourth column of the 4x4 form is always (0, 0, 0, 1). Default: identity.
class Zel4x4Matrix {
 public:
  Zel4x4Matrix() = default;
  // u, v, w: the images of the unit X, Y and Z vectors; origin: the image of
  // the origin.
  Zel4x4Matrix(const ZelMathVector& u, const ZelMathVector& v, const ZelMathVector& w, const ZelMathPoint& origin) {
    SetComponents(u, v, w, origin);
  }

  void SetComponents(const ZelMathVector& u, const ZelMathVector& v, const ZelMathVector& w,
                     const ZelMathPoint& origin);
  void GetComponents(ZelMathVector& u, ZelMathVector& v, ZelMathVector& w, ZelMathPoint& origin) const;
  // Coefficient of the 4x4 form, row and column in 0..3; column 3 is (0, 0, 0, 1)
  // and an index out of range reads 0.
  double GetCoef(int row, int column) const;

  static Zel4x4Matrix Translation(const ZelMathVector& t);
  // Right-handed rotation by angle radians about the line through centre along
  // axis (normalised here). A zero axis gives the identity.
  static Zel4x4Matrix Rotation(const ZelMathVector& axis, double angle, const ZelMathPoint& centre = ZelMathPoint());
  static Zel4x4Matrix Scaling(double factor, const ZelMathPoint& centre = ZelMathPoint());
  static Zel4x4Matrix Scaling(double sx, double sy, double sz, const ZelMathPoint& centre = ZelMathPoint());

  ZelMathPoint Apply(const ZelMathPoint& p) const {
    const double x = p.GetX(), y = p.GetY(), z = p.GetZ();
    return {x * _m[0][0] + y * _m[1][0] + z * _m[2][0] + _m[3][0],
            x * _m[0][1] + y * _m[1][1] + z * _m[2][1] + _m[3][1],
            x * _m[0][2] + y * _m[1][2] + z * _m[2][2] + _m[3][2]};
  }
  // The linear part only: vectors do not translate.
  ZelMathVector ApplyToVector(const ZelMathVector& v) const {
    const double x = v.GetX(), y = v.GetY(), z = v.GetZ();
    return {x * _m[0][0] + y * _m[1][0] + z * _m[2][0], x * _m[0][1] + y * _m[1][1] + z * _m[2][1],
            x * _m[0][2] + y * _m[1][2] + z * _m[2][2]};
  }

  // Determinant of the linear part (of the whole 4x4 form, too).
  double Determinant() const;
  // The inverse map. A singular matrix (its linear part flattens space, to
  // within a relative 1e-12 of the volume its axis images could span) has
  // none: the identity is returned and *invertible, when given, is false.
  Zel4x4Matrix Inverse(bool* invertible = nullptr) const;

  // Every coefficient within tolerance of the identity's (exactly by default).
  bool IsIdentity(double tolerance = 0.0) const;
  // Every coefficient within tolerance of other's.
  bool IsEqual(const Zel4x4Matrix& other, double tolerance) const;

  // *this := *this * other (this, then other).
  Zel4x4Matrix& operator*=(const Zel4x4Matrix& other);

 private:
  // Rows 0..2: images of the unit axes; row 3: image of the origin.
  double _m[4][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}};
};

// a * b: a first, then b.
Zel4x4Matrix operator*(const Zel4x4Matrix& a, const Zel4x4Matrix& b);
inline ZelMathPoint operator*(const Zel4x4Matrix& m, const ZelMathPoint& p) { return m.Apply(p); }
inline ZelMathVector operator*(const Zel4x4Matrix& m, const ZelMathVector& v) { return m.ApplyToVector(v); }

// The same affine map as a 3x3 linear part plus a translation, the form in
// which renders take their placement. The rows of the linear part are the
// images of the unit axes (row-vector convention, as for Zel4x4Matrix).
class ZelMathTransformation {
 public:
  ZelMathTransformation() = default;
  explicit ZelMathTransformation(const Zel4x4Matrix& m) { Set(m); }

  void Set(const Zel4x4Matrix& m) { m.GetComponents(_axes[0], _axes[1], _axes[2], _translation); }
  Zel4x4Matrix GetMatrix() const { return Zel4x4Matrix(_axes[0], _axes[1], _axes[2], _translation); }
  // Coefficient of the linear part, row and column in 0..2 (out of range: 0).
  double GetCoef(int row, int column) const;
  ZelMathVector GetTranslation() const { return _translation - ZelMathPoint(); }

  ZelMathPoint Apply(const ZelMathPoint& p) const {
    return _translation + _axes[0] * p.GetX() + _axes[1] * p.GetY() + _axes[2] * p.GetZ();
  }
  ZelMathVector ApplyToVector(const ZelMathVector& v) const {
    return _axes[0] * v.GetX() + _axes[1] * v.GetY() + _axes[2] * v.GetZ();
  }
  bool IsIdentity() const { return GetMatrix().IsIdentity(); }

 private:
  ZelMathVector _axes[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  ZelMathPoint _translation;  // image of the origin
};

// ---------------------------------------------------------------- axis, plane, box

// An origin and three directions (not necessarily orthogonal; each is
// normalised when set). Default: the model axis system.
class ZelMathAxis {
 public:
  ZelMathAxis() = default;
  ZelMathAxis(const ZelMathPoint& origin, const ZelMathVector& first, const ZelMathVector& second,
              const ZelMathVector& third) {
    Set(origin, first, second, third);
  }
  void Set(const ZelMathPoint& origin, const ZelMathVector& first, const ZelMathVector& second,
           const ZelMathVector& third) {
    _origin = origin;
    _first = ZelMathDirection(first);
    _second = ZelMathDirection(second);
    _third = ZelMathDirection(third);
  }
  const ZelMathPoint& GetOrigin() const { return _origin; }
  const ZelMathDirection& GetFirstDirection() const { return _first; }
  const ZelMathDirection& GetSecondDirection() const { return _second; }
  const ZelMathDirection& GetThirdDirection() const { return _third; }

 private:
  ZelMathPoint _origin;
  ZelMathDirection _first{1.0, 0.0, 0.0}, _second{0.0, 1.0, 0.0}, _third{0.0, 0.0, 1.0};
};

// The plane through a point with a normal (normalised when set). A plane made
// with a zero normal is degenerate: IsValid() is false, every signed distance
// is 0 and Project leaves points where they are. Default: the XY plane.
class ZelMathPlane {
 public:
  ZelMathPlane() = default;
  ZelMathPlane(const ZelMathPoint& origin, const ZelMathVector& normal) : _origin(origin), _normal(normal) {}

  const ZelMathPoint& GetOrigin() const { return _origin; }
  const ZelMathDirection& GetNormal() const { return _normal; }
  bool IsValid() const { return _normal.SquareNorm() > 0.0; }

  // Positive on the side the normal points to.
  double SignedDistance(const ZelMathPoint& p) const { return Dot(p - _origin, _normal); }
  // The orthogonal projection of p onto the plane.
  ZelMathPoint Project(const ZelMathPoint& p) const { return p - _normal * SignedDistance(p); }

 private:
  ZelMathPoint _origin;
  ZelMathDirection _normal{0.0, 0.0, 1.0};
};

// An axis-aligned box. Empty by default: its low corner is +infinity and its
// high corner -infinity, so that the first AddPoint makes it that point and an
// empty box read with GetLow/GetHigh and written back with SetLow/SetHigh
// stays empty. Measure an empty box with GetDiagonalLength (0), not with the
// distance between its corners (infinite).
class ZelMathBox {
 public:
  ZelMathBox() = default;
  ZelMathBox(const ZelMathPoint& low, const ZelMathPoint& high) : _low(low), _high(high) {}

  void SetLow(const ZelMathPoint& low) { _low = low; }
  void SetHigh(const ZelMathPoint& high) { _high = high; }
  const ZelMathPoint& GetLow() const { return _low; }
  const ZelMathPoint& GetHigh() const { return _high; }

  // Empty when, on some axis, the low corner lies above the high one.
  bool IsEmpty() const {
    return !(_low.GetX() <= _high.GetX() && _low.GetY() <= _high.GetY() && _low.GetZ() <= _high.GetZ());
  }
  void SetToEmpty() { *this = ZelMathBox(); }

  void AddPoint(const ZelMathPoint& p) {
    _low.SetCoord(std::fmin(_low.GetX(), p.GetX()), std::fmin(_low.GetY(), p.GetY()), std::fmin(_low.GetZ(), p.GetZ()));
    _high.SetCoord(std::fmax(_high.GetX(), p.GetX()), std::fmax(_high.GetY(), p.GetY()),
                   std::fmax(_high.GetZ(), p.GetZ()));
  }
  // An empty box adds nothing.
  void AddBox(const ZelMathBox& b) {
    if (b.IsEmpty()) return;
    AddPoint(b._low);
    AddPoint(b._high);
  }
  // Length of the diagonal; 0 for an empty box.
  double GetDiagonalLength() const { return IsEmpty() ? 0.0 : _low.DistanceTo(_high); }

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  ZelMathPoint _low{kInf, kInf, kInf};
  ZelMathPoint _high{-kInf, -kInf, -kInf};
};

// ---------------------------------------------------------------- tolerance

// Lengths below the absolute length are taken as zero; the relative factor
// scales a length into the noise of a computation on values of that size.
class ZelMathTolerance {
 public:
  constexpr ZelMathTolerance() = default;
  constexpr ZelMathTolerance(double absoluteLength, double relativeFactor)
      : _absolute(absoluteLength), _relative(relativeFactor) {}
  double GetAbsoluteLength() const { return _absolute; }
  double GetRelativeFactor() const { return _relative; }

 private:
  double _absolute = 1e-3;  // model units
  double _relative = 1e-6;
};

// The process-wide default: absolute length 1e-3 model units, relative factor 1e-6.
const ZelMathTolerance& ZelGetDefaultTolerance();

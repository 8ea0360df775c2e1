/*
 * Checks the geometry value types against results worked out by hand: vectors, points, directions,
 * matrices, axes, planes, boxes and the default tolerance. Exact comparison is used where the
 * arithmetic has no rounding to forgive, and a distance check with a tolerance where roots,
 * trigonometry or narrowing come in. The matrix tests pin down one convention that the others
 * build on: the left factor of a product acts first. Degenerate input such as a zero vector, a
 * singular matrix or an empty box is tested for its defined result beside the ordinary cases. Each
 * test builds its own values, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "ZelHostMath.h"

// Stays outside the unnamed namespace: GoogleTest finds PrintTo by argument-dependent lookup in
// the namespace of the printed type, and would fall back to a generic dump if it were moved
// inside.
static void PrintTo(const ZelMathPoint& p, std::ostream* os) {
  *os << '(' << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ')';
}
static void PrintTo(const ZelMathVector& v, std::ostream* os) {
  *os << '<' << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << '>';
}

namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult Near(const ZelMathPoint& actual, const ZelMathPoint& expected, double tol = 1e-12) {
  // The tolerance bounds the length of the difference, not each coordinate. A NaN distance
  // compares false and so fails the check.
  if (actual.DistanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ()
                                       << ") is not within " << tol << " of (" << expected.GetX() << ", "
                                       << expected.GetY() << ", " << expected.GetZ() << ")";
}
::testing::AssertionResult Near(const ZelMathVector& actual, const ZelMathVector& expected, double tol = 1e-12) {
  // Both vectors are laid off from the same default point, so the distance between the two ends is
  // the length of their difference.
  return Near(ZelMathPoint() + actual, ZelMathPoint() + expected, tol);
}

// ---------------------------------------------------------------- vectors and points

TEST(MathVectorTest, DotCrossAndNorms) {
  const ZelMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Between vectors ^ is the cross product. It keeps the low C++ precedence of the operator, below
  // + and ==, so a longer expression needs parentheses.
  EXPECT_EQ(x ^ y, z);
  EXPECT_EQ(y ^ z, x);
  EXPECT_EQ(z ^ x, y);
  EXPECT_EQ(Cross(y, x), -z);

  const ZelMathVector a(1, 2, 3), b(-4, 5, 0.5);
  // Between two vectors * is the dot product: 1 * -4 + 2 * 5 + 3 * 0.5 = 7.5.
  EXPECT_DOUBLE_EQ(a * b, -4 + 10 + 1.5);
  EXPECT_DOUBLE_EQ(Dot(a, b), a * b);
  // The cross product is orthogonal to both factors.
  EXPECT_NEAR(Dot(a ^ b, a), 0.0, 1e-12);
  EXPECT_NEAR(Dot(a ^ b, b), 0.0, 1e-12);

  // A whole-number length keeps the expected values simple: 9 + 16 + 144 = 169 = 13 * 13.
  const ZelMathVector c(3, 4, 12);
  EXPECT_DOUBLE_EQ(c.SquareNorm(), 169);
  EXPECT_DOUBLE_EQ(c.Norm(), 13);
  EXPECT_EQ(2.0 * c - c, c);
  EXPECT_EQ(c / 2.0, ZelMathVector(1.5, 2, 6));
}

TEST(MathVectorTest, NormalizeGivesUnitLengthAndLeavesZeroAlone) {
  ZelMathVector v(3, 4, 12);
  // Normalize changes the vector in place and returns the length it had before, here 13, so a
  // caller needs no separate Norm call.
  EXPECT_DOUBLE_EQ(v.Normalize(), 13);
  EXPECT_TRUE(Near(v, ZelMathVector(3.0 / 13, 4.0 / 13, 12.0 / 13)));

  ZelMathVector zero;
  // The returned 0 is how a caller learns that there was no direction. A division by that length
  // would give NaN, which equals nothing and would fail the next check.
  EXPECT_EQ(zero.Normalize(), 0.0);
  EXPECT_EQ(zero, ZelMathVector(0, 0, 0));

  ZelMathVector2D v2(-3, 4);
  EXPECT_DOUBLE_EQ(v2.Normalize(), 5);
  EXPECT_DOUBLE_EQ(v2.GetX(), -0.6);
  EXPECT_DOUBLE_EQ(v2.GetY(), 0.8);
  ZelMathVector2D zero2;
  zero2.Normalize();
  EXPECT_EQ(zero2, ZelMathVector2D(0, 0));
}

TEST(MathPointTest, PointsAndVectorsCombine) {
  const ZelMathPoint p(1, 2, 3), q(4, 6, 3);
  EXPECT_EQ(q - p, ZelMathVector(3, 4, 0));
  EXPECT_EQ(p + (q - p), q);
  // Taking a vector from a point gives a point, whereas taking a point from a point, as in q - p,
  // gives a vector.
  EXPECT_EQ(q - (q - p), p);
  EXPECT_DOUBLE_EQ(p.DistanceTo(q), 5);
  EXPECT_DOUBLE_EQ(p.SquareDistanceTo(q), 25);
  // A barycenter with weights 1 and 3.
  EXPECT_TRUE(Near((1.0 * p + 3.0 * q) / 4.0, ZelMathPoint(3.25, 5, 3)));

  ZelMathPoint r;
  r.SetCoord(7, 8, 9);
  double x = 0, y = 0, z = 0;
  r.GetCoord(x, y, z);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(z, 9);
  EXPECT_EQ(r.GetX(), 7);

  const ZelMathPoint2D a(1, 1), b(4, 5);
  EXPECT_EQ(b - a, ZelMathVector2D(3, 4));
  EXPECT_EQ(a + (b - a), b);
  EXPECT_DOUBLE_EQ(a.DistanceTo(b), 5);
}

TEST(MathDirectionTest, EveryWayOfSettingNormalises) {
  struct Case {
    ZelMathVector in;
    ZelMathVector unit;
  } const cases[] = {
      {{0, 0, 5}, {0, 0, 1}},
      {{-2, 0, 0}, {-1, 0, 0}},
      {{1, 1, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}},
      {{0, 0, 0}, {0, 0, 0}},  // no direction: stays zero
  };
  // Each row goes through the vector constructor, the three-number constructor, SetCoord and the
  // float type, so a path that forgot to normalise, or divided by a zero length, would show up.
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(ZelMathDirection(c.in), c.unit)) << testing::PrintToString(c.in);
    EXPECT_TRUE(Near(ZelMathDirection(c.in.GetX(), c.in.GetY(), c.in.GetZ()), c.unit));
    ZelMathDirection d;
    d.SetCoord(c.in.GetX(), c.in.GetY(), c.in.GetZ());
    EXPECT_TRUE(Near(d, c.unit));
    const ZelMathDirectionf f(c.in);
    // The float type needs the wider tolerance: sqrt(0.5) rounded to float is off by up to about
    // 3e-8 in each coordinate, far more than the default 1e-12.
    EXPECT_TRUE(Near(ZelMathDirection(f), c.unit, 1e-7));
  }
  // A default direction is the X axis, unlike one made from an explicit zero vector, which stays
  // zero.
  EXPECT_EQ(ZelMathDirection(), ZelMathVector(1, 0, 0));
}

TEST(MathFloatTypesTest, NarrowExplicitlyAndWidenImplicitly) {
  const ZelMathPoint p(1.25, -2.5, 1e-3);
  const ZelMathPointf pf(p);
  const ZelMathPoint back = pf;
  // 1.25 and -2.5 survive the trip through float exactly. 1e-3 has no exact binary form and comes
  // back off by less than 1e-10, hence the tolerance.
  EXPECT_TRUE(Near(back, p, 1e-9));
  EXPECT_EQ(pf.GetX(), 1.25f);

  const ZelMathVectorf vf(ZelMathVector(0.5, 0.25, -8));
  const ZelMathVector v = vf;
  // Exact equality holds because 0.5, 0.25 and -8 are all representable in float.
  EXPECT_EQ(v, ZelMathVector(0.5, 0.25, -8));

  const ZelMathPoint2Df p2(ZelMathPoint2D(3.5, -1));
  EXPECT_EQ(ZelMathPoint2D(p2), ZelMathPoint2D(3.5, -1));
  const ZelMathVector2Df v2(ZelMathVector2D(-0.5, 2));
  EXPECT_EQ(ZelMathVector2D(v2), ZelMathVector2D(-0.5, 2));

  // A 2D direction is normalised in double before it is stored.
  struct Case {
    double x, y;
    float ux, uy;
  } const cases[] = {{3, 4, 0.6f, 0.8f}, {0, -7, 0, -1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    const ZelMathDirection2Df d(c.x, c.y);
    EXPECT_FLOAT_EQ(d.GetX(), c.ux) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(d.GetY(), c.uy) << c.x << ", " << c.y;
    const ZelMathDirection2Df e(ZelMathVector2D(c.x, c.y));
    EXPECT_EQ(d, e);
  }
  EXPECT_EQ(ZelMathDirection2Df(), ZelMathDirection2Df(1, 0));
}

// ---------------------------------------------------------------- matrices

TEST(Zel4x4MatrixTest, ProductAppliesItsLeftOperandFirst) {
  const Zel4x4Matrix t = Zel4x4Matrix::Translation({1, 0, 0});
  const Zel4x4Matrix r = Zel4x4Matrix::Rotation({0, 0, 1}, kPi / 2);
  const ZelMathPoint p(1, 0, 0);
  // Translate to (2, 0, 0), then turn a quarter about Z.
  EXPECT_TRUE(Near((t * r) * p, ZelMathPoint(0, 2, 0)));
  // Turn to (0, 1, 0), then translate.
  EXPECT_TRUE(Near((r * t) * p, ZelMathPoint(1, 1, 0)));
  // The rule behind both results above: applying a product to a point equals applying its left
  // factor, then its right one.
  EXPECT_TRUE(Near((t * r) * p, r * (t * p)));

  Zel4x4Matrix acc = t;
  // Multiplying in place puts r on the right, so it acts after what acc already holds. The zero
  // tolerance asks for the same coefficients as t * r.
  acc *= r;
  EXPECT_TRUE(acc.IsEqual(t * r, 0.0));
  // Vectors ignore the translation.
  EXPECT_TRUE(Near((t * r) * ZelMathVector(1, 0, 0), ZelMathVector(0, 1, 0)));
}

TEST(Zel4x4MatrixTest, ComponentsAreTheImagesOfTheAxesAndOrigin) {
  const ZelMathVector u(0, 1, 0), v(-2, 0, 0), w(0, 0, 3);
  const ZelMathPoint o(5, 6, 7);
  const Zel4x4Matrix m(u, v, w, o);
  EXPECT_EQ(m * ZelMathPoint(0, 0, 0), o);
  EXPECT_EQ(m * ZelMathPoint(1, 0, 0), o + u);
  EXPECT_EQ(m * ZelMathPoint(0, 1, 0), o + v);
  EXPECT_EQ(m * ZelMathPoint(0, 0, 1), o + w);
  // The image of (1, 1, 1) sums the three axis images and the origin: (5 - 2, 6 + 1, 7 + 3) = (3,
  // 7, 10). The vector below leaves out the origin and gives (-2, 1, 3).
  EXPECT_EQ(m.Apply(ZelMathPoint(1, 1, 1)), o + u + v + w);
  EXPECT_EQ(m.ApplyToVector(ZelMathVector(1, 1, 1)), u + v + w);

  ZelMathVector gu, gv, gw;
  ZelMathPoint go;
  m.GetComponents(gu, gv, gw, go);
  EXPECT_EQ(gu, u);
  EXPECT_EQ(gv, v);
  EXPECT_EQ(gw, w);
  EXPECT_EQ(go, o);
  // Row-vector layout: row 1 is v, row 3 the origin, column 3 the affine (0, 0, 0, 1).
  EXPECT_EQ(m.GetCoef(1, 0), -2);
  // Row 3 reads (5, 6, 7, 1), so column 2 holds the z of the origin.
  EXPECT_EQ(m.GetCoef(3, 2), 7);
  EXPECT_EQ(m.GetCoef(2, 3), 0);
  EXPECT_EQ(m.GetCoef(3, 3), 1);
  EXPECT_TRUE(Zel4x4Matrix().IsIdentity());
}

TEST(Zel4x4MatrixTest, FactoriesMapKnownPoints) {
  const double s = std::sqrt(0.5);
  struct Case {
    const char* what;
    Zel4x4Matrix m;
    ZelMathPoint in, out;
    double determinant;
  } const cases[] = {
      {"translation", Zel4x4Matrix::Translation({1, -2, 3}), {1, 1, 1}, {2, -1, 4}, 1},
      {"quarter turn about Z", Zel4x4Matrix::Rotation({0, 0, 1}, kPi / 2), {1, 0, 5}, {0, 1, 5}, 1},
      {"quarter turn about X", Zel4x4Matrix::Rotation({2, 0, 0}, kPi / 2), {0, 1, 0}, {0, 0, 1}, 1},
      {"eighth turn about -Z", Zel4x4Matrix::Rotation({0, 0, -1}, kPi / 4), {1, 0, 0}, {s, -s, 0}, 1},
      {"third turn about the diagonal", Zel4x4Matrix::Rotation({1, 1, 1}, 2 * kPi / 3), {1, 0, 0}, {0, 1, 0}, 1},
      {"turn about an off-origin centre",
       Zel4x4Matrix::Rotation({0, 0, 1}, kPi / 2, {1, 1, 0}),
       {2, 1, 0},
       {1, 2, 0},
       1},
      {"zero axis", Zel4x4Matrix::Rotation({0, 0, 0}, 1.0), {1, 2, 3}, {1, 2, 3}, 1},
      {"uniform scale about a centre", Zel4x4Matrix::Scaling(2, {1, 1, 1}), {2, 1, 0}, {3, 1, -1}, 8},
      {"axis scale", Zel4x4Matrix::Scaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}, 24},
      {"mirror", Zel4x4Matrix::Scaling(1, 1, -1), {1, 2, 3}, {1, 2, -3}, -1},
  };
  // The rotation axis need not be of unit length, and a zero axis gives the identity. A centre is
  // subtracted first and added back afterwards: scaling (2, 1, 0) by 2 about (1, 1, 1) doubles the
  // offset (1, 0, -1) to (2, 0, -2) and lands on (3, 1, -1).
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(c.m * c.in, c.out)) << c.what;
    // The determinant is the signed change of volume: 2 * 2 * 2 = 8 for the uniform scale, 1 for
    // turns and translations, -1 for the mirror.
    EXPECT_NEAR(c.m.Determinant(), c.determinant, 1e-12) << c.what;
  }
}

TEST(Zel4x4MatrixTest, InverseUndoesTheMap) {
  const Zel4x4Matrix shear({1, 0, 0}, {0.5, 1, 0}, {0, -0.25, 1}, {0, 0, 0});
  const Zel4x4Matrix cases[] = {
      Zel4x4Matrix::Rotation({1, 2, 3}, 0.7, {4, -1, 2}) * Zel4x4Matrix::Translation({10, 20, 30}),
      Zel4x4Matrix::Scaling(2, 0.5, 3, {1, 1, 1}) * shear,
      Zel4x4Matrix::Scaling(-1, 1, 1) * Zel4x4Matrix::Translation({0, 0, 5}),
      Zel4x4Matrix::Scaling(1e-3),
  };
  const ZelMathPoint probe(0.3, -7, 2.5);
  for (const Zel4x4Matrix& m : cases) {
    // Starts at the opposite of the expected answer, so the check fails if Inverse does not write
    // the flag.
    bool invertible = false;
    const Zel4x4Matrix inv = m.Inverse(&invertible);
    EXPECT_TRUE(invertible);
    EXPECT_TRUE((m * inv).IsIdentity(1e-12));
    EXPECT_TRUE((inv * m).IsIdentity(1e-12));
    EXPECT_TRUE(Near(inv * (m * probe), probe, 1e-11));
    // Keeps the cases meaningful: for a matrix close to the identity, an Inverse that merely
    // returned the identity would pass the checks above.
    EXPECT_FALSE(m.IsIdentity(1e-6));
  }
}

TEST(Zel4x4MatrixTest, SingularMatrixGivesIdentityAndSaysSo) {
  const Zel4x4Matrix cases[] = {
      Zel4x4Matrix::Scaling(1, 0, 1, {3, 3, 3}),
      Zel4x4Matrix({1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 2, 3}),  // coplanar axis images
      Zel4x4Matrix({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}),
  };
  // The first matrix flattens space onto the plane y = 3, the second has a third axis image equal
  // to the sum of the other two, and the third sends every point to (1, 2, 3).
  for (const Zel4x4Matrix& m : cases) {
    bool invertible = true;
    // The identity is also the true inverse of the identity, so the result alone cannot reveal a
    // singular matrix; a caller who must know has to pass the flag.
    EXPECT_TRUE(m.Inverse(&invertible).IsIdentity());
    EXPECT_FALSE(invertible);
    EXPECT_TRUE(m.Inverse().IsIdentity());  // the flag is optional
  }
}

TEST(Zel4x4MatrixTest, EqualityIsWithinTheGivenTolerance) {
  const Zel4x4Matrix a = Zel4x4Matrix::Translation({1, 2, 3});
  const Zel4x4Matrix b = Zel4x4Matrix::Translation({1, 2, 3 + 1e-9});
  EXPECT_TRUE(a.IsEqual(a, 0.0));
  EXPECT_FALSE(a.IsEqual(b, 1e-10));
  EXPECT_TRUE(a.IsEqual(b, 1e-8));
  // So small a turn leaves sine terms of about 1e-10 off the diagonal: too much for the default
  // tolerance of IsIdentity, but within 1e-9.
  const Zel4x4Matrix nearlyIdentity = Zel4x4Matrix::Rotation({0, 0, 1}, 1e-10);
  EXPECT_FALSE(nearlyIdentity.IsIdentity());
  EXPECT_TRUE(nearlyIdentity.IsIdentity(1e-9));
}

TEST(MathTransformationTest, CarriesTheMatrixAxesAndOrigin) {
  const Zel4x4Matrix m = Zel4x4Matrix::Rotation({0, 1, 1}, 0.4) * Zel4x4Matrix::Scaling(1, 2, 3, {0.5, 0, 0}) *
                         Zel4x4Matrix::Translation({-1, 4, 2});
  const ZelMathTransformation t(m);
  const ZelMathPoint probe(1.5, -2, 0.25);
  EXPECT_TRUE(Near(t.Apply(probe), m * probe));
  EXPECT_TRUE(Near(t.ApplyToVector(ZelMathVector(1, 2, 3)), m * ZelMathVector(1, 2, 3)));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(t.GetCoef(i, j), m.GetCoef(i, j)) << i << ", " << j;
  // The translation is the image of the origin. Here the turn leaves the origin in place, and so
  // does the scaling, whose centre is offset only along x where the factor is 1; the last factor
  // then moves it to (-1, 4, 2).
  EXPECT_EQ(t.GetTranslation(), m * ZelMathPoint() - ZelMathPoint());
  EXPECT_TRUE(t.GetMatrix().IsEqual(m, 0.0));
  EXPECT_FALSE(t.IsIdentity());
  EXPECT_TRUE(ZelMathTransformation().IsIdentity());
}

// ---------------------------------------------------------------- axis, plane, box, tolerance

TEST(MathAxisTest, DefaultIsTheModelAxisAndSetNormalises) {
  const ZelMathAxis model;
  EXPECT_EQ(model.GetOrigin(), ZelMathPoint(0, 0, 0));
  EXPECT_EQ(model.GetFirstDirection(), ZelMathVector(1, 0, 0));
  EXPECT_EQ(model.GetSecondDirection(), ZelMathVector(0, 1, 0));
  EXPECT_EQ(model.GetThirdDirection(), ZelMathVector(0, 0, 1));

  ZelMathAxis axis;
  // Vectors of other lengths are accepted and stored as unit directions: (0, 2, 0) becomes (0, 1,
  // 0) and (-3, 0, 0) becomes (-1, 0, 0).
  axis.Set({1, 2, 3}, ZelMathVector(0, 2, 0), ZelMathDirection(0, 0, -1), ZelMathVector(-3, 0, 0));
  EXPECT_EQ(axis.GetOrigin(), ZelMathPoint(1, 2, 3));
  EXPECT_EQ(axis.GetFirstDirection(), ZelMathVector(0, 1, 0));
  EXPECT_EQ(axis.GetSecondDirection(), ZelMathVector(0, 0, -1));
  EXPECT_EQ(axis.GetThirdDirection(), ZelMathVector(-1, 0, 0));
}

TEST(MathPlaneTest, ProjectsOrthogonallyAndMeasuresSignedDistance) {
  struct Case {
    ZelMathPoint origin;
    ZelMathVector normal;
    ZelMathPoint in, projected;
    double distance;
  } const cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {3, 4, 5}, {3, 4, 0}, 5},
      {{0, 0, 2}, {0, 0, -4}, {3, 4, 5}, {3, 4, 2}, -3},
      {{1, 1, 1}, {1, 1, 0}, {3, 3, 7}, {1, 1, 7}, 2 * std::sqrt(2.0)},
      {{1, 1, 1}, {1, 1, 0}, {0, 2, 9}, {0, 2, 9}, 0},  // already on it
  };
  // The normal is brought to unit length and its sign sets the sign of the distance: (0, 0, -4)
  // gives -3 for a point 3 above the plane, not -12. In the third row the offset (2, 2, 6) along
  // (1, 1, 0) measures 4 / sqrt(2) = 2 * sqrt(2), and removing (2, 2, 0) leaves (1, 1, 7).
  for (const Case& c : cases) {
    const ZelMathPlane plane(c.origin, c.normal);
    EXPECT_TRUE(plane.IsValid());
    EXPECT_TRUE(Near(plane.Project(c.in), c.projected));
    EXPECT_NEAR(plane.SignedDistance(c.in), c.distance, 1e-12);
    EXPECT_NEAR(plane.SignedDistance(plane.Project(c.in)), 0.0, 1e-12);
  }
  const ZelMathPlane degenerate({1, 2, 3}, {0, 0, 0});
  EXPECT_FALSE(degenerate.IsValid());
  // Without a normal there is nothing to project along, so the point comes back unchanged.
  EXPECT_EQ(degenerate.Project({4, 5, 6}), ZelMathPoint(4, 5, 6));
}

TEST(MathBoxTest, GrowsFromEmptyByPointsAndBoxes) {
  ZelMathBox box;
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(box.GetDiagonalLength(), 0.0);

  box.AddPoint({1, 5, -2});
  EXPECT_FALSE(box.IsEmpty());
  // A box of one point also has a zero diagonal, so only IsEmpty tells it from an empty box.
  EXPECT_EQ(box.GetDiagonalLength(), 0.0);
  box.AddPoint({3, 2, 0});
  box.AddPoint({2, 3, -1});
  // The corners are the smallest and largest value of each coordinate and need not be points that
  // were added; (2, 3, -1) lies inside and changes nothing.
  EXPECT_EQ(box.GetLow(), ZelMathPoint(1, 2, -2));
  EXPECT_EQ(box.GetHigh(), ZelMathPoint(3, 5, 0));
  EXPECT_DOUBLE_EQ(box.GetDiagonalLength(), std::sqrt(4 + 9 + 4));

  box.AddBox(ZelMathBox());  // an empty box adds nothing
  EXPECT_EQ(box.GetLow(), ZelMathPoint(1, 2, -2));
  // Only the x of the low corner and the z of the high corner reach outside the present box, so
  // just those two values change.
  box.AddBox(ZelMathBox({0, 3, 3}, {1, 4, 4}));
  EXPECT_EQ(box.GetLow(), ZelMathPoint(0, 2, -2));
  EXPECT_EQ(box.GetHigh(), ZelMathPoint(3, 5, 4));

  ZelMathBox copy;
  copy.SetLow(box.GetLow());
  copy.SetHigh(box.GetHigh());
  EXPECT_EQ(copy.GetLow(), box.GetLow());
  EXPECT_EQ(copy.GetHigh(), box.GetHigh());
  // An empty box passed through its corners stays empty.
  const ZelMathBox empty;
  // Starts as a real box, so that it can end up empty only if the corners of an empty box carry
  // that state with them.
  ZelMathBox passed({0, 0, 0}, {1, 1, 1});
  passed.SetLow(empty.GetLow());
  passed.SetHigh(empty.GetHigh());
  EXPECT_TRUE(passed.IsEmpty());
  box.SetToEmpty();
  EXPECT_TRUE(box.IsEmpty());
}

TEST(MathToleranceTest, DefaultIsProcessWide) {
  const ZelMathTolerance& t = ZelGetDefaultTolerance();
  EXPECT_EQ(t.GetAbsoluteLength(), 1e-3);
  EXPECT_EQ(t.GetRelativeFactor(), 1e-6);
  // Equal addresses show that each call returns the same object, not merely equal values.
  EXPECT_EQ(&t, &ZelGetDefaultTolerance());
}

}  // namespace

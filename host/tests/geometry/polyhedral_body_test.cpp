// Bodies made from representations and their measures, on shapes with known
// answers, each in its own frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "ZelHostMesh.h"
#include "ZelHostPolyhedral.h"
#include "ZelHostVisualization.h"

namespace {

::testing::AssertionResult Near(const ZelMathPoint& a, const ZelMathPoint& b, double tol = 1e-12) {
  // The bound includes the tolerance itself, and a NaN distance fails the comparison, so a broken
  // coordinate ends in the failure branch with both points printed instead of passing.
  if (a.DistanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ() << ") vs ("
                                       << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")";
}

// A representation with a body, and the body the adapter makes of it.
struct Body {
  explicit Body(ZelHostMesh mesh) : Body(std::make_shared<const ZelHostMesh>(std::move(mesh))) {}
  explicit Body(std::shared_ptr<const ZelHostMesh> mesh) {
    // The default member initializers have run by now, so rep exists and the adapter starts from
    // null body and diagnosis pointers. The mesh stays shared with the caller, which lets a test
    // compare its address afterwards.
    rep->SetGeometry(std::move(mesh));
    result = ZelPolyBodyRepAdapter().Run(rep.Get(), body, diagnosis, ZelPolyBodyRepAdapter::AllCells);
  }
  ~Body() {
    // A failed run leaves body null, hence the check. The body is reference counted and goes by
    // Release, while the diagnosis belongs to the caller and is deleted. The rep handle is a
    // member, so it lets go only after these lines have run.
    if (body) body->Release();
    delete diagnosis;
  }
  ZelOmxSR<ZelRep> rep{new Zel3DRep};
  ZelPolyBody* body = nullptr;
  ZelPolyBodyDiagnosis* diagnosis = nullptr;
  HRESULT result = E_FAIL;
};

// The unit cube turned about a slanted axis and moved: its vertices are placed,
// not the representation.
ZelHostMesh MovedCube() {
  ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  const Zel4x4Matrix m = Zel4x4Matrix::Rotation({1, 2, 3}, 0.7) * Zel4x4Matrix::Translation({4, -5, 6});
  // The left factor acts first: the cube turns about an axis through the origin, then shifts. The
  // volume test applies the same product to (0.5, 0.5, 0.5) for its expected centroid, so the two
  // expressions must stay alike.
  for (ZelMathPoint& v : cube.vertices) v = m * v;
  return cube;
}

TEST(PolyBodyRepAdapterTest, SharesTheDataAndTellsItsDimension) {
  auto mesh = std::make_shared<const ZelHostMesh>(ZelMeshMakeBox({0, 0, 0}, {1, 1, 1}));
  Body b(mesh);
  ASSERT_EQ(b.result, S_OK);
  ASSERT_NE(b.body, nullptr);
  ASSERT_NE(b.diagnosis, nullptr);
  EXPECT_EQ(b.diagnosis->GetResult(), S_OK);
  EXPECT_EQ(b.body->GetMesh(), mesh.get());  // no copy
  const ZelPolyBodyAttributes* attributes = b.body->GetAttributes();
  ASSERT_NE(attributes, nullptr);
  EXPECT_TRUE(attributes->HasDimension(3));
  EXPECT_FALSE(attributes->HasDimension(2));

  struct Case {
    ZelHostMesh mesh;
    unsigned int dimension;
  } cases[] = {{ZelMeshMakeSquareSheet(2), 2},
               {ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}}), 1},
               {ZelMeshMakePoints({{1, 2, 3}}), 0}};
  for (Case& c : cases) {
    // Moves the mesh out of the table, so a case can serve only once and the array cannot be
    // const.
    Body d(std::move(c.mesh));
    ASSERT_NE(d.body, nullptr);
    ASSERT_NE(d.body->GetAttributes(), nullptr);
    // Asks about all four dimensions, not just the expected one: for the sheet the answers must be
    // false, false, true, false, so attributes that claimed two dimensions at once would fail.
    for (unsigned int k = 0; k <= 3; ++k) EXPECT_EQ(d.body->GetAttributes()->HasDimension(k), k == c.dimension);
  }
}

TEST(PolyBodyRepAdapterTest, EmptyRepresentationsBadDataAndBadCalls) {
  // No data: an empty body without attributes.
  Body empty(std::shared_ptr<const ZelHostMesh>{});
  EXPECT_EQ(empty.result, S_OK);
  ASSERT_NE(empty.body, nullptr);
  EXPECT_EQ(empty.body->GetAttributes(), nullptr);
  EXPECT_NE(empty.diagnosis, nullptr);

  // A triangle naming a vertex that is not there: no body, a diagnosis.
  Body broken(ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 2}}));
  EXPECT_EQ(broken.result, E_FAIL);
  EXPECT_EQ(broken.body, nullptr);
  ASSERT_NE(broken.diagnosis, nullptr);
  EXPECT_EQ(broken.diagnosis->GetResult(), E_FAIL);
  EXPECT_FALSE(broken.diagnosis->GetMessage().IsNull());

  ZelPolyBody* body = nullptr;
  ZelPolyBodyDiagnosis* diagnosis = nullptr;
  EXPECT_EQ(ZelPolyBodyRepAdapter().Run(nullptr, body, diagnosis, 7), E_INVALIDARG);
  EXPECT_EQ(body, nullptr);
  EXPECT_EQ(diagnosis, nullptr);
  // The result is the same as for the null representation, but the outputs differ: there even the
  // diagnosis stayed null, while a real representation with 3 as last argument yields a diagnosis
  // that the caller has to delete.
  EXPECT_EQ(ZelPolyBodyRepAdapter().Run(empty.rep.Get(), body, diagnosis, 3), E_INVALIDARG);
  EXPECT_EQ(body, nullptr);
  ASSERT_NE(diagnosis, nullptr);
  delete diagnosis;
}

TEST(PolyBodyMeasureTest, VolumeAndCentroidOfCubesInTheirOwnFrame) {
  // The far box has sides 2, 3 and 4, hence volume 24. Its place tests precision: corner products
  // taken from the origin would be near 1e18, where neighbouring doubles are 128 apart, and a
  // volume of 24 would drown in the rounding.
  struct Case {
    const char* what;
    ZelHostMesh mesh;
    double volume;
    ZelMathPoint centroid;
  } cases[] = {
      {"unit cube", ZelMeshMakeBox({0, 0, 0}, {1, 1, 1}), 1, {0.5, 0.5, 0.5}},
      {"turned and moved unit cube", MovedCube(), 1,
       Zel4x4Matrix::Rotation({1, 2, 3}, 0.7) * Zel4x4Matrix::Translation({4, -5, 6}) * ZelMathPoint(0.5, 0.5, 0.5)},
      {"box far from the origin",
       ZelMeshMakeBox({1e6, 1e6, 1e6}, {1e6 + 2, 1e6 + 3, 1e6 + 4}),
       24,
       {1e6 + 1, 1e6 + 1.5, 1e6 + 2}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Body b(std::move(c.mesh));
    ZelMathPoint centroid;
    double volume = 0;
    ASSERT_EQ(ZelPolyBodyVolume(0).ComputeBodyVolumeAndInertia(b.body, centroid, volume, ZelGetDefaultTolerance()),
              S_OK);
    // The volume tolerance is relative, 2.4e-8 for the box of 24. The centroid's is an absolute
    // 1e-9, only about eight times the spacing of doubles near 1e6.
    EXPECT_NEAR(volume, c.volume, 1e-9 * c.volume);
    EXPECT_TRUE(Near(centroid, c.centroid, 1e-9));
  }
}

TEST(PolyBodyMeasureTest, InwardFacesEncloseTheSameVolumeUnlessTheSignIsAskedFor) {
  ZelHostMesh inward = ZelMeshMakeBox({0, 0, 0}, {2, 1, 1});
  // Swapping two corners reverses the winding of a triangle, which turns its normal inwards and
  // flips the sign of its share of the volume without moving a vertex.
  for (auto& t : inward.triangles) std::swap(t[1], t[2]);
  Body b(std::move(inward));
  ZelMathPoint c;
  double v = 0;
  ASSERT_EQ(ZelPolyBodyVolume(0).ComputeBodyVolumeAndInertia(b.body, c, v, ZelGetDefaultTolerance()), S_OK);
  EXPECT_NEAR(v, 2, 1e-12);
  EXPECT_TRUE(Near(c, {1, 0.5, 0.5}));
  // Constructed with 0, the measure reports 2 for this 2 x 1 x 1 box; constructed with 1, it keeps
  // the sign that the winding gives, hence -2.
  ASSERT_EQ(ZelPolyBodyVolume(1).ComputeBodyVolumeAndInertia(b.body, c, v, ZelGetDefaultTolerance()), S_OK);
  EXPECT_NEAR(v, -2, 1e-12);
}

TEST(PolyBodyMeasureTest, AreaOfSheetsAndLengthOfWires) {
  {
    Body sheet(ZelMeshMakeSquareSheet(3, ZelMeshSheetPlacement::FromCorner));
    ZelMathPoint c;
    double area = 0;
    ASSERT_EQ(ZelPolyBodyArea::ComputeBodyArea(sheet.body, c, area), S_OK);
    EXPECT_NEAR(area, 9, 1e-12);
    EXPECT_TRUE(Near(c, {1.5, 1.5, 0}));
  }
  {
    // An L of lengths 3 and 1: the centroid leans to the long leg.
    Body wire(ZelMeshMakePolyline({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}));
    ZelMathPoint first, last, c;
    double length = 0;
    ASSERT_EQ(ZelPolyBodyLength::ComputeEdgesLength(wire.body, length, first, last, c), S_OK);
    EXPECT_NEAR(length, 4, 1e-12);
    EXPECT_EQ(first, ZelMathPoint(0, 0, 0));
    EXPECT_EQ(last, ZelMathPoint(3, 1, 0));
    // Each leg's midpoint weighs by the leg's length: x is 7.5 / 4 = 1.875 and y is 0.5 / 4 =
    // 0.125. A plain average of the three vertices would give 2 and 1/3 instead.
    EXPECT_TRUE(Near(c, {(3 * 1.5 + 1 * 3) / 4.0, (1 * 0.5) / 4.0, 0}));
  }
}

// A failing measure says so and leaves its outputs as they were.
TEST(PolyBodyMeasureTest, MeasuresThatFailLeaveTheirOutputs) {
  Body points(ZelMeshMakePoints({{1, 1, 1}}));
  // The same triangle twice with opposite winding: it is marked as a solid, but the two signed
  // shares cancel and enclose nothing.
  Body flat(ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 1}}, ZelMeshSolid));
  Body tiny(ZelMeshMakeBox({0, 0, 0}, {1e-4, 1e-4, 1e-4}));  // below the tolerance's cube
  // Both ends coincide, so the edge exists but has length zero and gives a centroid no weight.
  Body zeroWire(ZelMeshMakePolyline({{1, 1, 1}, {1, 1, 1}}));
  Body empty(std::shared_ptr<const ZelHostMesh>{});
  const ZelMathPoint untouched(-7, -7, -7);
  // The cast on the null pointer is needed because a braced list in a range-based for must have a
  // single element type.
  for (ZelPolyBody* body : {points.body, flat.body, tiny.body, empty.body, static_cast<ZelPolyBody*>(nullptr)}) {
    ZelMathPoint c = untouched;
    double v = -1;
    EXPECT_EQ(ZelPolyBodyVolume(0).ComputeBodyVolumeAndInertia(body, c, v, ZelGetDefaultTolerance()), E_FAIL);
    EXPECT_EQ(c, untouched);
    EXPECT_EQ(v, -1);
  }
  // The flat and tiny bodies are not in this list: their triangles do have area, even though they
  // enclose no usable volume.
  for (ZelPolyBody* body : {points.body, zeroWire.body, empty.body, static_cast<ZelPolyBody*>(nullptr)}) {
    ZelMathPoint c = untouched;
    double a = -1;
    EXPECT_EQ(ZelPolyBodyArea::ComputeBodyArea(body, c, a), E_FAIL);
    EXPECT_EQ(c, untouched);
    EXPECT_EQ(a, -1);
  }
  // The flat body belongs here because the sides of its triangles do not count as edges and add no
  // length.
  for (ZelPolyBody* body : {points.body, zeroWire.body, flat.body, static_cast<ZelPolyBody*>(nullptr)}) {
    ZelMathPoint p1 = untouched, p2 = untouched, c = untouched;
    double l = -1;
    EXPECT_EQ(ZelPolyBodyLength::ComputeEdgesLength(body, l, p1, p2, c), E_FAIL);
    EXPECT_EQ(c, untouched);
    EXPECT_EQ(p1, untouched);
    EXPECT_EQ(l, -1);
  }
}

}  // namespace

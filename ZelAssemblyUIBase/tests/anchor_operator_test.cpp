// The anchor operator on scenes whose answers are worked out by hand.
//
// Unless a case says otherwise the viewer is 800 x 600 and the camera looks
// down -Z from (0, 0, 20) with +Y up, so model X is screen right and model Y
// screen up; sight ^ up is screen right and the operator's first camera axis,
// up ^ sight, points to screen left.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "ZelAsmAnchorOperator.h"
#include "ZelHostMesh.h"
#include "ZelHostMeshDerivedData.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostTesting.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {

// Makes the next allocations without exceptions of one size fail, so that an
// operator can be built without its storage.
std::size_t g_failNothrowSize = 0;

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_failNothrowSize != 0 && size == g_failNothrowSize) {
    g_failNothrowSize = 0;
    return nullptr;
  }
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

const double kSqrtHalf = std::sqrt(0.5);

::testing::AssertionResult Near(const ZelMathPointf& a, const ZelMathPoint& b, double tol = 2e-5) {
  if (ZelMathPoint(a).DistanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "anchor (" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ()
                                       << ") expected (" << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")";
}
::testing::AssertionResult Near(const ZelMathDirection2Df& a, double x, double y, double tol = 1e-6) {
  if (std::hypot(a.GetX() - x, a.GetY() - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "direction (" << a.GetX() << ", " << a.GetY() << ") expected (" << x << ", "
                                       << y << ")";
}

// Characteristic volumes of a sheet of area a and of a wire of length l.
double SheetWeight(double a) { return std::pow(std::sqrt(a / 6.0), 3); }
double WireWeight(double l) { return SheetWeight((0.25 * l) * (0.25 * l)); }

class AnchorOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override { LookDownZFrom(0, 0, 20); }
  void LookDownZFrom(double x, double y, double z) { ASSERT_TRUE(scene.SetCamera(x, y, z, 0, 0, -1, 0, 1, 0, 45)); }

  // Runs the operator on the named element; on success, the results.
  HRESULT Compute(const char* name) {
    ZelOmxSR<ZelPathElement> path(scene.MakePathElement(name));
    EXPECT_TRUE(path) << scene.LastError();
    if (!path) return E_FAIL;
    path->InitToLeafElement();
    EXPECT_EQ(op.SetPathElement(path.Get()), S_OK);
    const HRESULT hr = op.UpdateComputation();
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(op.GetAnchor(anchor), S_OK);
      EXPECT_EQ(op.GetDirection(direction), S_OK);
    }
    return hr;
  }

  ZelHostScene scene;
  ZelAsmAnchorOperator op;
  ZelMathPointf anchor{-99, -99, -99};
  ZelMathDirection2Df direction{-99, -99};
};

// A cube of side 2 off the view centre: the ray source lies towards the
// centre, so the anchor is the middle of the face that looks at the centre,
// and the label stands off away from the centre.
TEST_F(AnchorOperatorTest, CubeSeenAlongAnAxisAnchorsOnTheFaceTowardsTheCentre) {
  struct Case {
    const char* name;
    ZelMathPoint centre, anchor;
    double dx, dy;
  } const cases[] = {
      {"Right", {5, 0, 0}, {4, 0, 0}, 1, 0},
      {"Left", {-5, 0, 0}, {-4, 0, 0}, -1, 0},
      {"Above", {0, 5, 0}, {0, 4, 0}, 0, 1},
      {"Below", {0, -5, 0}, {0, -4, 0}, 0, -1},
  };
  ASSERT_TRUE(scene.AddProduct("Root"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(scene.AddPart(c.name, "Root"));
    ASSERT_TRUE(scene.Place(c.name, c.centre.GetX(), c.centre.GetY(), c.centre.GetZ()));
    ASSERT_TRUE(scene.AddBox((std::string(c.name) + ".Box").c_str(), c.name, -1, -1, -1, 1, 1, 1));
    ZelHostReportWatch reports;
    ASSERT_EQ(Compute(c.name), S_OK);
    EXPECT_TRUE(Near(anchor, c.anchor));
    EXPECT_TRUE(Near(direction, c.dx, c.dy));
    EXPECT_EQ(reports.Reports(), 0u);
  }
}

// With the model origin behind the eye, or in its plane, the perspective would
// mirror the origin (or give it no pixel): the offset is measured at the
// barycenter instead, and the label still stands off away from the centre.
TEST_F(AnchorOperatorTest, ModelOriginNotInFrontOfTheEyeStillTurnsTheLabelAwayFromTheCentre) {
  struct Case {
    const char* name;
    double eyeZ;
    ZelMathPoint centre, anchor;
    double dx, dy;
  } const cases[] = {
      {"Right, origin behind", -10, {5, 0, -30}, {4, 0, -30}, 1, 0},
      {"Left, origin behind", -10, {-5, 0, -30}, {-4, 0, -30}, -1, 0},
      {"Above, origin behind", -10, {0, 5, -30}, {0, 4, -30}, 0, 1},
      {"Below, origin behind", -10, {0, -5, -30}, {0, -4, -30}, 0, -1},
      {"Right, origin in the eye's plane", 0, {5, 0, -20}, {4, 0, -20}, 1, 0},
      {"Above, origin just in front", 0.01, {0, 5, -20}, {0, 4, -20}, 0, 1},
  };
  ASSERT_TRUE(scene.AddProduct("Root"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LookDownZFrom(0, 0, c.eyeZ);
    ASSERT_TRUE(scene.AddPart(c.name, "Root"));
    ASSERT_TRUE(scene.Place(c.name, c.centre.GetX(), c.centre.GetY(), c.centre.GetZ()));
    ASSERT_TRUE(scene.AddBox((std::string(c.name) + ".Box").c_str(), c.name, -1, -1, -1, 1, 1, 1));
    ASSERT_TRUE(scene.SetShown(c.name, true));
    ZelHostReportWatch reports;
    ASSERT_EQ(Compute(c.name), S_OK);
    EXPECT_TRUE(Near(anchor, c.anchor));
    EXPECT_TRUE(Near(direction, c.dx, c.dy));
    EXPECT_EQ(reports.Reports(), 0u);
    ASSERT_TRUE(scene.SetShown(c.name, false));  // out of the next case's way
  }
}

// The eye right in front of the barycenter: no direction towards the centre,
// so the ray source goes along F + U (screen up and left), twice the box
// diagonal away, and meets the cube [4, 6] x [-1, 1]^2 on its upper left edge.
TEST_F(AnchorOperatorTest, EyeOnTheSightLineThroughTheBarycenterSendsTheRayAlongFPlusU) {
  LookDownZFrom(5, 0, 20);
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", 4, -1, -1, 6, 1, 1));
  ASSERT_EQ(Compute("Cube"), S_OK);
  EXPECT_TRUE(Near(anchor, {4, 1, 0}));
  // From the barycenter to the anchor is up and left on screen: the label
  // stands off down and right.
  EXPECT_TRUE(Near(direction, kSqrtHalf, -kSqrtHalf));
}

// Rotated camera, to tell F from -F: looking down +X with +Z up, screen right
// is -Y, so F + U is (0, 1, 1) / sqrt(2) in model space.
TEST_F(AnchorOperatorTest, RayAlongFPlusUFollowsTheCamera) {
  ASSERT_TRUE(scene.SetCamera(-20, 0, 0, 1, 0, 0, 0, 0, 1, 45));
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  ASSERT_EQ(Compute("Cube"), S_OK);
  EXPECT_TRUE(Near(anchor, {0, 1, 1}));
  EXPECT_TRUE(Near(direction, kSqrtHalf, -kSqrtHalf));
}

// An annotation is not a 3D representation: its barycenter is the anchor and
// there is no direction. Its sheet, centred on (0.5, 0.5, 0), is placed by a
// quarter turn about Z and a shift of (1, 2, 3) inside a root shifted by 10 along Z.
TEST_F(AnchorOperatorTest, RepresentationThatIsNotThreeDimensionalAnchorsAtItsBarycenter) {
  ASSERT_TRUE(scene.AddProduct("Root"));
  ASSERT_TRUE(scene.Place("Root", 0, 0, 10));
  ASSERT_TRUE(scene.AddProduct("Holder", "Root"));
  ASSERT_TRUE(scene.Place("Holder", 1, 2, 3, 0, 0, 1, 90));
  ASSERT_TRUE(scene.AddAnnotation("Note", "Holder", 0.5, 0.5, 0, 2));
  ZelHostReportWatch reports;
  ASSERT_EQ(Compute("Note"), S_OK);
  EXPECT_TRUE(Near(anchor, {0.5, 2.5, 13}));
  EXPECT_TRUE(Near(direction, 0, 0, 0));
  EXPECT_EQ(reports.Reports(), 0u);
}

// Bodies that weigh nothing leave the barycenter at the local origin, which the
// absolute matrix places.
TEST_F(AnchorOperatorTest, BodiesOfWeightZeroPutTheBarycenterAtThePlacedOrigin) {
  ASSERT_TRUE(scene.AddProduct("Root"));
  ASSERT_TRUE(scene.Place("Root", 0, 0, 1));
  // Isolated points: no weight, and nothing to project onto, so the anchor
  // is the barycenter itself: the part's origin at (3, 4, 5 + 1).
  ASSERT_TRUE(scene.AddPart("Dots", "Root"));
  ASSERT_TRUE(scene.Place("Dots", 3, 4, 5));
  ASSERT_TRUE(scene.AddPoints("Points", "Dots"));
  ASSERT_TRUE(scene.AddVertex("Points", 1, 1, 1));
  ASSERT_TRUE(scene.AddVertex("Points", 2, 2, 2));
  ZelHostReportWatch reports;
  ASSERT_EQ(Compute("Dots"), S_OK);
  EXPECT_TRUE(Near(anchor, {3, 4, 6}));
  EXPECT_TRUE(Near(direction, 0, 0, 0));

  // A "solid" that encloses nothing (a flat square) fails its measure and
  // weighs nothing: the barycenter is the part's origin (10, 0, 1), the ray
  // comes from the view centre's side, (10 - 2 sqrt 2, 0, 1), and meets the
  // square [11, 12] x [0, 1] at its near corner.
  ASSERT_TRUE(scene.AddPart("Flat", "Root"));
  ASSERT_TRUE(scene.Place("Flat", 10, 0, 0));
  ASSERT_TRUE(scene.AddTriangles("Square", "Flat", ZelMeshSolid));
  for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {2, 1}, {1, 1}}) ASSERT_TRUE(scene.AddVertex("Square", x, y, 0));
  ASSERT_TRUE(scene.AddTriangle("Square", 0, 1, 2));
  ASSERT_TRUE(scene.AddTriangle("Square", 0, 2, 3));
  ASSERT_EQ(Compute("Flat"), S_OK);
  EXPECT_TRUE(Near(anchor, {11, 0, 1}));
  EXPECT_TRUE(Near(direction, -1, 0));
  EXPECT_EQ(reports.Reports(), 0u);  // a failing measure is no inner inconsistency
}

// A unit solid, a sheet of area 4 and a wire of length 2 weigh 1, (sqrt(4/6))^3
// and (sqrt(0.5^2/6))^3. Seen from far to the left, the ray source lies at the
// barycenter's height left of the solid, so the anchor on the solid's left face
// shows that height: the weighted mean of the bodies' heights.
TEST_F(AnchorOperatorTest, SolidSheetAndWireWeighByTheirCharacteristicVolumes) {
  LookDownZFrom(-50, 0, 100);
  ASSERT_TRUE(scene.AddPart("Mix"));
  ASSERT_TRUE(scene.AddBox("Solid", "Mix", 0, -0.5, 0, 1, 0.5, 1));  // centroid height 0.5
  ASSERT_TRUE(scene.AddGroup("SheetPlace", "Mix"));
  ASSERT_TRUE(scene.Place("SheetPlace", 3, 0, 0.9));
  ASSERT_TRUE(scene.AddSquareSheet("Sheet", "SheetPlace", 2));  // centroid (3, 0, 0.9)
  ASSERT_TRUE(scene.AddGroup("WirePlace", "Mix"));
  ASSERT_TRUE(scene.Place("WirePlace", 3, 0, 0.1, 0, 0, 1, 90));
  ASSERT_TRUE(scene.AddWire("Wire", "WirePlace"));  // from (4, 0, 0.1) to (2, 0, 0.1)
  ASSERT_TRUE(scene.AddWirePoint("Wire", 0, -1, 0));
  ASSERT_TRUE(scene.AddWirePoint("Wire", 0, 1, 0));
  const double ws = SheetWeight(4), ww = WireWeight(2);
  EXPECT_NEAR(ws, 0.5443310539518174, 1e-15);
  EXPECT_NEAR(ww, 0.0085051727180, 1e-12);
  const double height = (1 * 0.5 + ws * 0.9 + ww * 0.1) / (1 + ws + ww);
  ASSERT_EQ(Compute("Mix"), S_OK);
  EXPECT_TRUE(Near(anchor, {0, 0, height}, 1e-6));
  EXPECT_TRUE(Near(direction, 1, 0));

  // Hidden bodies do not count: without the sheet and the wire, the solid's own height.
  ASSERT_TRUE(scene.SetShown("SheetPlace", false));
  ASSERT_TRUE(scene.SetShown("Wire", false));
  ASSERT_EQ(Compute("Mix"), S_OK);
  EXPECT_TRUE(Near(anchor, {0, 0, 0.5}, 1e-6));
}

// A unit cube in a part shifted by (0, 5, 0), in a product turned a quarter
// about Z, in a product shifted by (10, 0, 0): the cube spans [4, 5] x [0, 1]
// x [0, 1] in the model, its barycenter (4.5, 0.5, 0.5). Looking down +X from
// (-100, 10, 0.5), +Z up, the view centre is towards +Y: the anchor is on the
// face y = 1.
TEST_F(AnchorOperatorTest, NestedBagMatricesPlaceTheBarycenterAndTheAnchor) {
  ASSERT_TRUE(scene.SetCamera(-100, 10, 0.5, 1, 0, 0, 0, 0, 1, 45));
  ASSERT_TRUE(scene.AddProduct("Top"));
  ASSERT_TRUE(scene.Place("Top", 10, 0, 0));
  ASSERT_TRUE(scene.AddProduct("Turned", "Top"));
  ASSERT_TRUE(scene.Place("Turned", 0, 0, 0, 0, 0, 1, 90));
  ASSERT_TRUE(scene.AddPart("Leaf", "Turned"));
  ASSERT_TRUE(scene.Place("Leaf", 0, 5, 0));
  ASSERT_TRUE(scene.AddBox("Cube", "Leaf", 0, 0, 0, 1, 1, 1));
  ASSERT_EQ(Compute("Leaf"), S_OK);
  EXPECT_TRUE(Near(anchor, {4.5, 1, 0.5}));
  // +Y is screen left: the label stands off to the right.
  EXPECT_TRUE(Near(direction, 1, 0));

  // The product above it anchors on the same geometry, seen whole.
  ASSERT_EQ(Compute("Turned"), S_OK);
  EXPECT_TRUE(Near(anchor, {4.5, 1, 0.5}));
}

// ---------------------------------------------------------------- state

TEST_F(AnchorOperatorTest, ResultsAreReadableOnlyAfterASuccessForTheCurrentElement) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.Place("Cube", 5, 0, 0));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  const ZelMathPointf untouchedAnchor(7, 7, 7);
  const ZelMathDirection2Df untouchedDirection(0, 1);
  ZelMathPointf a = untouchedAnchor;
  ZelMathDirection2Df d = untouchedDirection;

  ZelAsmAnchorOperator fresh;
  ZelPathElement* held = nullptr;
  EXPECT_EQ(fresh.GetPathElement(held), S_OK);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(fresh.GetAnchor(a), E_FAIL);
  EXPECT_EQ(fresh.GetDirection(d), E_FAIL);
  EXPECT_EQ(a, untouchedAnchor);
  EXPECT_EQ(d, untouchedDirection);
  EXPECT_EQ(fresh.UpdateComputation(), E_INVALIDARG);
  EXPECT_EQ(fresh.SetPathElement(nullptr), E_INVALIDARG);

  ASSERT_EQ(Compute("Cube"), S_OK);
  // A new element, even the same one, must be computed again.
  ZelOmxSR<ZelPathElement> path(scene.MakePathElement("Cube"));
  ASSERT_EQ(op.SetPathElement(path.Get()), S_OK);
  EXPECT_EQ(op.GetAnchor(a), E_FAIL);
  EXPECT_EQ(op.GetDirection(d), E_FAIL);
  EXPECT_EQ(a, untouchedAnchor);
  EXPECT_EQ(d, untouchedDirection);
  ASSERT_EQ(op.UpdateComputation(), S_OK);
  EXPECT_EQ(op.GetAnchor(a), S_OK);
  EXPECT_TRUE(Near(a, {4, 0, 0}));
  // A null element changes nothing.
  EXPECT_EQ(op.SetPathElement(nullptr), E_INVALIDARG);
  EXPECT_EQ(op.GetAnchor(a), S_OK);
}

TEST_F(AnchorOperatorTest, FailedComputationKeepsThePreviousResultsReadable) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.Place("Cube", 5, 0, 0));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  ASSERT_EQ(Compute("Cube"), S_OK);
  ASSERT_TRUE(Near(anchor, {4, 0, 0}));
  // The cube moves, but the application loses its visualization manager.
  ASSERT_TRUE(scene.Place("Cube", -5, 0, 0));
  ZelHostLayout::RemoveVisManager();
  ZelHostReportWatch reports;
  EXPECT_EQ(op.UpdateComputation(), E_FAIL);
  EXPECT_GT(reports.Reports(), 0u);
  ZelMathPointf a;
  ZelMathDirection2Df d;
  ASSERT_EQ(op.GetAnchor(a), S_OK);
  ASSERT_EQ(op.GetDirection(d), S_OK);
  EXPECT_EQ(a, anchor);
  EXPECT_EQ(d, direction);
}

// Coordinates so large that their squares overflow (about 1e170) give results
// that are not numbers, or not single-precision numbers: a failed computation,
// reported, that writes nothing, so the last results stay readable.
TEST_F(AnchorOperatorTest, ResultsThatAreNotFiniteFailAndWriteNothing) {
  struct Case {
    const char* what;
    void (*enlarge)(ZelHostScene&);
  } const cases[] = {
      {"a part placed about 1e170 away", [](ZelHostScene& s) { ASSERT_TRUE(s.Place("Cube", 1e170, 2e170, -1e170)); }},
      {"a wire about 1e170 long",
       [](ZelHostScene& s) {
         ASSERT_TRUE(s.AddWire("Huge", "Cube"));
         ASSERT_TRUE(s.AddWirePoint("Huge", -1e170, 0, 0));
         ASSERT_TRUE(s.AddWirePoint("Huge", 1e170, 1e170, 0));
       }},
      {"an eye about 1e170 away",
       [](ZelHostScene& s) { ASSERT_TRUE(s.SetCamera(1e170, 1e170, 20, 0, 0, -1, 0, 1, 0)); }},
      {"a part just beyond single precision", [](ZelHostScene& s) { ASSERT_TRUE(s.Place("Cube", 1e39, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelHostScene local;
    ASSERT_TRUE(local.SetCamera(0, 0, 20, 0, 0, -1, 0, 1, 0, 45));
    ASSERT_TRUE(local.AddPart("Cube"));
    ASSERT_TRUE(local.Place("Cube", 5, 0, 0));
    ASSERT_TRUE(local.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
    ZelOmxSR<ZelPathElement> path(local.MakePathElement("Cube"));
    ZelAsmAnchorOperator fresh;
    ASSERT_EQ(fresh.SetPathElement(path.Get()), S_OK);
    ASSERT_EQ(fresh.UpdateComputation(), S_OK);
    ZelMathPointf before;
    ZelMathDirection2Df beforeDirection;
    ASSERT_EQ(fresh.GetAnchor(before), S_OK);
    ASSERT_EQ(fresh.GetDirection(beforeDirection), S_OK);

    c.enlarge(local);
    ZelHostReportWatch reports;
    EXPECT_EQ(fresh.UpdateComputation(), E_FAIL);
    EXPECT_EQ(reports.Reports(), 1u);
    ZelMathPointf a;
    ZelMathDirection2Df d;
    ASSERT_EQ(fresh.GetAnchor(a), S_OK);
    ASSERT_EQ(fresh.GetDirection(d), S_OK);
    EXPECT_EQ(a, before);
    EXPECT_EQ(d, beforeDirection);
  }
}

TEST_F(AnchorOperatorTest, HoldsExactlyOneReferenceOnItsElement) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ZelOmxSR<ZelPathElement> path(scene.MakePathElement("Cube"));
  ZelOmxSR<ZelPathElement> other(scene.MakePathElement("Cube"));
  {
    ZelAsmAnchorOperator holder;
    ASSERT_EQ(holder.SetPathElement(path.Get()), S_OK);
    ASSERT_EQ(holder.SetPathElement(path.Get()), S_OK);
    EXPECT_EQ(ZelHostRefCount(path.Get()), 2u);

    ZelPathElement* out = path.Get();
    EXPECT_EQ(holder.GetPathElement(out), E_INVALIDARG);  // the output must come in empty
    EXPECT_EQ(ZelHostRefCount(path.Get()), 2u);
    out = nullptr;
    ASSERT_EQ(holder.GetPathElement(out), S_OK);
    EXPECT_EQ(out, path.Get());
    EXPECT_EQ(ZelHostRefCount(path.Get()), 3u);
    out->Release();

    ASSERT_EQ(holder.SetPathElement(other.Get()), S_OK);
    EXPECT_EQ(ZelHostRefCount(path.Get()), 1u);
    EXPECT_EQ(ZelHostRefCount(other.Get()), 2u);
  }
  EXPECT_EQ(ZelHostRefCount(other.Get()), 1u);

  // Set again the element that only the operator still holds: it must survive.
  ZelAsmAnchorOperator holder;
  ZelPathElement* only = scene.MakePathElement("Cube");
  ASSERT_EQ(holder.SetPathElement(only), S_OK);
  only->Release();
  ASSERT_EQ(holder.SetPathElement(only), S_OK);
  EXPECT_EQ(ZelHostRefCount(only), 1u);
  EXPECT_EQ(only->GetSize(), 1);
}

// ---------------------------------------------------------------- failures

TEST_F(AnchorOperatorTest, FailuresOfTheComputationAreReportedAndWriteNothing) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  struct Case {
    const char* what;
    void (*breakIt)();
    std::size_t reports;
  } const cases[] = {
      // The manager is missing, so the path stays empty.
      {"no visualization manager", [] { ZelHostLayout::RemoveVisManager(); }, 2},
      // No window: the services report it, then the missing viewer, then the empty path.
      {"no viewer", [] { ZelHostLayout::CloseWindow(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelHostScene local;
    ASSERT_TRUE(local.AddPart("Cube"));
    ASSERT_TRUE(local.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
    ZelOmxSR<ZelPathElement> path(local.MakePathElement("Cube"));
    ZelAsmAnchorOperator fresh;
    ASSERT_EQ(fresh.SetPathElement(path.Get()), S_OK);
    c.breakIt();
    ZelHostReportWatch reports;
    EXPECT_EQ(fresh.UpdateComputation(), E_FAIL);
    EXPECT_EQ(reports.Reports(), c.reports);
    ZelMathPointf a(7, 7, 7);
    EXPECT_EQ(fresh.GetAnchor(a), E_FAIL);
    EXPECT_EQ(a, ZelMathPointf(7, 7, 7));
    ZelHostLayout::Open();  // for the next case
  }

  // A path whose elements show nothing: an empty representation path.
  ZelOmxSR<ZelPathElement> unshown(new ZelPathElement);
  ZelOmxSR<ZelBaseUnknown> stranger(new ZelPathElement);
  unshown->AddChildElement(stranger.Get());
  ZelHostReportWatch reports;
  ASSERT_EQ(op.SetPathElement(unshown.Get()), S_OK);
  EXPECT_EQ(op.UpdateComputation(), E_FAIL);
  EXPECT_EQ(reports.Reports(), 1u);
}

// A shown body that the adapter cannot make does not count (after a report):
// the part anchors as if it were not there.
TEST_F(AnchorOperatorTest, BodyThatCannotBeMadeIsReportedAndLeftOut) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.Place("Cube", 5, 0, 0));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  ASSERT_TRUE(scene.AddTriangles("Broken", "Cube", ZelMeshSolid));
  ASSERT_TRUE(scene.AddVertex("Broken", -50, -50, -50));
  ASSERT_TRUE(scene.AddTriangle("Broken", 0, 1, 2));  // vertices 1 and 2 do not exist
  ZelHostReportWatch reports;
  ASSERT_EQ(Compute("Cube"), S_OK);
  EXPECT_EQ(reports.Reports(), 1u);
  EXPECT_TRUE(Near(anchor, {4, 0, 0}));
  EXPECT_TRUE(Near(direction, 1, 0));
}

// Nothing to project onto: the anchor is the barycenter, silently.
TEST_F(AnchorOperatorTest, NoIntersectionLeavesTheAnchorAtTheBarycenter) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.Place("Cube", 5, 6, 7));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  ASSERT_TRUE(scene.SetShown("Box", false));
  ZelHostReportWatch reports;
  ASSERT_EQ(Compute("Cube"), S_OK);
  EXPECT_TRUE(Near(anchor, {5, 6, 7}));
  EXPECT_TRUE(Near(direction, 0, 0, 0));
  EXPECT_EQ(reports.Reports(), 0u);
}

// A viewer without width has no screen to project the offset on: a report,
// and no direction, but the anchor stands.
TEST_F(AnchorOperatorTest, ViewerWithoutWidthGivesNoDirection) {
  ASSERT_TRUE(scene.AddPart("Cube"));
  ASSERT_TRUE(scene.Place("Cube", 5, 0, 0));
  ASSERT_TRUE(scene.AddBox("Box", "Cube", -1, -1, -1, 1, 1, 1));
  ASSERT_TRUE(scene.OpenViewer(800, 600));
  ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->SetGraphicSize(0, 600);
  ZelHostReportWatch reports;
  ASSERT_EQ(Compute("Cube"), S_OK);
  EXPECT_EQ(reports.Reports(), 1u);
  EXPECT_TRUE(Near(anchor, {4, 0, 0}));
  EXPECT_TRUE(Near(direction, 0, 0, 0));
}

// Without its storage the operator reports every use that needs it.
TEST(AnchorOperatorStorageTest, MissingStorageIsReportedOnEveryUse) {
  ZelHostScene scene;
  ASSERT_TRUE(scene.AddPart("Cube"));
  ZelOmxSR<ZelPathElement> path(scene.MakePathElement("Cube"));
  struct Case {
    const char* what;
    std::size_t size;
    std::size_t anchorReports, directionReports;
  } const cases[] = {{"no direction", sizeof(ZelMathDirection2Df), 0, 1}, {"no anchor", sizeof(ZelMathPointf), 1, 0}};
  static_assert(sizeof(ZelMathDirection2Df) != sizeof(ZelMathPointf));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_failNothrowSize = c.size;
    auto op = std::make_unique<ZelAsmAnchorOperator>();
    ASSERT_EQ(g_failNothrowSize, 0u) << "the operator did not ask for its storage";
    ASSERT_EQ(op->SetPathElement(path.Get()), S_OK);
    ZelHostReportWatch update;
    EXPECT_EQ(op->UpdateComputation(), E_FAIL);
    EXPECT_EQ(update.Reports(), 1u);
    ZelMathPointf a;
    ZelHostReportWatch anchor;
    EXPECT_EQ(op->GetAnchor(a), E_FAIL);
    EXPECT_EQ(anchor.Reports(), c.anchorReports);
    ZelMathDirection2Df d;
    ZelHostReportWatch direction;
    EXPECT_EQ(op->GetDirection(d), E_FAIL);
    EXPECT_EQ(direction.Reports(), c.directionReports);
  }
  EXPECT_EQ(ZelHostRefCount(path.Get()), 1u);
}

}  // namespace

namespace {

bool SameBits(const ZelMathPointf& a, const ZelMathPointf& b) {
  const float fa[3] = {a.GetX(), a.GetY(), a.GetZ()}, fb[3] = {b.GetX(), b.GetY(), b.GetZ()};
  return std::memcmp(fa, fb, sizeof fa) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): bits, on purpose
}
bool SameBits(const ZelMathDirection2Df& a, const ZelMathDirection2Df& b) {
  const float fa[2] = {a.GetX(), a.GetY()}, fb[2] = {b.GetX(), b.GetY()};
  return std::memcmp(fa, fb, sizeof fa) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): bits, on purpose
}

}  // namespace

// What the host keeps of a body between computations (measures, boxes per
// placement, the tree for the projection and its last answer) changes no bit
// of the results: each computation from a turning camera, and after the part
// moved, against the same computation on the body set afresh.
TEST_F(AnchorOperatorTest, KeptBodyDataChangesNoBitOfTheResults) {
  ASSERT_TRUE(scene.AddProduct("Root"));
  ASSERT_TRUE(scene.AddPart("Ball", "Root"));
  ASSERT_TRUE(scene.Place("Ball", 6, 2, -1, 1, 1, 0, 30));
  ASSERT_TRUE(scene.AddMesh("BallMesh", "Ball", ZelMeshMakeSphere({0.5, 0, 0}, 3.0, 48, 25)));
  ASSERT_TRUE(scene.AddPart("Plate", "Root"));
  ASSERT_TRUE(scene.AddMesh("PlateMesh", "Plate", ZelMeshMakeSquareSheet(5.0)));
  for (const char* part : {"Ball", "Plate"})
    for (int step = 0; step < 12; ++step) {
      if (step == 6) {
        ASSERT_TRUE(scene.Place(part, -3, 4, 2, 0, 1, 1, 75));  // the placement changes
      }
      const double a = 0.05 * step;
      ASSERT_TRUE(scene.SetCamera(20 * std::sin(a), 3, 20 * std::cos(a), -std::sin(a), 0, -std::cos(a), 0, 1, 0, 45));
      ASSERT_EQ(Compute(part), S_OK);
      const ZelMathPointf kept = anchor;
      const ZelMathDirection2Df keptDirection = direction;
      for (const char* mesh : {"BallMesh", "PlateMesh"}) {
        ZelRep* rep = scene.GetRep(mesh);
        rep->SetGeometry(rep->GetSharedGeometry());  // nothing kept
      }
      ASSERT_EQ(Compute(part), S_OK);
      EXPECT_TRUE(SameBits(anchor, kept) && SameBits(direction, keptDirection)) << part << " step " << step;
      ASSERT_EQ(Compute(part), S_OK);  // kept again, for the next step
    }
  EXPECT_TRUE(scene.GetRep("PlateMesh")->GetGeometryData()->HasTree());
}

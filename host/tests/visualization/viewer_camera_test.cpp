#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ZelHostMesh.h"
#include "ZelHostObjectModel.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {

struct Camera {
  ZelMathPoint eye;
  ZelMathVector sight, up;
  float fov;
};

ZelOmxSR<Zel3DViewpoint> MakeViewpoint(const Camera& c) {
  ZelOmxSR<Zel3DViewpoint> vp(new Zel3DViewpoint);
  vp->SetOrigin(c.eye);
  vp->SetSightDirection(c.sight);
  vp->SetUpDirection(c.up);
  vp->SetFieldOfView(c.fov);
  return vp;
}

ZelMathPoint2D Pixel(const Zel3DViewpoint& vp, const ZelMathPoint& p, float w = 800, float h = 600, float hdpi = 96,
                     float vdpi = 96) {
  ZelMathPoint2D pixel(-1, -1);
  vp.ComputeModelToPixel(p, pixel, w, h, hdpi, vdpi);
  return pixel;
}

// Whatever the camera, what lies on the sight line lands at the centre; what
// lies along sight ^ up lands to the right, what lies along up lands higher.
TEST(ViewpointPixelTest, SightLineAtCentreRightAndUpWhereTheyBelong) {
  const Camera cameras[] = {
      {{0, 0, 10}, {0, 0, -1}, {0, 1, 0}, 45},
      {{3, -2, 7}, {1, 1, 0}, {0, 0, 1}, 30},
      {{-5, 4, 1}, {0.2, -1, 0.3}, {1, 0, 0}, 60},
      {{1, 1, 1}, {0, 0, -1}, {0, 1, 1}, 50},  // up not across the sight: its part across it counts
  };
  for (const Camera& c : cameras) {
    SCOPED_TRACE(testing::Message() << "eye " << c.eye.GetX() << " " << c.eye.GetY() << " " << c.eye.GetZ());
    auto vp = MakeViewpoint(c);
    // The viewpoint keeps its directions in single precision: aim with those.
    const ZelMathVector sight = static_cast<ZelMathDirection>(vp->GetSightDirection());
    ZelMathVector up = static_cast<ZelMathDirection>(vp->GetUpDirection());
    up -= sight * Dot(up, sight);
    up.Normalize();
    const ZelMathVector right = Cross(sight, up);
    for (double depth : {0.5, 4.0, 250.0}) {
      const ZelMathPoint onSight = c.eye + sight * depth;
      const ZelMathPoint2D centre = Pixel(*vp.Get(), onSight);
      EXPECT_NEAR(centre.GetX(), 400, 1e-9);
      EXPECT_NEAR(centre.GetY(), 300, 1e-9);
      const ZelMathPoint2D r = Pixel(*vp.Get(), onSight + right * (0.1 * depth));
      EXPECT_GT(r.GetX(), 400 + 1);
      EXPECT_NEAR(r.GetY(), 300, 1e-9);
      const ZelMathPoint2D u = Pixel(*vp.Get(), onSight + up * (0.1 * depth));
      EXPECT_GT(u.GetY(), 300 + 1);
      EXPECT_NEAR(u.GetX(), 400, 1e-9);
    }
  }
}

// With a 90 degree field of view over 600 pixels, a tangent of 1 is 300 pixels;
// a support whose pixels are twice as dense across counts twice as many.
TEST(ViewpointPixelTest, PerspectiveScaleFollowsFieldOfViewHeightAndResolution) {
  auto vp = MakeViewpoint({{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 90});
  struct Case {
    ZelMathPoint p;
    float hdpi, vdpi;
    double x, y;
  } const cases[] = {
      {{5, 0, -10}, 96, 96, 550, 300},  {{0, -2, -10}, 96, 96, 400, 240},
      {{-1, 1, -2}, 96, 96, 250, 450},  {{5, 0, -10}, 192, 96, 700, 300},
      {{0, 3, -10}, 192, 96, 400, 390}, {{5, 0, -10}, 0, 96, 550, 300},  // no resolution: square pixels
  };
  for (const Case& c : cases) {
    const ZelMathPoint2D px = Pixel(*vp.Get(), c.p, 800, 600, c.hdpi, c.vdpi);
    EXPECT_NEAR(px.GetX(), c.x, 1e-9) << c.p.GetX() << " " << c.p.GetY() << " " << c.p.GetZ();
    EXPECT_NEAR(px.GetY(), c.y, 1e-9) << c.p.GetX() << " " << c.p.GetY() << " " << c.p.GetZ();
  }
  // Behind the eye the map goes through it, mirrored; in its plane, the centre.
  const ZelMathPoint2D behind = Pixel(*vp.Get(), {5, 0, 10});
  EXPECT_NEAR(behind.GetX(), 250, 1e-9);
  const ZelMathPoint2D inPlane = Pixel(*vp.Get(), {5, 1, 0});
  EXPECT_EQ(inPlane, ZelMathPoint2D(400, 300));
}

TEST(ViewpointPixelTest, SightOfNoLengthSeesEverythingAtTheCentre) {
  auto vp = MakeViewpoint({{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 45});
  EXPECT_EQ(Pixel(*vp.Get(), {3, 4, -5}), ZelMathPoint2D(400, 300));
  // An up direction along the sight is replaced: points still spread out.
  auto along = MakeViewpoint({{0, 0, 0}, {0, 0, -1}, {0, 0, 1}, 45});
  const ZelMathPoint2D p = Pixel(*along.Get(), {1, 2, -5});
  EXPECT_GT((p - ZelMathPoint2D(400, 300)).Norm(), 10);
}

// A pick follows the line through a pixel: every point of that line lands
// back on the pixel, whatever the camera and the pixels' shape.
TEST(ViewpointPixelTest, TheRayThroughAPixelLandsBackOnIt) {
  const Camera cameras[] = {
      {{0, 0, 10}, {0, 0, -1}, {0, 1, 0}, 45},
      {{3, -2, 7}, {1, 1, 0}, {0, 0, 1}, 30},
      {{1, 2, 3}, {-1, 2, -0.5}, {0.3, 0.1, 1}, 70},
  };
  const ZelMathPoint2D pixels[] = {{400, 300}, {0, 0}, {731.5, 12.25}, {100, 590}};
  for (const Camera& c : cameras) {
    ZelOmxSR<Zel3DViewpoint> vp = MakeViewpoint(c);
    for (const ZelMathPoint2D& px : pixels) {
      ZelMathPoint eye;
      ZelMathVector ray;
      vp->ComputePixelToModelRay(px, eye, ray, 800, 600, 120, 96);
      EXPECT_EQ(eye, c.eye);
      EXPECT_NEAR(ray.Norm(), 1.0, 1e-12);
      EXPECT_GT(Dot(ray, static_cast<ZelMathDirection>(vp->GetSightDirection())), 0.0);  // into the scene
      for (double t : {1.0, 25.0}) {
        const ZelMathPoint2D back = Pixel(*vp.Get(), eye + ray * t, 800, 600, 120, 96);
        EXPECT_NEAR(back.GetX(), px.GetX(), 1e-6);
        EXPECT_NEAR(back.GetY(), px.GetY(), 1e-6);
      }
    }
  }
  ZelOmxSR<Zel3DViewpoint> blind = MakeViewpoint({{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 45});
  ZelMathPoint eye;
  ZelMathVector ray(1, 1, 1);
  blind->ComputePixelToModelRay({10, 10}, eye, ray, 800, 600, 96, 96);
  EXPECT_EQ(ray, ZelMathVector());
}

TEST(ViewpointTest, DefaultsAndRefusedFieldOfView) {
  ZelOmxSR<Zel3DViewpoint> vp(new Zel3DViewpoint);
  EXPECT_EQ(vp->GetOrigin(), ZelMathPoint(0, 0, 10));
  EXPECT_EQ(vp->GetSightDirection(), ZelMathDirectionf(0, 0, -1));
  EXPECT_EQ(vp->GetUpDirection(), ZelMathDirectionf(0, 1, 0));
  EXPECT_EQ(vp->GetFieldOfView(), 45.0f);
  vp->SetSightDirection({0, 3, 4});
  EXPECT_EQ(vp->GetSightDirection(), ZelMathDirectionf(0, 0.6, 0.8));
  for (float bad : {0.0f, -10.0f, 180.0f, 200.0f}) vp->SetFieldOfView(bad);
  EXPECT_EQ(vp->GetFieldOfView(), 45.0f);
  EXPECT_TRUE(vp->IsAKindOf("ZelViewpoint"));
}

TEST(ViewerTest, SupportFollowsTheGraphicSizeAndKeepsItsResolution) {
  ZelViewer* viewer = ZelHostLayout::Open(640, 480);
  ASSERT_NE(viewer->GetMain3DViewpoint(), nullptr);
  ZelSupport& support = viewer->GetSupport();
  EXPECT_EQ(support.GetWidth(), 640);
  EXPECT_EQ(support.GetHeight(), 480);
  EXPECT_EQ(support.GetDevice(), nullptr);
  EXPECT_EQ(support.GetVerticalDpi(), 96.0f);
  EXPECT_EQ(support.GetHorizontalDpi(), 96.0f);
  support.SetDpi(120, -1);
  EXPECT_EQ(support.GetVerticalDpi(), 120.0f);
  EXPECT_EQ(support.GetHorizontalDpi(), 96.0f);
  viewer->SetGraphicSize(1024, 768);
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  EXPECT_EQ(w, 1024.0f);
  EXPECT_EQ(h, 768.0f);
  EXPECT_EQ(support.GetWidth(), 1024);
  EXPECT_EQ(support.GetHeight(), 768);
}

// A size that is not a number of pixels an int holds is refused before it is
// converted to the support's pixels: by the viewer's resizing, by the layout
// driver, and (as a fatal error naming it) by the constructor.
TEST(ViewerTest, SizesThatAreNotPixelsAreRefusedBeforeTheyAreConverted) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float width, height;
    bool taken;
  } const cases[] = {
      {800, 600, true},
      {0, 600, true},
      {2147483520.0f, 1, true},  // the last float below 2^31
      {nan, 600, false},
      {800, nan, false},
      {inf, 600, false},
      {800, -inf, false},
      {2147483648.0f, 600, false},
      {1e20f, 1e20f, false},
      {-3e9f, 600, false},
  };
  ZelViewer* viewer = ZelHostLayout::Open(640, 480);
  ASSERT_NE(viewer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(ZelViewer::IsGraphicSize(c.width, c.height), c.taken);
    ASSERT_TRUE(viewer->SetGraphicSize(640, 480));
    EXPECT_EQ(viewer->SetGraphicSize(c.width, c.height), c.taken);
    float w = 0, h = 0;
    viewer->GetGraphicSize(w, h);
    EXPECT_EQ(viewer->GetSupport().GetWidth(), c.taken ? static_cast<int>(c.width) : 640);
    EXPECT_EQ(viewer->GetSupport().GetHeight(), c.taken ? static_cast<int>(c.height) : 480);
    if (!c.taken) {
      EXPECT_EQ(w, 640.0f);
      EXPECT_EQ(h, 480.0f);
      // The layout driver opens nothing and leaves the open viewer current.
      EXPECT_EQ(ZelHostLayout::Open(c.width, c.height), nullptr);
      EXPECT_EQ(ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer(), viewer);
    }
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ZelOmxSR<ZelViewer>(new ZelViewer(nan, 600)), ::testing::ExitedWithCode(ZelHostSystem::kFatalErrorStatus),
              ::testing::HasSubstr("a viewer of nan x 600 pixels is refused"));
}

// The application's visualization manager lives with its frame: replacing the
// layout keeps it and what is attached to it, closing the frame ends it.
TEST(ViewerTest, VisManagerOutlivesAReplacedLayoutButNotAClosedOne) {
  EXPECT_EQ(ZelVisManager::GetVisManager(), nullptr);
  ZelHostLayout::Open();
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  ASSERT_NE(manager, nullptr);
  ZelOmxSR<ZelRep> rep(new Zel3DRep);
  ZelOmxSR<ZelBaseUnknown> object(new ZelRep);
  ASSERT_EQ(manager->AttachTo(object.Get(), rep.Get()), S_OK);
  ZelHostLayout::Open(300, 200);
  EXPECT_EQ(ZelVisManager::GetVisManager(), manager);
  EXPECT_EQ(manager->GetRep(object.Get()), rep.Get());
  ZelHostLayout::CloseWindow();
  EXPECT_EQ(ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow(), nullptr);
  EXPECT_EQ(ZelVisManager::GetVisManager(), manager);
  ZelHostLayout::Close();
  EXPECT_EQ(ZelFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(ZelVisManager::GetVisManager(), nullptr);
  EXPECT_EQ(ZelHostRefCount(rep.Get()), 1u);
}

}  // namespace

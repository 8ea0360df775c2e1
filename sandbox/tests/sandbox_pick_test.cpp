// Picks at pixels: the ray through the camera, the nearest shown body, the
// point landing back on its pixel.
#include <gtest/gtest.h>

#include "ZelHostScene.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

namespace {

// Two boxes, Near in front of Far along the sight, and a hidden Ghost in front
// of both at the right; seen from (0, 0, 20) down -Z.
const char* const kScene = R"({
  "viewer": {"width": 400, "height": 300},
  "camera": {"eye": [0, 0, 20], "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
  "root": [{"product": "Root", "children": [
    {"part": "Far", "translate": [0, 0, -5], "shapes": [{"name": "F", "shape": "box", "min": [-3, -3, -1], "max": [3, 3, 1]}]},
    {"part": "Near", "shapes": [{"name": "N", "shape": "box", "min": [-1, -1, -1], "max": [1, 1, 1]}]},
    {"part": "Ghost", "shown": false, "shapes": [{"name": "G", "shape": "box", "min": [1.5, -1, 4], "max": [2.5, 1, 5]}]}
  ]}]
})";

class SandboxPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ZelSandboxParseScene(kScene, "pick.json", scene, error)) << error;
    ASSERT_TRUE(world.Build(scene, error)) << error;
  }
  ZelSandboxScene scene;
  ZelSandboxWorld world;
};

TEST_F(SandboxPickTest, NearestShownBodyAtThePixelWithItsPoint) {
  struct Case {
    double x, y;
    bool hit;
    const char* object;
    double z;  // of the picked point
  };
  const Case cases[] = {
      {200, 150, true, "Near", 1.0},  // the centre: the near box's front face
      {200, 200, true, "Far", -4.0},  // above the near box: the far one behind it
      {265, 150, true, "Far", -4.0},  // the hidden box in front is not picked
      {5, 5, false, "", 0.0},         // the background
  };
  for (const Case& c : cases) {
    const ZelSandboxPickResult pick = ZelSandboxPick(world, c.x, c.y);
    ASSERT_EQ(pick.hit, c.hit) << c.x << ", " << c.y;
    if (!c.hit) continue;
    EXPECT_EQ(pick.object, c.object);
    EXPECT_NEAR(pick.point.GetZ(), c.z, 1e-9);
    // The picked point lands back on the pixel it was picked at.
    double x, y, depth;
    ZelSandboxView(world.Viewer()).ToPixel(pick.point, x, y, depth);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
  }
}

TEST_F(SandboxPickTest, FollowsPlacementAndShownStateChanges) {
  ZelHostScene& host = world.Scene();
  ASSERT_TRUE(host.SetMatrix("Near", Zel4x4Matrix::Translation({0, 0, 3})));
  ZelSandboxPickResult pick = ZelSandboxPick(world, 200, 150);
  EXPECT_EQ(pick.object, "Near");
  EXPECT_NEAR(pick.point.GetZ(), 4.0, 1e-9);

  ASSERT_TRUE(host.SetShown("Near", false));
  ASSERT_TRUE(host.SetShown("Ghost", true));
  EXPECT_EQ(ZelSandboxPick(world, 200, 150).object, "Far");
  pick = ZelSandboxPick(world, 265, 150);
  EXPECT_EQ(pick.object, "Ghost");
  EXPECT_NEAR(pick.point.GetZ(), 5.0, 1e-9);
}

}  // namespace

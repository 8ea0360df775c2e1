// The bodies drawn in tiles within a memory budget: the cores of the tiles
// are the whole image's, bit for bit, and the picture drawn from them (the
// glow and the outlines of the marked bodies reaching across the tiles'
// borders, a balloon and a label over them) is the whole picture's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZelSandboxActions.h"
#include "ZelSandboxRaster.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

namespace {

// A box, a pin beside it and a sheet under both, seen at an angle, small
// enough that a picture takes milliseconds.
const char* const kScene = R"({
  "viewer": {"width": 160, "height": 120},
  "camera": {"eye": [5.5, 4.5, 11], "sight": [-5.5, -4.5, -11], "up": [0, 1, 0], "fov": 34},
  "root": [{"product": "Root", "children": [
    {"part": "Bracket", "colour": "#5b8def",
     "shapes": [{"name": "Pad", "shape": "box", "min": [-1, -1, -1], "max": [1, 1, 1]}]},
    {"part": "Pin", "translate": [2.2, -1, 0], "colour": "#e8915a",
     "shapes": [{"name": "Shaft", "shape": "cylinder", "base": [0, 0, 0], "axis": [0, 2.4, 0], "radius": 0.45}]},
    {"part": "Plate", "matrix": [[1, 0, 0], [0, 0, -1], [0, 1, 0], [0.8, -1, 0]], "colour": "#9aa5b1",
     "shapes": [{"name": "Sheet", "shape": "sheet", "size": 6}]}
  ]}]
})";

class SandboxTilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ZelSandboxParseScene(kScene, "tiles.json", scene, error)) << error;
    ASSERT_TRUE(world.Build(scene, error)) << error;
  }
  // The font caches the pictures' texts filled, so that the test ends owning nothing.
  void TearDown() override { ZelSandboxReleaseDrawing(); }
  ZelSandboxScene scene;
  ZelSandboxWorld world;
};

// The cores put together are the whole image, each pixel once; every tile
// with its margin keeps within the budget. Budgets for full-width strips and
// for a grid of tiles, at both scales the pictures use, on one thread and
// on several; the selection's outline and the glow of the pre-selection
// cross the tiles' borders.
TEST_F(SandboxTilesTest, CoresMakeTheWholeImageWithinTheBudget) {
  const ZelSandboxView view(world.Viewer());
  const ZelSandboxMarks marks{{"Bracket"}, {"Pin"}};
  struct Case {
    int scale;
    int tilePixels;  // the budget, in pixels of a tile
    int threads;
    bool grid;  // more than one tile across
  } cases[] = {
      {2, 320 * 120, 1, false},  // strips of 72 rows, with margins of 24 rows
      {2, 100 * 100, 3, true},   // 48 x 56 cores, with margins of 24 pixels
      {1, 160 * 60, 2, false},
      {1, 40 * 40, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", budget " << c.tilePixels << " pixels");
    const ZelSandboxRasterImage whole = ZelSandboxRasterize(world, view, c.scale, marks, 1);
    ASSERT_EQ(whole.width, 160 * c.scale);
    ASSERT_EQ(whole.height, 120 * c.scale);
    std::vector<std::uint32_t> joined(whole.argb.size(), 0x12345678u);
    std::vector<int> covered(whole.argb.size(), 0);
    int tiles = 0, across = 0;
    const std::size_t budget = kZelSandboxRasterBytesPerPixel * std::size_t(c.tilePixels);
    ZelSandboxRasterizeTiles(
        world, view, c.scale, marks, budget,
        [&](const ZelSandboxRasterTile& t) {
          ++tiles;
          if (t.coreY == 0) ++across;
          EXPECT_LE(kZelSandboxRasterBytesPerPixel * std::size_t(t.width) * t.height, budget);
          EXPECT_EQ(t.coreX % c.scale + t.coreY % c.scale + t.coreWidth % c.scale + t.coreHeight % c.scale, 0);
          ASSERT_GE(t.coreX, t.x);
          ASSERT_GE(t.coreY, t.y);
          ASSERT_LE(t.coreX + t.coreWidth, t.x + t.width);
          ASSERT_LE(t.coreY + t.coreHeight, t.y + t.height);
          for (int y = t.coreY; y < t.coreY + t.coreHeight; ++y)
            for (int x = t.coreX; x < t.coreX + t.coreWidth; ++x) {
              const std::size_t i = std::size_t(y) * whole.width + x;
              joined[i] = t.argb[std::size_t(y - t.y) * t.width + (x - t.x)];
              ++covered[i];
            }
        },
        c.threads);
    EXPECT_GT(tiles, 2);
    EXPECT_EQ(across > 1, c.grid);
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()));
    std::size_t differ = 0;
    for (std::size_t i = 0; i < joined.size(); ++i) differ += joined[i] != whole.argb[i];
    EXPECT_EQ(differ, 0u);
  }
  // The marks are drawn: the glow and the selection's tint are there.
  const ZelSandboxRasterImage plain = ZelSandboxRasterize(world, view, 2, {}, 1);
  EXPECT_NE(plain.argb, ZelSandboxRasterize(world, view, 2, marks, 1).argb);
}

// The whole picture as a snapshot draws it, from bodies drawn in one piece
// and in small tiles: a balloon on the pick, a label and the marks' glow lie
// across the tiles' borders. The shrinking filter reads the tiles' margins
// as it reads the whole image, so that the pictures are alike within one
// level of a channel (the filter's rounding).
TEST_F(SandboxTilesTest, PictureFromTilesIsTheWholePicture) {
  ZelSandboxScript script;
  std::string error;
  ASSERT_TRUE(
      ZelSandboxParseScript("pso add Pin\ncso add Bracket\npick 80 60\nballoon Info on pick\n"
                            "button Info Fix check\nbutton Info Hide\nshow Info\n"
                            "label Note 10 30 \"across the tiles\"\nmouse move 100 80\n",
                            "tiles.zelscript", scene, script, error))
      << error;
  ZelSandboxTranscript transcript(nullptr);
  ZelSandboxRunner runner(world, transcript, "");
  for (const ZelSandboxAction& action : script.actions) ASSERT_TRUE(runner.PlayOne(action)) << action.text;
  const ZelSandboxPicture picture = ZelSandboxPictureOf(runner);
  ASSERT_FALSE(picture.bars.empty());
  ASSERT_FALSE(picture.marks.preselected.empty());

  const int w = 160, h = 120;
  auto draw = [&](std::size_t tileBytes) {
    std::vector<std::uint32_t> pixels(std::size_t(w) * h, 0);
    ZelSandboxDrawPicture(world, picture, ZelSandboxDrawBodiesLayer(world, picture.marks, true, tileBytes),
                          pixels.data(), 4 * w);
    return pixels;
  };
  const std::vector<std::uint32_t> whole = draw(kZelSandboxTileBytes);
  const std::vector<std::uint32_t> plain = [&] {
    std::vector<std::uint32_t> pixels(std::size_t(w) * h, 0);
    ZelSandboxDrawPicture(world, picture, ZelSandboxDrawBodiesLayer(world, {}, true), pixels.data(), 4 * w);
    return pixels;
  }();
  ASSERT_NE(whole, plain);  // the marks show
  for (const std::size_t tilePixels : {std::size_t(320) * 120, std::size_t(90) * 90}) {
    SCOPED_TRACE(testing::Message() << "tiles of " << tilePixels << " pixels");
    const std::vector<std::uint32_t> tiled = draw(kZelSandboxRasterBytesPerPixel * tilePixels);
    int worst = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((whole[i] >> shift) & 0xff) -
                                         static_cast<int>((tiled[i] >> shift) & 0xff)));
    EXPECT_LE(worst, 1);
  }
}

}  // namespace

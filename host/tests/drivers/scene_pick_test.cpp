// The scene's pick through its hierarchy of placed bodies answers what a
// test of every body in turn answers, to the bit, and follows every change
// of the graph made between two picks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"

namespace {

// What a pick gave: the names down the path and the point hit.
struct Answer {
  bool hit = false;
  std::string names;
  double point[3] = {0, 0, 0};
};

Answer Read(ZelPathElement* raw) {
  ZelOmxSR<ZelPathElement> path;
  path.Reset(raw);  // takes the pick's reference
  Answer a;
  if (!path) return a;
  a.hit = true;
  for (int i = 0; i < path->GetSize(); ++i) {
    if (i) a.names += '/';
    a.names += ZelSysDynamicCast(ZelHostSceneObject, (*path.Get())[i])->GetName();
  }
  ZelOmxSR<ZelBaseUnknown> record(path->SearchObject(ZelGraphicElementIntersection::ClassName()));
  const ZelMathPoint& p = static_cast<ZelGraphicElementIntersection*>(record.Get())->GetPoint();
  a.point[0] = p.GetX();
  a.point[1] = p.GetY();
  a.point[2] = p.GetZ();
  return a;
}

// Every pixel of a grid over the viewer, at each depth: the two picks agree
// on what they hit and on every bit of the point. Returns how many hit.
int ExpectSameAsEveryBody(ZelHostScene& scene, int columns, int rows, const std::string& label) {
  int hits = 0;
  for (auto depth : {ZelHostScene::ToElement, ZelHostScene::ToPrimitive}) {
    for (int i = 0; i < columns; ++i) {
      for (int j = 0; j < rows; ++j) {
        const double x = (i + 0.5) * 400.0 / columns, y = (j + 0.5) * 300.0 / rows;
        const Answer fast = Read(scene.Pick(x, y, depth));
        const Answer slow = Read(scene.PickEveryBody(x, y, depth));
        SCOPED_TRACE(label + " at " + std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(fast.hit, slow.hit);
        EXPECT_EQ(fast.names, slow.names);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(fast.point[c], slow.point[c]);  // bit for bit
        hits += fast.hit ? 1 : 0;
      }
    }
  }
  return hits;
}

// The camera looks down -Z on the square [-10, 10]^2 of the XY plane.
void LookDown(ZelHostScene& scene) {
  ASSERT_TRUE(scene.OpenViewer(400, 300));
  ASSERT_TRUE(scene.SetCamera(0, 0, 40, 0, 0, -1, 0, 1, 0, 30));
}

// The nested product of the structure tests: placed products, a rotated sub-assembly, occurrences.
void Nested(ZelHostScene& s) {
  ASSERT_TRUE(s.AddProduct("Root"));
  ASSERT_TRUE(s.Place("Root", 1, -1, 0));
  ASSERT_TRUE(s.AddProduct("Sub", "Root"));
  ASSERT_TRUE(s.Place("Sub", 0, 0, 2, 0, 0, 1, 30));
  ASSERT_TRUE(s.AddPart("Bracket", "Sub"));
  ASSERT_TRUE(s.Place("Bracket", -4, 0, 0, 1, 1, 0, 20));
  ASSERT_TRUE(s.AddBox("Pad", "Bracket", 0, 0, 0, 6, 4, 1));
  ASSERT_TRUE(s.AddSphere("Knob", "Bracket", 2, 2, 2, 1.6));
  ASSERT_TRUE(s.AddReference("Bolt"));
  ASSERT_TRUE(s.AddBox("Head", "Bolt", -1, -1, 0, 1, 1, 1));
  ASSERT_TRUE(s.AddSphere("Tip", "Bolt", 0, 0, -0.5, 1.2));
  for (int k = 0; k < 6; ++k) {
    const std::string name = std::string("Bolt.").append(std::to_string(k));
    ASSERT_TRUE(s.AddOccurrence(name.c_str(), "Bolt", k < 3 ? "Sub" : "Root"));
    ASSERT_TRUE(s.Place(name.c_str(), 2.0 * k - 5, 3.0 - k, 0.3 * k, 0, 1, 1, 15.0 * k));
  }
}

// Equal distances: occurrences of one reference at one placement, parts
// with the same box at the same place, sheets in one plane that overlap.
void Ties(ZelHostScene& s) {
  ASSERT_TRUE(s.AddReference("Plate"));
  ASSERT_TRUE(s.AddBox("PlateBody", "Plate", -3, -3, 0, 3, 3, 1));
  ASSERT_TRUE(s.AddProduct("Top"));
  for (const char* name : {"Plate.1", "Plate.2", "Plate.3"}) {
    ASSERT_TRUE(s.AddOccurrence(name, "Plate", "Top"));
    ASSERT_TRUE(s.Place(name, -4, 0, 0));
  }
  for (const char* name : {"BoxA", "BoxB"}) {
    ASSERT_TRUE(s.AddPart(name, "Top"));
    ASSERT_TRUE(s.AddBox((std::string(name) + "Body").c_str(), name, 2, -2, 0, 6, 2, 1));
  }
  ASSERT_TRUE(s.AddPart("Sheets"));
  ASSERT_TRUE(s.AddSquareSheet("SheetA", "Sheets", 8));
  ASSERT_TRUE(s.AddGroup("Layer", "Sheets"));
  ASSERT_TRUE(s.AddSquareSheet("SheetB", "Layer", 8, false));
}

// Groups in groups with their own placements (a scaled one too), a hidden
// group, and a part hidden with its shapes shown.
void Groups(ZelHostScene& s) {
  ASSERT_TRUE(s.AddProduct("Root"));
  ASSERT_TRUE(s.AddPart("Frame", "Root"));
  ASSERT_TRUE(s.AddGroup("Arm", "Frame"));
  ASSERT_TRUE(s.Place("Arm", 2, 1, 0, 0, 0, 1, 45));
  ASSERT_TRUE(s.AddBox("Beam", "Arm", 0, -0.5, 0, 6, 0.5, 0.5));
  ASSERT_TRUE(s.AddGroup("Hand", "Arm"));
  ASSERT_TRUE(s.SetMatrix("Hand", Zel4x4Matrix::Scaling(0.5) * Zel4x4Matrix::Translation({6, 0, 1})));
  ASSERT_TRUE(s.AddSphere("Palm", "Hand", 0, 0, 0, 2));
  ASSERT_TRUE(s.AddGroup("Hidden", "Frame"));
  ASSERT_TRUE(s.AddBox("Ghost", "Hidden", -9, -9, 5, 9, 9, 6));
  ASSERT_TRUE(s.SetShown("Hidden", false));
  ASSERT_TRUE(s.AddPart("Gone", "Root"));
  ASSERT_TRUE(s.AddBox("GoneBody", "Gone", -9, -9, 6, 9, 9, 7));
  ASSERT_TRUE(s.SetShown("Gone", false));
  ASSERT_TRUE(s.AddPart("Floor", "Root"));
  ASSERT_TRUE(s.AddBox("FloorBody", "Floor", -10, -10, -2, 10, 10, -1));
}

// Many overlapping occurrences of a few references in a 4-level structure,
// placed by a fixed sequence.
void Crowd(ZelHostScene& s) {
  for (int r = 0; r < 4; ++r) {
    const std::string ref = std::string("Ref").append(std::to_string(r));
    ASSERT_TRUE(s.AddReference(ref.c_str()));
    if (r % 2)
      ASSERT_TRUE(s.AddSphere((ref + "Body").c_str(), ref.c_str(), 0, 0, 0, 0.6 + 0.2 * r, 10, 6));
    else
      ASSERT_TRUE(s.AddBox((ref + "Body").c_str(), ref.c_str(), -0.5, -0.4, -0.3, 0.5 + 0.1 * r, 0.4, 0.3));
  }
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
  };
  ASSERT_TRUE(s.AddProduct("A"));
  int n = 0;
  for (int b = 0; b < 3; ++b) {
    const std::string pb = std::string("B").append(std::to_string(b));
    ASSERT_TRUE(s.AddProduct(pb.c_str(), "A"));
    ASSERT_TRUE(s.Place(pb.c_str(), next() * 4 - 2, next() * 4 - 2, next(), 0, 0, 1, next() * 90));
    for (int c = 0; c < 4; ++c) {
      const std::string pc = pb + std::string("C").append(std::to_string(c));
      ASSERT_TRUE(s.AddProduct(pc.c_str(), pb.c_str()));
      ASSERT_TRUE(s.Place(pc.c_str(), next() * 6 - 3, next() * 6 - 3, next(), 1, 0, 1, next() * 60));
      for (int k = 0; k < 5; ++k, ++n) {
        const std::string name = std::string("Occ").append(std::to_string(n));
        ASSERT_TRUE(
            s.AddOccurrence(name.c_str(), (std::string("Ref").append(std::to_string(n % 4))).c_str(), pc.c_str()));
        ASSERT_TRUE(s.Place(name.c_str(), next() * 8 - 4, next() * 8 - 4, next() * 3, next(), next(), 1, next() * 180));
      }
    }
  }
}

TEST(ScenePickTest, PicksGiveWhatTryingEveryBodyGivesToTheBit) {
  const std::vector<std::pair<std::string, std::function<void(ZelHostScene&)>>> scenes = {
      {"nested", Nested}, {"ties", Ties}, {"groups", Groups}, {"crowd", Crowd}};
  for (const auto& [label, build] : scenes) {
    ZelHostScene scene;
    LookDown(scene);
    build(scene);
    // Much of the grid hits something, so that the table compares hits, not only misses.
    EXPECT_GT(ExpectSameAsEveryBody(scene, 12, 9, label), 12 * 9 / 10) << label;
  }
}

TEST(ScenePickTest, AtTheSameDistanceTheLaterBodyInTheStructureWins) {
  ZelHostScene scene;
  LookDown(scene);
  Ties(scene);
  // The pixel over (-4, 0) and (4, 0) (the centre of the viewer is the origin).
  auto pixel = [](double x) { return 200.0 + x * 150.0 / (40.0 * std::tan(std::numbers::pi / 12.0)); };
  EXPECT_EQ(Read(scene.Pick(pixel(-4), 150)).names, "Top/Plate.3/Plate.3.Rep/PlateBody");
  EXPECT_EQ(Read(scene.Pick(pixel(4), 150)).names, "Top/BoxB/BoxB.Rep/BoxBBody");
  // Beside the boxes, the two sheets in the plane z = 0: the one in the group comes later.
  EXPECT_EQ(Read(scene.Pick(pixel(1), pixel(1) - 50)).names, "Sheets/Sheets.Rep/Layer");
  EXPECT_EQ(Read(scene.Pick(pixel(-0.5), pixel(-0.5) - 50)).names, "Sheets/Sheets.Rep/SheetA");
}

// Each change made between two picks, through the scene or straight on its
// representations, is seen by the next pick.
TEST(ScenePickTest, APickAfterAChangeSeesTheBodyMovedHiddenAddedOrRemoved) {
  struct Change {
    const char* label;
    std::function<void(ZelHostScene&)> make;
    const char* atOldPlace;  // what the pick over (0, 0) hits afterwards
    const char* atNewPlace;  // over (6, 6)
  };
  const std::vector<Change> changes = {
      {"moved", [](ZelHostScene& s) { ASSERT_TRUE(s.Place("Mover", 6, 6, 0)); }, "Floor", "Mover"},
      {"moved in its bag",
       [](ZelHostScene& s) {
         static_cast<Zel3DBagRep*>(s.GetRep("Mover"))->SetMatrix(Zel4x4Matrix::Translation({6, 6, 0}));
       },
       "Floor", "Mover"},
      {"hidden", [](ZelHostScene& s) { ASSERT_TRUE(s.SetShown("Mover", false)); }, "Floor", "Floor"},
      {"hidden in its representation", [](ZelHostScene& s) { s.GetRep("MoverBody")->SetShown(false); }, "Floor",
       "Floor"},
      {"added",
       [](ZelHostScene& s) {
         ASSERT_TRUE(s.AddOccurrence("Extra", "Peg", "Root"));
         ASSERT_TRUE(s.Place("Extra", 6, 6, 0));
       },
       "Mover", "Extra"},
      {"removed",
       [](ZelHostScene& s) { static_cast<Zel3DBagRep*>(s.GetRep("MoverGroup"))->RemoveChild(s.GetRep("MoverBody")); },
       "Floor", "Floor"},
      {"body set again",
       [](ZelHostScene& s) {
         s.GetRep("MoverBody")->SetGeometry(std::make_shared<ZelHostMesh>(ZelMeshMakeBox({5, 5, 0}, {7, 7, 3})));
       },
       "Floor", "Mover"},
  };
  for (const Change& change : changes) {
    ZelHostScene scene;
    LookDown(scene);
    ASSERT_TRUE(scene.AddProduct("Root"));
    ASSERT_TRUE(scene.AddPart("Floor", "Root"));
    ASSERT_TRUE(scene.AddBox("FloorBody", "Floor", -10, -10, -2, 10, 10, -1));
    ASSERT_TRUE(scene.AddReference("Peg"));
    ASSERT_TRUE(scene.AddBox("PegBody", "Peg", -1, -1, 0, 1, 1, 1));
    ASSERT_TRUE(scene.AddPart("Mover", "Root"));
    ASSERT_TRUE(scene.AddGroup("MoverGroup", "Mover"));
    ASSERT_TRUE(scene.AddBox("MoverBody", "MoverGroup", -1, -1, 0, 1, 1, 2));
    // The hierarchy is made before the change.
    ASSERT_EQ(Read(scene.Pick(200, 150)).names, "Root/Mover/Mover.Rep/MoverGroup") << change.label;
    change.make(scene);
    const double six = 200.0 + 6.0 * 150.0 / (40.0 * std::tan(std::numbers::pi / 12.0));
    const std::string old = Read(scene.Pick(200, 150)).names, fresh = Read(scene.Pick(six, six - 50)).names;
    EXPECT_EQ(old.substr(0, old.find('/', 5)), std::string("Root/") + change.atOldPlace) << change.label;
    EXPECT_EQ(fresh.substr(0, fresh.find('/', 5)), std::string("Root/") + change.atNewPlace) << change.label;
    ExpectSameAsEveryBody(scene, 8, 6, change.label);
  }
}

}  // namespace

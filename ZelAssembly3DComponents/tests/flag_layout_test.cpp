// The flag layout's choices: the rules it keeps on a table of crowded
// scenes, its order of sacrifice where the rules cannot all hold, and its
// stability during a camera turn.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ZelAsmBalloon_l.h"
#include "ZelAsmFlagLayout.h"
#include "ZelAsmLoadTable.h"
#include "ZelAsmTextIndicatorFlag.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"
#include "balloon_fixture.h"

namespace {

using Layout = ZelAsmFlagLayout;
using Rect = Layout::Rect;
using Label = Layout::Label;
using Placement = Layout::Placement;

constexpr float kW = 800, kH = 600;

Label MakeLabel(float ax, float ay, float ownX = -80, float ownY = 60, float w = 110, float h = 26) {
  Label l;
  l.anchorX = ax;
  l.anchorY = ay;
  l.width = w;
  l.height = h;
  l.ownX = ownX;
  l.ownY = ownY;
  return l;
}

Rect FrameOf(const Label& l, const Placement& p, float grow = Layout::kMargin) {
  return {l.anchorX + p.x - grow, l.anchorY + p.y - grow, l.anchorX + p.x + l.width + grow,
          l.anchorY + p.y + l.height + grow};
}

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// What a placement breaks of the rules, counted.
struct Broken {
  int framePairs = 0, anchorsCovered = 0, barsCovered = 0, outside = 0, crossings = 0;
  int Total() const { return framePairs + anchorsCovered + barsCovered + outside + crossings; }
};

Broken Check(const std::vector<Label>& labels, const std::vector<Placement>& placed, const std::vector<Rect>& bars,
             float w = kW, float h = kH) {
  Broken b;
  std::vector<Rect> frames, leaders;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    frames.push_back(FrameOf(labels[i], placed[i]));
    leaders.push_back(Layout::Leader(labels[i].anchorX, labels[i].anchorY, FrameOf(labels[i], placed[i], 0)));
  }
  b.framePairs = Layout::CountOverlappingPairs(frames);
  b.crossings = Layout::CountCrossings(leaders);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Rect& f = frames[i];
    if (f.x0 < 0 || f.y0 < 0 || f.x1 > w || f.y1 > h) ++b.outside;
    for (const Rect& bar : bars)
      if (Overlap(f, {bar.x0 - Layout::kMargin, bar.y0 - Layout::kMargin, bar.x1 + Layout::kMargin,
                      bar.y1 + Layout::kMargin}))
        ++b.barsCovered;
    for (std::size_t j = 0; j < labels.size(); ++j)
      if (j != i && f.x0 < labels[j].anchorX && labels[j].anchorX < f.x1 && f.y0 < labels[j].anchorY &&
          labels[j].anchorY < f.y1)
        ++b.anchorsCovered;
  }
  return b;
}

std::vector<Placement> Own(const std::vector<Label>& labels) {
  std::vector<Placement> own;
  own.reserve(labels.size());
  for (const Label& l : labels) own.push_back({l.ownX, l.ownY, 0});
  return own;
}

TEST(FlagLayoutTest, CrowdedScenesKeepEveryRule) {
  struct Case {
    const char* what;
    std::vector<Label> labels;
    std::vector<Rect> bars;
  };
  std::vector<Case> cases;
  cases.push_back({"two flags at the same anchor", {MakeLabel(400, 300), MakeLabel(400, 300)}, {}});
  {
    Case ring{"a ring of flags around one point", {}, {}};
    for (int i = 0; i < 8; ++i) {
      const double a = i * 3.14159265 / 4;
      ring.labels.push_back(
          MakeLabel(400 + static_cast<float>(25 * std::cos(a)), 300 + static_cast<float>(25 * std::sin(a))));
    }
    cases.push_back(ring);
  }
  cases.push_back({"flags at the viewer's edges, their own places outside",
                   {MakeLabel(5, 300), MakeLabel(400, 595), MakeLabel(795, 5, 40, -60), MakeLabel(400, 3, 20, -80)},
                   {}});
  cases.push_back({"a balloon's bar in the middle, over their own places",
                   {MakeLabel(420, 280), MakeLabel(470, 290), MakeLabel(380, 250)},
                   {{300, 320, 460, 350}}});
  cases.push_back({"own places whose lines cross", {MakeLabel(300, 300, 120, 60), MakeLabel(420, 300, -170, 60)}, {}});
  {
    // Placed one at a time, a flag here finds every place clear of the
    // frames across the line of one placed before it: that one must make way.
    Case scattered{"twelve flags, one of which can only cross an earlier line", {}, {}};
    unsigned seed = 187;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 8) % 10000) / 10000.0f;
    };
    for (int i = 0; i < 12; ++i) {
      const float x = 150 + 500 * next();
      scattered.labels.push_back(MakeLabel(x, 120 + 360 * next()));
    }
    cases.push_back(scattered);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Broken before = Check(c.labels, Own(c.labels), c.bars);
    EXPECT_GT(before.Total(), 0) << "the case must need the layout";
    std::vector<Placement> placed;
    Layout::Solve(c.labels, c.bars, kW, kH, placed);
    ASSERT_EQ(placed.size(), c.labels.size());
    const Broken after = Check(c.labels, placed, c.bars);
    EXPECT_EQ(after.framePairs, 0);
    EXPECT_EQ(after.anchorsCovered, 0);
    EXPECT_EQ(after.barsCovered, 0);
    EXPECT_EQ(after.outside, 0);
    EXPECT_EQ(after.crossings, 0);
  }
}

// A flag whose own place breaks nothing stays there; the first made of two
// that want the same place keeps it.
TEST(FlagLayoutTest, FreeOwnPlacesStayAndTiesGoToTheFlagMadeFirst) {
  std::vector<Label> labels{MakeLabel(100, 100), MakeLabel(600, 400), MakeLabel(600, 400)};
  std::vector<Placement> placed;
  Layout::Solve(labels, {}, kW, kH, placed);
  EXPECT_EQ(placed[0].candidate, 0);
  EXPECT_EQ(placed[0].x, labels[0].ownX);
  EXPECT_EQ(placed[1].candidate, 0);
  EXPECT_NE(placed[2].candidate, 0);
}

// A viewer of no size, or of a size that is not a number, holds nothing:
// every flag still gets one of its candidates, the same each time.
TEST(FlagLayoutTest, AViewerOfNoSizeStillGivesEachFlagACandidate) {
  const std::vector<Label> labels{MakeLabel(10, 10), MakeLabel(10, 10), MakeLabel(-5, 20)};
  for (const float size : {0.0f, -3.0f, std::nanf("")}) {
    SCOPED_TRACE(size);
    std::vector<Placement> first, second;
    Layout::Solve(labels, {{0, 0, 5, 5}}, size, size, first);
    Layout::Solve(labels, {{0, 0, 5, 5}}, size, size, second);
    ASSERT_EQ(first.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_GE(first[i].candidate, 0);
      EXPECT_LT(first[i].candidate, Layout::kCandidates);
      EXPECT_EQ(first[i].candidate, second[i].candidate);
    }
  }
}

// More flags than the viewer holds: the rules cannot all hold. The result
// is the same every time, far better than the own places, the flag under the
// mouse is covered by none, and a flag of a higher priority, made last, is
// neither moved nor covered.
TEST(FlagLayoutTest, MoreFlagsThanFitMinimiseOverlapsDeterministicallyInTheirOrder) {
  std::vector<Label> labels;
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 10000) / 10000.0f;
  };
  labels.reserve(150);
  for (int i = 0; i < 150; ++i) labels.push_back(MakeLabel(20 + 280 * next(), 20 + 200 * next()));
  labels[40] = MakeLabel(60, 40, 10, 10);  // expanded under the mouse, where it stands
  labels[40].fixed = true;
  labels.back() = MakeLabel(200, 120);  // its own place inside the viewer, clear of the fixed one
  labels.back().priority = 1;
  const float w = 320, h = 240;
  std::vector<Placement> first, second;
  Layout::Solve(labels, {}, w, h, first);
  Layout::Solve(labels, {}, w, h, second);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(first[i].candidate, second[i].candidate) << i;
    EXPECT_EQ(first[i].x, second[i].x) << i;
  }
  const Broken own = Check(labels, Own(labels), {}, w, h), laid = Check(labels, first, {}, w, h);
  EXPECT_LT(laid.framePairs, own.framePairs / 2) << own.framePairs << " pairs at their own places";
  EXPECT_EQ(first[40].candidate, 0);
  EXPECT_EQ(first.back().candidate, 0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i == 40 || i == labels.size() - 1) continue;
    EXPECT_FALSE(Overlap(FrameOf(labels[i], first[i]), FrameOf(labels[40], first[40]))) << i << " covers the fixed";
    EXPECT_FALSE(Overlap(FrameOf(labels[i], first[i]), FrameOf(labels.back(), first.back())))
        << i << " covers the higher priority";
  }
}

// Far more flags than the viewer holds (two to four times its area in
// frames): every flag without a free place still takes its least covered
// one, wherever it stands in the order, so that the pairs left are a small
// part of those at the flags' own places; the fixed flag stays uncovered.
TEST(FlagLayoutTest, AViewerCoveredManyTimesOverStillLeavesFewPairs) {
  struct Row {
    int flags;
    float w, h;
  };
  for (const Row& row : {Row{300, 960, 540}, Row{600, 640, 360}}) {
    SCOPED_TRACE(std::to_string(row.flags) + " flags in " + std::to_string(static_cast<int>(row.w)));
    std::vector<Label> labels;
    unsigned seed = 7;
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 8) % 10000) / 10000.0f;
    };
    labels.reserve(static_cast<std::size_t>(row.flags));
    for (int i = 0; i < row.flags; ++i) labels.push_back(MakeLabel(row.w * next(), row.h * next()));
    const std::size_t fixed = labels.size() / 2;
    labels[fixed] = MakeLabel(row.w / 2, row.h / 2, 10, 10);
    labels[fixed].fixed = true;
    std::vector<Placement> placed;
    Layout::Solve(labels, {}, row.w, row.h, placed);
    const Broken own = Check(labels, Own(labels), {}, row.w, row.h), laid = Check(labels, placed, {}, row.w, row.h);
    EXPECT_LT(laid.framePairs, own.framePairs / 3) << own.framePairs << " pairs at their own places";
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (i == fixed) continue;
      EXPECT_FALSE(Overlap(FrameOf(labels[i], placed[i]), FrameOf(labels[fixed], placed[fixed])))
          << i << " covers the fixed";
    }
  }
}

// A camera turn of 1 degree a frame over the flags of a model, then back:
// a flag keeps its candidate (its frame goes with its anchor) unless that
// candidate broke a rule at the new frame, never flips back on the next
// frame, and the turn back gives the placements of the start.
TEST(FlagLayoutTest, CameraTurnMovesFramesWithTheirAnchorsWithoutFlipsAndBackGivesTheStart) {
  struct Point {
    double x, z, y;
  };
  std::vector<Point> model;
  model.reserve(14);
  for (int i = 0; i < 14; ++i)
    model.push_back({std::cos(i * 0.9) * (60 + 9 * i), std::sin(i * 0.9) * (60 + 9 * i), 180.0 + 14 * (i % 5)});
  std::vector<int> left(model.size(), -1);
  auto labelsAt = [&model, &left](double degrees, const std::vector<Placement>& previous) {
    const double a = degrees * 3.14159265358979 / 180;
    std::vector<Label> labels;
    for (std::size_t i = 0; i < model.size(); ++i) {
      const Point& p = model[i];
      Label l = MakeLabel(static_cast<float>(400 + p.x * std::cos(a) - p.z * std::sin(a)), static_cast<float>(p.y), -70,
                          50, 96, 24);
      if (!previous.empty()) {
        l.previous = previous[i].candidate;
        l.left = left[i];
      }
      labels.push_back(l);
    }
    return labels;
  };
  std::vector<std::vector<Placement>> frames;
  std::vector<Placement> placed;
  std::vector<double> angles;
  for (int d = 0; d <= 60; ++d) angles.push_back(d);
  for (int d = 59; d >= 0; --d) angles.push_back(d);
  // The camera rests: the flags that moved away go back.
  angles.push_back(0);
  angles.push_back(0);
  int changes = 0;
  for (std::size_t f = 0; f < angles.size(); ++f) {
    const std::vector<Label> labels = labelsAt(angles[f], placed);
    std::vector<Placement> next;
    Layout::Solve(labels, {}, kW, kH, next);
    if (!placed.empty())
      for (std::size_t i = 0; i < labels.size(); ++i) {
        if (next[i].candidate == placed[i].candidate) continue;
        ++changes;
        // The change was forced (its candidate now breaks a rule), or it goes
        // back nearer its own place.
        std::vector<Placement> kept = next;
        kept[i] = placed[i];
        Layout::Candidate(labels[i], placed[i].candidate, kept[i].x, kept[i].y);
        const bool forced = Check(labels, kept, {}).Total() > Check(labels, next, {}).Total();
        EXPECT_TRUE(forced || next[i].candidate < placed[i].candidate) << "frame " << f << " flag " << i;
        // A, B, A on three frames in a row is a flip.
        if (frames.size() >= 2) {
          EXPECT_NE(next[i].candidate, frames[frames.size() - 2][i].candidate)
              << "flag " << i << " flipped back at frame " << f;
        }
      }
    for (std::size_t i = 0; i < labels.size(); ++i)
      left[i] = !placed.empty() && next[i].candidate != placed[i].candidate ? placed[i].candidate : -1;
    placed = next;
    frames.push_back(next);
  }
  EXPECT_GT(changes, 0) << "the turn must make the flags meet";
  for (std::size_t i = 0; i < model.size(); ++i)
    EXPECT_EQ(frames.back()[i].candidate, frames.front()[i].candidate) << i;
}

// The layout of a viewer: text flags that their own rules pile on one
// point are laid apart when it is turned on, and each gets its own place
// back when it is turned off.
class FlagLayoutViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer = ZelHostLayout::Open(800, 600);
    ASSERT_NE(viewer, nullptr);
  }
  void TearDown() override {
    ZelAsmFlagLayout::Reset();
    for (auto& flag : flags) flag.Reset();
    ZelHostApplication::ProcessPendingWork();
  }
  // The frames as the layout's rules see them.
  int OverlappingFrames() {
    std::vector<Rect> frames;
    for (auto& flag : flags) {
      auto* frame = ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject("PanRect"));
      const float grow = Layout::kFrameBorder + Layout::kMargin;
      const ZelMathPoint2Df o = frame->GetOrigin();
      const ZelMathVector2Df d = frame->GetDimension();
      frames.push_back({o.GetX() - grow, o.GetY() - grow, o.GetX() + d.GetX() + grow, o.GetY() + d.GetY() + grow});
    }
    return Layout::CountOverlappingPairs(frames);
  }
  // A text flag anchored at (x, 0, 0) (x = 3: about 220 pixels right of the
  // viewer's centre), its own rules putting its frame 40, 30 from there.
  ZelAsmTextIndicatorFlag* MakeFlag(float x, int visible = 1) {
    flags.emplace_back(new ZelAsmTextIndicatorFlag(nullptr, "Flag"));
    flags.back()->SetText("Bracket");
    if (!visible) flags.back()->SetVisibleFlag(0);
    flags.back()->SetAnchorAndConnectionPoint(ZelMathPointf(x, 0, 0), ZelMathPoint2Df(40, 30));
    return flags.back().Get();
  }
  static ZelMathPoint2Df ConnectionOf(ZelAsmTextIndicatorFlag* flag) {
    ZelMathPointf anchor;
    ZelMathPoint2Df connection;
    flag->GetAnchorAndConnectionPoint(anchor, connection);
    return connection;
  }
  // A balloon of three buttons pointing at (x, 0, 0); the caller releases it.
  static ZelAsmBalloon* MakeBalloon(double x) {
    auto* balloon = new ZelAsmBalloon("Info");
    balloon->AppendButton(MakeButton("Fix", 1, 0));
    balloon->AppendButton(MakeButton("Hide"));
    balloon->AppendButton(MakeButton("Show"));
    ZelOmxSR<ZelPathElement> path(MakePickedPath(x, 0, 0));
    balloon->SetPointedObject(path);
    return balloon;
  }
  // Whether the frame of the flag (as the layout's rules see it) lies over
  // the balloon's bar.
  static bool OverBar(ZelAsmTextIndicatorFlag* flag, ZelAsmBalloon* balloon) {
    auto* widget = dynamic_cast<ZelAsmBalloon_l*>(balloon->GetEmbeddedWidget());
    ZelBarView* bar = widget ? widget->GetBarView() : nullptr;
    auto* frame = ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject("PanRect"));
    if (!bar || !frame || bar->GetDimension().GetX() <= 0) return false;
    const float grow = Layout::kFrameBorder + Layout::kMargin, m = Layout::kMargin;
    const ZelMathPoint2Df o = frame->GetOrigin(), b = bar->GetOrigin();
    const ZelMathVector2Df d = frame->GetDimension(), e = bar->GetDimension();
    return Overlap({o.GetX() - grow, o.GetY() - grow, o.GetX() + d.GetX() + grow, o.GetY() + d.GetY() + grow},
                   {b.GetX() - m, b.GetY() - m, b.GetX() + e.GetX() + m, b.GetY() + e.GetY() + m});
  }
  ZelViewer* viewer = nullptr;
  std::vector<ZelOmxSR<ZelAsmTextIndicatorFlag>> flags;
};

TEST_F(FlagLayoutViewerTest, TurnedOnItLaysPiledFlagsApartAndOffGivesEachItsOwnPlace) {
  for (int i = 0; i < 3; ++i) {
    flags.emplace_back(new ZelAsmTextIndicatorFlag(nullptr, "Flag"));
    flags.back()->SetText("Bracket");
    flags.back()->SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0), ZelMathPoint2Df(40, 30));
  }
  EXPECT_EQ(OverlappingFrames(), 3);
  EXPECT_EQ(Layout::IsActive(viewer), 0);
  EXPECT_EQ(Layout::SetActive(viewer, 1), S_OK);
  EXPECT_EQ(Layout::SetActive(viewer, 1), S_FALSE);
  EXPECT_EQ(Layout::IsActive(viewer), 1);
  EXPECT_EQ(OverlappingFrames(), 0);
  ZelMathPointf anchor;
  ZelMathPoint2Df first;
  ASSERT_TRUE(flags[0]->GetAnchorAndConnectionPoint(anchor, first));
  EXPECT_EQ(first.GetX(), 40);  // the flag made first keeps its own place
  EXPECT_EQ(first.GetY(), 30);
  EXPECT_EQ(Layout::SetActive(viewer, 0), S_OK);
  EXPECT_EQ(Layout::IsActive(viewer), 0);
  EXPECT_EQ(OverlappingFrames(), 3);
  for (auto& flag : flags) {
    ZelMathPoint2Df connection;
    ASSERT_TRUE(flag->GetAnchorAndConnectionPoint(anchor, connection));
    EXPECT_EQ(connection.GetX(), 40);
    EXPECT_EQ(connection.GetY(), 30);
  }
}

// Whatever changes what lies over the viewer places the flags again at the
// application's next pending work, with no camera move and no Update: a flag
// made, shown or hidden, its anchor moved by its own rules (the model moved),
// a balloon shown or moved. Each row breaks a rule (or keeps a flag off its
// own place) until the layout hears the change.
TEST_F(FlagLayoutViewerTest, EveryChangeOverTheViewerPlacesTheFlagsAgain) {
  struct Case {
    const char* what;
    std::function<void()> before, change, check;
  };
  ZelAsmBalloon* balloon = nullptr;
  auto overlapsNone = [this] { EXPECT_EQ(OverlappingFrames(), 0); };
  auto clearOfTheBar = [this, &balloon] { EXPECT_FALSE(OverBar(flags[0].Get(), balloon)); };
  const std::vector<Case> cases{
      {"a flag made over another", [this] { MakeFlag(0); }, [this] { MakeFlag(0); }, overlapsNone},
      {"a hidden flag shown over another", [this] { MakeFlag(0), MakeFlag(0, 0); },
       [this] { flags[1]->SetVisibleFlag(1); }, overlapsNone},
      {"the flag that pushed another away hidden: it goes back to its own place", [this] { MakeFlag(0), MakeFlag(0); },
       [this] {
         ASSERT_NE(ConnectionOf(flags[1].Get()).GetX(), 40) << "laid apart first";
         flags[0]->SetVisibleFlag(0);
       },
       [this] {
         EXPECT_EQ(ConnectionOf(flags[1].Get()).GetX(), 40);
         EXPECT_EQ(ConnectionOf(flags[1].Get()).GetY(), 30);
       }},
      {"a flag whose anchor moved with the model onto another's", [this] { MakeFlag(0), MakeFlag(3); },
       [this] { flags[1]->SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0), ZelMathPoint2Df(40, 30)); },
       overlapsNone},
      {"a balloon shown over a flag",
       [this, &balloon] {
         MakeFlag(0);
         balloon = MakeBalloon(0);
       },
       [&balloon] { balloon->SetVisibleFlag(1); }, clearOfTheBar},
      {"a balloon moved over a flag",
       [this, &balloon] {
         MakeFlag(0);
         balloon = MakeBalloon(-3);
         balloon->SetVisibleFlag(1);
       },
       [&balloon] {
         ZelOmxSR<ZelPathElement> path(MakePickedPath(0, 0, 0));
         balloon->SetPointedObject(path);
       },
       clearOfTheBar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    ZelHostApplication::ProcessPendingWork();
    ASSERT_EQ(Layout::SetActive(viewer, 1), S_OK);
    ZelHostApplication::ProcessPendingWork();
    c.change();
    // The application's loop until it rests: a balloon draws its bar at its
    // next pending work, and the layout hears it then.
    for (int round = 0; round < 4 && ZelHostApplication::ProcessPendingWork() > 0; ++round) {
    }
    c.check();
    ZelAsmFlagLayout::Reset();
    if (balloon) balloon->Release();
    balloon = nullptr;
    flags.clear();
    ZelHostApplication::ProcessPendingWork();
  }
}

// Flags laid out, the camera turned away by 2 degrees a frame (the flags
// meet and make room for each other) and back to where it was: each flag
// stands where it stood before the turn, whatever it went through.
TEST_F(FlagLayoutViewerTest, TheCameraTurnedAwayAndBackGivesThePlacementsItHad) {
  for (int i = 0; i < 7; ++i) MakeFlag(-1.8f + 0.6f * static_cast<float>(i));
  Zel3DViewpoint* camera = viewer->GetMain3DViewpoint();
  auto turn = [camera](int degrees) {
    const double a = degrees * 3.14159265358979 / 180;
    camera->SetCamera(ZelMathPoint(10 * std::sin(a), 0, 10 * std::cos(a)), ZelMathVector(-std::sin(a), 0, -std::cos(a)),
                      ZelMathVector(0, 1, 0), 45);
    ZelHostApplication::ProcessPendingWork();
  };
  ASSERT_EQ(Layout::SetActive(viewer, 1), S_OK);
  ASSERT_EQ(OverlappingFrames(), 0);
  std::vector<ZelMathPoint2Df> start;
  for (auto& flag : flags) start.push_back(ConnectionOf(flag.Get()));
  std::vector<ZelMathPoint2Df> away;
  for (int d = 2; d <= 70; d += 2) turn(d);
  for (auto& flag : flags) away.push_back(ConnectionOf(flag.Get()));
  EXPECT_NE(away, start) << "the turn must move some flags";
  for (int d = 68; d >= 0; d -= 2) turn(d);
  EXPECT_EQ(OverlappingFrames(), 0);
  for (std::size_t i = 0; i < flags.size(); ++i) {
    EXPECT_EQ(ConnectionOf(flags[i].Get()).GetX(), start[i].GetX()) << i;
    EXPECT_EQ(ConnectionOf(flags[i].Get()).GetY(), start[i].GetY()) << i;
  }
}

// The library's unload turns every layout off: the flags are back at their
// own places, the viewer's layout is gone, and nothing of it lives on.
TEST_F(FlagLayoutViewerTest, TheLibrarysUnloadTurnsTheLayoutsOff) {
  MakeFlag(0), MakeFlag(0);
  ASSERT_EQ(Layout::SetActive(viewer, 1), S_OK);
  ASSERT_NE(ConnectionOf(flags[1].Get()).GetX(), 40);
  ZelAsmLoadTable::Unload();
  EXPECT_EQ(Layout::IsActive(viewer), 0);
  EXPECT_EQ(ConnectionOf(flags[1].Get()).GetX(), 40);
  EXPECT_EQ(ConnectionOf(flags[1].Get()).GetY(), 30);
  ZelAsmLoadTable::Load();
  MakeFlag(0);  // a change over the viewer: no layout hears it any more
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(OverlappingFrames(), 3);
}

// A flag that the layout moved and whose owner then gives it a new own
// place, with a line of a new length, has that place, not one stretched back
// to the length of its former one.
TEST_F(FlagLayoutViewerTest, AnOwnPlaceGivenAnewKeepsItsLength) {
  MakeFlag(0), MakeFlag(0);
  ASSERT_EQ(Layout::SetActive(viewer, 1), S_OK);
  ASSERT_NE(ConnectionOf(flags[1].Get()).GetX(), 40);
  flags[1]->SetAnchorAndConnectionPoint(ZelMathPointf(3, 0, 0), ZelMathPoint2Df(60, 45));
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(ConnectionOf(flags[1].Get()).GetX(), 60);
  EXPECT_EQ(ConnectionOf(flags[1].Get()).GetY(), 45);
}

}  // namespace

// The geometry of the flag layout: candidates, costs and the choice, on a
// uniform grid of the placed rectangles, so that a candidate is compared with
// the few rectangles near it rather than with every other one.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "ZelAsmFlagLayout.h"

namespace {

using Rect = ZelAsmFlagLayout::Rect;
using Label = ZelAsmFlagLayout::Label;

constexpr float kCell = 64.0f;  // pixels; about a frame's width

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

float OverlapArea(const Rect& a, const Rect& b) {
  const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

Rect Grown(const Rect& r, float by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

// Strictly inside: a point on an edge is not covered (the intersection with
// a point has no area either way; the edge is where the line meets a frame).
bool Covers(const Rect& r, float x, float y) { return r.x0 < x && x < r.x1 && r.y0 < y && y < r.y1; }

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Proper crossing of two segments: each one's ends strictly on both sides of
// the other. Segments that share an end or touch are not crossing.
bool Crossing(const Rect& s, const Rect& t) {
  const double d1 = Cross(s.x1 - s.x0, s.y1 - s.y0, t.x0 - s.x0, t.y0 - s.y0);
  const double d2 = Cross(s.x1 - s.x0, s.y1 - s.y0, t.x1 - s.x0, t.y1 - s.y0);
  const double d3 = Cross(t.x1 - t.x0, t.y1 - t.y0, s.x0 - t.x0, s.y0 - t.y0);
  const double d4 = Cross(t.x1 - t.x0, t.y1 - t.y0, s.x1 - t.x0, s.y1 - t.y0);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

Rect Bounds(const Rect& segment) {
  return {std::min(segment.x0, segment.x1), std::min(segment.y0, segment.y1), std::max(segment.x0, segment.x1),
          std::max(segment.y0, segment.y1)};
}

// Items by the cells their bounds touch, each cell a list threaded through
// one array (two allocations per grid, whatever its size). Coordinates
// beyond the covered area fall into the border cells, so nothing is ever
// missed, only compared more.
class Grid {
 public:
  Grid(float width, float height)
      : _nx(std::max(1, static_cast<int>(std::ceil(width / kCell)))),
        _ny(std::max(1, static_cast<int>(std::ceil(height / kCell)))),
        _heads(static_cast<std::size_t>(_nx) * _ny, -1) {}

  void Insert(int item, const Rect& bounds) {
    int x0, y0, x1, y1;
    Span(bounds, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        int& head = _heads[static_cast<std::size_t>(y) * _nx + x];
        _nodes.push_back({item, head});
        head = static_cast<int>(_nodes.size()) - 1;
      }
  }
  // Calls visit(item) once for each item whose cells meet the bounds', until
  // visit returns false.
  template <class Visit>
  void Query(const Rect& bounds, std::vector<std::uint32_t>& stamps, std::uint32_t stamp, Visit&& visit) const {
    int x0, y0, x1, y1;
    Span(bounds, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int n = _heads[static_cast<std::size_t>(y) * _nx + x]; n >= 0;
             n = _nodes[static_cast<std::size_t>(n)].next) {
          const int item = _nodes[static_cast<std::size_t>(n)].item;
          if (stamps[static_cast<std::size_t>(item)] == stamp) continue;
          stamps[static_cast<std::size_t>(item)] = stamp;
          if (!visit(item)) return;
        }
  }

 private:
  struct Node {
    int item, next;
  };
  int Clamp(float v, int n) const {
    const float c = std::floor(v / kCell);
    if (!(c > 0)) return 0;  // NaN too
    return c >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(c);
  }
  void Span(const Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    x0 = Clamp(r.x0, _nx);
    x1 = Clamp(r.x1, _nx);
    y0 = Clamp(r.y0, _ny);
    y1 = Clamp(r.y1, _ny);
  }
  int _nx, _ny;
  std::vector<int> _heads;
  std::vector<Node> _nodes;
};

// What a candidate costs, compared in this order.
struct Cost {
  int critical = 0;  // overlaps with fixed flags and flags of a higher priority
  int pairs = 0;     // other overlaps: frames, bars, anchors covered, the viewer's edge
  float area = 0;    // their total area (outside the viewer included)
  int crossings = 0;
  bool Free() const { return critical == 0 && pairs == 0 && crossings == 0; }
  // Areas within a pixel are the same: rounding must not choose.
  bool Before(const Cost& o) const {
    if (critical != o.critical) return critical < o.critical;
    if (pairs != o.pairs) return pairs < o.pairs;
    if (std::fabs(area - o.area) >= 1.0f) return area < o.area;
    return crossings < o.crossings;
  }
};

struct Placed {
  Rect frame;   // margin included
  Rect leader;  // a segment; x0 == x1 && y0 == y1: none
  int priority;
  bool fixed;
};

class Solver {
 public:
  Solver(const std::vector<Label>& labels, const std::vector<Rect>& obstacles, float width, float height)
      : _labels(labels),
        _obstacles(obstacles),
        _width(width),
        _height(height),
        _frames(width, height),
        _leaders(width, height),
        _anchors(width, height),
        _bars(width, height),
        _frameStamps(labels.size(), 0),
        _leaderStamps(labels.size(), 0),
        _anchorStamps(labels.size(), 0),
        _barStamps(obstacles.size(), 0) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const Label& l = labels[i];
      _anchors.Insert(static_cast<int>(i), {l.anchorX, l.anchorY, l.anchorX, l.anchorY});
    }
    for (std::size_t i = 0; i < obstacles.size(); ++i)
      _bars.Insert(static_cast<int>(i), Grown(obstacles[i], ZelAsmFlagLayout::kMargin));
    _placed.resize(labels.size());
    _isPlaced.assign(labels.size(), false);
  }

  void Run(std::vector<ZelAsmFlagLayout::Placement>& out) {
    out.assign(_labels.size(), {});
    std::vector<int> order(_labels.size());
    std::iota(order.begin(), order.end(), 0);
    // Fixed flags first, then the higher priorities, then the order made.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
      const Label &la = _labels[static_cast<std::size_t>(a)], &lb = _labels[static_cast<std::size_t>(b)];
      if (la.fixed != lb.fixed) return la.fixed;
      return la.priority > lb.priority;
    });
    for (int i : order) {
      const Label& l = _labels[static_cast<std::size_t>(i)];
      const int chosen = l.fixed ? 0 : Choose(i);
      float x, y;
      ZelAsmFlagLayout::Candidate(l, chosen, x, y);
      out[static_cast<std::size_t>(i)] = {x, y, chosen};
      Place(i, x, y);
    }
  }

 private:
  Rect FrameAt(const Label& l, float x, float y) const {
    return Grown({l.anchorX + x, l.anchorY + y, l.anchorX + x + l.width, l.anchorY + y + l.height},
                 ZelAsmFlagLayout::kMargin);
  }
  Rect LeaderAt(const Label& l, float x, float y) const {
    if (l.fixed && l.ownX == 0 && l.ownY == 0) return {l.anchorX, l.anchorY, l.anchorX, l.anchorY};
    return ZelAsmFlagLayout::Leader(l.anchorX, l.anchorY,
                                    {l.anchorX + x, l.anchorY + y, l.anchorX + x + l.width, l.anchorY + y + l.height});
  }

  void Place(int i, float x, float y) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    Placed& p = _placed[static_cast<std::size_t>(i)];
    p.frame = FrameAt(l, x, y);
    p.leader = LeaderAt(l, x, y);
    p.priority = l.priority;
    p.fixed = l.fixed;
    _frames.Insert(i, p.frame);
    if (p.leader.x0 != p.leader.x1 || p.leader.y0 != p.leader.y1) _leaders.Insert(i, Bounds(p.leader));
    _isPlaced[static_cast<std::size_t>(i)] = true;
  }

  // The cost of frame (grown by extra) for label i; stops counting once the
  // counts pass limit's.
  Cost Evaluate(int i, float x, float y, float extra, const Cost* limit) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    const Rect frame = Grown(FrameAt(l, x, y), extra);
    Cost c;
    auto over = [&c, limit] {
      return limit && (c.critical > limit->critical || (c.critical == limit->critical && c.pairs > limit->pairs));
    };
    // The viewer's edge.
    const Rect view{0, 0, _width, _height};
    const float inside = OverlapArea(frame, view), all = (frame.x1 - frame.x0) * (frame.y1 - frame.y0);
    if (inside < all) {
      ++c.pairs;
      c.area += all - inside;
    }
    ++_stamp;
    _frames.Query(frame, _frameStamps, _stamp, [&](int j) {
      const Placed& p = _placed[static_cast<std::size_t>(j)];
      if (!Overlap(frame, p.frame)) return true;
      if (p.fixed || p.priority > l.priority)
        ++c.critical;
      else
        ++c.pairs;
      c.area += OverlapArea(frame, p.frame);
      return !over();
    });
    if (over()) return c;
    _bars.Query(frame, _barStamps, _stamp, [&](int j) {
      const Rect bar = Grown(_obstacles[static_cast<std::size_t>(j)], ZelAsmFlagLayout::kMargin);
      if (!Overlap(frame, bar)) return true;
      ++c.pairs;
      c.area += OverlapArea(frame, bar);
      return !over();
    });
    if (over()) return c;
    // Anchors of the flags of the same or a higher priority (a lower one's
    // anchor moves no flag of a higher priority).
    _anchors.Query(frame, _anchorStamps, _stamp, [&](int j) {
      if (j == i) return true;
      const Label& o = _labels[static_cast<std::size_t>(j)];
      if (o.priority < l.priority && !o.fixed) return true;
      if (!Covers(frame, o.anchorX, o.anchorY)) return true;
      ++c.pairs;
      return !over();
    });
    if (over()) return c;
    // Crossings matter only between candidates as good in their overlaps,
    // and only up to the best one's.
    bool tie = false;
    if (limit) {
      Cost asGood = c;
      asGood.crossings = limit->crossings;
      if (limit->Before(asGood)) return c;  // worse whatever its crossings
      tie = !asGood.Before(*limit);
    }
    const Rect leader = LeaderAt(l, x, y);
    if (leader.x0 != leader.x1 || leader.y0 != leader.y1)
      _leaders.Query(Bounds(leader), _leaderStamps, _stamp, [&](int j) {
        if (Crossing(leader, _placed[static_cast<std::size_t>(j)].leader)) ++c.crossings;
        return !tie || c.crossings <= limit->crossings;
      });
    return c;
  }

  int Choose(int i) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    float x, y;
    const int previous = l.previous >= 0 && l.previous < ZelAsmFlagLayout::kCandidates ? l.previous : -1;
    if (previous >= 0) {
      ZelAsmFlagLayout::Candidate(l, previous, x, y);
      const Cost kept = Evaluate(i, x, y, 0, nullptr);
      if (kept.Free() && kept.area == 0) {
        // Back nearer its own only with room to spare, and not right after a
        // change: no flip-flop at the edge of an overlap.
        if (l.left >= 0) return previous;
        for (int k = 0; k < previous; ++k) {
          ZelAsmFlagLayout::Candidate(l, k, x, y);
          const Cost c = Evaluate(i, x, y, ZelAsmFlagLayout::kHysteresis, nullptr);
          if (c.Free() && c.area == 0) return k;
        }
        return previous;
      }
    }
    int best = -1;
    Cost bestCost;
    const int left = l.left >= 0 && l.left < ZelAsmFlagLayout::kCandidates ? l.left : -1;
    for (int k = 0; k < ZelAsmFlagLayout::kCandidates; ++k) {
      if (k == left) continue;
      ZelAsmFlagLayout::Candidate(l, k, x, y);
      const Cost c = Evaluate(i, x, y, 0, best < 0 ? nullptr : &bestCost);
      if (best < 0 || c.Before(bestCost)) {
        best = k;
        bestCost = c;
        if (c.Free() && c.area == 0) break;  // the nearest free one
      }
    }
    // The candidate just left comes back only when strictly better in its
    // overlaps than every other.
    if (left >= 0) {
      ZelAsmFlagLayout::Candidate(l, left, x, y);
      const Cost c = Evaluate(i, x, y, 0, nullptr);
      if (c.critical < bestCost.critical || (c.critical == bestCost.critical && c.pairs < bestCost.pairs)) {
        best = left;
        bestCost = c;
      }
    }
    // An overlap that no candidate avoids keeps the flag where it was when
    // that is as good: nothing moves for nothing.
    if (previous >= 0 && previous != best) {
      ZelAsmFlagLayout::Candidate(l, previous, x, y);
      const Cost kept = Evaluate(i, x, y, 0, nullptr);
      if (!bestCost.Before(kept)) return previous;
    }
    return best;
  }

  const std::vector<Label>& _labels;
  const std::vector<Rect>& _obstacles;
  float _width, _height;
  Grid _frames, _leaders, _anchors, _bars;
  std::vector<std::uint32_t> _frameStamps, _leaderStamps, _anchorStamps, _barStamps;
  std::uint32_t _stamp = 0;
  std::vector<Placed> _placed;
  std::vector<bool> _isPlaced;
};

}  // namespace

void ZelAsmFlagLayout::Candidate(const Label& label, int index, float& x, float& y) {
  if (index <= 0 || index >= kCandidates) {
    x = label.ownX;
    y = label.ownY;
    return;
  }
  // The own direction: from the anchor to the frame's centre as its own
  // rules put it; the length: to the corner, as the line's length.
  const float cx = label.ownX + label.width / 2, cy = label.ownY + label.height / 2;
  const float centreLength = std::hypot(cx, cy);
  float length = std::hypot(label.ownX, label.ownY);
  double angle = centreLength > 0 ? std::atan2(cy, cx) : 2.356194490192345;  // up and to the left
  if (length < 1.0f) length = 100.0f;
  // Indices 1 to 31: the seven other turns at the own length, then all eight
  // at 1.6, 0.6 and 2.3 times it.
  static constexpr double kTurns[8] = {0, 45, -45, 90, -90, 135, -135, 180};
  static constexpr float kLengths[4] = {1.0f, 1.6f, 0.6f, 2.3f};
  const int ring = index / 8, turn = index % 8;
  angle += kTurns[turn] * 3.141592653589793 / 180.0;
  const float dx = static_cast<float>(std::cos(angle)), dy = static_cast<float>(std::sin(angle));
  const float d = length * kLengths[ring];
  // The frame's near side faces the anchor: its corner slides from the left
  // edge (pointing right) to the right edge (pointing left), and likewise up
  // and down, so that the frame turns round the anchor continuously.
  x = dx * d - label.width * (1 - dx) / 2;
  y = dy * d - label.height * (1 - dy) / 2;
}

void ZelAsmFlagLayout::Solve(const std::vector<Label>& labels, const std::vector<Rect>& obstacles, float viewerWidth,
                             float viewerHeight, std::vector<Placement>& out) {
  Solver(labels, obstacles, viewerWidth, viewerHeight).Run(out);
}

ZelAsmFlagLayout::Rect ZelAsmFlagLayout::Leader(float anchorX, float anchorY, const Rect& frame) {
  return {anchorX, anchorY, std::clamp(anchorX, frame.x0, frame.x1), std::clamp(anchorY, frame.y0, frame.y1)};
}

int ZelAsmFlagLayout::CountOverlappingPairs(const std::vector<Rect>& rects) {
  float w = 1, h = 1;
  for (const Rect& r : rects) {
    w = std::max(w, r.x1);
    h = std::max(h, r.y1);
  }
  Grid grid(std::min(w, 16384.0f), std::min(h, 16384.0f));
  std::vector<std::uint32_t> stamps(rects.size(), 0);
  int pairs = 0;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    grid.Query(rects[i], stamps, static_cast<std::uint32_t>(i + 1), [&](int j) {
      if (Overlap(rects[i], rects[static_cast<std::size_t>(j)])) ++pairs;
      return true;
    });
    grid.Insert(static_cast<int>(i), rects[i]);
  }
  return pairs;
}

int ZelAsmFlagLayout::CountCrossings(const std::vector<Rect>& segments) {
  float w = 1, h = 1;
  for (const Rect& s : segments) {
    w = std::max({w, s.x0, s.x1});
    h = std::max({h, s.y0, s.y1});
  }
  Grid grid(std::min(w, 16384.0f), std::min(h, 16384.0f));
  std::vector<std::uint32_t> stamps(segments.size(), 0);
  int crossings = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    grid.Query(Bounds(segments[i]), stamps, static_cast<std::uint32_t>(i + 1), [&](int j) {
      if (Crossing(segments[i], segments[static_cast<std::size_t>(j)])) ++crossings;
      return true;
    });
    grid.Insert(static_cast<int>(i), Bounds(segments[i]));
  }
  return crossings;
}

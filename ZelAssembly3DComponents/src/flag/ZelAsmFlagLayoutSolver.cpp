// The geometry of the flag layout: candidates, costs and the choice, on a
// uniform grid of the placed rectangles, so that a candidate is compared with
// the few rectangles near it rather than with every other one.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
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

// How many cells of that size cover extent pixels, 1 to most (1 for an
// extent that is not a positive number).
int CellCount(float extent, float cell, int most) {
  if (!(extent > 0)) return 1;
  const float cells = std::ceil(extent / cell);
  return cells < static_cast<float>(most) ? std::max(1, static_cast<int>(cells)) : most;
}

// Items by the cells their bounds touch, each cell a list threaded through
// one array (two allocations per grid, whatever its size). Coordinates
// beyond the covered area fall into the border cells, so nothing is ever
// missed, only compared more.
class Grid {
 public:
  Grid(float width, float height)
      : _nx(CellCount(width, kCell, 4096)),
        _ny(CellCount(height, kCell, 4096)),
        _heads(static_cast<std::size_t>(_nx) * _ny, -1) {}

  // Room for that many cell entries, made once.
  void Reserve(std::size_t entries) { _nodes.reserve(entries); }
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

// Which cells of a fine raster something covers: one bit a cell, rows of
// 64-bit words. A clear rectangle or segment proves that nothing marked
// meets it, in a few word operations; a set bit only says "look closer"
// (the exact test goes through a Grid). Coordinates beyond the raster fall
// into its border cells, on both sides of the test alike, so nothing is
// ever missed.
class Bitmap {
 public:
  Bitmap(float width, float height) {
    const float extent = std::max(width, height);
    _cell = extent > 1024.0f * 8.0f ? extent / 1024.0f : 8.0f;
    if (!(_cell < 1e30f)) _cell = 8.0f;  // NaN or infinite sizes
    _nx = CellCount(width, _cell, 1024);
    _ny = CellCount(height, _cell, 1024);
    _stride = (_nx + 63) / 64;
    _inverse = 1.0f / _cell;
    _bits.assign(static_cast<std::size_t>(_stride) * _ny, 0);
  }
  void Mark(const Rect& r) { Rows(r, true); }
  bool Any(const Rect& r) const { return const_cast<Bitmap*>(this)->Rows(r, false); }
  // The marked cells under the rectangle.
  int Count(const Rect& r) const {
    const int c0 = Column(r.x0), c1 = Column(r.x1);
    int n = 0;
    for (int y = Row(r.y0); y <= Row(r.y1); ++y) {
      const std::uint64_t* row = _bits.data() + static_cast<std::size_t>(y) * _stride;
      for (int w = c0 >> 6; w <= c1 >> 6; ++w) n += std::popcount(row[w] & Mask(c0, c1, w));
    }
    return n;
  }
  void MarkSegment(const Rect& s) { Segment(s, true); }
  bool AnySegment(const Rect& s) const { return const_cast<Bitmap*>(this)->Segment(s, false); }

 private:
  int Column(float v) const { return Clamp(v, _nx); }
  int Row(float v) const { return Clamp(v, _ny); }
  int Clamp(float v, int n) const {
    const float c = v * _inverse;
    if (!(c >= 1)) return 0;                                              // NaN too
    return c >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(c);  // truncation: the floor here
  }
  // The bits of columns c0..c1 in word w of a row.
  static std::uint64_t Mask(int c0, int c1, int w) {
    const int from = std::max(c0, w * 64) - w * 64, to = std::min(c1, w * 64 + 63) - w * 64;
    return (to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1) & ~((std::uint64_t{1} << from) - 1);
  }
  // Marks or tests the cells of columns c0..c1 on rows y0..y1.
  bool Cells(int c0, int c1, int y0, int y1, bool mark) {
    for (int y = y0; y <= y1; ++y) {
      std::uint64_t* row = _bits.data() + static_cast<std::size_t>(y) * _stride;
      for (int w = c0 >> 6; w <= c1 >> 6; ++w) {
        const std::uint64_t mask = Mask(c0, c1, w);
        if (mark)
          row[w] |= mask;
        else if (row[w] & mask)
          return true;
      }
    }
    return false;
  }
  bool Rows(const Rect& r, bool mark) { return Cells(Column(r.x0), Column(r.x1), Row(r.y0), Row(r.y1), mark); }
  // Column by column, the rows the segment passes on its way through the
  // column (half a pixel more either way: rounding must not lose a cell).
  bool Segment(const Rect& s, bool mark) {
    const bool forward = s.x0 <= s.x1;
    const float ax = forward ? s.x0 : s.x1, ay = forward ? s.y0 : s.y1;
    const float bx = forward ? s.x1 : s.x0, by = forward ? s.y1 : s.y0;
    const int c0 = Column(ax), c1 = Column(bx);
    const float slope = bx > ax ? (by - ay) / (bx - ax) : 0.0f;
    for (int c = c0; c <= c1; ++c) {
      float y0 = ay, y1 = by;
      if (c0 != c1) {
        const float from = c == c0 ? ax : static_cast<float>(c) * _cell;
        const float to = c == c1 ? bx : static_cast<float>(c + 1) * _cell;
        y0 = ay + (from - ax) * slope;
        y1 = ay + (to - ax) * slope;
      }
      if (y0 > y1) std::swap(y0, y1);
      if (Cells(c, c, Row(y0 - 0.5f), Row(y1 + 0.5f), mark)) return true;
    }
    return false;
  }
  float _cell = 8.0f, _inverse = 0.125f;
  int _nx = 1, _ny = 1, _stride = 1;
  std::vector<std::uint64_t> _bits;
};

// How many placed rectangles cover each cell of a raster, sampled at the
// cells' centres, kept as running sums along each row: adding a rectangle
// costs the rows it spans up to their end, and the count under a rectangle
// (about its overlap with everything added, in cells) is two reads a row,
// whatever is placed. A centre counted under two rectangles is a point both
// contain, so a count above zero is a certain overlap; zero says nothing.
// The anchors' table shares the cells' records: a candidate reads both
// counts from the same few cache lines.
class Coverage {
 public:
  // Over the viewer and a border around it, where candidates reach.
  Coverage(float width, float height, float border) {
    if (!(border > 0 && border < 1e30f)) border = 0;
    _origin = border;
    width += 2 * border;
    height += 2 * border;
    const float extent = std::max(width, height);
    _cell = extent > 256.0f * 8.0f ? extent / 256.0f : 8.0f;
    if (!(_cell < 1e30f)) _cell = 8.0f;  // NaN or infinite sizes
    _nx = CellCount(width, _cell, 256);
    _ny = CellCount(height, _cell, 256);
    _inverse = 1.0f / _cell;
    _cells.assign(static_cast<std::size_t>(_nx + 1) * (static_cast<std::size_t>(_ny) + 1), {});
    _near.assign(static_cast<std::size_t>(_nx) * _ny, 0);
  }
  float CellArea() const { return _cell * _cell; }
  // Points that never move (the anchors), counted once in a summed-area
  // table on the same cells: the points in the cells under a rectangle, in
  // four reads. The whole cell of a point counts, so this is an estimate.
  void SetPoints(const std::vector<Label>& labels) {
    const std::size_t stride = static_cast<std::size_t>(_nx) + 1;
    for (Cell& cell : _cells) cell.points = 0;
    for (const Label& l : labels) {
      const int c = Floor(l.anchorX, _nx), r = Floor(l.anchorY, _ny);
      ++_cells[static_cast<std::size_t>(r + 1) * stride + static_cast<std::size_t>(c) + 1].points;
    }
    for (std::size_t y = 1; y <= static_cast<std::size_t>(_ny); ++y)
      for (std::size_t x = 1; x < stride; ++x)
        _cells[y * stride + x].points += _cells[(y - 1) * stride + x].points + _cells[y * stride + x - 1].points -
                                         _cells[(y - 1) * stride + x - 1].points;
  }
  void Add(const Rect& r, int by) {
    int c0, c1, r0, r1;
    if (!Span(r, c0, c1, r0, r1)) return;
    for (int y = r0; y < r1; ++y) {
      Cell* row = _cells.data() + static_cast<std::size_t>(y) * (_nx + 1);
      for (int c = c0 + 1; c <= c1; ++c) row[c].sum += (c - c0) * by;
      const int all = (c1 - c0) * by;
      for (int c = c1 + 1; c <= _nx; ++c) row[c].sum += all;
    }
  }
  // Where a frame of that rectangle's size would meet it: the cells whose
  // centres are within half its size of it, each counting it once. A
  // candidate then finds the frames it would likely meet in one read at its
  // centre, not in a sum over every row near it (those sums, a dozen cache
  // lines a candidate, were most of what ranking a crowded flag cost).
  void AddNear(const Rect& r, int by) {
    const float halfW = (r.x1 - r.x0) / 2, halfH = (r.y1 - r.y0) / 2;
    int c0, c1, r0, r1;
    if (!Span({r.x0 - halfW, r.y0 - halfH, r.x1 + halfW, r.y1 + halfH}, c0, c1, r0, r1)) return;
    for (int y = r0; y < r1; ++y) {
      int* row = _near.data() + static_cast<std::size_t>(y) * _nx;
      for (int c = c0; c < c1; ++c) row[c] += by;
    }
  }
  // The rectangles added by AddNear that a frame centred at (x, y) likely meets.
  int Near(float x, float y) const {
    return _near[static_cast<std::size_t>(Floor(y, _ny)) * _nx + static_cast<std::size_t>(Floor(x, _nx))];
  }
  // The cells under the rectangle, each as many times as it is covered;
  // the points in them into points, when given.
  int Count(const Rect& r, int* points = nullptr) const {
    int c0, c1, r0, r1;
    if (points) *points = 0;
    if (!Span(r, c0, c1, r0, r1)) return 0;
    const std::size_t stride = static_cast<std::size_t>(_nx) + 1;
    const Cell* first = _cells.data() + static_cast<std::size_t>(r0) * stride;
    const Cell* last = _cells.data() + static_cast<std::size_t>(r1) * stride;
    if (points) *points = last[c1].points - first[c1].points - last[c0].points + first[c0].points;
    int n = 0;
    for (const Cell* row = first; row != last; row += stride) n += row[c1].sum - row[c0].sum;
    return n;
  }

 private:
  // The first cell whose centre is at or after v, 0 to n.
  // (Rounded by conversion, not std::ceil: this is most of the work.)
  int Index(float v, int n) const {
    const float c = (v + _origin) * _inverse - 0.5f;
    if (!(c > 0)) return 0;  // NaN too
    if (c >= static_cast<float>(n)) return n;
    const int t = static_cast<int>(c);
    return static_cast<float>(t) < c ? t + 1 : t;
  }
  // The cell that holds v, 0 to n - 1.
  int Floor(float v, int n) const {
    const float c = (v + _origin) * _inverse;
    if (!(c > 0)) return 0;                                               // NaN too
    return c >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(c);  // truncation: the floor here
  }
  // The columns [c0, c1) and rows [r0, r1) whose centres the rectangle holds.
  bool Span(const Rect& r, int& c0, int& c1, int& r0, int& r1) const {
    c0 = Index(r.x0, _nx);
    c1 = Index(r.x1, _nx);
    r0 = Index(r.y0, _ny);
    r1 = Index(r.y1, _ny);
    return c0 < c1 && r0 < r1;
  }
  float _origin = 0;  // the border's width: the viewer's corner is at (_origin, _origin)
  float _cell = 8.0f, _inverse = 0.125f;
  int _nx = 1, _ny = 1;
  // Row y's running sums in sum, from 0 (rows 0 to _ny - 1); in points,
  // the points below and left of each corner ((_ny + 1) x (_nx + 1)).
  struct Cell {
    int sum = 0, points = 0;
  };
  std::vector<Cell> _cells;
  std::vector<int> _near;  // _ny x _nx counts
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

// A label's own direction and line length, from which its candidates turn
// and stretch: computed once per label, the candidates by rotation.
struct Basis {
  double dx = 0, dy = 0;  // the own direction, a unit vector
  float length = 0;
};

Basis BasisOf(const Label& label) {
  // The own direction: from the anchor to the frame's centre as its own
  // rules put it; the length: to the corner, as the line's length.
  const float cx = label.ownX + label.width / 2, cy = label.ownY + label.height / 2;
  const double centreLength = std::sqrt(double(cx) * cx + double(cy) * cy);
  Basis b;
  b.length = static_cast<float>(std::sqrt(double(label.ownX) * label.ownX + double(label.ownY) * label.ownY));
  if (b.length < 1.0f) b.length = 100.0f;
  if (centreLength > 0) {
    b.dx = cx / centreLength;
    b.dy = cy / centreLength;
  } else {  // up and to the left
    b.dx = -0.7071067811865476;
    b.dy = 0.7071067811865476;
  }
  return b;
}

void CandidateOf(const Label& label, const Basis& b, int index, float& x, float& y) {
  if (index <= 0 || index >= ZelAsmFlagLayout::kCandidates) {
    x = label.ownX;
    y = label.ownY;
    return;
  }
  // Indices 1 to 31: the seven other turns at the own length, then all eight
  // at 1.6, 0.6 and 2.3 times it. Turns of 0, 45, -45, 90, -90, 135, -135
  // and 180 degrees, as cosines and sines.
  constexpr double r = 0.7071067811865476;
  static constexpr double kCos[8] = {1, r, r, 0, 0, -r, -r, -1};
  static constexpr double kSin[8] = {0, r, -r, 1, -1, r, -r, 0};
  static constexpr float kLengths[4] = {1.0f, 1.6f, 0.6f, 2.3f};
  const int ring = index / 8, turn = index % 8;
  const float dx = static_cast<float>(b.dx * kCos[turn] - b.dy * kSin[turn]);
  const float dy = static_cast<float>(b.dx * kSin[turn] + b.dy * kCos[turn]);
  const float d = b.length * kLengths[ring];
  // The frame's near side faces the anchor: its corner slides from the left
  // edge (pointing right) to the right edge (pointing left), and likewise up
  // and down, so that the frame turns round the anchor continuously.
  x = dx * d - label.width * (1 - dx) / 2;
  y = dy * d - label.height * (1 - dy) / 2;
}

// The candidates of one label, its basis computed at the first one that
// needs it (a flag that keeps its own place needs none).
class Candidates {
 public:
  explicit Candidates(const Label& label) : _label(label) {}
  void At(int index, float& x, float& y) {
    if (index > 0 && !_ready) {
      _basis = BasisOf(_label);
      _ready = true;
    }
    CandidateOf(_label, _basis, index, x, y);
  }

 private:
  const Label& _label;
  Basis _basis;
  bool _ready = false;
};

// Flags are placed one at a time (see ZelAsmFlagLayout.h). The test that
// decides most choices, "is this candidate free of everything", goes
// through rasters of what is placed (frames, leader lines), of the anchors
// and of the bars, and looks at the rectangles themselves only where a
// raster says something is near. A flag with no free candidate takes the
// one least covered by a count raster of the placed frames and the bars
// (plus the anchors and the part outside the viewer), a few reads a
// candidate however crowded the viewer; only the one chosen is weighed
// exactly, to keep fixed and higher-priority flags uncovered.
class Solver {
 public:
  Solver(const std::vector<Label>& labels, const std::vector<Rect>& obstacles, float width, float height)
      : _labels(labels),
        _obstacles(obstacles),
        _width(width),
        _height(height),
        _frames(width, height),
        _critical(width, height),
        _leaders(width, height),
        _anchors(width, height),
        _bars(width, height),
        _frameBits(width, height),
        _leaderBits(width, height),
        _anchorBits(width, height),
        _barBits(width, height),
        _frameStamps(labels.size(), 0),
        _leaderStamps(labels.size(), 0),
        _anchorStamps(labels.size(), 0),
        _barStamps(obstacles.size(), 0) {
    // A frame touches about six cells, a line two or three.
    _anchors.Reserve(labels.size());
    _frames.Reserve(labels.size() * 6);
    _leaders.Reserve(labels.size() * 3);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const Label& l = labels[i];
      const Rect at{l.anchorX, l.anchorY, l.anchorX, l.anchorY};
      _anchors.Insert(static_cast<int>(i), at);
      _anchorBits.Mark(at);
      _lowest = i == 0 ? l.priority : std::min(_lowest, l.priority);
    }
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
      const Rect bar = Grown(obstacles[i], ZelAsmFlagLayout::kMargin);
      _bars.Insert(static_cast<int>(i), bar);
      _barBits.Mark(bar);
    }
    _placed.resize(labels.size());
    _isPlaced.assign(labels.size(), 0);
  }

  void Run(std::vector<ZelAsmFlagLayout::Placement>& out) {
    out.assign(_labels.size(), {});
    std::vector<int> order(_labels.size());
    std::iota(order.begin(), order.end(), 0);
    // Fixed flags first, then the higher priorities, then the order made.
    const auto before = [this](int a, int b) {
      const Label &la = _labels[static_cast<std::size_t>(a)], &lb = _labels[static_cast<std::size_t>(b)];
      if (la.fixed != lb.fixed) return la.fixed;
      return la.priority > lb.priority;
    };
    if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
    for (int i : order) {
      const Label& l = _labels[static_cast<std::size_t>(i)];
      Candidates candidates(l);
      const int chosen = l.fixed ? 0 : Choose(i, candidates);
      float x, y;
      candidates.At(chosen, x, y);
      out[static_cast<std::size_t>(i)] = {x, y, chosen};
      Place(i, x, y);
    }
    Uncross(out);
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
  static bool IsLine(const Rect& leader) { return leader.x0 != leader.x1 || leader.y0 != leader.y1; }

  // A flag placed clear of every frame but with its line across the line of
  // one placed before it (it had no better choice then) gets a second look
  // once every flag is placed: the flag before it, when it is of the same
  // priority and free to move, goes to its first candidate that breaks
  // nothing at all among every flag placed, which takes the crossing away
  // and makes no other. A flag of a higher priority, or one that stays where
  // it is (under the mouse, without a line), is never moved for it.
  void Uncross(std::vector<ZelAsmFlagLayout::Placement>& out) {
    for (int i : _crossed) {
      const Label& l = _labels[static_cast<std::size_t>(i)];
      std::vector<int> partners;
      ++_stamp;
      const Rect leader = _placed[static_cast<std::size_t>(i)].leader;
      _leaders.Query(Bounds(leader), _leaderStamps, _stamp, [&](int j) {
        if (j != i && Crossing(leader, _placed[static_cast<std::size_t>(j)].leader)) partners.push_back(j);
        return true;
      });
      std::sort(partners.begin(), partners.end());  // the grid's order is not the flags'
      for (int j : partners) {
        const Label& o = _labels[static_cast<std::size_t>(j)];
        if (o.fixed || o.priority != l.priority) continue;
        if (!Crossing(leader, _placed[static_cast<std::size_t>(j)].leader)) continue;  // moved already
        Candidates candidates(o);
        const int current = out[static_cast<std::size_t>(j)].candidate;
        float x, y;
        for (int k = 0; k < ZelAsmFlagLayout::kCandidates; ++k) {
          if (k == current) continue;
          candidates.At(k, x, y);
          if (!FreeAt(j, x, y, 0)) continue;
          out[static_cast<std::size_t>(j)] = {x, y, k};
          if (_coverage) {
            _coverage->Add(_placed[static_cast<std::size_t>(j)].frame, -1);
            _coverage->AddNear(_placed[static_cast<std::size_t>(j)].frame, -1);
          }
          Place(j, x, y);  // its former cells stay in the grids: they only cost a look
          break;
        }
      }
    }
  }

  void Place(int i, float x, float y) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    Placed& p = _placed[static_cast<std::size_t>(i)];
    p.frame = FrameAt(l, x, y);
    p.leader = LeaderAt(l, x, y);
    p.priority = l.priority;
    p.fixed = l.fixed;
    _frames.Insert(i, p.frame);
    _frameBits.Mark(p.frame);
    if (_coverage) {
      _coverage->Add(p.frame, 1);
      _coverage->AddNear(p.frame, 1);
    }
    _isPlaced[static_cast<std::size_t>(i)] = 1;
    // Every flag a later one must not cover: the fixed ones and those above
    // the lowest priority (a later flag has at most the priority of this one).
    if (p.fixed || p.priority > _lowest) {
      _critical.Insert(i, p.frame);
      _anyCritical = true;
    }
    if (IsLine(p.leader)) {
      _leaders.Insert(i, Bounds(p.leader));
      _leaderBits.MarkSegment(p.leader);
    }
  }

  // Whether the frame at (x, y) grown by extra breaks nothing: inside the
  // viewer, over no frame, bar or anchor, its line crossing no other (its own
  // place, when it has one already, not counted). The same answer as
  // Evaluate(...).Free() with no area, found sooner.
  bool FreeAt(int i, float x, float y, float extra) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    const Rect frame = Grown(FrameAt(l, x, y), extra);
    if (frame.x0 < 0 || frame.y0 < 0 || frame.x1 > _width || frame.y1 > _height) return false;
    if (!(frame.x0 < frame.x1 && frame.y0 < frame.y1)) return false;  // NaN
    bool free = true;
    ++_stamp;
    if (_frameBits.Any(frame))
      _frames.Query(frame, _frameStamps, _stamp, [&](int j) {
        free = j == i || !Overlap(frame, _placed[static_cast<std::size_t>(j)].frame);
        return free;
      });
    if (!free) return false;
    if (_barBits.Any(frame))
      _bars.Query(frame, _barStamps, _stamp, [&](int j) {
        free = !Overlap(frame, Grown(_obstacles[static_cast<std::size_t>(j)], ZelAsmFlagLayout::kMargin));
        return free;
      });
    if (!free) return false;
    if (_anchorBits.Any(frame))
      _anchors.Query(frame, _anchorStamps, _stamp, [&](int j) {
        if (j == i) return true;
        const Label& o = _labels[static_cast<std::size_t>(j)];
        if (o.priority < l.priority && !o.fixed) return true;
        free = !Covers(frame, o.anchorX, o.anchorY);
        return free;
      });
    if (!free) return false;
    const Rect leader = LeaderAt(l, x, y);
    if (IsLine(leader) && _leaderBits.AnySegment(leader))
      _leaders.Query(Bounds(leader), _leaderStamps, _stamp, [&](int j) {
        free = j == i || !Crossing(leader, _placed[static_cast<std::size_t>(j)].leader);
        return free;
      });
    return free;
  }

  // Whether the frame at (x, y) covers a fixed flag or one of a higher priority.
  bool CriticalAt(int i, float x, float y) {
    if (!_anyCritical) return false;
    const Label& l = _labels[static_cast<std::size_t>(i)];
    const Rect frame = FrameAt(l, x, y);
    bool critical = false;
    ++_stamp;
    _critical.Query(frame, _frameStamps, _stamp, [&](int j) {
      const Placed& p = _placed[static_cast<std::size_t>(j)];
      critical = (p.fixed || p.priority > l.priority) && Overlap(frame, p.frame);
      return !critical;
    });
    return critical;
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
    if (IsLine(leader))
      _leaders.Query(Bounds(leader), _leaderStamps, _stamp, [&](int j) {
        if (Crossing(leader, _placed[static_cast<std::size_t>(j)].leader)) ++c.crossings;
        return !tie || c.crossings <= limit->crossings;
      });
    return c;
  }

  int Choose(int i, Candidates& candidates) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    float x, y;
    const int previous = l.previous >= 0 && l.previous < ZelAsmFlagLayout::kCandidates ? l.previous : -1;
    const int left = l.left >= 0 && l.left < ZelAsmFlagLayout::kCandidates ? l.left : -1;
    if (previous >= 0) {
      candidates.At(previous, x, y);
      if (FreeAt(i, x, y, 0)) {
        // Back nearer its own only with room to spare, and not right after a
        // change: no flip-flop at the edge of an overlap.
        if (left >= 0) return previous;
        for (int k = 0; k < previous; ++k) {
          candidates.At(k, x, y);
          if (FreeAt(i, x, y, ZelAsmFlagLayout::kHysteresis)) return k;
        }
        return previous;
      }
    }
    // The nearest free candidate, the one just left aside; when none is
    // free, the first such flag makes the counted raster.
    if (!_coverage) {
      for (int k = 0; k < ZelAsmFlagLayout::kCandidates; ++k) {
        if (k == left || k == previous) continue;
        candidates.At(k, x, y);
        if (FreeAt(i, x, y, 0)) return k;
      }
      MakeCoverage();
      return Ranked(i, candidates, previous, left, false);
    }
    return Ranked(i, candidates, previous, left, true);
  }

  // Once the counted raster is made, a candidate over a counted cell
  // overlaps a frame or a bar for certain: not free, and its area is known.
  // The nearest free one (looked for when tryFree), else the least covered.
  // Apart from Choose, so that the flags that find a free place at once
  // need none of the room the ranking takes.
  int Ranked(int i, Candidates& candidates, int previous, int left, bool tryFree) {
    const Label& l = _labels[static_cast<std::size_t>(i)];
    float x, y;
    int areas[ZelAsmFlagLayout::kCandidates], points[ZelAsmFlagLayout::kCandidates];
    Rect frames[ZelAsmFlagLayout::kCandidates];
    for (int k = 0; k < ZelAsmFlagLayout::kCandidates; ++k) {
      areas[k] = points[k] = -1;
      candidates.At(k, x, y);
      frames[k] = FrameAt(l, x, y);
      if (k == left || k == previous) continue;
      const int covered = _coverage->Count(frames[k], &points[k]);
      areas[k] = covered + OutsideAt(frames[k]);
      if (covered == 0 && tryFree && FreeAt(i, x, y, 0)) return k;
    }
    return Least(i, candidates, frames, areas, points, previous, left);
  }

  void MakeCoverage() {
    // The farthest a candidate reaches from its anchor: 2.3 times the line
    // length, plus the frame.
    float reach = 0;
    for (const Label& o : _labels) reach = std::max(reach, 2.3f * BasisOf(o).length + o.width + o.height);
    _coverage.emplace(_width, _height, std::min(reach, 2048.0f));
    _coverage->SetPoints(_labels);
    for (const Rect& bar : _obstacles) _coverage->Add(Grown(bar, ZelAsmFlagLayout::kMargin), 1);
    for (std::size_t j = 0; j < _labels.size(); ++j)
      if (_isPlaced[j]) {
        _coverage->Add(_placed[j].frame, 1);
        _coverage->AddNear(_placed[j].frame, 1);
      }
  }

  // The estimate of what a candidate breaks: first the pairs (the frames
  // that its centre is within half their own size of, the bars, the
  // anchors, the viewer's edge), then their area in cells (the frames and
  // bars under it as many times as they cover it, the part outside the
  // viewer).
  struct Estimated {
    int pairs = 0;
    int area = -1;  // -1: not counted yet
  };
  // (points: the anchors under the frame by the raster, -1 for not read yet)
  int PairsAt(const Rect& frame, int points) {
    if (points < 0) _coverage->Count(frame, &points);
    int pairs = _coverage->Near((frame.x0 + frame.x1) / 2, (frame.y0 + frame.y1) / 2) + points;
    if (frame.x0 < 0 || frame.y0 < 0 || frame.x1 > _width || frame.y1 > _height) ++pairs;
    if (!_obstacles.empty() && _barBits.Any(frame)) {
      ++_stamp;
      _bars.Query(frame, _barStamps, _stamp, [&](int j) {
        pairs += Overlap(frame, Grown(_obstacles[static_cast<std::size_t>(j)], ZelAsmFlagLayout::kMargin)) ? 1 : 0;
        return true;
      });
    }
    return pairs;
  }
  // The part of the frame outside the viewer, in cells.
  int OutsideAt(const Rect& frame) const {
    if (frame.x0 >= 0 && frame.y0 >= 0 && frame.x1 <= _width && frame.y1 <= _height) return 0;
    const Rect view{0, 0, _width, _height};
    const float outside = (frame.x1 - frame.x0) * (frame.y1 - frame.y0) - OverlapArea(frame, view);
    return outside > 0 ? static_cast<int>(std::ceil(outside / _coverage->CellArea())) : 0;
  }
  int AreaAt(const Rect& frame) const { return _coverage->Count(frame) + OutsideAt(frame); }
  // Whether a is before b (areas counted as needed).
  bool Fewer(const Rect& fa, Estimated& a, const Rect& fb, Estimated& b, bool orEqual) {
    if (a.pairs != b.pairs) return a.pairs < b.pairs;
    if (a.area < 0) a.area = AreaAt(fa);
    if (b.area < 0) b.area = AreaAt(fb);
    return orEqual ? a.area <= b.area : a.area < b.area;
  }

  // No candidate is free: the least covered one by the estimate, the first
  // of equals; the one it had when no worse (nothing moves for nothing); the
  // one just left only when strictly better. Only the chosen one is weighed
  // exactly: should it cover a flag it must not, every candidate is.
  int Least(int i, Candidates& candidates, const Rect* frames, const int* areas, const int* points, int previous,
            int left) {
    float x, y;
    int best = -1;
    Estimated bestEstimate;
    Rect bestFrame;
    const auto consider = [&](int k, bool orEqual) {
      const Rect& frame = frames[k];
      Estimated e;
      e.pairs = PairsAt(frame, points[k]);
      e.area = areas[k];
      if (best < 0 || Fewer(frame, e, bestFrame, bestEstimate, orEqual)) {
        best = k;
        bestEstimate = e;
        bestFrame = frame;
      }
    };
    for (int k = 0; k < ZelAsmFlagLayout::kCandidates; ++k)
      if (k != left && k != previous) consider(k, false);
    if (previous >= 0) consider(previous, true);
    if (left >= 0) consider(left, false);
    // A candidate that seems to break nothing was kept from being free by
    // a near miss, a crossing or an anchor the raster does not see: where
    // so little is at stake, every candidate is weighed exactly (crossings
    // included); likewise when the one chosen covers a flag it must not.
    candidates.At(best, x, y);
    if (bestEstimate.pairs == 0 || CriticalAt(i, x, y)) return Search(i, candidates, previous, left);
    return best;
  }

  // The least bad candidate, every one weighed exactly: for a flag whose
  // least covered candidate would cover one it must not (rare: only fixed
  // and higher-priority flags count).
  int Search(int i, Candidates& candidates, int previous, int left) {
    float x, y;
    int best = -1;
    Cost bestCost;
    for (int k = 0; k < ZelAsmFlagLayout::kCandidates; ++k) {
      if (k == left) continue;
      candidates.At(k, x, y);
      const Cost c = Evaluate(i, x, y, 0, best < 0 ? nullptr : &bestCost);
      if (best < 0 || c.Before(bestCost)) {
        best = k;
        bestCost = c;
      }
    }
    // The candidate just left comes back only when strictly better in its
    // overlaps than every other.
    if (left >= 0) {
      candidates.At(left, x, y);
      const Cost c = Evaluate(i, x, y, 0, nullptr);
      if (c.critical < bestCost.critical || (c.critical == bestCost.critical && c.pairs < bestCost.pairs)) {
        best = left;
        bestCost = c;
      }
    }
    // An overlap that no candidate avoids keeps the flag where it was when
    // that is as good: nothing moves for nothing.
    if (previous >= 0 && previous != best) {
      candidates.At(previous, x, y);
      const Cost kept = Evaluate(i, x, y, 0, nullptr);
      if (!bestCost.Before(kept)) {
        best = previous;
        bestCost = kept;
      }
    }
    if (bestCost.critical == 0 && bestCost.pairs == 0 && bestCost.crossings > 0) _crossed.push_back(i);
    return best;
  }

  const std::vector<Label>& _labels;
  const std::vector<Rect>& _obstacles;
  float _width, _height;
  Grid _frames, _critical, _leaders, _anchors, _bars;
  Bitmap _frameBits, _leaderBits, _anchorBits, _barBits;
  // The placed frames and the bars, counted; made when a first flag finds no
  // free candidate (most passes need none).
  std::optional<Coverage> _coverage;
  std::vector<std::uint32_t> _frameStamps, _leaderStamps, _anchorStamps, _barStamps;
  std::uint32_t _stamp = 0;
  int _lowest = 0;            // the lowest priority of the labels
  bool _anyCritical = false;  // _critical holds a frame
  std::vector<Placed> _placed;
  std::vector<unsigned char> _isPlaced;
  std::vector<int> _crossed;  // placed over no frame, their lines across others'
};

}  // namespace

void ZelAsmFlagLayout::Candidate(const Label& label, int index, float& x, float& y) {
  CandidateOf(label, BasisOf(label), index, x, y);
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

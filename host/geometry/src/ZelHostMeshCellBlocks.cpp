// Block boxes of a body's triangles and the tree over them, with the frames
// of both (the searches themselves are beside the other closest point
// searches and the ray casts).
#include "ZelHostMeshCellBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "ZelHostFloatBounds.h"

namespace {

// Beyond this, a squared distance could overflow.
constexpr double kLargest = 1e150;

using Frame = ZelMeshCellBlocks::Frame;

// A frame that bounds nothing.
constexpr Frame kUnbounded = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                              {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::infinity()}};

// Sets the axes of frame square to each other, the first along the unit
// vector n, as kept (in single precision).
void AxesAlong(double (&n)[3], Frame& frame) {
  // The second axis across the first, from the coordinate axis least along it.
  int least = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(n[k]) < std::fabs(n[least])) least = k;
  double e[3] = {0.0, 0.0, 0.0};
  e[least] = 1.0;
  double u[3] = {n[1] * e[2] - n[2] * e[1], n[2] * e[0] - n[0] * e[2], n[0] * e[1] - n[1] * e[0]};
  const double across = 1.0 / std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  for (double& k : u) k *= across;
  const double w[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
  for (int k = 0; k < 3; ++k) {
    frame.axis[0][k] = static_cast<float>(n[k]);
    frame.axis[1][k] = static_cast<float>(u[k]);
    frame.axis[2][k] = static_cast<float>(w[k]);
  }
}

// Sets the axes of frame square to each other, the first along the normal of
// the triangle a b c, as kept (in single precision); false when that triangle
// has no normal (flat, or a corner that is not a number or too large).
bool MakeAxes(const ZelMathPoint& a, const ZelMathPoint& b, const ZelMathPoint& c, Frame& frame) {
  const double ux = b.GetX() - a.GetX(), uy = b.GetY() - a.GetY(), uz = b.GetZ() - a.GetZ();
  const double wx = c.GetX() - a.GetX(), wy = c.GetY() - a.GetY(), wz = c.GetZ() - a.GetZ();
  double n[3] = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
  const double n2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  if (!(n2 > 0.0 && n2 < std::numeric_limits<double>::infinity())) return false;  // NaN fails too
  const double inverse = 1.0 / std::sqrt(n2);
  for (double& k : n) k *= inverse;
  AxesAlong(n, frame);
  return true;
}

inline bool Bounded(const Frame& frame) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return frame.extent[0] < inf && frame.extent[1] < inf && frame.extent[2] < inf;
}

// Whether the centre of a box is a finite float: not so for a box that spans
// nothing, nor for one beyond the range of a float (whose bounds are sound
// all the same).
inline bool HasCentre(const ZelMeshCellBlocks::Box& box) {
  constexpr float largest = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis)
    if (!(box.low[axis] >= -largest && box.high[axis] <= largest)) return false;
  return box.Spans();
}

// The offset of p along the frame's first axis, as kept.
inline double Along(const Frame& frame, const ZelMathPoint& p) {
  return double(frame.axis[0][0]) * p.GetX() + double(frame.axis[0][1]) * p.GetY() +
         double(frame.axis[0][2]) * p.GetZ();
}

}  // namespace

void ZelMeshCellBlocks::Build(const ZelHostMesh& mesh) {
  const std::size_t count = mesh.triangles.size();
  _boxes.clear();
  _frames.clear();
  _nodes.clear();
  _blockOf.clear();
  _triangles = count;
  _magnitude = 0.0;
  _nodeFrames.clear();
  _root = 0;
  _usable = false;
  _edges = !mesh.edges.empty();
  _tree = false;
  _finite = true;
  _boxes.reserve((count + kBlockSize - 1) / kBlockSize);
  _frames.reserve(_boxes.capacity());
  constexpr double inf = std::numeric_limits<double>::infinity();
  const ZelMathPoint* v = mesh.vertices.data();
  const std::array<int, 3>* tri = mesh.triangles.data();
  for (std::size_t first = 0; first < count; first += kBlockSize) {
    const std::size_t last = std::min(first + kBlockSize, count);
    // The block's frame turns along its first triangle's normal: on a patch
    // of a smooth surface, the others' differ little, and the corners are
    // measured along it in the same pass as the box.
    Frame frame = kUnbounded;
    const bool turned = MakeAxes(v[tri[first][0]], v[tri[first][1]], v[tri[first][2]], frame);
    double lx = inf, ly = inf, lz = inf, hx = -inf, hy = -inf, hz = -inf, ln = inf, hn = -inf;
    // Each triangle's box first, then one step per axis of the block's: the
    // block's box does not wait on every corner in turn. A corner that is not
    // a number may be left out: its triangles are never an answer (every
    // search passes them over), and the others are still inside the box.
    for (std::size_t i = first; i < last; ++i) {
      const ZelMathPoint &a = v[tri[i][0]], &b = v[tri[i][1]], &c = v[tri[i][2]];
      lx = std::min(lx, std::min(a.GetX(), std::min(b.GetX(), c.GetX())));
      ly = std::min(ly, std::min(a.GetY(), std::min(b.GetY(), c.GetY())));
      lz = std::min(lz, std::min(a.GetZ(), std::min(b.GetZ(), c.GetZ())));
      hx = std::max(hx, std::max(a.GetX(), std::max(b.GetX(), c.GetX())));
      hy = std::max(hy, std::max(a.GetY(), std::max(b.GetY(), c.GetY())));
      hz = std::max(hz, std::max(a.GetZ(), std::max(b.GetZ(), c.GetZ())));
      if (turned) {
        const double da = Along(frame, a), db = Along(frame, b), dc = Along(frame, c);
        ln = std::min(ln, std::min(da, std::min(db, dc)));
        hn = std::max(hn, std::max(da, std::max(db, dc)));
      }
    }
    const double low[3] = {lx, ly, lz}, high[3] = {hx, hy, hz};
    AddBlock(low, high);
    AddFrame(frame, turned, ln, hn);
  }
  _usable = _finite;
  if (!_usable) {
    _boxes = {};
    _frames = {};
  }
}

void ZelMeshCellBlocks::AddBlock(const double (&low)[3], const double (&high)[3]) {
  Box box;
  for (int axis = 0; axis < 3; ++axis) {
    // An axis on which no corner was a number keeps the empty span it
    // started with: nothing of the block is there to bound, or to measure.
    if (!(low[axis] <= high[axis])) {
      box.low[axis] = std::numeric_limits<float>::infinity();
      box.high[axis] = -std::numeric_limits<float>::infinity();
      continue;
    }
    // Infinite, or too large to square (the index is then given up).
    if (!(low[axis] >= -kLargest && high[axis] <= kLargest)) {
      _finite = false;
      box.low[axis] = box.high[axis] = 0.0f;
      continue;
    }
    _magnitude = std::max(_magnitude, std::max(std::fabs(low[axis]), std::fabs(high[axis])));
    box.low[axis] = ZelFloatDown(low[axis]);
    box.high[axis] = ZelFloatUp(high[axis]);
  }
  _boxes.push_back(box);
}

void ZelMeshCellBlocks::AddFrame(Frame frame, bool turned, double lowAlong, double highAlong) {
  // Measured from the box's centre: a box without one bounds nothing more.
  if (turned && HasCentre(_boxes.back())) {
    // The extents from the box's centre, as a query works it out: along the
    // normal from the corners' span, across it from the box's half sizes.
    const Box& box = _boxes.back();
    double centre[3], half[3];
    for (int k = 0; k < 3; ++k) {
      centre[k] = 0.5 * (double(box.low[k]) + double(box.high[k]));
      half[k] = std::max(double(box.high[k]) - centre[k], centre[k] - double(box.low[k]));
    }
    const double at = double(frame.axis[0][0]) * centre[0] + double(frame.axis[0][1]) * centre[1] +
                      double(frame.axis[0][2]) * centre[2];
    double extent[3] = {std::max(highAlong - at, at - lowAlong), 0.0, 0.0};
    for (int j = 1; j < 3; ++j)
      extent[j] = std::fabs(double(frame.axis[j][0])) * half[0] + std::fabs(double(frame.axis[j][1])) * half[1] +
                  std::fabs(double(frame.axis[j][2])) * half[2];
    // Widened by far more than the rounding of the offsets, which scale with
    // the coordinates. A block with no corner measured (none is a number)
    // keeps nothing bounded.
    const double scale = std::fabs(centre[0]) + std::fabs(centre[1]) + std::fabs(centre[2]);
    if (extent[0] >= 0.0)
      for (int j = 0; j < 3; ++j) frame.extent[j] = ZelFloatUp(extent[j] * (1.0 + 1e-6) + 1e-12 * scale);
  }
  _frames.push_back(frame);
}

namespace {
// The 21 low bits of x spread to every third bit.
inline std::uint64_t Spread(std::uint64_t x) {
  x &= 0x1fffff;
  x = (x | x << 32) & 0x1f00000000ffffULL;
  x = (x | x << 16) & 0x1f0000ff0000ffULL;
  x = (x | x << 8) & 0x100f00f00f00f00fULL;
  x = (x | x << 4) & 0x10c30c30c30c30c3ULL;
  x = (x | x << 2) & 0x1249249249249249ULL;
  return x;
}
}  // namespace

void ZelMeshCellBlocks::BuildTree() {
  if (_tree) return;  // made: the blocks are in the tree's order already
  _nodes.clear();
  _root = 0;
  if (!_usable || _boxes.empty()) return;
  // The blocks in the order of their boxes' centres along a curve that fills
  // the centres' box (each axis cut into 2^21 steps, their bits interleaved):
  // blocks near each other on it lie near each other in space, so halves of
  // that order make a tree of tight boxes, built without a sort per node.
  // A block whose box has no finite centre (an empty box, or one beyond the
  // range of a float) takes the last place on the curve, the same for all:
  // its place only shapes the tree, never an answer.
  constexpr std::uint64_t kNoPlace = ~std::uint64_t(0) >> 1;
  const std::size_t n = _boxes.size();
  auto centre = [this](std::size_t b, int axis) { return 0.5f * _boxes[b].low[axis] + 0.5f * _boxes[b].high[axis]; };
  float low[3] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::infinity()};
  float high[3] = {-low[0], -low[1], -low[2]};
  for (std::size_t b = 0; b < n; ++b) {
    if (!HasCentre(_boxes[b])) continue;
    for (int axis = 0; axis < 3; ++axis) {
      const float c = centre(b, axis);
      low[axis] = std::min(low[axis], c);
      high[axis] = std::max(high[axis], c);
    }
  }
  double step[3];
  for (int axis = 0; axis < 3; ++axis)
    step[axis] = high[axis] > low[axis] ? 2097151.0 / (double(high[axis]) - double(low[axis])) : 0.0;
  std::vector<std::uint64_t> codes(n);
  for (std::size_t b = 0; b < n; ++b) {
    std::uint64_t code = kNoPlace;
    if (HasCentre(_boxes[b])) {
      code = 0;
      for (int axis = 0; axis < 3; ++axis) {
        // Finite centres in a finite span: t lies in [0, 2097151] but for
        // rounding, which the clamp takes off before the cast.
        const double t = (double(centre(b, axis)) - double(low[axis])) * step[axis];
        const double clamped = t > 0.0 ? (t < 2097151.0 ? t : 2097151.0) : 0.0;
        code |= Spread(static_cast<std::uint64_t>(clamped)) << axis;
      }
    }
    codes[b] = code;
  }
  // Ordered by code, then by block: first by the codes' top bits, counted
  // (the blocks keep their order within each share), then each share on its
  // own, a few dozen blocks where a sort of them all would take every block
  // through many more steps.
  constexpr int kTopShift = 47;  // the codes take 63 bits: 16 on top
  std::vector<std::uint32_t> begins((std::size_t(1) << (63 - kTopShift)) + 1, 0);
  for (const std::uint64_t code : codes) ++begins[(code >> kTopShift) + 1];
  for (std::size_t k = 1; k < begins.size(); ++k) begins[k] += begins[k - 1];
  std::vector<std::pair<std::uint64_t, int>> keyed(n);
  {
    std::vector<std::uint32_t> next(begins.begin(), begins.end() - 1);
    for (std::size_t b = 0; b < n; ++b) keyed[next[codes[b] >> kTopShift]++] = {codes[b], static_cast<int>(b)};
  }
  for (std::size_t k = 0; k + 1 < begins.size(); ++k)
    if (begins[k + 1] - begins[k] > 1) std::sort(keyed.begin() + begins[k], keyed.begin() + begins[k + 1]);
  // The blocks' boxes and frames are laid out again in the curve's order:
  // the tree and its searches then read them in runs, not one block here and
  // one there. Gathered into new arrays, each read independent of the one
  // before (following the permutation's cycles in place waits on every
  // read in turn).
  _blockOf.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    codes[k] = keyed[k].first;
    _blockOf[k] = keyed[k].second;
  }
  {
    std::vector<Box> boxes;
    boxes.reserve(n);
    for (std::size_t k = 0; k < n; ++k) boxes.push_back(_boxes[static_cast<std::size_t>(_blockOf[k])]);
    _boxes.swap(boxes);
  }
  {
    std::vector<Frame> frames;
    frames.reserve(n);
    for (std::size_t k = 0; k < n; ++k) frames.push_back(_frames[static_cast<std::size_t>(_blockOf[k])]);
    _frames.swap(frames);
  }
  // A tree of n leaves has n - 1 inner nodes.
  _nodes.reserve(n - 1);
  _root = BuildNode(codes, 0, static_cast<int>(n));
  _tree = true;
}

void ZelMeshCellBlocks::BuildFrames() {
  if (!_tree || _nodeFrames.size() == _nodes.size()) return;
  // Each node's children come after it: from the last node back, a node's
  // children have their frames when it is made.
  _nodeFrames.assign(_nodes.size(), kUnbounded);
  for (std::size_t index = _nodes.size(); index-- > 0;) SetNodeFrame(static_cast<int>(index));
}

int ZelMeshCellBlocks::BuildNode(const std::vector<std::uint64_t>& codes, int first, int count) {
  if (count == 1) return ~first;
  const int index = static_cast<int>(_nodes.size());
  _nodes.push_back({});
  // Split where the highest bit in which the codes differ turns to one: a cut
  // across the longest remaining cell of the curve, so each half is a cell of
  // its own. Blocks of one code are halved. At most 63 cuts of the first kind
  // lie on any path, so the tree is at most 63 levels deeper than balanced.
  int half = count / 2;
  const std::uint64_t differ = codes[first] ^ codes[first + count - 1];
  if (differ != 0) {
    const std::uint64_t bit = std::uint64_t(1) << (63 - __builtin_clzll(differ));
    const auto begin = codes.begin() + first, end = begin + count;
    half =
        static_cast<int>(std::partition_point(begin, end, [bit](std::uint64_t c) { return (c & bit) == 0; }) - begin);
  }
  const int a = BuildNode(codes, first, half);
  const int b = BuildNode(codes, first + half, count - half);
  Node& node = _nodes[index];  // the children's pushes may have moved it
  node.child[0] = a;
  node.child[1] = b;
  for (int k = 0; k < 3; ++k) {
    node.box.low[k] = std::min(BoxOf(a).low[k], BoxOf(b).low[k]);
    node.box.high[k] = std::max(BoxOf(a).high[k], BoxOf(b).high[k]);
  }
  return index;
}

void ZelMeshCellBlocks::SetNodeFrame(int index) {
  // From the children's frames alone, so that no corner is read again: the
  // node's axes are its first child's, and its extents those of the
  // children's frames seen along them (a child's frame holds its points, so
  // the node's holds the children's frames). Children of a node lie side by
  // side on the surface, turned little from each other where it is smooth.
  const Node& node = _nodes[index];
  const Frame& first = FrameOf(node.child[0]);
  const Frame& second = FrameOf(node.child[1]);
  if (!Bounded(first) || !Bounded(second) || !HasCentre(node.box)) return;  // stays unbounded
  Frame frame = first;
  double centre[3];
  for (int k = 0; k < 3; ++k) centre[k] = 0.5 * (double(node.box.low[k]) + double(node.box.high[k]));
  double axes[3][3];
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k) axes[j][k] = double(frame.axis[j][k]);
  // Each child's offset from the node's centre, and the sum of its extents.
  double offsets[2][3], sums[2];
  for (int c = 0; c < 2; ++c) {
    const Box& box = BoxOf(node.child[c]);
    const Frame& child = c == 0 ? first : second;
    for (int k = 0; k < 3; ++k) offsets[c][k] = 0.5 * (double(box.low[k]) + double(box.high[k])) - centre[k];
    sums[c] = double(child.extent[0]) + double(child.extent[1]) + double(child.extent[2]);
  }
  double secondAxes[3][3], secondExtent[3];
  for (int k = 0; k < 3; ++k) {
    secondExtent[k] = double(second.extent[k]);
    for (int i = 0; i < 3; ++i) secondAxes[k][i] = double(second.axis[k][i]);
  }
  double extent[3];
  for (int j = 0; j < 3; ++j) {
    const double* axis = axes[j];
    // The first child along its own axes: each of them, whole (the others
    // are square to it, their share is in the one below).
    const double reachFirst = std::fabs(axis[0] * offsets[0][0] + axis[1] * offsets[0][1] + axis[2] * offsets[0][2]) +
                              double(first.extent[j]);
    double reachSecond = std::fabs(axis[0] * offsets[1][0] + axis[1] * offsets[1][1] + axis[2] * offsets[1][2]);
    for (int k = 0; k < 3; ++k)
      reachSecond += secondExtent[k] *
                     std::fabs(axis[0] * secondAxes[k][0] + axis[1] * secondAxes[k][1] + axis[2] * secondAxes[k][2]);
    // The axes are unit and square to each other only to single precision:
    // a frame is a slightly slanted box, whose corners lie farther out, and
    // less along the others, by a share of its extents far below the one
    // added here.
    extent[j] = std::max(std::max(0.0, reachFirst + 1e-5 * sums[0]), reachSecond + 1e-5 * sums[1]);
  }
  const double scale = std::fabs(centre[0]) + std::fabs(centre[1]) + std::fabs(centre[2]);
  for (int j = 0; j < 3; ++j) frame.extent[j] = ZelFloatUp(extent[j] * (1.0 + 1e-6) + 1e-12 * scale);
  _nodeFrames[index] = frame;
}

std::size_t ZelMeshCellBlocks::GetByteCount() const {
  return _boxes.capacity() * sizeof(Box) + _frames.capacity() * sizeof(Frame) + _nodes.capacity() * sizeof(Node) +
         _nodeFrames.capacity() * sizeof(Frame) + _blockOf.capacity() * sizeof(int);
}

// Block boxes of a body's triangles and the tree over them (the search itself
// is beside the other closest point searches).
#include "ZelHostMeshCellBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Beyond this, a squared distance could overflow.
constexpr double kLargest = 1e150;

// The float nearest below (or above) v, so that a box in single precision
// holds the double-precision corners it was made from.
inline float Down(double v) {
  const float f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
inline float Up(double v) {
  const float f = static_cast<float>(v);
  return f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

}  // namespace

void ZelMeshCellBlocks::Build(const ZelHostMesh& mesh) {
  const std::size_t count = mesh.triangles.size();
  _boxes.clear();
  _nodes.clear();
  _order.clear();
  _triangles = count;
  _magnitude = 0.0;
  _usable = false;
  _finite = true;
  if (!mesh.edges.empty()) return;
  _boxes.reserve((count + kBlockSize - 1) / kBlockSize);
  constexpr double inf = std::numeric_limits<double>::infinity();
  const ZelMathPoint* v = mesh.vertices.data();
  const std::array<int, 3>* tri = mesh.triangles.data();
  for (std::size_t first = 0; first < count; first += kBlockSize) {
    const std::size_t last = std::min(first + kBlockSize, count);
    double lx = inf, ly = inf, lz = inf, hx = -inf, hy = -inf, hz = -inf;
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
    }
    const double low[3] = {lx, ly, lz}, high[3] = {hx, hy, hz};
    AddBlock(low, high);
  }
  _usable = _finite;
  if (!_usable) _boxes = {};
}

void ZelMeshCellBlocks::AddBlock(const double (&low)[3], const double (&high)[3]) {
  Box box;
  for (int axis = 0; axis < 3; ++axis) {
    // NaN fails both comparisons.
    if (!(low[axis] >= -kLargest && high[axis] <= kLargest)) _finite = false;
    _magnitude = std::max(_magnitude, std::max(std::fabs(low[axis]), std::fabs(high[axis])));
    box.low[axis] = Down(low[axis]);
    box.high[axis] = Up(high[axis]);
  }
  _boxes.push_back(box);
}

void ZelMeshCellBlocks::BuildTree() {
  _nodes.clear();
  _order.clear();
  if (!_usable || _boxes.empty()) return;
  std::vector<int> items(_boxes.size());
  std::vector<float> centres(3 * _boxes.size());
  for (std::size_t b = 0; b < _boxes.size(); ++b) {
    items[b] = static_cast<int>(b);
    for (int axis = 0; axis < 3; ++axis)
      centres[3 * b + axis] = 0.5f * _boxes[b].low[axis] + 0.5f * _boxes[b].high[axis];
  }
  _nodes.reserve(2 * _boxes.size());
  BuildNode(items, centres, 0, static_cast<int>(items.size()));
  _order = std::move(items);
}

int ZelMeshCellBlocks::BuildNode(std::vector<int>& items, std::vector<float>& centres, int first, int count) {
  const int index = static_cast<int>(_nodes.size());
  _nodes.push_back({});
  if (count == 1) {
    _nodes[index] = {_boxes[items[first]], first, 1};
    return index;
  }
  // Split at the median centre along the longest side of the centres' box.
  float low[3] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::infinity()};
  float high[3] = {-low[0], -low[1], -low[2]};
  for (int k = first; k < first + count; ++k)
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], centres[3 * items[k] + axis]);
      high[axis] = std::max(high[axis], centres[3 * items[k] + axis]);
    }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
  const int half = count / 2;
  std::nth_element(items.begin() + first, items.begin() + first + half, items.begin() + first + count,
                   [&centres, axis](int l, int r) { return centres[3 * l + axis] < centres[3 * r + axis]; });
  const int a = BuildNode(items, centres, first, half);
  const int b = BuildNode(items, centres, first + half, count - half);
  Node& node = _nodes[index];  // the children's pushes may have moved it
  for (int k = 0; k < 3; ++k) {
    node.box.low[k] = std::min(_nodes[a].box.low[k], _nodes[b].box.low[k]);
    node.box.high[k] = std::max(_nodes[a].box.high[k], _nodes[b].box.high[k]);
  }
  node.first = b;
  node.count = 0;
  return index;
}

std::size_t ZelMeshCellBlocks::GetByteCount() const {
  return _boxes.capacity() * sizeof(Box) + _nodes.capacity() * sizeof(Node) + _order.capacity() * sizeof(int);
}

// Boxes of runs of a body's vertices (the search that uses them is beside the
// other closest point searches).
#include "ZelHostMeshVertexRuns.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
// Beyond this, a squared distance could overflow.
constexpr double kLargest = 1e150;
}  // namespace

void ZelMeshVertexRuns::Start(std::size_t n) {
  _boxes.resize((n + kRunSize - 1) / kRunSize);
  _vertices = n;
  _made = true;
  _finite = true;
}

void ZelMeshVertexRuns::Set(std::size_t r, const Box& box, bool nan) {
  _boxes[r] = box;
  // An infinite coordinate ends up in the box; one that is not a number
  // fails every comparison, hence the flag.
  _finite = _finite && !nan && box.low[0] >= -kLargest && box.low[1] >= -kLargest && box.low[2] >= -kLargest &&
            box.high[0] <= kLargest && box.high[1] <= kLargest && box.high[2] <= kLargest;
}

void ZelMeshVertexRuns::SetFrom(std::size_t r, const ZelMathPoint* v) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const std::size_t first = r * kRunSize, last = std::min(first + kRunSize, _vertices);
  Box box = {{inf, inf, inf}, {-inf, -inf, -inf}};
  bool nan = false;
  for (std::size_t i = first; i < last; ++i) {
    const double c[3] = {v[i].GetX(), v[i].GetY(), v[i].GetZ()};
    for (int a = 0; a < 3; ++a) {
      nan |= c[a] != c[a];
      box.low[a] = c[a] < box.low[a] ? c[a] : box.low[a];
      box.high[a] = c[a] > box.high[a] ? c[a] : box.high[a];
    }
  }
  Set(r, box, nan);
}

void ZelMeshVertexRuns::Build(const ZelMathPoint* v, std::size_t n) {
  Start(n);
  for (std::size_t r = 0; r < _boxes.size(); ++r) SetFrom(r, v);
}

void ZelMeshVertexRuns::SetCellSpans(std::vector<CellSpan> spans, std::size_t triangles) {
  _spans = std::move(spans);
  _spanTriangles = triangles;
  _spansMade = _spans.size() == (triangles + kRunSize - 1) / kRunSize;
}

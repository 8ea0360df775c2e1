// Bounding-volume hierarchy of a body's triangles: median-split build and a
// nearest-hit ray cast, near child first.
#include "ZelHostMeshBVH.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ZelHostFloatBounds.h"

namespace {

constexpr int kLeafSize = 4;

inline bool InRange(int index, std::size_t count) {
  return static_cast<std::size_t>(static_cast<unsigned>(index)) < count;
}

// Möller and Trumbore's test: the t at which the ray meets the triangle, or
// false. Both sides count; a ray along the triangle's plane meets nothing.
bool RayTriangle(const ZelMathPoint& o, const ZelMathVector& d, const ZelMathPoint& a, const ZelMathPoint& b,
                 const ZelMathPoint& c, double& t) {
  const ZelMathVector e1 = b - a, e2 = c - a;
  const ZelMathVector p = Cross(d, e2);
  const double det = Dot(e1, p);
  if (det == 0.0 || !std::isfinite(det)) return false;
  const double inv = 1.0 / det;
  const ZelMathVector s = o - a;
  const double u = Dot(s, p) * inv;
  if (u < 0.0 || u > 1.0) return false;
  const ZelMathVector q = Cross(s, e1);
  const double v = Dot(d, q) * inv;
  if (v < 0.0 || u + v > 1.0) return false;
  t = Dot(e2, q) * inv;
  return true;
}

}  // namespace

void ZelMeshBVH::Build(const ZelHostMesh& mesh) {
  _nodes.clear();
  _order.clear();
  _mesh = &mesh;
  _vertexCount = mesh.vertices.size();
  _triangleCount = mesh.triangles.size();

  const std::size_t n = mesh.vertices.size();
  // Each triangle with its centroid beside it, so that the splits partition
  // one array in place instead of chasing indices.
  std::vector<ZelMeshBVHItem> items;
  items.reserve(mesh.triangles.size());
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    const auto& tri = mesh.triangles[i];
    if (!InRange(tri[0], n) || !InRange(tri[1], n) || !InRange(tri[2], n)) continue;
    const ZelMathPoint& a = mesh.vertices[tri[0]];
    const ZelMathPoint& b = mesh.vertices[tri[1]];
    const ZelMathPoint& c = mesh.vertices[tri[2]];
    items.push_back({{static_cast<float>((a.GetX() + b.GetX() + c.GetX()) / 3.0),
                      static_cast<float>((a.GetY() + b.GetY() + c.GetY()) / 3.0),
                      static_cast<float>((a.GetZ() + b.GetZ() + c.GetZ()) / 3.0)},
                     static_cast<int>(i)});
  }
  if (items.empty()) return;
  _nodes.reserve(2 * (items.size() / kLeafSize + 1));
  BuildNode(items, 0, static_cast<int>(items.size()), mesh);
  _order.reserve(items.size());
  for (const ZelMeshBVHItem& item : items) _order.push_back(item.triangle);
}

int ZelMeshBVH::BuildNode(std::vector<ZelMeshBVHItem>& items, int first, int count, const ZelHostMesh& mesh) {
  const int index = static_cast<int>(_nodes.size());
  _nodes.push_back({});
  Node& made = _nodes[index];
  if (count <= kLeafSize) {
    // A leaf's box from its corners; an inner node's is its children's, so
    // that every corner is read once however deep the tree.
    double low[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    double high[3] = {-low[0], -low[1], -low[2]};
    for (int k = first; k < first + count; ++k)
      for (int corner = 0; corner < 3; ++corner) {
        const ZelMathPoint& p = mesh.vertices[mesh.triangles[items[k].triangle][corner]];
        const double xyz[3] = {p.GetX(), p.GetY(), p.GetZ()};
        for (int axis = 0; axis < 3; ++axis) {
          low[axis] = std::min(low[axis], xyz[axis]);
          high[axis] = std::max(high[axis], xyz[axis]);
        }
      }
    for (int axis = 0; axis < 3; ++axis) {
      made.low[axis] = ZelFloatDown(low[axis]);
      made.high[axis] = ZelFloatUp(high[axis]);
    }
    made.first = first;
    made.count = count;
    return index;
  }
  // Split at the median centroid along the longest side of the centroids' box.
  float clow[3] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::infinity()};
  float chigh[3] = {-clow[0], -clow[1], -clow[2]};
  for (int k = first; k < first + count; ++k)
    for (int axis = 0; axis < 3; ++axis) {
      clow[axis] = std::min(clow[axis], items[k].centroid[axis]);
      chigh[axis] = std::max(chigh[axis], items[k].centroid[axis]);
    }
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (chigh[a] - clow[a] > chigh[axis] - clow[axis]) axis = a;
  const int half = count / 2;
  std::nth_element(
      items.begin() + first, items.begin() + first + half, items.begin() + first + count,
      [axis](const ZelMeshBVHItem& l, const ZelMeshBVHItem& r) { return l.centroid[axis] < r.centroid[axis]; });
  const int firstChild = BuildNode(items, first, half, mesh);
  const int second = BuildNode(items, first + half, count - half, mesh);
  Node& node = _nodes[index];  // the children's pushes may have moved it
  for (int a = 0; a < 3; ++a) {
    node.low[a] = std::min(_nodes[firstChild].low[a], _nodes[second].low[a]);
    node.high[a] = std::max(_nodes[firstChild].high[a], _nodes[second].high[a]);
  }
  node.first = second;
  node.count = 0;
  return index;
}

bool ZelMeshBVH::IsBuiltFor(const ZelHostMesh& mesh) const {
  return _mesh == &mesh && _vertexCount == mesh.vertices.size() && _triangleCount == mesh.triangles.size();
}

bool ZelMeshBVH::CastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction,
                         ZelMeshRayHit& hit, double tMax) const {
  if (_nodes.empty() || !IsBuiltFor(mesh) || direction.SquareNorm() == 0.0) return false;
  const double o[3] = {origin.GetX(), origin.GetY(), origin.GetZ()};
  const double d[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
  double inv[3];
  for (int axis = 0; axis < 3; ++axis) inv[axis] = 1.0 / d[axis];  // +-infinity along an axis the ray keeps

  // The range of t in which the ray is inside the node's box, clipped to
  // [0, best]; false when it is empty.
  auto enters = [&](const Node& node, double best, double& tNear) {
    double t0 = 0.0, t1 = best;
    for (int axis = 0; axis < 3; ++axis) {
      if (d[axis] == 0.0) {
        if (o[axis] < node.low[axis] || o[axis] > node.high[axis]) return false;
        continue;
      }
      double a = (node.low[axis] - o[axis]) * inv[axis];
      double b = (node.high[axis] - o[axis]) * inv[axis];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
      if (t0 > t1) return false;
    }
    tNear = t0;
    return true;
  };

  double best = tMax;
  int bestTriangle = -1;
  int stack[128];
  int top = 0;
  double tNear = 0.0;
  if (!enters(_nodes[0], best, tNear)) return false;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = _nodes[stack[--top]];
    if (node.count > 0) {
      for (int k = node.first; k < node.first + node.count; ++k) {
        const auto& tri = mesh.triangles[_order[k]];
        double t = 0.0;
        if (RayTriangle(origin, direction, mesh.vertices[tri[0]], mesh.vertices[tri[1]], mesh.vertices[tri[2]], t) &&
            t >= 0.0 && t <= best) {
          best = t;
          bestTriangle = _order[k];
        }
      }
      continue;
    }
    const int firstChild = static_cast<int>(&node - _nodes.data()) + 1;
    const int secondChild = node.first;
    double nearA = 0.0, nearB = 0.0;
    const bool a = enters(_nodes[firstChild], best, nearA);
    const bool b = enters(_nodes[secondChild], best, nearB);
    // The nearer child is popped first; the stack is deep enough for any
    // tree of median splits over an int count of triangles.
    if (a && b) {
      if (nearA <= nearB) {
        stack[top++] = secondChild;
        stack[top++] = firstChild;
      } else {
        stack[top++] = firstChild;
        stack[top++] = secondChild;
      }
    } else if (a) {
      stack[top++] = firstChild;
    } else if (b) {
      stack[top++] = secondChild;
    }
  }
  if (bestTriangle < 0) return false;
  hit.t = best;
  hit.triangle = bestTriangle;
  hit.point = origin + direction * best;
  return true;
}

// The camera that fits a scene: real files have their own size and origin,
// and nobody should work out an eye by hand to see one.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "ZelSandboxScene.h"

namespace {

struct Bounds {
  double low[3] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity()};
  double high[3] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                    -std::numeric_limits<double>::infinity()};
  bool empty = true;
  void Add(const ZelMathPoint& p) {
    const double v[3] = {p.GetX(), p.GetY(), p.GetZ()};
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(low[i], v[i]);
      high[i] = std::max(high[i], v[i]);
    }
    empty = false;
  }
};

void AddShapes(const std::vector<ZelSandboxShape>& shapes, const Zel4x4Matrix& toModel, Bounds& bounds) {
  for (const ZelSandboxShape& shape : shapes)
    for (const ZelMathPoint& v : shape.mesh.vertices) bounds.Add(toModel * v);
}

// above: from the node's parent to the model (the host's row vectors: a
// child's matrix applies first).
void AddNode(const ZelSandboxNode& node, const Zel4x4Matrix& above,
             const std::map<std::string, const ZelSandboxNode*>& references, Bounds& bounds) {
  if (!node.shown) return;
  const Zel4x4Matrix toModel = node.hasMatrix ? node.matrix * above : above;
  if (node.kind == ZelSandboxNode::Occurrence) {
    auto reference = references.find(node.reference);
    if (reference != references.end() && reference->second->shown)
      AddShapes(reference->second->shapes, toModel, bounds);
    return;
  }
  AddShapes(node.shapes, toModel, bounds);
  for (const ZelSandboxNode& child : node.children) AddNode(child, toModel, references, bounds);
}

}  // namespace

bool ZelSandboxFitCamera(ZelSandboxScene& scene) {
  std::map<std::string, const ZelSandboxNode*> references;
  for (const ZelSandboxNode& r : scene.references) references[r.name] = &r;
  Bounds bounds;
  for (const ZelSandboxNode& root : scene.roots) AddNode(root, Zel4x4Matrix(), references, bounds);
  if (bounds.empty) return false;
  const ZelMathPoint centre((bounds.low[0] + bounds.high[0]) / 2, (bounds.low[1] + bounds.high[1]) / 2,
                            (bounds.low[2] + bounds.high[2]) / 2);
  const double radius = std::max(
      1e-9,
      std::hypot(bounds.high[0] - bounds.low[0], bounds.high[1] - bounds.low[1], bounds.high[2] - bounds.low[2]) / 2);
  // The narrower of the two fields of view holds the sphere, with a margin.
  const double vertical = scene.fieldOfView * std::numbers::pi / 180.0 / 2;
  const double horizontal = std::atan(std::tan(vertical) * scene.width / scene.height);
  const double distance = radius * 1.1 / std::sin(std::min(vertical, horizontal));
  ZelMathVector sight = scene.sight;
  sight.Normalize();
  scene.eye = centre - distance * sight;
  return true;
}

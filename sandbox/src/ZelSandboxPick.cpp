#include "ZelSandboxPick.h"

#include <limits>

#include "ZelHostMeshBVH.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

ZelSandboxPickResult ZelSandboxPick(const ZelSandboxWorld& world, double x, double y) {
  ZelSandboxPickResult result;
  ZelViewer* viewer = world.Viewer();
  if (!viewer) return result;
  const ZelSandboxView view(viewer);
  const ZelMathPoint origin = view.Eye();
  const ZelMathVector direction = view.Ray(x, y);
  double best = std::numeric_limits<double>::infinity();
  for (const ZelSandboxDrawable& d : world.ShownGeometry()) {
    const ZelMeshBVH* bvh = d.rep->GetGeometryBVH();
    if (!bvh) continue;
    // Into the body's frame: an affine map keeps the ray's parameter, so the
    // hits of different bodies compare by t.
    bool invertible = false;
    const Zel4x4Matrix toBody = d.toModel.Inverse(&invertible);
    if (!invertible) continue;
    ZelMeshRayHit hit;
    if (!bvh->CastRay(*d.rep->GetGeometry(), toBody * origin, toBody * direction, hit, best)) continue;
    best = hit.t;
    result.hit = true;
    result.object = d.object;
    result.point = d.toModel * hit.point;
  }
  return result;
}

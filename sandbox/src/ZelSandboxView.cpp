#include "ZelSandboxView.h"

#include <cmath>
#include <numbers>

#include "ZelHostVisualization.h"

ZelSandboxView::ZelSandboxView(ZelViewer* viewer) {
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  _width = w;
  _height = h;
  const Zel3DViewpoint* camera = viewer->GetMain3DViewpoint();
  _eye = camera->GetOrigin();
  _sight = static_cast<ZelMathDirection>(camera->GetSightDirection());
  // The screen's up is the part of the up direction across the sight, as the
  // viewpoint takes it (the scene refuses an up along the sight).
  _up = static_cast<ZelMathDirection>(camera->GetUpDirection());
  _up -= _sight * Dot(_up, _sight);
  _up.Normalize();
  _right = Cross(_sight, _up);
  _focal = 0.5 * _height / std::tan(0.5 * camera->GetFieldOfView() * std::numbers::pi / 180.0);
  const ZelSupport& support = viewer->GetSupport();
  _aspect = support.GetHorizontalDpi() / support.GetVerticalDpi();
}

void ZelSandboxView::ToPixel(const ZelMathPoint& model, double& x, double& y, double& depth) const {
  const ZelMathVector rel = model - _eye;
  depth = Dot(rel, _sight);
  const double d = depth == 0.0 ? 1e-300 : depth;
  x = 0.5 * _width + _focal * _aspect * Dot(rel, _right) / d;
  y = 0.5 * _height + _focal * Dot(rel, _up) / d;
}

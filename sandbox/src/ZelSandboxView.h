// The camera of a viewer as the sandbox draws with it: the map from model
// points to viewer pixels that the host's 3D viewpoint makes
// (Zel3DViewpoint::ComputeModelToPixel), with the depth along the sight that
// drawing needs. (Picks take the viewpoint's own ray through a pixel:
// ZelSandboxPick.h.)
//
// Pixels: x to the right, y up, (0, 0) the bottom-left corner.
#pragma once

#include "ZelHostMath.h"

class ZelViewer;

class ZelSandboxView {
 public:
  explicit ZelSandboxView(ZelViewer* viewer);

  double Width() const { return _width; }
  double Height() const { return _height; }
  const ZelMathPoint& Eye() const { return _eye; }
  const ZelMathVector& Sight() const { return _sight; }
  const ZelMathVector& Up() const { return _up; }
  const ZelMathVector& Right() const { return _right; }

  // The pixel of a model point and its depth along the sight (positive in
  // front of the eye).
  void ToPixel(const ZelMathPoint& model, double& x, double& y, double& depth) const;

 private:
  double _width = 0, _height = 0;
  ZelMathPoint _eye;
  ZelMathVector _sight, _up, _right;
  double _focal = 1, _aspect = 1;
};

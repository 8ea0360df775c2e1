// Drivers of the visualization group: the session's layout, window and viewer
// as the application would open and close them. Library code never calls these.
#pragma once

#include "ZelHostVisualization.h"

class ZelHostLayout {
 public:
  // Makes a current layout with one current window and its viewer of the given
  // size (replacing what was there) and returns the viewer.
  static ZelViewer* Open(float width = 800, float height = 600);
  // Keeps the layout but closes its window (and the viewer with it).
  static void CloseWindow();
  // Removes the current layout altogether (also done when a session ends).
  static void Close();
};

// Drivers of the visualization group: the session's layout, window and viewer,
// and the visualization manager, as the application would open and close
// them. Library code never calls these.
#pragma once

#include "ZelHostVisualization.h"

class ZelHostLayout {
 public:
  // Makes a current layout with one current window and its viewer of the given
  // size (replacing what was there) and returns the viewer. The visualization
  // manager is made when there is none, and kept when there is one (with what
  // is attached to it). The layout opens with its editor (ZelHostEditor).
  // A size that a viewer refuses opens nothing: null,
  // what was there stays, and a message on standard error.
  static ZelViewer* Open(float width = 800, float height = 600);
  // Opens one more window in the current layout, with its viewer of the
  // given size, and makes it the current one; returns the viewer. Null (and
  // nothing changes) when there is no layout or the size is refused.
  static ZelViewer* AddWindow(float width = 800, float height = 600);
  // Gives the focus to the window at index (0-based, in the order opened);
  // false, nothing changes, when there is no such window.
  static bool SetCurrentWindow(int index);
  // Keeps the layout but closes its current window (and the viewer with it);
  // the other windows stay open and none is current.
  static void CloseWindow();
  // Removes the current layout altogether, and the visualization manager with
  // it (also done when a session ends).
  static void Close();
  // Removes the visualization manager alone (what was attached to it is
  // released); the next Open makes a new one.
  static void RemoveVisManager();

 private:
  // A new window with its viewer, made current.
  static ZelViewer* OpenWindow(ZelFrmLayout& layout, float width, float height);
};

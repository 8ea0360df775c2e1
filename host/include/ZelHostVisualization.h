// Visualization group of the host: the frame's layout and its windows, and the
// viewer each window shows (viewpoints, representations and renders are added
// to this header as they are needed).
//
// Ownership: the current layout holds its windows, a window holds its viewer.
// The accessors hand out plain pointers without adding a reference: they are
// valid while the layout is current, on the user-interface thread.
#pragma once

#include "ZelHostObjectModel.h"

class ZelViewer : public ZelBaseUnknown {
  ZelDeclareClass(ZelViewer);

 public:
  ZelViewer(float width, float height);
  // The size of the drawing area, in pixels.
  void GetGraphicSize(float& width, float& height) const;
  void SetGraphicSize(float width, float height);

 protected:
  ~ZelViewer() override;

 private:
  float _width;
  float _height;
};

class ZelFrmWindow : public ZelBaseUnknown {
  ZelDeclareClass(ZelFrmWindow);

 public:
  explicit ZelFrmWindow(ZelViewer* viewer);  // holds a reference on the viewer (may be null)
  ZelViewer* GetViewer() const { return _viewer; }

 protected:
  ~ZelFrmWindow() override;

 private:
  ZelViewer* _viewer;  // holds one reference
};

class ZelFrmLayout : public ZelBaseUnknown {
  ZelDeclareClass(ZelFrmLayout);

 public:
  // The layout of the running session, or null.
  static ZelFrmLayout* GetCurrentLayout();
  // The window that has the focus, or null.
  ZelFrmWindow* GetCurrentWindow() const { return _currentWindow; }

 protected:
  ~ZelFrmLayout() override;

 private:
  friend class ZelHostLayout;
  ZelFrmLayout();
  ZelFrmWindow* _currentWindow = nullptr;  // holds one reference
};

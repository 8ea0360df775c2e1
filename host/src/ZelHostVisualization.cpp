/*
 * Keeps one current layout for the process, which holds a window, which in turn holds a viewer,
 * each link being a counted reference. Opening builds this chain anew, and closing drops the
 * layout's reference, which lets the rest go in turn unless someone else still holds a part.
 */
#include "ZelHostVisualization.h"

#include "ZelHostVisualizationDrivers.h"

ZelImplementHostClass(ZelViewer, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelFrmWindow, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelFrmLayout, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

namespace {
ZelFrmLayout* g_currentLayout = nullptr;  // holds one reference
}

ZelViewer::ZelViewer(float width, float height) : _width(width), _height(height) {}
ZelViewer::~ZelViewer() = default;
void ZelViewer::GetGraphicSize(float& width, float& height) const {
  width = _width;
  height = _height;
}
void ZelViewer::SetGraphicSize(float width, float height) {
  _width = width;
  _height = height;
}

ZelFrmWindow::ZelFrmWindow(ZelViewer* viewer) : _viewer(viewer) {
  if (_viewer) _viewer->AddRef();
}
ZelFrmWindow::~ZelFrmWindow() {
  if (_viewer) _viewer->Release();
}

ZelFrmLayout::ZelFrmLayout() = default;
ZelFrmLayout::~ZelFrmLayout() {
  if (_currentWindow) _currentWindow->Release();
}
// Lends the pointer without adding a reference; null before Open and after Close.
ZelFrmLayout* ZelFrmLayout::GetCurrentLayout() { return g_currentLayout; }

ZelViewer* ZelHostLayout::Open(float width, float height) {
  Close();
  g_currentLayout = new ZelFrmLayout;
  auto* viewer = new ZelViewer(width, height);
  g_currentLayout->_currentWindow = new ZelFrmWindow(viewer);
  // The pointer returned below is therefore borrowed: a caller that needs the viewer after the
  // window goes must add its own reference.
  viewer->Release();  // the window holds it
  return viewer;
}

void ZelHostLayout::CloseWindow() {
  if (!g_currentLayout || !g_currentLayout->_currentWindow) return;
  ZelFrmWindow* window = g_currentLayout->_currentWindow;
  // Detached before the release, so the layout's destructor does not release the window a second
  // time.
  g_currentLayout->_currentWindow = nullptr;
  window->Release();
}

void ZelHostLayout::Close() {
  ZelFrmLayout* layout = g_currentLayout;
  g_currentLayout = nullptr;
  if (layout) layout->Release();
}

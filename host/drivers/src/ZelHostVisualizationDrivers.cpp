// The application opening and closing the session's layout, window and viewer.
#include "ZelHostVisualizationDrivers.h"

#include <cstdio>

#include "ZelHostSelectionDrivers.h"
#include "ZelHostVisualizationViews.h"

namespace {
ZelFrmLayout*& g_currentLayout = ZelHostSessionViews::currentLayout;
ZelVisManager*& g_visManager = ZelHostSessionViews::visManager;
}  // namespace

ZelViewer* ZelHostLayout::Open(float width, float height) {
  // A size that a viewer refuses opens nothing and leaves what is open.
  if (!ZelViewer::IsGraphicSize(width, height)) {
    std::fprintf(stderr, "host: no layout opened: a viewer of %.9g x %.9g pixels is refused\n", double(width),
                 double(height));
    return nullptr;
  }
  ZelFrmLayout* previous = g_currentLayout;
  g_currentLayout = new ZelFrmLayout;
  if (previous) previous->Release();
  auto* viewer = new ZelViewer(width, height);
  g_currentLayout->_currentWindow = new ZelFrmWindow(viewer);
  viewer->Release();  // the window holds it
  if (!g_visManager) g_visManager = new ZelVisManager;
  // Each layout opens with its editor, which goes with the layout.
  ZelHostEditor::Open();
  return viewer;
}

void ZelHostLayout::CloseWindow() {
  if (!g_currentLayout || !g_currentLayout->_currentWindow) return;
  ZelFrmWindow* window = g_currentLayout->_currentWindow;
  g_currentLayout->_currentWindow = nullptr;
  window->Release();
}

void ZelHostLayout::Close() {
  ZelFrmLayout* layout = g_currentLayout;
  g_currentLayout = nullptr;
  if (layout) layout->Release();
  RemoveVisManager();
}

void ZelHostLayout::RemoveVisManager() {
  ZelVisManager* manager = g_visManager;
  g_visManager = nullptr;
  if (manager) manager->Release();
}

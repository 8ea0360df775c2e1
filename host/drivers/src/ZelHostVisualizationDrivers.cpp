// The application opening and closing the session's layout, window and viewer.
#include "ZelHostVisualizationDrivers.h"

#include <cstdio>

#include "ZelHostSelectionDrivers.h"
#include "ZelHostVisualizationViews.h"

ZelViewer* ZelHostLayout::Open(float width, float height) {
  // A size that a viewer refuses opens nothing and leaves what is open.
  if (!ZelViewer::IsGraphicSize(width, height)) {
    std::fprintf(stderr, "host: no layout opened: a viewer of %.9g x %.9g pixels is refused\n", double(width),
                 double(height));
    return nullptr;
  }
  ZelOmxSR<ZelFrmLayout>& layout = ZelHostSessionViews::CurrentLayout();
  layout.Reset(new ZelFrmLayout);
  auto* viewer = new ZelViewer(width, height);
  layout->_currentWindow.Reset(new ZelFrmWindow(viewer));
  viewer->Release();  // the window holds it
  ZelOmxSR<ZelVisManager>& manager = ZelHostSessionViews::VisManager();
  if (!manager) manager.Reset(new ZelVisManager);
  // Each layout opens with its editor, which goes with the layout.
  ZelHostEditor::Open();
  return viewer;
}

void ZelHostLayout::CloseWindow() {
  if (ZelFrmLayout* layout = ZelHostSessionViews::CurrentLayout().Get()) layout->_currentWindow.Reset();
}

void ZelHostLayout::Close() {
  ZelHostSessionViews::CurrentLayout().Reset();
  RemoveVisManager();
}

void ZelHostLayout::RemoveVisManager() { ZelHostSessionViews::VisManager().Reset(); }

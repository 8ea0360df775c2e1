// The application opening and closing the session's layout, window and viewer.
#include "ZelHostVisualizationDrivers.h"

#include <cstdio>

#include "ZelHostSelectionDrivers.h"
#include "ZelHostVisualizationViews.h"

namespace {
// Returns true when the size is refused, after reporting it. Nine significant digits are enough to
// tell any two floats apart, so a size just past a limit is not rounded to look acceptable.
bool RefusedSize(float width, float height) {
  if (ZelViewer::IsGraphicSize(width, height)) return false;
  std::fprintf(stderr, "host: no window opened: a viewer of %.9g x %.9g pixels is refused\n", double(width),
               double(height));
  return true;
}
}  // namespace

// Does not test the size itself; both callers do so first. The returned viewer is held by its
// window, so the pointer is good only as long as something keeps that viewer alive. The new window
// becomes the current one.
ZelViewer* ZelHostLayout::OpenWindow(ZelFrmLayout& layout, float width, float height) {
  auto* viewer = new ZelViewer(width, height);
  layout._windows.emplace_back(new ZelFrmWindow(viewer));
  viewer->Release();  // the window holds it
  layout._currentWindow = layout._windows.back().Get();
  return viewer;
}

ZelViewer* ZelHostLayout::AddWindow(float width, float height) {
  ZelFrmLayout* layout = ZelHostSessionViews::CurrentLayout().Get();
  // The layout is tested first, so without one no message about the size is printed.
  if (!layout || RefusedSize(width, height)) return nullptr;
  return OpenWindow(*layout, width, height);
}

bool ZelHostLayout::SetCurrentWindow(int index) {
  ZelFrmLayout* layout = ZelHostSessionViews::CurrentLayout().Get();
  ZelFrmWindow* window = layout ? layout->GetWindow(index) : nullptr;
  // An index without a window leaves the current window as it was.
  if (!window) return false;
  layout->_currentWindow = window;
  return true;
}

ZelViewer* ZelHostLayout::Open(float width, float height) {
  // A size that a viewer refuses opens nothing and leaves what is open.
  if (!ZelViewer::IsGraphicSize(width, height)) {
    std::fprintf(stderr, "host: no layout opened: a viewer of %.9g x %.9g pixels is refused\n", double(width),
                 double(height));
    return nullptr;
  }
  ZelOmxSR<ZelFrmLayout>& layout = ZelHostSessionViews::CurrentLayout();
  // The new layout takes the session's slot before its window is added, and the slot lets go of
  // the previous layout.
  layout.Reset(new ZelFrmLayout);
  ZelViewer* viewer = OpenWindow(*layout.Get(), width, height);
  ZelOmxSR<ZelVisManager>& manager = ZelHostSessionViews::VisManager();
  // The manager is shared by successive layouts and is made only when there is none, as at the
  // first opening or after RemoveVisManager.
  if (!manager) manager.Reset(new ZelVisManager);
  // Each layout opens with its editor, which goes with the layout.
  ZelHostEditor::Open();
  return viewer;
}

void ZelHostLayout::CloseWindow() {
  ZelFrmLayout* layout = ZelHostSessionViews::CurrentLayout().Get();
  if (!layout || !layout->_currentWindow) return;
  ZelFrmWindow* current = layout->_currentWindow;
  // Cleared before the erase so that the layout never points at a window it has dropped. No other
  // window takes its place: a second CloseWindow does nothing until SetCurrentWindow or AddWindow
  // chooses one.
  layout->_currentWindow = nullptr;
  std::erase_if(layout->_windows, [current](const ZelOmxSR<ZelFrmWindow>& w) { return w.Get() == current; });
}

void ZelHostLayout::Close() {
  // The layout is let go before the manager. Both slots may already be empty, so closing twice
  // does no more than closing once.
  ZelHostSessionViews::CurrentLayout().Reset();
  RemoveVisManager();
}

void ZelHostLayout::RemoveVisManager() { ZelHostSessionViews::VisManager().Reset(); }

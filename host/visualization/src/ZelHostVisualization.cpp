// Layout, window, viewer, viewpoints and the visualization manager.
#include "ZelHostVisualization.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "ZelHostPathElement.h"
#include "ZelHostSystem.h"
#include "ZelHostVisualizationViews.h"

ZelImplementHostClass(ZelViewpoint, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull")
ZelImplementHostClass(Zel3DViewpoint, TypeOfClass_Implementation, ZelViewpoint, "ZelNull")
ZelImplementHostClass(ZelViewer, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelFrmWindow, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelFrmLayout, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelVisManager, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelOmxSR<ZelFrmLayout>& ZelHostSessionViews::CurrentLayout() {
  static auto* const layout = new ZelOmxSR<ZelFrmLayout>;
  return *layout;
}

ZelOmxSR<ZelVisManager>& ZelHostSessionViews::VisManager() {
  static auto* const manager = new ZelOmxSR<ZelVisManager>;
  return *manager;
}

// ---------------------------------------------------------------- support

ZelSupport::ZelSupport(int width, int height, void* device) : _width(width), _height(height), _device(device) {}

void ZelSupport::SetSize(int width, int height) {
  _width = width;
  _height = height;
}

void ZelSupport::SetDpi(float verticalDpi, float horizontalDpi) {
  if (verticalDpi > 0.0f) _verticalDpi = verticalDpi;
  if (horizontalDpi > 0.0f) _horizontalDpi = horizontalDpi;
}

// ---------------------------------------------------------------- viewpoints

ZelViewpoint::ZelViewpoint() = default;
ZelViewpoint::~ZelViewpoint() = default;
ZelCallbackEvent ZelViewpoint::VIEWPOINT_MODIFIED() { return "VIEWPOINT_MODIFIED"; }

Zel3DViewpoint::Zel3DViewpoint() = default;
Zel3DViewpoint::~Zel3DViewpoint() = default;

void Zel3DViewpoint::Apply(const ZelMathPoint& origin, ZelMathDirectionf sight, ZelMathDirectionf up,
                           float fieldOfView) {
  if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) fieldOfView = _fieldOfView;
  if (origin == _origin && sight == _sight && up == _up && fieldOfView == _fieldOfView) return;
  _origin = origin;
  _sight = sight;
  _up = up;
  _fieldOfView = fieldOfView;
  GetDefaultCallbackManager(this)->DispatchCallbacks(VIEWPOINT_MODIFIED(), nullptr, this);
}

void Zel3DViewpoint::SetOrigin(const ZelMathPoint& eye) { Apply(eye, _sight, _up, _fieldOfView); }
void Zel3DViewpoint::SetSightDirection(const ZelMathVector& sight) {
  Apply(_origin, ZelMathDirectionf(sight), _up, _fieldOfView);
}
void Zel3DViewpoint::SetUpDirection(const ZelMathVector& up) {
  Apply(_origin, _sight, ZelMathDirectionf(up), _fieldOfView);
}
void Zel3DViewpoint::SetFieldOfView(float degrees) { Apply(_origin, _sight, _up, degrees); }
void Zel3DViewpoint::SetCamera(const ZelMathPoint& eye, const ZelMathVector& sight, const ZelMathVector& up,
                               float degrees) {
  Apply(eye, ZelMathDirectionf(sight), ZelMathDirectionf(up), degrees);
}

namespace {
// The screen's axes seen from a viewpoint: right and up, unit, across the
// unit sight. The screen's up is the part of the up direction across the
// sight; when there is none, any direction across the sight will do.
void ScreenAxes(const ZelMathVector& sight, ZelMathVector up, ZelMathVector& right, ZelMathVector& screenUp) {
  up -= sight * Dot(up, sight);
  if (up.Normalize() < 1e-9) {
    up = Cross(sight, ZelMathVector(1.0, 0.0, 0.0));
    if (up.Normalize() < 1e-9) {
      up = Cross(sight, ZelMathVector(0.0, 1.0, 0.0));
      up.Normalize();
    }
  }
  screenUp = up;
  right = Cross(sight, up);
}

// Pixels per unit of the tangent of the angle off the sight, vertically, and
// the pixels' aspect (horizontal offsets count that many more pixels).
double Focal(float height, float fieldOfView) {
  return 0.5 * height / std::tan(0.5 * fieldOfView * std::numbers::pi / 180.0);
}
double Aspect(float horizontalDpi, float verticalDpi) {
  return horizontalDpi > 0.0f && verticalDpi > 0.0f ? double(horizontalDpi) / verticalDpi : 1.0;
}
}  // namespace

void Zel3DViewpoint::ComputeModelToPixel(const ZelMathPoint& model, ZelMathPoint2D& pixel, float width, float height,
                                         float horizontalDpi, float verticalDpi) const {
  const double cx = 0.5 * width, cy = 0.5 * height;
  pixel.SetCoord(cx, cy);
  const ZelMathVector sight = static_cast<ZelMathDirection>(_sight);
  if (sight.SquareNorm() == 0.0) return;
  ZelMathVector right, up;
  ScreenAxes(sight, static_cast<ZelMathDirection>(_up), right, up);

  const ZelMathVector rel = model - _origin;
  const double depth = Dot(rel, sight);
  if (depth == 0.0) return;
  const double focal = Focal(height, _fieldOfView);
  const double aspect = Aspect(horizontalDpi, verticalDpi);
  pixel.SetCoord(cx + focal * aspect * Dot(rel, right) / depth, cy + focal * Dot(rel, up) / depth);
}

void Zel3DViewpoint::ComputePixelToModelRay(const ZelMathPoint2D& pixel, ZelMathPoint& eye, ZelMathVector& direction,
                                            float width, float height, float horizontalDpi, float verticalDpi) const {
  eye = _origin;
  direction = ZelMathVector();
  const ZelMathVector sight = static_cast<ZelMathDirection>(_sight);
  if (sight.SquareNorm() == 0.0) return;
  ZelMathVector right, up;
  ScreenAxes(sight, static_cast<ZelMathDirection>(_up), right, up);
  const double focal = Focal(height, _fieldOfView);
  const double aspect = Aspect(horizontalDpi, verticalDpi);
  direction =
      sight + right * ((pixel.GetX() - 0.5 * width) / (focal * aspect)) + up * ((pixel.GetY() - 0.5 * height) / focal);
  direction.Normalize();
}

// ---------------------------------------------------------------- viewer, window, layout

namespace {
// Why a size is refused, for the messages of the viewer and its drivers.
std::string RefusedSize(float width, float height) {
  char text[160];
  std::snprintf(text, sizeof text,
                "a viewer of %.9g x %.9g pixels is refused: a size is a number of pixels an int holds", double(width),
                double(height));
  return text;
}

// The pixels of a size already taken (never converted before it is checked).
int Pixels(float size) { return static_cast<int>(size); }
}  // namespace

bool ZelViewer::IsGraphicSize(float width, float height) {
  // 2^31 is exactly a float, and every float below it truncates into an int;
  // NaN fails both comparisons.
  constexpr float kLimit = 2147483648.0f;
  const auto fits = [](float v) { return v >= -kLimit && v < kLimit; };
  return fits(width) && fits(height);
}

ZelViewer::ZelViewer(float width, float height) : _width(width), _height(height), _support(0, 0, nullptr) {
  if (!IsGraphicSize(width, height))
    ZelFatalError(RefusedSize(width, height).c_str(), nullptr, nullptr, nullptr, __FILE__, __LINE__);
  _support.SetSize(Pixels(width), Pixels(height));
  _main3DViewpoint.Reset(new Zel3DViewpoint);
}

ZelViewer::~ZelViewer() = default;

void ZelViewer::GetGraphicSize(float& width, float& height) const {
  width = _width;
  height = _height;
}

bool ZelViewer::SetGraphicSize(float width, float height) {
  if (!IsGraphicSize(width, height)) {
    std::fprintf(stderr, "host: %s\n", RefusedSize(width, height).c_str());
    return false;
  }
  _width = width;
  _height = height;
  _support.SetSize(Pixels(width), Pixels(height));
  return true;
}

ZelFrmWindow::ZelFrmWindow(ZelViewer* viewer) {
  if (viewer) viewer->AddRef();
  _viewer.Reset(viewer);
}
ZelFrmWindow::~ZelFrmWindow() = default;

ZelFrmLayout::ZelFrmLayout() = default;
ZelFrmLayout::~ZelFrmLayout() {
  // The windows go first, while nothing points at one of them any more.
  _currentWindow = nullptr;
  std::vector<ZelOmxSR<ZelFrmWindow>> windows = std::move(_windows);
}
ZelFrmWindow* ZelFrmLayout::GetWindow(int index) const {
  return index >= 0 && index < GetWindowCount() ? _windows[size_t(index)].Get() : nullptr;
}
ZelFrmLayout* ZelFrmLayout::GetCurrentLayout() { return ZelHostSessionViews::CurrentLayout().Get(); }

// ---------------------------------------------------------------- visualization manager

ZelVisManager::ZelVisManager() = default;

ZelVisManager::~ZelVisManager() {
  for (auto& entry : _attachments) Drop(entry.second);
}

ZelVisManager* ZelVisManager::GetVisManager() { return ZelHostSessionViews::VisManager().Get(); }

void ZelVisManager::Drop(Attachment& attachment) {
  attachment.weak.Reset();
  attachment.rep.Reset();
}

ZelVisManager::Attachment* ZelVisManager::Find(ZelBaseUnknown* object) {
  // A pass that forgets the objects that are gone and releases their
  // representations, when one may be gone: at once among few attachments,
  // else once in as many looks as an eighth of them, so that releasing many
  // objects one look after the other costs no pass each.
  const long long deaths = ZelWeakReferencedObjectDeaths();
  ++_looksSincePass;
  if (deaths != _deathsSeen && (_attachments.size() <= 64 || _looksSincePass >= _attachments.size() / 8)) {
    _deathsSeen = deaths;  // a release below that ends another object is seen at a next look
    _looksSincePass = 0;
    std::vector<Attachment> gone;
    for (auto it = _attachments.begin(); it != _attachments.end();) {
      if (it->second.weak.IsAlive()) {
        ++it;
        continue;
      }
      gone.push_back(std::move(it->second));
      it = _attachments.erase(it);
    }
    for (Attachment& a : gone) Drop(a);  // out of the table first: a release may look again
  }
  // An address can be given again to a new object, which must not inherit
  // the representation of the one that was there.
  auto it = _attachments.find(object->GetImpl());
  if (it == _attachments.end()) return nullptr;
  if (!it->second.weak.IsAlive()) {
    Attachment gone = std::move(it->second);
    _attachments.erase(it);
    Drop(gone);
    return nullptr;
  }
  return &it->second;
}

HRESULT ZelVisManager::AttachTo(ZelBaseUnknown* object, ZelRep* rep) {
  if (!object || !rep) return E_INVALIDARG;
  rep->AddRef();
  if (Attachment* a = Find(object)) {
    a->rep.Reset(rep);
    return S_OK;
  }
  ZelBaseUnknown_WR weak(object);
  if (!weak.Get()) {  // the object is being destroyed: it could never be found again
    rep->Release();
    return E_FAIL;
  }
  _attachments.emplace(object->GetImpl(), Attachment{std::move(weak), ZelOmxSR<ZelRep>(rep)});
  return S_OK;
}

HRESULT ZelVisManager::DetachFrom(ZelBaseUnknown* object) {
  if (!object) return E_INVALIDARG;
  Attachment* a = Find(object);
  if (!a) return S_FALSE;
  Attachment detached = std::move(*a);
  _attachments.erase(object->GetImpl());
  Drop(detached);  // out of the table first: a release may look again
  return S_OK;
}

ZelRep* ZelVisManager::GetRep(ZelBaseUnknown* object) {
  if (!object) return nullptr;
  Attachment* a = Find(object);
  return a ? a->rep.Get() : nullptr;
}

HRESULT ZelVisManager::GenerateRepPathFromPathElement(ZelPathElement* element, ZelViewpoint* viewpoint,
                                                      ZelRepPath& path, int interactiveContext, int generativeAttribute,
                                                      int options) {
  path.RemoveAll();
  if (!element || !viewpoint || interactiveContext != 0 || (generativeAttribute != 0 && generativeAttribute != 1) ||
      options != 0)
    return E_INVALIDARG;
  for (int i = 0; i < element->GetSize(); ++i) {
    ZelRep* rep = GetRep((*element)[i]);
    if (rep || generativeAttribute == 0) path.Append(rep);
  }
  return S_OK;
}

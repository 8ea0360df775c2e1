#include "ZelAsmAnchorOperator.h"

#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "ZelAssemblyUIBaseAssert.h"
#include "ZelAssemblyUIBaseServices.h"
#include "ZelHostPathElement.h"
#include "ZelHostPolyhedral.h"
#include "ZelHostVisualization.h"

namespace {
// Whether v narrows to a finite float: neither NaN nor infinite nor beyond
// single precision's range (where narrowing is undefined).
bool FitsSinglePrecision(double v) { return std::fabs(v) <= double(std::numeric_limits<float>::max()); }

// The main 3D viewpoint of the current viewer, or null (the services report a
// missing layout or window).
Zel3DViewpoint* CurrentViewpoint() {
  ZelViewer* viewer = ZelAssemblyUIBaseServices::GetViewer();
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}
}  // namespace

ZelAsmAnchorOperator::ZelAsmAnchorOperator()
    : _direction(new (std::nothrow) ZelMathDirection2Df(1.0, 0.0)),
      _anchor(new (std::nothrow) ZelMathPointf(0.0f, 0.0f, 0.0f)) {}

ZelAsmAnchorOperator::~ZelAsmAnchorOperator() {
  _pathElement.Reset();
  delete _direction;
  delete _anchor;
}

HRESULT ZelAsmAnchorOperator::SetPathElement(ZelPathElement* element) {
  if (!element) return E_INVALIDARG;
  // Held before the old one goes: the old one may be the same element, kept
  // alive by our reference alone.
  _pathElement = ZelOmxRetain(element);
  _computed = false;
  return S_OK;
}

HRESULT ZelAsmAnchorOperator::GetPathElement(ZelPathElement*& element) {
  if (element) return E_INVALIDARG;
  element = _pathElement.Share();
  return S_OK;
}

HRESULT ZelAsmAnchorOperator::UpdateComputation() {
  if (ZelAsmCheckFailed(!_direction || !_anchor)) return E_FAIL;
  if (!_pathElement) return E_INVALIDARG;
  if (FAILED(_ComputeAnchorAndDirectionFrom3DGeometry(_pathElement.Get(), *_anchor, *_direction))) return E_FAIL;
  _computed = true;
  return S_OK;
}

HRESULT ZelAsmAnchorOperator::GetAnchor(ZelMathPointf& anchor) {
  if (ZelAsmCheckFailed(!_anchor)) return E_FAIL;
  if (!_computed) return E_FAIL;
  anchor = *_anchor;
  return S_OK;
}

HRESULT ZelAsmAnchorOperator::GetDirection(ZelMathDirection2Df& direction) {
  if (ZelAsmCheckFailed(!_direction)) return E_FAIL;
  if (!_computed) return E_FAIL;
  direction = *_direction;
  return S_OK;
}

// ---------------------------------------------------------------- the computation

HRESULT ZelAsmAnchorOperator::_ComputeAnchorAndDirectionFrom3DGeometry(ZelPathElement* element, ZelMathPointf& anchor,
                                                                       ZelMathDirection2Df& direction) {
  if (ZelAsmCheckFailed(!element)) return E_FAIL;

  ZelRepPath path;
  _PathElementToRepPath(element, path);
  if (ZelAsmCheckFailed(path.IsEmpty())) return E_FAIL;
  ZelRep* rep = path.GetLast();
  if (ZelAsmCheckFailed(!rep)) return E_FAIL;

  ZelMathPoint local;
  _GetBarycenter(rep, local);
  Zel4x4Matrix abs;
  _ComputeAbsMatrix(path, abs);
  const ZelMathPoint barycenter = abs * local;
  ZelMathPoint a = barycenter;
  // Where the offset is measured on screen: at the model origin, unless the
  // origin is not in front of the eye, where the perspective would mirror it
  // (or have no screen point at all) and turn the label towards the centre.
  ZelMathPoint offsetBase;

  if (ZelSysDynamicCast(Zel3DRep, rep)) {
    ZelMathAxis camera;
    _GetCameraAxis(camera);
    const ZelMathVector sight = camera.GetThirdDirection();
    if (!(Dot(ZelMathPoint() - camera.GetOrigin(), sight) > 0.0)) offsetBase = barycenter;
    const ZelMathPlane facing(barycenter, sight);
    const ZelMathPoint eyeOnPlane = facing.Project(camera.GetOrigin());

    ZelMathBox box;
    _ComputeBoundingBox(rep, box);
    double diagonal = 0.0;
    _ComputeBoxDiagonalLength(box, diagonal);

    // Towards the centre of the view, in the plane facing the eye; with the
    // eye right in front of the barycenter, up and to the first axis.
    ZelMathVector towardsCentre = eyeOnPlane - barycenter;
    if (towardsCentre.Normalize() == 0.0) {
      towardsCentre = ZelMathVector(camera.GetFirstDirection()) + ZelMathVector(camera.GetSecondDirection());
      towardsCentre.Normalize();
    }
    // Twice the diagonal away: certainly outside the element.
    const ZelMathPoint source = barycenter + towardsCentre * (2.0 * diagonal);

    Zel4x4Matrix own;
    _GetMatrix(rep, own);
    const Zel4x4Matrix parent = own.Inverse() * abs;
    const ZelMathPoint sourceInParent = parent.Inverse() * source;

    ZelRepPointProjectionOperImpl projection(rep);
    ZelRepIntersectionSet* intersections = nullptr;
    projection.ProjectPoint(sourceInParent, intersections);
    if (intersections) {
      ZelMathPoint onGeometry;
      if (intersections->GetCount() > 0 && intersections->Begin() && SUCCEEDED(intersections->GetPoint(onGeometry)))
        a = parent * onGeometry;
      delete intersections;
    }
  }

  ZelMathVector offset = a - barycenter;
  offset.Normalize();
  ZelMathVector2D screen;
  _ProjectVectorOnScreen(offset, screen, offsetBase);
  ZelMathVector2D flag;
  _ScreenSpaceToFlagSpace(screen, flag);

  // Coordinates too large to square (or to store) give results that are not
  // numbers: that is no anchor, and nothing is written.
  if (!FitsSinglePrecision(a.GetX()) || !FitsSinglePrecision(a.GetY()) || !FitsSinglePrecision(a.GetZ()) ||
      !FitsSinglePrecision(flag.GetX()) || !FitsSinglePrecision(flag.GetY())) {
    ZelAsmReportAssertion();
    return E_FAIL;
  }
  anchor = ZelMathPointf(a);
  direction = ZelMathDirection2Df(flag);  // normalised; a zero offset stays zero
  return S_OK;
}

void ZelAsmAnchorOperator::_PathElementToRepPath(ZelPathElement* element, ZelRepPath& path) {
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  if (ZelAsmCheckFailed(!manager)) return;
  // Without a viewer nothing is shown, so there is nothing to anchor on.
  Zel3DViewpoint* viewpoint = CurrentViewpoint();
  if (ZelAsmCheckFailed(!viewpoint)) return;
  manager->GenerateRepPathFromPathElement(element, viewpoint, path, ZelVisManager::ModelContext,
                                          ZelVisManager::SkipUnrepresented, ZelVisManager::NoGenerationOptions);
}

void ZelAsmAnchorOperator::_ComputeAbsMatrix(ZelRepPath& path, Zel4x4Matrix& abs) {
  abs = Zel4x4Matrix();
  for (int i = 0; i < path.GetSize(); ++i)
    if (auto* bag = ZelSysDynamicCast(Zel3DBagRep, path[i]); bag && bag->GetMatrix()) abs = *bag->GetMatrix() * abs;
}

void ZelAsmAnchorOperator::_GetMatrix(ZelRep* rep, Zel4x4Matrix& matrix) {
  matrix = Zel4x4Matrix();
  if (auto* bag = ZelSysDynamicCast(Zel3DBagRep, rep); bag && bag->GetMatrix()) matrix = *bag->GetMatrix();
}

void ZelAsmAnchorOperator::_MatrixToTransformation(const Zel4x4Matrix& matrix, ZelMathTransformation& transformation) {
  ZelMathVector u, v, w;
  ZelMathPoint origin;
  matrix.GetComponents(u, v, w, origin);
  transformation.Set(Zel4x4Matrix(u, v, w, origin));
}

// ---------------------------------------------------------------- barycenter

void ZelAsmAnchorOperator::_GetBarycenter(ZelRep* rep, ZelMathPoint& barycenter) {
  barycenter = ZelMathPoint();
  if (ZelAsmCheckFailed(!rep)) return;
  ZelMathPoint sum;
  double total = 0.0;
  ZelPolyBodyRepAdapter adapter;
  Zel3DRepHierarchyIterator it(rep, SelectRepsInShownState());
  for (ZelRep* r = it.Begin(); r; r = ++it) {
    ZelPolyBody* madeBody = nullptr;
    ZelPolyBodyDiagnosis* madeDiagnosis = nullptr;
    adapter.Run(r, madeBody, madeDiagnosis, ZelPolyBodyRepAdapter::AllCells);
    // What the adapter hands out is ours, whether or not it is whole.
    ZelOmxSR<ZelPolyBody> body(madeBody);
    const std::unique_ptr<ZelPolyBodyDiagnosis> diagnosis(madeDiagnosis);
    if (ZelAsmCheckFailed(!body || !diagnosis)) continue;
    ZelMathPoint centroid;
    double weight = 0.0;
    _GetBarycenterAndCharacteristicVolume(body.Get(), centroid, weight);

    // From r's contents to rep's: the matrices of the bags below rep, down to
    // r's own, leaf first.
    Zel4x4Matrix local;
    ZelRepPathIterator pathIt = it.GetPathIterator();
    const int depth = pathIt.GetSize();
    for (int i = 0; i < depth; ++i) {
      ZelRep* p = i == 0 ? pathIt.Begin() : pathIt.Next();
      if (ZelAsmCheckFailed(!p)) continue;
      if (p == rep) continue;
      if (auto* bag = ZelSysDynamicCast(Zel3DBagRep, p); bag && bag->GetMatrix()) local = *bag->GetMatrix() * local;
    }
    sum = sum + weight * (local * centroid);
    total += weight;
  }
  if (total != 0.0) barycenter = sum / total;
}

void ZelAsmAnchorOperator::_GetBarycenterAndCharacteristicVolume(ZelPolyBody* body, ZelMathPoint& barycenter,
                                                                 double& volume) {
  barycenter = ZelMathPoint();
  volume = 0.0;
  ZelMathPoint c;
  double measure = 0.0;
  switch (_GetDomainDimension(body)) {
    case 3: {
      ZelPolyBodyVolume volumes(0);
      if (FAILED(volumes.ComputeBodyVolumeAndInertia(body, c, measure, ZelGetDefaultTolerance()))) return;
      volume = measure;
      break;
    }
    case 2: {
      if (FAILED(ZelPolyBodyArea::ComputeBodyArea(body, c, measure))) return;
      _ConvertAreaIntoCharacteristicVolume(measure, volume);
      break;
    }
    case 1: {
      ZelMathPoint first, last;
      if (FAILED(ZelPolyBodyLength::ComputeEdgesLength(body, measure, first, last, c))) return;
      double area = 0.0;
      _ConvertLengthIntoCharacteristicArea(measure, area);
      _ConvertAreaIntoCharacteristicVolume(area, volume);
      break;
    }
    default:
      return;
  }
  barycenter = c;
}

unsigned int ZelAsmAnchorOperator::_GetDomainDimension(ZelPolyBody* body) {
  const ZelPolyBodyAttributes* attributes = body ? body->GetAttributes() : nullptr;
  if (!attributes) return 0;
  for (unsigned int d : {3u, 2u, 1u})
    if (attributes->HasDimension(d)) return d;
  return 0;
}

void ZelAsmAnchorOperator::_ConvertLengthIntoCharacteristicArea(double length, double& area) {
  const double side = length * 0.25;
  area = side * side;
}

void ZelAsmAnchorOperator::_ConvertAreaIntoCharacteristicVolume(double area, double& volume) {
  const double side = std::sqrt(area / 6.0);
  volume = side * side * side;
}

// ---------------------------------------------------------------- box

void ZelAsmAnchorOperator::_ComputeBoundingBox(ZelRep* rep, ZelMathBox& box) {
  box = ZelMathBox();
  if (ZelAsmCheckFailed(!rep)) return;
  // The box is in model coordinates: the surface's size plays no part.
  constexpr int kMeasureSurfacePixels = 100;
  ZelSupport support(kMeasureSurfacePixels, kMeasureSurfacePixels, ZelSupport::OffScreen);
  ZelMathTransformation transformation;
  if (auto* bag = ZelSysDynamicCast(Zel3DBagRep, rep); bag && bag->GetMatrix())
    _MatrixToTransformation(*bag->GetMatrix(), transformation);
  auto* render = new (std::nothrow) Zel3DBoundingBoxRender(support, transformation, 1, true);
  if (ZelAsmCheckFailed(!render)) return;
  rep->Draw(*render, 1);
  ZelMathPoint low, high;
  render->GetBoundingBox(low, high);
  box.SetLow(low);
  box.SetHigh(high);
  delete render;
}

void ZelAsmAnchorOperator::_ComputeBoxDiagonalLength(const ZelMathBox& box, double& length) {
  // An empty box (nothing drawn) has no diagonal; the distance between its
  // infinite corners would only poison the ray source.
  length = box.IsEmpty() ? 0.0 : box.GetLow().DistanceTo(box.GetHigh());
}

// ---------------------------------------------------------------- camera and screen

void ZelAsmAnchorOperator::_GetCameraAxis(ZelMathAxis& axis) {
  axis = ZelMathAxis();
  Zel3DViewpoint* viewpoint = CurrentViewpoint();
  if (ZelAsmCheckFailed(!viewpoint)) return;
  const ZelMathPoint origin = viewpoint->GetOrigin();
  ZelMathVector sight = static_cast<ZelMathDirection>(viewpoint->GetSightDirection());
  ZelMathVector up = static_cast<ZelMathDirection>(viewpoint->GetUpDirection());
  sight.Normalize();
  up.Normalize();
  const ZelMathVector first = Cross(up, sight);
  axis.Set(origin, first, up, sight);
}

void ZelAsmAnchorOperator::_ProjectVectorOnScreen(const ZelMathVector& vector, ZelMathVector2D& screen,
                                                  const ZelMathPoint& at) {
  screen = ZelMathVector2D();
  ZelViewer* viewer = ZelAssemblyUIBaseServices::GetViewer();
  if (ZelAsmCheckFailed(!viewer)) return;
  float width = 0.0f, height = 0.0f;
  viewer->GetGraphicSize(width, height);
  // A viewer without width has no screen to project on (and nothing to divide by).
  if (ZelAsmCheckFailed(!(width > 0.0f))) return;
  // Stretched to the viewer's width before the projection and shrunk back
  // after: the perspective of a short vector at the origin would round away.
  ZelMathPoint2D base, tip;
  _ComputePixelFromModel(at, base);
  _ComputePixelFromModel(at + vector * double(width), tip);
  screen = (tip - base) / double(width);
}

void ZelAsmAnchorOperator::_ComputePixelFromModel(const ZelMathPoint& model, ZelMathPoint2D& pixel) {
  ZelViewer* viewer = ZelAssemblyUIBaseServices::GetViewer();
  if (ZelAsmCheckFailed(!viewer)) return;
  const ZelSupport& support = viewer->GetSupport();
  const float first = support.GetVerticalDpi();
  const float second = support.GetHorizontalDpi();
  float width = 0.0f, height = 0.0f;
  viewer->GetGraphicSize(width, height);
  Zel3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  if (ZelAsmCheckFailed(!viewpoint)) return;
  viewpoint->ComputeModelToPixel(model, pixel, width, height, second, first);
}

void ZelAsmAnchorOperator::_ScreenSpaceToFlagSpace(const ZelMathVector2D& screen, ZelMathVector2D& flag) {
  flag.SetCoord(-screen.GetX(), -screen.GetY());
}

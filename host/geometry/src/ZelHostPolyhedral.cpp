// Bodies of representations, their measures and point projection. The
// geometry itself is done by the mesh kernels.
#include "ZelHostPolyhedral.h"

#include <cmath>
#include <new>

#include "ZelHostMesh.h"
#include "ZelHostMeshDerivedData.h"
#include "ZelHostVisualization.h"

// Wraps a representation's mesh as a counted body, measures its volume, area and edge length, and
// projects points onto a tree of representations. The adapter validates the cells and builds the
// body; the measure operators then take their result from the derived data the body shares with
// its representation, or from the plain mesh kernels when that data is not usable. Projection
// bypasses bodies: it gathers one closest point per mesh in the tree and returns them as a sorted
// set, which is walked with Begin and Next before each read.
ZelImplementHostClass(ZelPolyBody, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

// ---------------------------------------------------------------- bodies

ZelPolyBody::ZelPolyBody(std::shared_ptr<const ZelHostMesh> mesh, const ZelMeshCellCheckCache* cells)
    : _mesh(std::move(mesh)),
      _cells(cells ? *cells : ZelMeshCellCheckCache()),
      _attributes(_mesh ? _mesh->dimension : -1),
      _hasAttributes(_mesh && !_mesh->vertices.empty()) {}

// The attributes are read from _mesh because the parameter is empty once moved from, so _mesh must
// stay declared before them in the class. A null mesh gives dimension -1 and no attributes.
ZelPolyBody::ZelPolyBody(std::shared_ptr<const ZelHostMesh> mesh, std::shared_ptr<ZelMeshDerivedData> data)
    : _mesh(std::move(mesh)),
      _data(std::move(data)),
      _attributes(_mesh ? _mesh->dimension : -1),
      _hasAttributes(_mesh && !_mesh->vertices.empty()) {}

ZelPolyBody::~ZelPolyBody() = default;

const ZelMeshCellCheck* ZelPolyBody::GetCellCheck() const {
  if (!_mesh) return nullptr;
  return _data ? _data->PeekCheck(*_mesh) : _cells.Peek(*_mesh);
}

// Null unless the shared data already holds a check for this mesh; each measure then falls back to
// its kernel.
ZelMeshDerivedData* ZelPolyBody::GetDerivedData() const {
  return _mesh && _data && _data->PeekCheck(*_mesh) ? _data.get() : nullptr;
}

// Both outputs are cleared first, so a failure never leaves a stale body. A null rep is the one
// failure without a diagnosis. A rep without a mesh still succeeds, with a body on which every
// measure returns E_FAIL.
HRESULT ZelPolyBodyRepAdapter::Run(ZelRep* rep, ZelPolyBody*& body, ZelPolyBodyDiagnosis*& diagnosis, int mode) {
  body = nullptr;
  diagnosis = nullptr;
  if (!rep) return E_INVALIDARG;
  if (mode != AllCells) {
    diagnosis = new ZelPolyBodyDiagnosis(E_INVALIDARG, "unknown mode");
    return E_INVALIDARG;
  }
  const std::shared_ptr<const ZelHostMesh>& mesh = rep->GetSharedGeometry();
  // The representation keeps the check of its body's cells from call to call.
  if (mesh && !rep->GetGeometryCheck()->valid) {
    diagnosis = new ZelPolyBodyDiagnosis(E_FAIL, "a cell names a vertex that does not exist");
    return E_FAIL;
  }
  body = new ZelPolyBody(mesh, rep->GetGeometryData());
  diagnosis = new ZelPolyBodyDiagnosis(S_OK, mesh ? "" : "no polyhedral data");
  return S_OK;
}

// ---------------------------------------------------------------- measures

HRESULT ZelPolyBodyVolume::ComputeBodyVolumeAndInertia(ZelPolyBody* body, ZelMathPoint& centroid, double& volume,
                                                       const ZelMathTolerance& tolerance) const {
  const ZelHostMesh* mesh = body ? body->GetMesh() : nullptr;
  if (!mesh) return E_FAIL;
  // Results go to locals first, so the caller's centroid and volume stay untouched on every
  // failure.
  double v = 0.0;
  ZelMathPoint c;
  ZelMeshDerivedData* data = body->GetDerivedData();
  const int result = data ? data->Volume(*mesh, v, c) : ZelMeshVolume(*mesh, nullptr, v, c, body->GetCellCheck());
  if (result != ZelMeshSucceeded) return E_FAIL;
  const double length = tolerance.GetAbsoluteLength();
  // The length tolerance is cubed to compare with a volume: 0.001 rejects anything up to 1e-9.
  // Written as a negated "greater than" so that a NaN volume fails too.
  if (!(std::fabs(v) > length * length * length)) return E_FAIL;
  // Only orientation 1 keeps the sign: an inward unit cube gives -1 there and 1 otherwise.
  volume = _orientation == 1 ? v : std::fabs(v);
  centroid = c;
  return S_OK;
}

HRESULT ZelPolyBodyArea::ComputeBodyArea(ZelPolyBody* body, ZelMathPoint& centroid, double& area) {
  const ZelHostMesh* mesh = body ? body->GetMesh() : nullptr;
  if (!mesh) return E_FAIL;
  ZelMeshDerivedData* data = body->GetDerivedData();
  const int result =
      data ? data->Area(*mesh, area, centroid) : ZelMeshArea(*mesh, nullptr, area, centroid, body->GetCellCheck());
  return result == ZelMeshSucceeded ? S_OK : E_FAIL;
}

HRESULT ZelPolyBodyLength::ComputeEdgesLength(ZelPolyBody* body, double& length, ZelMathPoint& first,
                                              ZelMathPoint& last, ZelMathPoint& centroid) {
  const ZelHostMesh* mesh = body ? body->GetMesh() : nullptr;
  if (!mesh) return E_FAIL;
  ZelMeshDerivedData* data = body->GetDerivedData();
  const int result = data ? data->EdgeLength(*mesh, length, first, last, centroid)
                          : ZelMeshEdgeLength(*mesh, nullptr, length, first, last, centroid, body->GetCellCheck());
  return result == ZelMeshSucceeded ? S_OK : E_FAIL;
}

// ---------------------------------------------------------------- point projection

ZelRepIntersectionSet::ZelRepIntersectionSet(std::vector<Intersection> intersections)
    : _intersections(std::move(intersections)) {}

int ZelRepIntersectionSet::Begin() {
  _started = true;
  _current = 0;
  return _intersections.empty() ? 0 : 1;
}

// The position stops at the size, so further calls keep returning 0. With two intersections, Begin
// gives 1, Next gives 1, then 0, after which the getters fail until Begin is called again.
int ZelRepIntersectionSet::Next() {
  if (!_started || _current >= _intersections.size()) return 0;
  ++_current;
  return _current < _intersections.size() ? 1 : 0;
}

HRESULT ZelRepIntersectionSet::GetPoint(ZelMathPoint& point) const {
  if (!_started || _current >= _intersections.size()) return E_FAIL;
  point = _intersections[_current].point;
  return S_OK;
}

HRESULT ZelRepIntersectionSet::GetDistance(double& distance) const {
  if (!_started || _current >= _intersections.size()) return E_FAIL;
  distance = _intersections[_current].distance;
  return S_OK;
}

ZelRepPointProjectionOperImpl::ZelRepPointProjectionOperImpl(ZelRep* rep) {
  // Reset adopts a reference without adding one, so it is added here; the handle releases it on
  // destruction.
  if (rep) rep->AddRef();
  _rep.Reset(rep);
}

ZelRepPointProjectionOperImpl::~ZelRepPointProjectionOperImpl() = default;

HRESULT ZelRepPointProjectionOperImpl::ProjectPoint(const ZelMathPoint& point, ZelRepIntersectionSet*& intersections) {
  intersections = nullptr;
  if (!_rep) return E_INVALIDARG;
  std::vector<ZelMeshPointCandidate> candidates;
  Zel3DRepHierarchyIterator it(_rep.Get(), SelectRepsInShownState());
  for (ZelRep* r = it.Begin(); r; r = ++it) {
    const ZelHostMesh* mesh = r->GetGeometry();
    if (!mesh) continue;
    // From r's contents to the frame _rep lies in: every matrix from r up to
    // _rep, _rep's own included, leaf first.
    Zel4x4Matrix m;
    ZelRepPathIterator path = it.GetPathIterator();
    // Each matrix is multiplied in on the left: a path meeting A and then B gives B * A, which
    // applies B first to a row vector.
    for (ZelRep* p = path.Begin(); p; p = path.Next())
      if (auto* bag = dynamic_cast<Zel3DBagRep*>(p); bag && bag->GetMatrix()) m = *bag->GetMatrix() * m;
    ZelMeshPointCandidate c;
    if (r->GetGeometryData()->ClosestPoint(*mesh, &m, point, c.point, c.distance)) candidates.push_back(c);
  }
  ZelMeshSortCandidates(candidates);
  std::vector<ZelRepIntersectionSet::Intersection> found;
  found.reserve(candidates.size());
  for (const ZelMeshPointCandidate& c : candidates) found.push_back({c.point, c.distance});
  // The set keeps the sorted order, so Begin lands on the nearest point. With no candidates it is
  // empty and the call still succeeds.
  intersections = new ZelRepIntersectionSet(std::move(found));
  return S_OK;
}

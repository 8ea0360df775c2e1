// Representations, representation paths, hierarchy iteration and renders.
#include <algorithm>
#include <utility>

#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostMeshDerivedData.h"
#include "ZelHostVisualization.h"

ZelImplementHostClass(ZelRep, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(Zel3DRep, TypeOfClass_Implementation, ZelRep, "ZelNull")
ZelImplementHostClass(Zel3DBagRep, TypeOfClass_Implementation, Zel3DRep, "ZelNull")
ZelImplementHostClass(Zel2DRep, TypeOfClass_Implementation, ZelRep, "ZelNull")

// ---------------------------------------------------------------- representations

namespace {
// Goes up with changes of visibility, geometry, children and matrices. Two equal readings mean
// none of these setters ran to its end in between.
std::uint64_t g_graphChanges = 0;  // user-interface thread only, as the graph is
}  // namespace

ZelRep::ZelRep() = default;
ZelRep::~ZelRep() = default;

std::uint64_t ZelRep::GetGraphChangeCount() { return g_graphChanges; }

// Counts as a change even when the value stays the same.
void ZelRep::SetShown(bool shown) {
  _shown = shown;
  ++g_graphChanges;
}

const ZelMeshCellCheck* ZelRep::GetGeometryCheck() const {
  return _geometry ? &_derived->GetCheck(*_geometry) : nullptr;
}

// _geometry and _derived are set or emptied together, which lets GetGeometryCheck, GetGeometryBVH
// and Draw use _derived after testing _geometry alone. Setting the same mesh again still starts
// with fresh derived data.
void ZelRep::SetGeometry(std::shared_ptr<const ZelHostMesh> mesh) {
  _geometry = std::move(mesh);
  ++g_graphChanges;
  // Bodies made before keep the old data, which stays true to what they hold.
  _derived = _geometry ? std::make_shared<ZelMeshDerivedData>() : nullptr;
}

const ZelMeshBVH* ZelRep::GetGeometryBVH() const {
  // The index the body's closest point queries use too; a body grown in
  // place without being set again is caught by its counts.
  return _geometry ? &_derived->GetPickIndex(*_geometry) : nullptr;
}

void ZelRep::Draw(ZelRender& render, int) {
  if (!_shown && !render.DrawsHidden()) return;
  if (_geometry) render.DrawRepMesh(*_geometry, *_derived);
}

Zel3DRep::Zel3DRep() = default;
Zel3DRep::~Zel3DRep() = default;

// The sphere is built around the box: its centre is the middle of the two corners and its radius
// half the diagonal. A box from (0, 0, 0) to (2, 4, 4) has a diagonal of 6, so the sphere has
// centre (1, 2, 2) and radius 3.
Zel3DBoundingSphere Zel3DRep::GetBoundingSphere() {
  // The box of the shown vertices in the parent's frame: the render starts
  // at the representation's own matrix, and each bag below pushes its own.
  Zel4x4Matrix own;
  if (auto* bag = ZelSysDynamicCast(Zel3DBagRep, this); bag && bag->GetMatrix()) own = *bag->GetMatrix();
  ZelSupport offScreen(0, 0, ZelSupport::OffScreen);
  Zel3DBoundingBoxRender render(offScreen, ZelMathTransformation(own), 1, true);
  Draw(render, 1);
  ZelMathPoint low, high;
  render.GetBoundingBox(low, high);
  const ZelMathBox box(low, high);
  if (box.IsEmpty()) return {};
  return {(low + high) * 0.5, 0.5 * low.DistanceTo(high)};
}

Zel2DRep::Zel2DRep() = default;
Zel2DRep::~Zel2DRep() = default;

Zel3DBagRep::Zel3DBagRep() = default;

Zel3DBagRep::~Zel3DBagRep() = default;

namespace {
auto FindChild(std::vector<ZelOmxSR<ZelRep>>& children, const ZelRep* child) {
  return std::find_if(children.begin(), children.end(),
                      [child](const ZelOmxSR<ZelRep>& c) { return c.Get() == child; });
}
}  // namespace

// Searches the whole subtree but does not count the bag itself, which is why AddChild tests for
// itself separately.
bool Zel3DBagRep::Contains(const ZelRep* rep) const {
  for (const ZelOmxSR<ZelRep>& child : _children) {
    if (child.Get() == rep) return true;
    if (auto* bag = dynamic_cast<const Zel3DBagRep*>(child.Get()); bag && bag->Contains(rep)) return true;
  }
  return false;
}

HRESULT Zel3DBagRep::AddChild(ZelRep* child) {
  if (!child || child == this) return E_INVALIDARG;
  if (FindChild(_children, child) != _children.end()) return E_INVALIDARG;
  // Refuses a cycle, which would make Draw and Contains recurse without end: if A holds B, then B
  // cannot take A, because A already contains B.
  if (auto* bag = dynamic_cast<const Zel3DBagRep*>(child); bag && bag->Contains(this)) return E_INVALIDARG;
  // This reference is the one the new handle in _children takes over and later releases.
  child->AddRef();
  _children.emplace_back(child);
  ++g_graphChanges;
  return S_OK;
}

HRESULT Zel3DBagRep::RemoveChild(ZelRep* child) {
  auto it = FindChild(_children, child);
  if (!child || it == _children.end()) return E_INVALIDARG;
  // Out of the bag before it is released.
  ZelOmxSR<ZelRep> removed(std::move(*it));
  _children.erase(it);
  ++g_graphChanges;
  return S_OK;
}

ZelRep* Zel3DBagRep::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)].Get();
}

void Zel3DBagRep::SetMatrix(const Zel4x4Matrix& matrix) {
  _matrix = matrix;
  _hasMatrix = true;
  ++g_graphChanges;
}

void Zel3DBagRep::RemoveMatrix() {
  _hasMatrix = false;
  ++g_graphChanges;
}

// The bag's own matrix is not pushed here: whoever draws the bag has done so, the parent in the
// loop below or GetBoundingSphere for the topmost bag. Hiding a bag hides its subtree too, unless
// the render draws hidden representations.
void Zel3DBagRep::Draw(ZelRender& render, int withChildren) {
  if (!IsShown() && !render.DrawsHidden()) return;
  ZelRep::Draw(render, 0);
  if (!withChildren) return;
  for (const ZelOmxSR<ZelRep>& child : _children) {
    const Zel4x4Matrix* m = nullptr;
    if (auto* bag = dynamic_cast<Zel3DBagRep*>(child.Get())) m = bag->GetMatrix();
    if (m) render.PushMatrix(*m);
    child->Draw(render, 1);
    // Pop is under the same condition as push, so the next sibling starts from this bag's matrix
    // again.
    if (m) render.PopMatrix();
  }
}

// ---------------------------------------------------------------- paths

ZelRepPath::~ZelRepPath() { RemoveAll(); }

ZelRep* ZelRepPath::operator[](int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return _reps[static_cast<std::size_t>(index)].Get();
}

// A null is appended as an empty place, so positions in the path can still match those of the
// elements it was made from.
void ZelRepPath::Append(ZelRep* rep) {
  if (rep) rep->AddRef();
  _reps.emplace_back(rep);
}

void ZelRepPath::RemoveAll() {
  // The path is empty before anything is released.
  std::vector<ZelOmxSR<ZelRep>> reps;
  reps.swap(_reps);
}

// ---------------------------------------------------------------- iteration

namespace {
bool IsShownRep(const ZelRep* rep) { return rep->IsShown(); }
}  // namespace

ZelRepFilter SelectRepsInShownState() { return ZelRepFilter(&IsShownRep); }

ZelRep* ZelRepPathIterator::Begin() {
  _next = 0;
  return Next();
}

ZelRep* ZelRepPathIterator::Next() {
  if (!_path || _next >= _path->size()) return nullptr;
  return (*_path)[_next++];
}

// Walks the hierarchy depth first, a parent before its children. _path holds the branch from the
// root to the current representation, and _next holds, at the same depth, the index of the child
// to visit next, so the two are pushed and popped together. The pointers in _path are plain ones:
// the hierarchy must outlive the walk.
Zel3DRepHierarchyIterator::Zel3DRepHierarchyIterator(ZelRep* root, const ZelRepFilter& filter)
    : _root(root), _filter(filter) {}

ZelRep* Zel3DRepHierarchyIterator::Begin() {
  _path.clear();
  _next.clear();
  if (_filter.Accepts(_root)) {
    _path.push_back(_root);
    _next.push_back(0);
  }
  return GetCurrent();
}

// Goes down into the first accepted child, else climbs until a bag on the branch has children
// left. A refused child is skipped with its whole subtree. For a root holding a bag A, with B
// inside, and then C, the order is root, A, B, C, then null.
ZelRep* Zel3DRepHierarchyIterator::operator++() {
  while (!_path.empty()) {
    if (auto* bag = dynamic_cast<Zel3DBagRep*>(_path.back())) {
      while (_next.back() < bag->GetChildCount()) {
        ZelRep* child = bag->GetChild(_next.back()++);
        if (!_filter.Accepts(child)) continue;
        _path.push_back(child);
        _next.push_back(0);
        return child;
      }
    }
    _path.pop_back();
    _next.pop_back();
  }
  return nullptr;
}

// ---------------------------------------------------------------- renders

ZelRender::ZelRender(const Zel4x4Matrix& placement) : _stack{placement} {}
ZelRender::~ZelRender() = default;

// Each entry is already combined with those below it, so popping brings back the parent's
// placement without computing an inverse.
void ZelRender::PushMatrix(const Zel4x4Matrix& m) { _stack.push_back(m * _stack.back()); }

void ZelRender::PopMatrix() {
  // The initial placement stays at the bottom, so GetCurrentMatrix has an entry to return even
  // after a pop too many.
  if (_stack.size() > 1) _stack.pop_back();
}

Zel3DBoundingBoxRender::Zel3DBoundingBoxRender(ZelSupport& support, const ZelMathTransformation& transformation,
                                               int boundConstraint, bool onlyShown)
    : ZelRender(transformation.GetMatrix()),
      _support(support),
      _boundConstraint(boundConstraint),
      _onlyShown(onlyShown) {}

Zel3DBoundingBoxRender::~Zel3DBoundingBoxRender() = default;

void Zel3DBoundingBoxRender::DrawMesh(const ZelHostMesh& mesh) { AddMesh(mesh, nullptr); }

void Zel3DBoundingBoxRender::DrawRepMesh(const ZelHostMesh& mesh, ZelMeshDerivedData& data) { AddMesh(mesh, &data); }

void Zel3DBoundingBoxRender::AddMesh(const ZelHostMesh& mesh, ZelMeshDerivedData* data) {
  const Zel4x4Matrix& current = GetCurrentMatrix();
  const auto add = [&](const Zel4x4Matrix* m, ZelMathBox& box) {
    if (data)
      data->AddToBox(mesh, m, box);
    else
      ZelMeshAddToBox(mesh, m, box);
  };
  // With constraint 1 the placed vertices themselves are bounded, which gives the tight box.
  // Otherwise the mesh's own box is placed by its corners, which encloses the mesh but may be
  // larger: a segment from (0, 0) to (1, 1) turned by 45 degrees has no width, while the corners
  // of its box span about 1.41.
  if (_boundConstraint == 1) {
    add(&current, _box);
    return;
  }
  ZelMathBox local;
  add(nullptr, local);
  // An empty box has no real corners, and adding them would spoil the total.
  if (local.IsEmpty()) return;
  const ZelMathPoint& lo = local.GetLow();
  const ZelMathPoint& hi = local.GetHigh();
  // The bits of the index choose low or high for X, Y and Z: corner 5 takes the high X, the low Y
  // and the high Z.
  for (int corner = 0; corner < 8; ++corner)
    _box.AddPoint(current.Apply(
        {corner & 1 ? hi.GetX() : lo.GetX(), corner & 2 ? hi.GetY() : lo.GetY(), corner & 4 ? hi.GetZ() : lo.GetZ()}));
}

void Zel3DBoundingBoxRender::GetBoundingBox(ZelMathPoint& low, ZelMathPoint& high) const {
  low = _box.GetLow();
  high = _box.GetHigh();
}

#include "ZelHostScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostModify.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {
ZelViewer* CurrentViewer() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}
Zel3DViewpoint* CurrentViewpoint() {
  ZelViewer* viewer = CurrentViewer();
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}
bool IsEmptyName(const char* name) { return !name || !*name; }
std::string RepName(const char* part) { return std::string(part) + ".Rep"; }
const Zel4x4Matrix* OwnMatrix(ZelRep* rep) {
  auto* bag = ZelSysDynamicCast(Zel3DBagRep, rep);
  return bag ? bag->GetMatrix() : nullptr;
}
}  // namespace

ZelHostScene::ZelHostScene() {
  if (!ZelFrmLayout::GetCurrentLayout() || !ZelVisManager::GetVisManager()) ZelHostLayout::Open();
}

ZelHostScene::~ZelHostScene() {
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  _primitives.clear();
  _wirePrimitives.clear();
  // Children go before their parents, so that a bag never outlives the scene
  // by holding what the scene released last.
  for (auto it = _order.rbegin(); it != _order.rend(); ++it) {
    Entry& e = _entries.at(*it);
    if (e.object && manager) manager->DetachFrom(e.object.Get());
    e.object.Reset();
    e.repObject.Reset();
    e.rep.Reset();
  }
}

bool ZelHostScene::Fail(const std::string& message) {
  _error = message;
  return false;
}

ZelHostScene::Entry* ZelHostScene::FindEntry(const char* name) {
  if (IsEmptyName(name)) return nullptr;
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

const ZelHostScene::Entry* ZelHostScene::FindEntry(const char* name) const {
  if (IsEmptyName(name)) return nullptr;
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

ZelHostSceneObject* ZelHostScene::FindObject(const char* name) const {
  if (const Entry* e = FindEntry(name)) return e->object.Get();
  if (IsEmptyName(name)) return nullptr;
  auto it = _repNames.find(name);
  return it == _repNames.end() ? nullptr : _entries.at(it->second).repObject.Get();
}

bool ZelHostScene::CheckNew(const char* name) {
  if (IsEmptyName(name)) return Fail("a name is needed");
  if (_entries.count(name) || _repNames.count(name)) return Fail(std::string("the name ") + name + " is already used");
  return true;
}

// The bag that a new element goes into: a product's for the structure, a
// part's, a reference's or a group's for geometry (and groups); annotations
// go into a product or a part.
Zel3DBagRep* ZelHostScene::ParentBag(const char* parent, bool forGeometry, bool forStructure) {
  Entry* p = FindEntry(parent);
  if (!p) {
    Fail(std::string("no parent named ") + (parent ? parent : ""));
    return nullptr;
  }
  const bool structure = p->kind == Entry::Product;
  const bool geometry = p->kind == Entry::Part || p->kind == Entry::Group || p->kind == Entry::Reference;
  if (!((forStructure && structure) || (forGeometry && geometry))) {
    Fail(std::string(parent) +
         (p->kind == Entry::Occurrence ? " shows its reference's geometry" : " cannot hold that"));
    return nullptr;
  }
  return static_cast<Zel3DBagRep*>(p->rep.Get());
}

void ZelHostScene::Insert(const char* name, Entry entry) {
  if (!entry.parent.empty()) _entries.at(entry.parent).children.push_back(name);
  _entries.emplace(name, std::move(entry));
  _order.push_back(name);
}

bool ZelHostScene::AddElement(Entry::Kind kind, const char* name, const char* parent) {
  if (!CheckNew(name)) return false;
  const bool isPart = kind == Entry::Part || kind == Entry::Occurrence || kind == Entry::Reference;
  if (isPart && !CheckNew(RepName(name).c_str())) return false;
  Zel3DBagRep* parentBag = nullptr;
  const bool atRoot = IsEmptyName(parent);
  if (kind == Entry::Group && atRoot) return Fail("a group goes into a part, a reference or a group");
  if (kind == Entry::Reference && !atRoot) return Fail("a reference is placed by its occurrences");
  const Entry* p = atRoot ? nullptr : FindEntry(parent);
  // Everything but a group inside a group is a model object the manager shows.
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  if (!manager && !(kind == Entry::Group && p && p->kind == Entry::Group)) return Fail("no visualization manager");
  if (!atRoot) {
    // An annotation belongs to a product or a part, not to a group of shapes.
    if (kind == Entry::Annotation && p && (p->kind == Entry::Group || p->kind == Entry::Reference))
      return Fail("an annotation goes into a product or a part");
    parentBag = ParentBag(parent, kind == Entry::Group || kind == Entry::Annotation, kind != Entry::Group);
    if (!parentBag) return false;
  }
  Entry e{};
  e.kind = kind;
  e.parent = atRoot ? "" : parent;
  e.rep.Reset(kind == Entry::Annotation ? static_cast<ZelRep*>(new Zel2DRep) : new Zel3DBagRep);
  if (kind == Entry::Group) {
    // A group placed directly in a shape is one of its geometric elements.
    if (p->kind != Entry::Group) e.object.Reset(new ZelModelForRep3D(name));
  } else {
    // An object of its kind's class.
    ZelHostSceneObject* object = nullptr;
    if (kind == Entry::Product)
      object = new ZelHostSceneProduct(name);
    else if (kind == Entry::Annotation)
      object = new ZelHostSceneAnnotation(name);
    else if (kind == Entry::Reference)
      object = new ZelHostSceneReference(name);
    else
      object = new ZelHostScenePart(name);
    e.object.Reset(object);
    if (p) e.object->SetFather(p->object.Get());
  }
  if (isPart) {
    const std::string repName = RepName(name);
    const bool reference = kind == Entry::Reference;
    if (reference)
      e.repObject.Reset(new ZelHostSceneRepReference(repName.c_str()));
    else
      e.repObject.Reset(new ZelHostSceneRep(repName.c_str()));
    if (!reference) e.repObject->SetFather(e.object.Get());
    _repNames.emplace(repName, name);
  }
  if (e.object && kind != Entry::Reference) {
    e.object->SetRep(e.rep.Get());
    // Only a group in a group, which has no object, goes without a manager.
    manager->AttachTo(e.object.Get(), e.rep.Get());  // NOLINT(clang-analyzer-core.CallAndMessage)
  }
  if (parentBag) parentBag->AddChild(e.rep.Get());
  Insert(name, std::move(e));
  return true;
}

bool ZelHostScene::AddProduct(const char* name, const char* parent) { return AddElement(Entry::Product, name, parent); }
bool ZelHostScene::AddPart(const char* name, const char* parent) { return AddElement(Entry::Part, name, parent); }
bool ZelHostScene::AddGroup(const char* name, const char* parent) { return AddElement(Entry::Group, name, parent); }
bool ZelHostScene::AddReference(const char* name) { return AddElement(Entry::Reference, name, nullptr); }

bool ZelHostScene::AddOccurrence(const char* name, const char* reference, const char* parent) {
  const Entry* r = FindEntry(reference);
  if (!r || r->kind != Entry::Reference) return Fail(std::string("no reference named ") + (reference ? reference : ""));
  if (!AddElement(Entry::Occurrence, name, parent)) return false;
  Entry& e = _entries.at(name);
  e.reference = reference;
  e.object->SetReference(r->object.Get());
  static_cast<Zel3DBagRep*>(e.rep.Get())->AddChild(r->rep.Get());
  return true;
}

bool ZelHostScene::AddAnnotation(const char* name, const char* parent, double x, double y, double z, double size) {
  if (IsEmptyName(parent)) return Fail("an annotation goes into a product or a part");
  if (!AddElement(Entry::Annotation, name, parent)) return false;
  Entry& e = _entries.at(name);
  ZelHostMesh sheet = ZelMeshMakeSquareSheet(size);
  for (ZelMathPoint& v : sheet.vertices) v += ZelMathVector(x, y, z);
  e.mesh = std::make_shared<ZelHostMesh>(std::move(sheet));
  e.rep->SetGeometry(e.mesh);
  return true;
}

bool ZelHostScene::AddGeometry(const char* name, const char* parent, ZelHostMesh mesh) {
  if (!CheckNew(name)) return false;
  Zel3DBagRep* parentBag = ParentBag(parent, true, false);
  if (!parentBag) return false;
  Entry e{};
  e.kind = Entry::Geometry;
  e.parent = parent;
  e.mesh = std::make_shared<ZelHostMesh>(std::move(mesh));
  e.rep.Reset(new Zel3DRep);
  e.rep->SetGeometry(e.mesh);
  // A body placed directly in a shape is one of its geometric elements.
  if (FindEntry(parent)->kind != Entry::Group) {
    ZelVisManager* manager = ZelVisManager::GetVisManager();
    if (!manager) return Fail("no visualization manager");
    e.object.Reset(new ZelModelForRep3D(name));
    e.object->SetRep(e.rep.Get());
    manager->AttachTo(e.object.Get(), e.rep.Get());
  }
  parentBag->AddChild(e.rep.Get());
  Insert(name, std::move(e));
  Modified(*FindEntry(name));
  return true;
}

bool ZelHostScene::AddBox(const char* name, const char* parent, double x0, double y0, double z0, double x1, double y1,
                          double z1) {
  return AddGeometry(name, parent, ZelMeshMakeBox({x0, y0, z0}, {x1, y1, z1}));
}

bool ZelHostScene::AddSphere(const char* name, const char* parent, double cx, double cy, double cz, double radius,
                             int segments, int rings) {
  if (!(radius > 0.0)) return Fail("a sphere needs a positive radius");
  return AddGeometry(name, parent, ZelMeshMakeSphere({cx, cy, cz}, radius, segments, rings));
}

bool ZelHostScene::AddSquareSheet(const char* name, const char* parent, double size, bool centred) {
  return AddGeometry(
      name, parent,
      ZelMeshMakeSquareSheet(size, centred ? ZelMeshSheetPlacement::Centred : ZelMeshSheetPlacement::FromCorner));
}

bool ZelHostScene::AddWire(const char* name, const char* parent, bool closed) {
  if (!AddGeometry(name, parent, ZelMeshMakePolyline({}, closed))) return false;
  _entries.at(name).closedWire = closed;
  return true;
}

bool ZelHostScene::AddWirePoint(const char* name, double x, double y, double z) {
  Entry* e = FindEntry(name);
  if (!e || e->kind != Entry::Geometry || e->mesh->dimension != ZelMeshWire)
    return Fail(std::string("no wire named ") + (name ? name : ""));
  e->wire.emplace_back(x, y, z);
  *e->mesh = ZelMeshMakePolyline(e->wire, e->closedWire);
  e->rep->SetGeometry(e->mesh);  // the representation checks its geometry anew
  Modified(*e);
  return true;
}

bool ZelHostScene::AddTriangles(const char* name, const char* parent, int dimension) {
  if (dimension != ZelMeshSurface && dimension != ZelMeshSolid) return Fail("triangles bound a surface or a solid");
  return AddGeometry(name, parent, ZelMeshMakeTriangles({}, {}, dimension));
}

bool ZelHostScene::AddPoints(const char* name, const char* parent) {
  return AddGeometry(name, parent, ZelMeshMakePoints({}));
}

bool ZelHostScene::AddVertex(const char* name, double x, double y, double z) {
  Entry* e = FindEntry(name);
  if (!e || e->kind != Entry::Geometry || e->mesh->dimension == ZelMeshWire)
    return Fail(std::string("no triangles or points named ") + (name ? name : ""));
  e->mesh->vertices.emplace_back(x, y, z);
  e->rep->SetGeometry(e->mesh);  // the representation checks its geometry anew
  Modified(*e);
  return true;
}

bool ZelHostScene::AddTriangle(const char* name, int i, int j, int k) {
  Entry* e = FindEntry(name);
  if (!e || e->kind != Entry::Geometry || e->mesh->dimension < ZelMeshSurface)
    return Fail(std::string("no triangles named ") + (name ? name : ""));
  // Indices are taken as given: a body naming vertices it lacks is what
  // some tests need to show.
  e->mesh->triangles.push_back({i, j, k});
  e->rep->SetGeometry(e->mesh);  // the representation checks its geometry anew
  Modified(*e);
  return true;
}

bool ZelHostScene::AddMesh(const char* name, const char* parent, ZelHostMesh mesh) {
  return AddGeometry(name, parent, std::move(mesh));
}

bool ZelHostScene::SetFaces(const char* name, std::vector<int> triangleFaces, std::vector<int> edgeFaces) {
  Entry* e = FindEntry(name);
  if (!e || e->kind != Entry::Geometry || !e->mesh) return Fail(std::string("no geometry named ") + (name ? name : ""));
  const auto negative = [](const std::vector<int>& v) {
    return std::any_of(v.begin(), v.end(), [](int f) { return f < 0; });
  };
  if (triangleFaces.size() != e->mesh->triangles.size() ||
      (!edgeFaces.empty() && edgeFaces.size() != e->mesh->edges.size()) || negative(triangleFaces) ||
      negative(edgeFaces))
    return Fail(std::string("the faces of ") + name +
                ": expected one face number (0 or more) a triangle, and none or one an edge");
  e->triangleFaces = std::move(triangleFaces);
  e->edgeFaces = std::move(edgeFaces);
  // The faces picked before were made by the old rule, and are kept by their first triangle.
  std::erase_if(_primitives, [&e](const auto& kept) { return kept.first.first == e->rep.Get(); });
  Modified(*e);
  return true;
}

Zel3DBagRep* ZelHostScene::PlaceableBag(const char* name) {
  Entry* e = FindEntry(name);
  if (!e || !(e->kind == Entry::Product || e->kind == Entry::Part || e->kind == Entry::Group ||
              e->kind == Entry::Occurrence)) {
    Fail(std::string("no product, part, occurrence or group named ") + (name ? name : ""));
    return nullptr;
  }
  return static_cast<Zel3DBagRep*>(e->rep.Get());
}

bool ZelHostScene::Place(const char* name, double tx, double ty, double tz, double axisX, double axisY, double axisZ,
                         double angleDegrees) {
  Zel4x4Matrix m;
  if (angleDegrees != 0.0) m = Zel4x4Matrix::Rotation({axisX, axisY, axisZ}, angleDegrees * std::numbers::pi / 180.0);
  return SetMatrix(name, m * Zel4x4Matrix::Translation({tx, ty, tz}));
}

bool ZelHostScene::SetMatrix(const char* name, const Zel4x4Matrix& matrix) {
  Zel3DBagRep* bag = PlaceableBag(name);
  if (!bag) return false;
  bag->SetMatrix(matrix);
  Modified(*FindEntry(name));
  return true;
}

bool ZelHostScene::Unplace(const char* name) {
  Zel3DBagRep* bag = PlaceableBag(name);
  if (!bag) return false;
  bag->RemoveMatrix();
  Modified(*FindEntry(name));
  return true;
}

bool ZelHostScene::SetShown(const char* name, bool shown) {
  Entry* e = FindEntry(name);
  if (!e) return Fail(std::string("nothing named ") + (name ? name : ""));
  e->rep->SetShown(shown);
  Modified(*e);
  return true;
}

bool ZelHostScene::SetCamera(double eyeX, double eyeY, double eyeZ, double sightX, double sightY, double sightZ,
                             double upX, double upY, double upZ, double fieldOfViewDegrees) {
  Zel3DViewpoint* viewpoint = CurrentViewpoint();
  if (!viewpoint) return Fail("no viewer");
  const ZelMathVector sight(sightX, sightY, sightZ), up(upX, upY, upZ);
  if (sight.SquareNorm() == 0.0 || Cross(sight, up).SquareNorm() == 0.0)
    return Fail("the sight needs a length and an up direction across it");
  if (!(fieldOfViewDegrees > 0.0 && fieldOfViewDegrees < 180.0)) return Fail("the field of view is out of (0, 180)");
  viewpoint->SetCamera({eyeX, eyeY, eyeZ}, sight, up, static_cast<float>(fieldOfViewDegrees));
  return true;
}

bool ZelHostScene::OpenViewer(double width, double height) {
  // Checked in double before it is narrowed (a double beyond float's range
  // does not narrow), and again as the float the viewer takes, which may have
  // rounded up to 2^31.
  const float w = static_cast<float>(width > 0.0 && width < 2147483648.0 ? width : 0.0);
  const float h = static_cast<float>(height > 0.0 && height < 2147483648.0 ? height : 0.0);
  if (!(w > 0.0f && h > 0.0f) || !ZelViewer::IsGraphicSize(w, h)) {
    char text[128];
    std::snprintf(text, sizeof text, "the viewer size %.9g x %.9g is not a number of pixels above 0 that an int holds",
                  width, height);
    return Fail(text);
  }
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  if (ZelViewer* viewer = window ? window->GetViewer() : nullptr) return viewer->SetGraphicSize(w, h);
  return ZelHostLayout::Open(w, h) != nullptr;
}

// ---------------------------------------------------------------- aliases, icons, colours

bool ZelHostScene::SetAlias(const char* name, const char* alias) {
  ZelHostSceneObject* object = FindObject(name);
  if (!object) return Fail(std::string("no model object named ") + (name ? name : ""));
  object->SetAlias(alias);
  Modified(object);
  return true;
}

bool ZelHostScene::SetIcon(const char* name, const char* iconName) {
  ZelHostSceneObject* object = FindObject(name);
  if (!object) return Fail(std::string("no model object named ") + (name ? name : ""));
  object->SetIconName(iconName);
  Modified(object);
  return true;
}

bool ZelHostScene::SetColor(const char* name, int red, int green, int blue) {
  ZelHostSceneObject* object = FindObject(name);
  if (!object) return Fail(std::string("no model object named ") + (name ? name : ""));
  for (int c : {red, green, blue})
    if (c < -1 || c > 255) return Fail("a colour component is -1 or from 0 to 255");
  object->SetColor(red, green, blue);
  Modified(object);
  return true;
}

bool ZelHostScene::RemoveColor(const char* name) {
  ZelHostSceneObject* object = FindObject(name);
  if (!object) return Fail(std::string("no model object named ") + (name ? name : ""));
  object->RemoveColor();
  Modified(object);
  return true;
}

// ---------------------------------------------------------------- paths

ZelPathElement* ZelHostScene::StructurePath(const Entry& e) const {
  std::vector<ZelHostSceneObject*> chain;
  for (const Entry* p = &e; p; p = p->parent.empty() ? nullptr : FindEntry(p->parent.c_str()))
    chain.push_back(p->object.Get());
  auto* path = new ZelPathElement;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path->AddChildElement(*it);
  return path;
}

const ZelHostScene::Entry* ZelHostScene::ShapeOwner(const Entry& element) const {
  const Entry* p = &element;
  while (p && (p->kind == Entry::Geometry || p->kind == Entry::Group)) p = FindEntry(p->parent.c_str());
  return p;
}

void ZelHostScene::Modified(ZelHostSceneObject* object) {
  if (!object) return;
  auto* modify = new ZelModify(object);
  object->Dispatch(*modify);
  modify->Release();
}

void ZelHostScene::Modified(const Entry& e) {
  const Entry* shown = &e;
  while (shown && !shown->object) shown = FindEntry(shown->parent.c_str());
  if (shown) Modified(shown->object.Get());
  if (e.kind != Entry::Geometry && e.kind != Entry::Group) return;
  const Entry* owner = ShapeOwner(e);
  if (owner && owner != shown) Modified(owner->object.Get());
}

ZelPathElement* ZelHostScene::MakePathElement(const char* name) {
  const std::string what = name ? name : "";
  if (auto rep = _repNames.find(what); rep != _repNames.end()) {
    const Entry& part = _entries.at(rep->second);
    if (part.kind == Entry::Reference) {
      Fail("the shape of a reference is reached through one of its occurrences");
      return nullptr;
    }
    ZelPathElement* path = StructurePath(part);
    path->AddChildElement(part.repObject.Get());
    return path;
  }
  const Entry* e = FindEntry(name);
  if (!e || !e->object) {
    Fail("no product, part, occurrence, annotation, representation or geometric element named " + what);
    return nullptr;
  }
  if (e->kind == Entry::Reference) {
    Fail("a reference is reached through one of its occurrences");
    return nullptr;
  }
  if (e->kind != Entry::Geometry && e->kind != Entry::Group) return StructurePath(*e);
  const Entry* owner = ShapeOwner(*e);
  if (!owner || owner->kind != Entry::Part) {
    Fail("the geometry of a reference is reached through one of its occurrences: pick it");
    return nullptr;
  }
  ZelPathElement* path = StructurePath(*owner);
  path->AddChildElement(owner->repObject.Get());
  path->AddChildElement(e->object.Get());
  return path;
}

ZelPathElement* ZelHostScene::MakePickedPathElement(const char* name, double x, double y, double z) {
  ZelPathElement* path = MakePathElement(name);
  if (!path) return nullptr;
  ZelOmxSR<ZelGraphicElementIntersection> pick(new ZelGraphicElementIntersection({x, y, z}));
  path->AddAttachedObject(pick.Get());
  return path;
}

// ---------------------------------------------------------------- picking

struct ZelHostScene::Hit {
  double distance = INFINITY;
  ZelMathPoint point;
  const Entry* owner = nullptr;    // the part or occurrence
  const Entry* element = nullptr;  // its geometric element
  ZelRep* body = nullptr;          // the leaf representation hit
  int triangle = -1;
};

namespace {
bool InRange(const ZelHostMesh& mesh, const std::array<int, 3>& t) {
  const int n = static_cast<int>(mesh.vertices.size());
  return std::all_of(t.begin(), t.end(), [n](int i) { return i >= 0 && i < n; });
}
}  // namespace

void ZelHostScene::PickIn(const Entry& e, const Zel4x4Matrix& above, const ZelMathPoint& eye, const ZelMathVector& ray,
                          Hit& hit) const {
  if (!e.rep->IsShown()) return;
  const Zel4x4Matrix* own = OwnMatrix(e.rep.Get());
  const Zel4x4Matrix placement = own ? *own * above : above;
  if (e.kind == Entry::Product) {
    for (const std::string& child : e.children) {
      const Entry& c = _entries.at(child);
      if (c.kind == Entry::Product || c.kind == Entry::Part || c.kind == Entry::Occurrence)
        PickIn(c, placement, eye, ray, hit);
    }
    return;
  }
  const Entry* shape = e.kind == Entry::Occurrence ? FindEntry(e.reference.c_str()) : &e;
  if (!shape || !shape->rep->IsShown()) return;
  const Zel4x4Matrix* shapeOwn = shape == &e ? nullptr : OwnMatrix(shape->rep.Get());
  const Zel4x4Matrix shapePlacement = shapeOwn ? *shapeOwn * placement : placement;
  for (const std::string& child : shape->children) {
    const Entry& element = _entries.at(child);
    if (element.kind != Entry::Geometry && element.kind != Entry::Group) continue;
    Zel3DRepHierarchyIterator it(element.rep.Get(), SelectRepsInShownState());
    for (ZelRep* r = it.Begin(); r; r = ++it) {
      const ZelMeshBVH* bvh = r->GetGeometryBVH();
      if (!bvh) continue;
      // From the body's frame to the model's: the bags from r up to the
      // element, then the shape's placement, leaf first.
      Zel4x4Matrix toModel;
      ZelRepPathIterator path = it.GetPathIterator();
      for (ZelRep* p = path.Begin(); p; p = path.Next())
        if (const Zel4x4Matrix* m = OwnMatrix(p)) toModel = *m * toModel;
      toModel = toModel * shapePlacement;
      // The ray is cast in the body's frame: an affine map keeps the ray's
      // parameter, so hits on different bodies compare by it.
      bool invertible = false;
      const Zel4x4Matrix toBody = toModel.Inverse(&invertible);
      ZelMeshRayHit found;
      if (!invertible || !bvh->CastRay(*r->GetGeometry(), toBody * eye, toBody * ray, found, hit.distance)) continue;
      hit = {found.t, toModel * found.point, &e, &element, r, found.triangle};
    }
  }
}

// What an edge pick looks for and what it found: the line of sight, the
// pixel and how the viewpoint maps model points to pixels; the nearest edge
// or point by depth within the tolerance.
struct ZelHostScene::WireHit {
  ZelMathPoint eye;
  ZelMathVector ray;  // unit
  double x = 0, y = 0;
  const Zel3DViewpoint* viewpoint = nullptr;
  float width = 0, height = 0, hdpi = 0, vdpi = 0;
  double distance = INFINITY;  // along the ray
  ZelMathPoint point;
  const Entry* owner = nullptr;
  const Entry* element = nullptr;
  ZelRep* body = nullptr;
  bool edge = false;
  int index = -1;
};

void ZelHostScene::PickWiresIn(const Entry& e, const Zel4x4Matrix& above, const WireHit& probe, WireHit& hit) const {
  if (!e.rep->IsShown()) return;
  const Zel4x4Matrix* own = OwnMatrix(e.rep.Get());
  const Zel4x4Matrix placement = own ? *own * above : above;
  if (e.kind == Entry::Product) {
    for (const std::string& child : e.children) {
      const Entry& c = _entries.at(child);
      if (c.kind == Entry::Product || c.kind == Entry::Part || c.kind == Entry::Occurrence)
        PickWiresIn(c, placement, probe, hit);
    }
    return;
  }
  const Entry* shape = e.kind == Entry::Occurrence ? FindEntry(e.reference.c_str()) : &e;
  if (!shape || !shape->rep->IsShown()) return;
  const Zel4x4Matrix* shapeOwn = shape == &e ? nullptr : OwnMatrix(shape->rep.Get());
  const Zel4x4Matrix shapePlacement = shapeOwn ? *shapeOwn * placement : placement;
  // A candidate point of the model: its pixel within the tolerance and in
  // front of the eye.
  auto consider = [&](const ZelMathPoint& q, const Entry& element, ZelRep* body, bool edge, int index) {
    const double along = Dot(q - probe.eye, probe.ray);
    if (along <= 0 || along >= hit.distance) return;
    ZelMathPoint2D pixel;
    probe.viewpoint->ComputeModelToPixel(q, pixel, probe.width, probe.height, probe.hdpi, probe.vdpi);
    if (std::hypot(pixel.GetX() - probe.x, pixel.GetY() - probe.y) > kEdgePixels) return;
    hit.distance = along;
    hit.point = q;
    hit.owner = &e;
    hit.element = &element;
    hit.body = body;
    hit.edge = edge;
    hit.index = index;
  };
  for (const std::string& child : shape->children) {
    const Entry& element = _entries.at(child);
    if (element.kind != Entry::Geometry && element.kind != Entry::Group) continue;
    Zel3DRepHierarchyIterator it(element.rep.Get(), SelectRepsInShownState());
    for (ZelRep* r = it.Begin(); r; r = ++it) {
      const ZelHostMesh* mesh = r->GetGeometry();
      const bool points = mesh && mesh->dimension == ZelMeshPoints && mesh->triangles.empty();
      if (!mesh || (mesh->edges.empty() && !points)) continue;
      Zel4x4Matrix toModel;
      ZelRepPathIterator path = it.GetPathIterator();
      for (ZelRep* p = path.Begin(); p; p = path.Next())
        if (const Zel4x4Matrix* m = OwnMatrix(p)) toModel = *m * toModel;
      toModel = toModel * shapePlacement;
      const int n = static_cast<int>(mesh->vertices.size());
      for (int i = 0; i < static_cast<int>(mesh->edges.size()); ++i) {
        const auto& edge = mesh->edges[static_cast<std::size_t>(i)];
        if (edge[0] < 0 || edge[0] >= n || edge[1] < 0 || edge[1] >= n) continue;
        const ZelMathPoint a = toModel * mesh->vertices[static_cast<std::size_t>(edge[0])];
        const ZelMathPoint b = toModel * mesh->vertices[static_cast<std::size_t>(edge[1])];
        // The segment's point nearest the line of sight.
        const ZelMathVector d = b - a, w = a - probe.eye;
        const double dd = Dot(d, d), dr = Dot(d, probe.ray), dw = Dot(d, w), rw = Dot(probe.ray, w);
        const double denominator = dd - dr * dr;
        double u = denominator > 1e-300 ? (dr * rw - dw) / denominator : 0.0;
        u = std::clamp(u, 0.0, 1.0);
        consider(a + d * u, element, r, true, i);
      }
      if (points)
        for (int i = 0; i < n; ++i)
          consider(toModel * mesh->vertices[static_cast<std::size_t>(i)], element, r, false, i);
    }
  }
}

ZelHostSceneObject* ZelHostScene::WirePrimitiveOf(const std::string& bodyName, ZelRep* body, bool edge, int index) {
  ZelOmxSR<ZelHostSceneObject>& slot = _wirePrimitives[{body, edge ? index : -1 - index}];
  if (!slot) {
    const std::string name = bodyName + (edge ? "#edge" : "#point") + std::to_string(index);
    slot.Reset(new ZelModelForSubElement(name.c_str()));
  }
  return slot.Get();
}

ZelHostSceneObject* ZelHostScene::PrimitiveOf(const std::string& bodyName, const Entry& bodyEntry, ZelRep* body,
                                              int triangle) {
  const ZelHostMesh& mesh = *body->GetGeometry();
  auto corners = [&mesh](int i, ZelMathPoint& a, ZelMathVector& normal) {
    const auto& t = mesh.triangles[static_cast<std::size_t>(i)];
    a = mesh.vertices[t[0]];
    normal = Cross(mesh.vertices[t[1]] - a, mesh.vertices[t[2]] - a);
    return normal.Normalize() > 0.0;
  };
  ZelMathPoint origin;
  ZelMathVector normal;
  std::vector<int> cells{triangle};
  const std::vector<int>& faces = bodyEntry.triangleFaces;
  if (faces.size() == mesh.triangles.size()) {
    // The modeller's face: every triangle it was tessellated into.
    cells.clear();
    for (int i = 0; i < static_cast<int>(faces.size()); ++i)
      if (faces[static_cast<std::size_t>(i)] == faces[static_cast<std::size_t>(triangle)]) cells.push_back(i);
  } else if (corners(triangle, origin, normal)) {
    // The face: the triangles of the body in the hit one's plane, facing its way.
    cells.clear();
    const ZelMathPlane plane(origin, normal);
    const double tolerance = 1e-9 * std::max(1.0, origin.DistanceTo(ZelMathPoint()));
    for (int i = 0; i < static_cast<int>(mesh.triangles.size()); ++i) {
      ZelMathPoint a;
      ZelMathVector n;
      if (!InRange(mesh, mesh.triangles[static_cast<std::size_t>(i)]) || !corners(i, a, n)) continue;
      const auto& t = mesh.triangles[static_cast<std::size_t>(i)];
      if (Dot(n, normal) > 1.0 - 1e-9 && std::all_of(t.begin(), t.end(), [&](int v) {
            return std::fabs(plane.SignedDistance(mesh.vertices[v])) <= tolerance;
          }))
        cells.push_back(i);
    }
  }
  ZelOmxSR<ZelHostSceneObject>& slot = _primitives[{body, cells.front()}];
  if (!slot) {
    const std::string name = bodyName + "#" + std::to_string(cells.front());
    if (cells.size() == 1)
      slot.Reset(new ZelModelForSubElement(name.c_str()));
    else
      slot.Reset(new ZelModelForSubElements(name.c_str()));
    slot->SetCells(std::move(cells));
  }
  return slot.Get();
}

ZelPathElement* ZelHostScene::Pick(double x, double y, PickDepth depth) {
  ZelViewer* viewer = CurrentViewer();
  if (!viewer) {
    Fail("no viewer");
    return nullptr;
  }
  float width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  const ZelSupport& support = viewer->GetSupport();
  ZelMathPoint eye;
  ZelMathVector ray;
  viewer->GetMain3DViewpoint()->ComputePixelToModelRay({x, y}, eye, ray, width, height, support.GetHorizontalDpi(),
                                                       support.GetVerticalDpi());
  Hit hit;
  for (const std::string& name : _order) {
    const Entry& e = _entries.at(name);
    if (e.parent.empty() && (e.kind == Entry::Product || e.kind == Entry::Part || e.kind == Entry::Occurrence))
      PickIn(e, Zel4x4Matrix(), eye, ray, hit);
  }
  if (depth == ToEdge) {
    const Zel3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
    WireHit probe;
    probe.eye = eye;
    probe.ray = ray;
    probe.x = x;
    probe.y = y;
    probe.viewpoint = viewpoint;
    probe.width = width;
    probe.height = height;
    probe.hdpi = support.GetHorizontalDpi();
    probe.vdpi = support.GetVerticalDpi();
    WireHit wire = probe;
    // Not behind the face by more than the tolerance spans at its depth.
    if (hit.owner)
      wire.distance =
          hit.distance * (1.0 + 2.0 * kEdgePixels * std::tan(viewpoint->GetFieldOfView() * std::numbers::pi / 360.0) /
                                    std::max(1.0f, height));
    for (const std::string& name : _order) {
      const Entry& e = _entries.at(name);
      if (e.parent.empty() && (e.kind == Entry::Product || e.kind == Entry::Part || e.kind == Entry::Occurrence))
        PickWiresIn(e, Zel4x4Matrix(), probe, wire);
    }
    if (wire.owner) {
      ZelPathElement* path = StructurePath(*wire.owner);
      path->AddChildElement(wire.owner->repObject.Get());
      path->AddChildElement(wire.element->object.Get());
      auto body = std::find_if(_entries.begin(), _entries.end(),
                               [&wire](const auto& named) { return named.second.rep.Get() == wire.body; });
      path->AddChildElement(WirePrimitiveOf(body->first, wire.body, wire.edge, wire.index));
      ZelOmxSR<ZelGraphicElementIntersection> pick(new ZelGraphicElementIntersection(wire.point));
      path->AddAttachedObject(pick.Get());
      return path;
    }
  }
  if (!hit.owner) {
    Fail("nothing under the pixel");
    return nullptr;
  }
  ZelPathElement* path = StructurePath(*hit.owner);
  path->AddChildElement(hit.owner->repObject.Get());
  path->AddChildElement(hit.element->object.Get());
  if (depth == ToPrimitive || depth == ToEdge) {
    auto body = std::find_if(_entries.begin(), _entries.end(),
                             [&hit](const auto& named) { return named.second.rep.Get() == hit.body; });
    path->AddChildElement(PrimitiveOf(body->first, body->second, hit.body, hit.triangle));
  }
  ZelOmxSR<ZelGraphicElementIntersection> pick(new ZelGraphicElementIntersection(hit.point));
  path->AddAttachedObject(pick.Get());
  return path;
}

ZelHostSceneObject* ZelHostScene::GetObject(const char* name) const { return FindObject(name); }

ZelRep* ZelHostScene::GetRep(const char* name) const {
  const Entry* e = FindEntry(name);
  return e ? e->rep.Get() : nullptr;
}

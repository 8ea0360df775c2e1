#include "ZelHostScene.h"

#include <cstdio>
#include <numbers>

#include "ZelHostMesh.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

ZelImplementHostClass(ZelHostSceneObject, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelHostSceneObject::ZelHostSceneObject(Kind kind, const char* name) : _kind(kind), _name(name) {}
ZelHostSceneObject::~ZelHostSceneObject() = default;

namespace {
Zel3DViewpoint* CurrentViewpoint() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  ZelViewer* viewer = window ? window->GetViewer() : nullptr;
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}
bool IsEmptyName(const char* name) { return !name || !*name; }
}  // namespace

ZelHostScene::ZelHostScene() {
  if (!ZelFrmLayout::GetCurrentLayout() || !ZelVisManager::GetVisManager()) ZelHostLayout::Open();
}

ZelHostScene::~ZelHostScene() {
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  // Children go before their parents, so that a bag never outlives the scene
  // by holding what the scene released last.
  for (auto it = _order.rbegin(); it != _order.rend(); ++it) {
    Entry& e = _entries.at(*it);
    if (e.object) {
      if (manager) manager->DetachFrom(e.object);
      e.object->Release();
    }
    e.rep->Release();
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

bool ZelHostScene::CheckNew(const char* name) {
  if (IsEmptyName(name)) return Fail("a name is needed");
  if (_entries.count(name)) return Fail(std::string("the name ") + name + " is already used");
  return true;
}

// The bag that a new element goes into: a product's for the structure, a
// part's or a group's for geometry (and groups); annotations go into either.
Zel3DBagRep* ZelHostScene::ParentBag(const char* parent, bool forGeometry, bool forStructure) {
  Entry* p = FindEntry(parent);
  if (!p) {
    Fail(std::string("no parent named ") + (parent ? parent : ""));
    return nullptr;
  }
  const bool structure = p->kind == Entry::Product;
  const bool geometry = p->kind == Entry::Part || p->kind == Entry::Group;
  if (!((forStructure && structure) || (forGeometry && geometry))) {
    Fail(std::string(parent) + " cannot hold that");
    return nullptr;
  }
  return static_cast<Zel3DBagRep*>(p->rep);
}

bool ZelHostScene::AddElement(Entry::Kind kind, const char* name, const char* parent) {
  if (!CheckNew(name)) return false;
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  if (kind != Entry::Group && !manager) return Fail("no visualization manager");
  Zel3DBagRep* parentBag = nullptr;
  const bool atRoot = IsEmptyName(parent);
  if (kind == Entry::Group && atRoot) return Fail("a group goes into a part or a group");
  if (!atRoot) {
    // An annotation belongs to a product or a part, not to a group of shapes.
    const Entry* p = FindEntry(parent);
    if (kind == Entry::Annotation && p && p->kind == Entry::Group)
      return Fail("an annotation goes into a product or a part");
    parentBag = ParentBag(parent, kind == Entry::Group || kind == Entry::Annotation, kind != Entry::Group);
    if (!parentBag) return false;
  }
  Entry e{};
  e.kind = kind;
  e.parent = atRoot ? "" : parent;
  e.rep = kind == Entry::Annotation ? static_cast<ZelRep*>(new Zel2DRep) : new Zel3DBagRep;
  if (kind != Entry::Group) {
    const auto objectKind = kind == Entry::Product ? ZelHostSceneObject::Product
                            : kind == Entry::Part  ? ZelHostSceneObject::Part
                                                   : ZelHostSceneObject::Annotation;
    e.object = new ZelHostSceneObject(objectKind, name);
    manager->AttachTo(e.object, e.rep);
  }
  if (parentBag) parentBag->AddChild(e.rep);
  _entries.emplace(name, std::move(e));
  _order.push_back(name);
  return true;
}

bool ZelHostScene::AddProduct(const char* name, const char* parent) { return AddElement(Entry::Product, name, parent); }
bool ZelHostScene::AddPart(const char* name, const char* parent) { return AddElement(Entry::Part, name, parent); }
bool ZelHostScene::AddGroup(const char* name, const char* parent) { return AddElement(Entry::Group, name, parent); }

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
  e.rep = new Zel3DRep;
  e.rep->SetGeometry(e.mesh);
  parentBag->AddChild(e.rep);
  _entries.emplace(name, std::move(e));
  _order.push_back(name);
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
  return true;
}

bool ZelHostScene::AddMesh(const char* name, const char* parent, ZelHostMesh mesh) {
  return AddGeometry(name, parent, std::move(mesh));
}

Zel3DBagRep* ZelHostScene::PlaceableBag(const char* name) {
  Entry* e = FindEntry(name);
  if (!e || !(e->kind == Entry::Product || e->kind == Entry::Part || e->kind == Entry::Group)) {
    Fail(std::string("no product, part or group named ") + (name ? name : ""));
    return nullptr;
  }
  return static_cast<Zel3DBagRep*>(e->rep);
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
  return true;
}

bool ZelHostScene::Unplace(const char* name) {
  Zel3DBagRep* bag = PlaceableBag(name);
  if (!bag) return false;
  bag->RemoveMatrix();
  return true;
}

bool ZelHostScene::SetShown(const char* name, bool shown) {
  Entry* e = FindEntry(name);
  if (!e) return Fail(std::string("nothing named ") + (name ? name : ""));
  e->rep->SetShown(shown);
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
  viewpoint->SetOrigin({eyeX, eyeY, eyeZ});
  viewpoint->SetSightDirection(sight);
  viewpoint->SetUpDirection(up);
  viewpoint->SetFieldOfView(static_cast<float>(fieldOfViewDegrees));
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

ZelPathElement* ZelHostScene::MakePathElement(const char* name) {
  const Entry* e = FindEntry(name);
  if (!e || !e->object) {
    Fail(std::string("no product, part or annotation named ") + (name ? name : ""));
    return nullptr;
  }
  std::vector<ZelHostSceneObject*> chain;
  for (; e; e = e->parent.empty() ? nullptr : FindEntry(e->parent.c_str())) chain.push_back(e->object);
  auto* path = new ZelPathElement;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path->AddChildElement(*it);
  return path;
}

ZelPathElement* ZelHostScene::MakePickedPathElement(const char* name, double x, double y, double z) {
  ZelPathElement* path = MakePathElement(name);
  if (!path) return nullptr;
  auto* pick = new ZelGraphicElementIntersection({x, y, z});
  path->AddAttachedObject(pick);
  pick->Release();
  return path;
}

ZelHostSceneObject* ZelHostScene::GetObject(const char* name) const {
  const Entry* e = FindEntry(name);
  return e ? e->object : nullptr;
}

ZelRep* ZelHostScene::GetRep(const char* name) const {
  const Entry* e = FindEntry(name);
  return e ? e->rep : nullptr;
}

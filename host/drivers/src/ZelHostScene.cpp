#include "ZelHostScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostModify.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {
// Layout, window and viewer may each be missing; the result is then null and the caller reports
// it.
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
// A part "bracket" gets a representation object named "bracket.Rep", which shares the namespace of
// the entries.
std::string RepName(const char* part) { return std::string(part) + ".Rep"; }
const Zel4x4Matrix* OwnMatrix(ZelRep* rep) {
  // A representation that is not a bag has no matrix of its own; callers treat null as no
  // placement.
  auto* bag = ZelSysDynamicCast(Zel3DBagRep, rep);
  return bag ? bag->GetMatrix() : nullptr;
}
}  // namespace

ZelHostScene::ZelHostScene() {
  // A layout that is already open is reused, so opening one is needed only when the layout or the
  // manager is missing.
  if (!ZelFrmLayout::GetCurrentLayout() || !ZelVisManager::GetVisManager()) ZelHostLayout::Open();
}

ZelHostScene::~ZelHostScene() {
  ZelVisManager* manager = ZelVisManager::GetVisManager();
  _primitives.clear();
  _wirePrimitives.clear();
  // Children go before their parents, so that a bag never outlives the scene
  // by holding what the scene released last.
  for (auto it = _order.rbegin(); it != _order.rend(); ++it) {
    Entry& e = _entries.at(it->get());
    if (e.object && manager) manager->DetachFrom(e.object.Get());
    e.object.Reset();
    e.repObject.Reset();
    e.rep.Reset();
  }
}

// Returns false so that a check can end with "return Fail(...)"; functions that give a pointer
// call it and then return null themselves.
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

const ZelHostScene::Entry* ZelHostScene::RepOwner(const std::string& name) const {
  static const std::string kSuffix = ".Rep";
  if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return nullptr;
  auto it = _entries.find(name.substr(0, name.size() - kSuffix.size()));
  if (it == _entries.end()) return nullptr;
  const Entry::Kind kind = it->second.kind;
  return kind == Entry::Part || kind == Entry::Occurrence || kind == Entry::Reference ? &it->second : nullptr;
}

ZelHostSceneObject* ZelHostScene::RepObjectOf(const Entry& e) const {
  if (!e.repObject) {
    const std::string repName = RepName(e.object->GetName());
    if (e.kind == Entry::Reference) {
      e.repObject.Reset(new ZelHostSceneRepReference(repName.c_str()));
    } else {
      e.repObject.Reset(new ZelHostSceneRep(repName.c_str()));
      e.repObject->SetFather(e.object.Get());
    }
  }
  return e.repObject.Get();
}

ZelHostSceneObject* ZelHostScene::FindObject(const char* name) const {
  if (const Entry* e = FindEntry(name)) return e->object.Get();
  if (IsEmptyName(name)) return nullptr;
  const Entry* owner = RepOwner(name);
  return owner ? RepObjectOf(*owner) : nullptr;
}

bool ZelHostScene::CheckNew(const char* name) {
  if (IsEmptyName(name)) return Fail("a name is needed");
  if (_entries.count(name) || RepOwner(name)) return Fail(std::string("the name ") + name + " is already used");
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
  // An occurrence is in neither set: what it shows belongs to its reference, so adding to it would
  // have to change every other occurrence too.
  const bool geometry = p->kind == Entry::Part || p->kind == Entry::Group || p->kind == Entry::Reference;
  if (!((forStructure && structure) || (forGeometry && geometry))) {
    Fail(std::string(parent) +
         (p->kind == Entry::Occurrence ? " shows its reference's geometry" : " cannot hold that"));
    return nullptr;
  }
  // The cast holds because AddElement gives a Zel3DBagRep to all the kinds accepted above; only
  // annotations and bodies have other representations.
  return static_cast<Zel3DBagRep*>(p->rep.Get());
}

void ZelHostScene::Insert(const char* name, Entry entry) {
  const bool geometry = entry.kind == Entry::Geometry;
  const auto placed = _entries.emplace(name, std::move(entry)).first;
  if (placed->second.parent) placed->second.parent->children.emplace_back(placed->first);
  if (geometry) _bodies.emplace(placed->second.rep.Get(), &*placed);
  _order.emplace_back(placed->first);
  _placed.reset();  // a new element may be picked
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
  e.parent = atRoot ? nullptr : FindEntry(parent);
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
  e.reference = r;
  e.object->SetReference(r->object.Get());
  static_cast<Zel3DBagRep*>(e.rep.Get())->AddChild(r->rep.Get());
  return true;
}

bool ZelHostScene::AddAnnotation(const char* name, const char* parent, double x, double y, double z, double size) {
  // AddElement would accept an empty parent as the root, so it has to be refused here.
  if (IsEmptyName(parent)) return Fail("an annotation goes into a product or a part");
  if (!AddElement(Entry::Annotation, name, parent)) return false;
  Entry& e = _entries.at(name);
  ZelHostMesh sheet = ZelMeshMakeSquareSheet(size);
  // The position goes into the vertices, as an annotation has no bag that could carry a matrix.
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
  e.parent = FindEntry(parent);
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
  // Written as a negation so that a NaN radius is refused too.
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
  _entries.at(name).GetDrawn().closedWire = closed;
  return true;
}

bool ZelHostScene::AddWirePoint(const char* name, double x, double y, double z) {
  Entry* e = FindEntry(name);
  if (!e || e->kind != Entry::Geometry || e->mesh->dimension != ZelMeshWire)
    return Fail(std::string("no wire named ") + (name ? name : ""));
  Drawn& drawn = e->GetDrawn();
  drawn.wire.emplace_back(x, y, z);
  *e->mesh = ZelMeshMakePolyline(drawn.wire, drawn.closedWire);
  e->rep->SetGeometry(e->mesh);  // the representation checks its geometry anew
  Modified(*e);
  return true;
}

bool ZelHostScene::AddTriangles(const char* name, const char* parent, int dimension) {
  // The body starts empty: AddVertex and AddTriangle fill it, and a triangle names its corners by
  // the order in which they were added, counted from 0.
  if (dimension != ZelMeshSurface && dimension != ZelMeshSolid) return Fail("triangles bound a surface or a solid");
  return AddGeometry(name, parent, ZelMeshMakeTriangles({}, {}, dimension));
}

bool ZelHostScene::AddPoints(const char* name, const char* parent) {
  return AddGeometry(name, parent, ZelMeshMakePoints({}));
}

bool ZelHostScene::AddVertex(const char* name, double x, double y, double z) {
  Entry* e = FindEntry(name);
  // A wire is refused because its mesh is replaced at the next AddWirePoint, and a vertex added
  // here would be lost.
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
  e->GetDrawn().triangleFaces = std::move(triangleFaces);
  e->GetDrawn().edgeFaces = std::move(edgeFaces);
  // The faces picked before were made by the old rule, and are kept by their first triangle.
  std::erase_if(_primitives, [&e](const auto& kept) { return kept.first.first == e->rep.Get(); });
  Modified(*e);
  return true;
}

Zel3DBagRep* ZelHostScene::PlaceableBag(const char* name) {
  Entry* e = FindEntry(name);
  // Bodies and annotations have no bag to place. A reference has one, but is left out, since a
  // matrix there would move all its occurrences at once.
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
  // The axis is used only for a turn, so a mere translation may pass a zero axis.
  if (angleDegrees != 0.0) m = Zel4x4Matrix::Rotation({axisX, axisY, axisZ}, angleDegrees * std::numbers::pi / 180.0);
  // The leftmost matrix applies first: the element turns about its own origin, then moves. Turned
  // by 180 degrees about z and moved by (10, 0, 0), the point (1, 0, 0) goes to (-1, 0, 0) and
  // then to (9, 0, 0). The result replaces an earlier placement and does not add to it.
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
  // Hiding applies to the whole branch: PickIn turns back at a hidden representation, so what lies
  // below it cannot be picked either.
  e->rep->SetShown(shown);
  Modified(*e);
  return true;
}

bool ZelHostScene::SetCamera(double eyeX, double eyeY, double eyeZ, double sightX, double sightY, double sightZ,
                             double upX, double upY, double upZ, double fieldOfViewDegrees) {
  Zel3DViewpoint* viewpoint = CurrentViewpoint();
  if (!viewpoint) return Fail("no viewer");
  const ZelMathVector sight(sightX, sightY, sightZ), up(upX, upY, upZ);
  // The cross product is zero when up is parallel to the sight and also when up has no length, so
  // one test covers both. It is exact: a nearly parallel up direction passes.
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
  // A width that is NaN, negative or too large has become 0 and fails the first test. 2147483647.0
  // passes the check in double but rounds to 2147483648.0f, which is why the float is tested as
  // well.
  if (!(w > 0.0f && h > 0.0f) || !ZelViewer::IsGraphicSize(w, h)) {
    char text[128];
    std::snprintf(text, sizeof text, "the viewer size %.9g x %.9g is not a number of pixels above 0 that an int holds",
                  width, height);
    return Fail(text);
  }
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  // An existing viewer is resized in place; a layout is opened only when there is none to resize.
  if (ZelViewer* viewer = window ? window->GetViewer() : nullptr) return viewer->SetGraphicSize(w, h);
  return ZelHostLayout::Open(w, h) != nullptr;
}

// ---------------------------------------------------------------- aliases, icons, colours

bool ZelHostScene::SetAlias(const char* name, const char* alias) {
  // As FindObject also knows representation names, "bracket.Rep" can have an alias apart from that
  // of "bracket". Icons and colours work the same way.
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
  // All three components are checked before the object is touched, so a bad blue does not leave a
  // new red behind.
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
  for (const Entry* p = &e; p; p = p->parent) chain.push_back(p->object.Get());
  auto* path = new ZelPathElement;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path->AddChildElement(*it);
  return path;
}

const ZelHostScene::Entry* ZelHostScene::ShapeOwner(const Entry& element) const {
  const Entry* p = &element;
  while (p && (p->kind == Entry::Geometry || p->kind == Entry::Group)) p = p->parent;
  return p;
}

void ZelHostScene::Modified(ZelHostSceneObject* object) {
  if (!object) return;
  // The event is created with a reference that is given up once the dispatch has returned.
  auto* modify = new ZelModify(object);
  object->Dispatch(*modify);
  modify->Release();
}

void ZelHostScene::Modified(const Entry& e) {
  const Entry* shown = &e;
  while (shown && !shown->object) shown = shown->parent;
  if (shown) Modified(shown->object.Get());
  if (e.kind != Entry::Geometry && e.kind != Entry::Group) return;
  const Entry* owner = ShapeOwner(e);
  if (owner && owner != shown) Modified(owner->object.Get());
}

ZelPathElement* ZelHostScene::MakePathElement(const char* name) {
  const std::string what = name ? name : "";
  if (const Entry* owner = RepOwner(what)) {
    const Entry& part = *owner;
    if (part.kind == Entry::Reference) {
      Fail("the shape of a reference is reached through one of its occurrences");
      return nullptr;
    }
    ZelPathElement* path = StructurePath(part);
    path->AddChildElement(RepObjectOf(part));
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
  path->AddChildElement(RepObjectOf(*owner));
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
  // The ray parameter of the nearest hit so far. Starting at infinity lets the first body hit be
  // accepted whatever its distance.
  double distance = INFINITY;
  ZelMathPoint point;
  const Entry* owner = nullptr;    // the part or occurrence
  const Entry* element = nullptr;  // its geometric element
  ZelRep* body = nullptr;          // the leaf representation hit
  int triangle = -1;
};

namespace {
// AddTriangle accepts any indices, so they must be checked before they are used to read vertices.
bool InRange(const ZelHostMesh& mesh, const std::array<int, 3>& t) {
  const int n = static_cast<int>(mesh.vertices.size());
  return std::all_of(t.begin(), t.end(), [n](int i) { return i >= 0 && i < n; });
}
}  // namespace

// The placed bodies: each shown body of each part and occurrence with its
// map to model coordinates and its box there, in the order a walk of the
// structure meets them, and a binary tree of boxes over them.
namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
}  // namespace

class ZelHostScene::PlacedBodies {
 public:
  struct Body {
    ZelRep* rep;            // the leaf representation (held by the scene)
    const Entry* owner;     // the part or occurrence
    const Entry* element;   // its geometric element
    Zel4x4Matrix toModel;   // from the body's frame to the model's
    float low[3], high[3];  // its box in model coordinates, widened a little, rounded outwards
  };
  std::vector<Body> bodies;
  // A body whose box is not finite (a vertex or a matrix that is not) is
  // tried at every pick.
  std::vector<int> unbounded;

  void Add(ZelRep* rep, const Entry& owner, const Entry& element, const Zel4x4Matrix& toModel);
  void BuildTree();
  void Cast(const ZelMathPoint& eye, const ZelMathVector& ray, Hit& hit) const;

 private:
  struct Node {
    float low[3], high[3];
    int first;  // leaf: first position in _index; inner: index of the second child (the first follows the node)
    int count;  // leaf: number of bodies; inner: 0
  };
  static constexpr int kLeafBodies = 8;  // a few more casts at a leaf for a smaller tree
  int BuildNode(std::vector<std::pair<ZelMathPoint, int>>& items, int first, int count);
  // Where the ray origin + t * direction, t >= 0, enters the box; infinity
  // when it misses it.
  static double Enter(const float low[3], const float high[3], const double eye[3], const double inverse[3],
                      const double direction[3]);
  // The body's own cast, t in [0, tMax].
  bool Try(int body, const ZelMathPoint& eye, const ZelMathVector& ray, double tMax, ZelMeshRayHit& found) const;
  // Keeps the body in nearest when its hit is at the nearest distance so far
  // (hit.distance), or starts nearest anew with it when it is nearer.
  void Consider(int body, const ZelMathPoint& eye, const ZelMathVector& ray, Hit& hit,
                std::vector<std::pair<int, ZelMeshRayHit>>& nearest) const;
  // The bodies of the tree whose box the ray enters before the nearest hit so far.
  void Search(const ZelMathPoint& eye, const ZelMathVector& ray, Hit& hit,
              std::vector<std::pair<int, ZelMeshRayHit>>& nearest) const;

  std::unordered_map<const ZelRep*, std::array<double, 6>> _localBoxes;  // while the bodies are added
  std::vector<Node> _nodes;                                              // the root first
  std::vector<int> _index;                                               // body indices, leaf by leaf
};

namespace {
// The next float beyond v, up or down (infinite beyond the floats' range,
// and for what is not a number).
float Outwards(double v, bool up) {
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return up ? kFloatInfinity : -kFloatInfinity;
  return std::nextafter(static_cast<float>(v), up ? kFloatInfinity : -kFloatInfinity);
}
}  // namespace

void ZelHostScene::PlacedBodies::Add(ZelRep* rep, const Entry& owner, const Entry& element,
                                     const Zel4x4Matrix& toModel) {
  // A reference's bodies are placed by every occurrence: their own boxes are worked out once.
  auto [local, fresh] = _localBoxes.try_emplace(rep);
  std::array<double, 6>& box = local->second;
  if (fresh) {
    box = {kInfinity, kInfinity, kInfinity, -kInfinity, -kInfinity, -kInfinity};
    for (const ZelMathPoint& v : rep->GetGeometry()->vertices) {
      const double c[3] = {v.GetX(), v.GetY(), v.GetZ()};
      for (int a = 0; a < 3; ++a) {
        // A coordinate that is not a number widens the box to everything.
        if (std::isnan(c[a])) {
          box[a] = -kInfinity;
          box[a + 3] = kInfinity;
        } else {
          box[a] = std::min(box[a], c[a]);
          box[a + 3] = std::max(box[a + 3], c[a]);
        }
      }
    }
  }
  double low[3] = {kInfinity, kInfinity, kInfinity}, high[3] = {-kInfinity, -kInfinity, -kInfinity};
  for (int corner = 0; corner < 8; ++corner) {
    const ZelMathPoint p =
        toModel * ZelMathPoint(box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]);
    const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
    for (int a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], c[a]);
      high[a] = std::max(high[a], c[a]);
    }
  }
  // Widened by more than the rounding of the matrices and of the ray's
  // parameter could move a hit, then rounded outwards to single precision.
  Body body{rep, &owner, &element, toModel, {}, {}};
  bool finite = true;
  for (int a = 0; a < 3; ++a) {
    const double extent = high[a] - low[a];
    const double pad = 1e-7 * (std::fabs(low[a]) + std::fabs(high[a]) + extent) + 1e-30;
    body.low[a] = Outwards(low[a] - pad, false);
    body.high[a] = Outwards(high[a] + pad, true);
    finite = finite && std::isfinite(extent) && std::isfinite(body.low[a]) && std::isfinite(body.high[a]);
  }
  if (!finite) unbounded.push_back(static_cast<int>(bodies.size()));
  bodies.push_back(body);
}

void ZelHostScene::PlacedBodies::BuildTree() {
  _localBoxes = {};
  bodies.shrink_to_fit();
  std::vector<std::pair<ZelMathPoint, int>> items;
  items.reserve(bodies.size());
  for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
    if (std::binary_search(unbounded.begin(), unbounded.end(), i)) continue;  // added in order
    const Body& b = bodies[static_cast<std::size_t>(i)];
    items.emplace_back(
        ZelMathPoint((b.low[0] + b.high[0]) * 0.5, (b.low[1] + b.high[1]) * 0.5, (b.low[2] + b.high[2]) * 0.5), i);
  }
  _nodes.clear();
  _index.clear();
  _nodes.reserve(2 * (items.size() / kLeafBodies + 1));
  _index.reserve(items.size());
  if (!items.empty()) BuildNode(items, 0, static_cast<int>(items.size()));
  _nodes.shrink_to_fit();  // leaves may hold fewer bodies than they can
}

int ZelHostScene::PlacedBodies::BuildNode(std::vector<std::pair<ZelMathPoint, int>>& items, int first, int count) {
  const int at = static_cast<int>(_nodes.size());
  _nodes.push_back(
      {{kFloatInfinity, kFloatInfinity, kFloatInfinity}, {-kFloatInfinity, -kFloatInfinity, -kFloatInfinity}, 0, 0});
  double centreLow[3] = {kInfinity, kInfinity, kInfinity}, centreHigh[3] = {-kInfinity, -kInfinity, -kInfinity};
  for (int i = first; i < first + count; ++i) {
    const Body& b = bodies[static_cast<std::size_t>(items[static_cast<std::size_t>(i)].second)];
    const ZelMathPoint& c = items[static_cast<std::size_t>(i)].first;
    const double centre[3] = {c.GetX(), c.GetY(), c.GetZ()};
    for (int a = 0; a < 3; ++a) {
      _nodes[static_cast<std::size_t>(at)].low[a] = std::min(_nodes[static_cast<std::size_t>(at)].low[a], b.low[a]);
      _nodes[static_cast<std::size_t>(at)].high[a] = std::max(_nodes[static_cast<std::size_t>(at)].high[a], b.high[a]);
      centreLow[a] = std::min(centreLow[a], centre[a]);
      centreHigh[a] = std::max(centreHigh[a], centre[a]);
    }
  }
  if (count <= kLeafBodies) {
    _nodes[static_cast<std::size_t>(at)].first = static_cast<int>(_index.size());
    _nodes[static_cast<std::size_t>(at)].count = count;
    for (int i = first; i < first + count; ++i) _index.push_back(items[static_cast<std::size_t>(i)].second);
    return at;
  }
  // Split at the median of the centres along the longest side of their box.
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (centreHigh[a] - centreLow[a] > centreHigh[axis] - centreLow[axis]) axis = a;
  const int half = count / 2;
  const auto begin = items.begin() + first;
  std::nth_element(begin, begin + half, begin + count, [axis](const auto& p, const auto& q) {
    const double u = axis == 0 ? p.first.GetX() : axis == 1 ? p.first.GetY() : p.first.GetZ();
    const double v = axis == 0 ? q.first.GetX() : axis == 1 ? q.first.GetY() : q.first.GetZ();
    return u < v || (u == v && p.second < q.second);
  });
  BuildNode(items, first, half);
  const int second = BuildNode(items, first + half, count - half);
  _nodes[static_cast<std::size_t>(at)].first = second;
  return at;
}

double ZelHostScene::PlacedBodies::Enter(const float low[3], const float high[3], const double eye[3],
                                         const double inverse[3], const double direction[3]) {
  double near = 0.0, far = kInfinity;
  for (int a = 0; a < 3; ++a) {
    if (direction[a] == 0.0) {
      if (eye[a] < low[a] || eye[a] > high[a]) return kInfinity;
      continue;
    }
    double t0 = (low[a] - eye[a]) * inverse[a], t1 = (high[a] - eye[a]) * inverse[a];
    if (t0 > t1) std::swap(t0, t1);
    // A comparison with what is not a number keeps the box: it is never
    // left out on a doubt.
    if (t0 > near) near = t0;
    if (t1 < far) far = t1;
  }
  // The parameter's own rounding is allowed for.
  if (near > far * (1.0 + 1e-9)) return kInfinity;
  return near;
}

bool ZelHostScene::PlacedBodies::Try(int index, const ZelMathPoint& eye, const ZelMathVector& ray, double tMax,
                                     ZelMeshRayHit& found) const {
  const Body& b = bodies[static_cast<std::size_t>(index)];
  const ZelMeshBVH* bvh = b.rep->GetGeometryBVH();
  if (!bvh) return false;
  // The ray is cast in the body's frame: an affine map keeps the ray's
  // parameter, so hits on different bodies compare by it.
  bool invertible = false;
  const Zel4x4Matrix toBody = b.toModel.Inverse(&invertible);
  return invertible && bvh->CastRay(*b.rep->GetGeometry(), toBody * eye, toBody * ray, found, tMax);
}

void ZelHostScene::PlacedBodies::Consider(int index, const ZelMathPoint& eye, const ZelMathVector& ray, Hit& hit,
                                          std::vector<std::pair<int, ZelMeshRayHit>>& nearest) const {
  ZelMeshRayHit found;
  if (!Try(index, eye, ray, kInfinity, found) || found.t > hit.distance) return;
  if (found.t < hit.distance) nearest.clear();
  hit.distance = found.t;
  nearest.emplace_back(index, found);
}

void ZelHostScene::PlacedBodies::Cast(const ZelMathPoint& eye, const ZelMathVector& ray, Hit& hit) const {
  // Every body hit at the nearest distance so far, with its hit.
  std::vector<std::pair<int, ZelMeshRayHit>> nearest;
  for (int i : unbounded) Consider(i, eye, ray, hit, nearest);
  Search(eye, ray, hit, nearest);
  if (nearest.empty()) return;
  // Bodies hit at the same distance are decided as trying each in turn
  // decides them, each cast bounded by the nearest hit before it: the first
  // in the structure's order is hit, and each later one wins when its own
  // cast, bounded by that distance, still meets it.
  std::sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::pair<int, ZelMeshRayHit> winner = nearest.front();
  for (std::size_t k = 1; k < nearest.size(); ++k) {
    ZelMeshRayHit again;
    if (Try(nearest[k].first, eye, ray, winner.second.t, again)) winner = {nearest[k].first, again};
  }
  const Body& b = bodies[static_cast<std::size_t>(winner.first)];
  hit = {winner.second.t, b.toModel * winner.second.point, b.owner, b.element, b.rep, winner.second.triangle};
}

void ZelHostScene::PlacedBodies::Search(const ZelMathPoint& eye, const ZelMathVector& ray, Hit& hit,
                                        std::vector<std::pair<int, ZelMeshRayHit>>& nearest) const {
  if (_nodes.empty()) return;
  const double origin[3] = {eye.GetX(), eye.GetY(), eye.GetZ()};
  const double direction[3] = {ray.GetX(), ray.GetY(), ray.GetZ()};
  const double inverse[3] = {1.0 / direction[0], 1.0 / direction[1], 1.0 / direction[2]};
  // Nearer boxes first, so that the first hits bound the rest; a box entered
  // beyond the nearest hit is left out (at the same distance it is not: a
  // later body there may win).
  std::vector<std::pair<double, int>> stack;
  stack.reserve(64);
  const double rootT = Enter(_nodes[0].low, _nodes[0].high, origin, inverse, direction);
  if (rootT < kInfinity) stack.emplace_back(rootT, 0);
  while (!stack.empty()) {
    const auto [enter, at] = stack.back();
    stack.pop_back();
    if (enter > hit.distance * (1.0 + 1e-9)) continue;
    const Node& node = _nodes[static_cast<std::size_t>(at)];
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i)
        Consider(_index[static_cast<std::size_t>(i)], eye, ray, hit, nearest);
      continue;
    }
    const int a = at + 1, b = node.first;
    const double ta = Enter(_nodes[static_cast<std::size_t>(a)].low, _nodes[static_cast<std::size_t>(a)].high, origin,
                            inverse, direction);
    const double tb = Enter(_nodes[static_cast<std::size_t>(b)].low, _nodes[static_cast<std::size_t>(b)].high, origin,
                            inverse, direction);
    // The nearer one goes on top.
    if (ta <= tb) {
      if (tb < kInfinity) stack.emplace_back(tb, b);
      if (ta < kInfinity) stack.emplace_back(ta, a);
    } else {
      if (ta < kInfinity) stack.emplace_back(ta, a);
      stack.emplace_back(tb, b);
    }
  }
}

const ZelHostScene::PlacedBodies& ZelHostScene::Placed() const {
  const std::uint64_t changes = ZelRep::GetGraphChangeCount();
  if (_placed && _placedChanges == changes) return *_placed;
  _placed = std::make_unique<PlacedBodies>();
  _placedChanges = changes;
  for (const std::string& name : _order) {
    const Entry& e = _entries.at(name);
    if (!e.parent && (e.kind == Entry::Product || e.kind == Entry::Part || e.kind == Entry::Occurrence))
      CollectPlaced(e, Zel4x4Matrix(), *_placed);
  }
  _placed->BuildTree();
  return *_placed;
}

// The walk of the structure every pick makes: visit(owner, element, body,
// toModel) for each shown body under e, products' children in their order,
// each body's matrix to the model worked out the same way every time (the
// bags from the body up to its element, then the shape's placement, leaf
// first), so that a hit found by one walk is the same to the bit as by any.
template <class Visit>
void ZelHostScene::ForEachShownBody(const Entry& e, const Zel4x4Matrix& above, Visit& visit) const {
  if (!e.rep->IsShown()) return;
  const Zel4x4Matrix* own = OwnMatrix(e.rep.Get());
  const Zel4x4Matrix placement = own ? *own * above : above;
  if (e.kind == Entry::Product) {
    for (const std::string& child : e.children) {
      const Entry& c = _entries.at(child);
      if (c.kind == Entry::Product || c.kind == Entry::Part || c.kind == Entry::Occurrence)
        ForEachShownBody(c, placement, visit);
    }
    return;
  }
  const Entry* shape = e.kind == Entry::Occurrence ? e.reference : &e;
  if (!shape || !shape->rep->IsShown()) return;
  const Zel4x4Matrix* shapeOwn = shape == &e ? nullptr : OwnMatrix(shape->rep.Get());
  const Zel4x4Matrix shapePlacement = shapeOwn ? *shapeOwn * placement : placement;
  for (const std::string& child : shape->children) {
    const Entry& element = _entries.at(child);
    if (element.kind != Entry::Geometry && element.kind != Entry::Group) continue;
    Zel3DRepHierarchyIterator it(element.rep.Get(), SelectRepsInShownState());
    for (ZelRep* r = it.Begin(); r; r = ++it) {
      if (!r->GetGeometry()) continue;
      Zel4x4Matrix toModel;
      ZelRepPathIterator path = it.GetPathIterator();
      for (ZelRep* p = path.Begin(); p; p = path.Next())
        if (const Zel4x4Matrix* m = OwnMatrix(p)) toModel = *m * toModel;
      toModel = toModel * shapePlacement;
      visit(e, element, r, toModel);
    }
  }
}

void ZelHostScene::CollectPlaced(const Entry& e, const Zel4x4Matrix& above, PlacedBodies& placed) const {
  auto add = [&](const Entry& owner, const Entry& element, ZelRep* r, const Zel4x4Matrix& toModel) {
    // A body without triangles is never met by a line of sight.
    if (!r->GetGeometry()->triangles.empty()) placed.Add(r, owner, element, toModel);
  };
  ForEachShownBody(e, above, add);
}

void ZelHostScene::PickIn(const Entry& e, const Zel4x4Matrix& above, const ZelMathPoint& eye, const ZelMathVector& ray,
                          Hit& hit) const {
  auto cast = [&](const Entry& owner, const Entry& element, ZelRep* r, const Zel4x4Matrix& toModel) {
    const ZelMeshBVH* bvh = r->GetGeometryBVH();
    if (!bvh) return;
    // The ray is cast in the body's frame: an affine map keeps the ray's
    // parameter, so hits on different bodies compare by it.
    bool invertible = false;
    const Zel4x4Matrix toBody = toModel.Inverse(&invertible);
    ZelMeshRayHit found;
    if (!invertible || !bvh->CastRay(*r->GetGeometry(), toBody * eye, toBody * ray, found, hit.distance)) return;
    hit = {found.t, toModel * found.point, &owner, &element, r, found.triangle};
  };
  ForEachShownBody(e, above, cast);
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
  double distance = kInfinity;  // along the ray
  ZelMathPoint point;
  const Entry* owner = nullptr;
  const Entry* element = nullptr;
  ZelRep* body = nullptr;
  bool edge = false;
  int index = -1;
};

void ZelHostScene::PickWiresIn(const Entry& e, const Zel4x4Matrix& above, const WireHit& probe, WireHit& hit) const {
  // A candidate point of the model: its pixel within the tolerance and in
  // front of the eye.
  auto consider = [&](const ZelMathPoint& q, const Entry& owner, const Entry& element, ZelRep* body, bool edge,
                      int index) {
    const double along = Dot(q - probe.eye, probe.ray);
    if (along <= 0 || along >= hit.distance) return;
    ZelMathPoint2D pixel;
    probe.viewpoint->ComputeModelToPixel(q, pixel, probe.width, probe.height, probe.hdpi, probe.vdpi);
    if (std::hypot(pixel.GetX() - probe.x, pixel.GetY() - probe.y) > kEdgePixels) return;
    hit.distance = along;
    hit.point = q;
    hit.owner = &owner;
    hit.element = &element;
    hit.body = body;
    hit.edge = edge;
    hit.index = index;
  };
  auto wires = [&](const Entry& owner, const Entry& element, ZelRep* r, const Zel4x4Matrix& toModel) {
    const ZelHostMesh* mesh = r->GetGeometry();
    const bool points = mesh->dimension == ZelMeshPoints && mesh->triangles.empty();
    if (mesh->edges.empty() && !points) return;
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
      consider(a + d * u, owner, element, r, true, i);
    }
    if (points)
      for (int i = 0; i < n; ++i)
        consider(toModel * mesh->vertices[static_cast<std::size_t>(i)], owner, element, r, false, i);
  };
  ForEachShownBody(e, above, wires);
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
  static const std::vector<int> kNoFaces;
  const std::vector<int>& faces = bodyEntry.drawn ? bodyEntry.drawn->triangleFaces : kNoFaces;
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

ZelPathElement* ZelHostScene::Pick(double x, double y, PickDepth depth) { return PickWith(x, y, depth, false); }

ZelPathElement* ZelHostScene::PickEveryBody(double x, double y, PickDepth depth) { return PickWith(x, y, depth, true); }

ZelPathElement* ZelHostScene::PickWith(double x, double y, PickDepth depth, bool everyBody) {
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
  if (everyBody) {
    for (const std::string& name : _order) {
      const Entry& e = _entries.at(name);
      if (!e.parent && (e.kind == Entry::Product || e.kind == Entry::Part || e.kind == Entry::Occurrence))
        PickIn(e, Zel4x4Matrix(), eye, ray, hit);
    }
  } else {
    Placed().Cast(eye, ray, hit);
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
      if (!e.parent && (e.kind == Entry::Product || e.kind == Entry::Part || e.kind == Entry::Occurrence))
        PickWiresIn(e, Zel4x4Matrix(), probe, wire);
    }
    if (wire.owner) {
      ZelPathElement* path = StructurePath(*wire.owner);
      path->AddChildElement(RepObjectOf(*wire.owner));
      path->AddChildElement(wire.element->object.Get());
      // A body the scene did not make (put in a group through the graph) has no name to give its edges.
      if (auto body = _bodies.find(wire.body); body != _bodies.end())
        path->AddChildElement(WirePrimitiveOf(body->second->first, wire.body, wire.edge, wire.index));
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
  path->AddChildElement(RepObjectOf(*hit.owner));
  path->AddChildElement(hit.element->object.Get());
  if (depth == ToPrimitive || depth == ToEdge) {
    if (auto body = _bodies.find(hit.body); body != _bodies.end())
      path->AddChildElement(PrimitiveOf(body->second->first, body->second->second, hit.body, hit.triangle));
  }
  ZelOmxSR<ZelGraphicElementIntersection> pick(new ZelGraphicElementIntersection(hit.point));
  path->AddAttachedObject(pick.Get());
  return path;
}

ZelHostSceneObject* ZelHostScene::GetObject(const char* name) const { return FindObject(name); }

ZelRep* ZelHostScene::GetRep(const char* name) const {
  // Only entry names are known here; a name such as "bracket.Rep" gives null.
  const Entry* e = FindEntry(name);
  return e ? e->rep.Get() : nullptr;
}

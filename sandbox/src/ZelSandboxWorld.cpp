/*
 * Turns a scene description into objects of the host and later walks those objects to list what is
 * drawn. Build opens the viewer and sets the camera, then hands the references and after them the
 * roots to Add, which recurses through the children. Add also fills two maps, from representation
 * to name and from name to colour. ShownGeometry reads both maps and the kept description, so it
 * needs a Build before it: until then there is no host scene to ask.
 */
#include "ZelSandboxWorld.h"

#include "ZelHostCatalogs.h"
#include "ZelHostCatalogsDrivers.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"
#include "ZelTestSceneColors.h"

namespace {
// Soft, distinct colours for parts that name none, in the order parts come.
const ZelSandboxColour kPalette[] = {
    {0.36, 0.55, 0.87}, {0.91, 0.56, 0.33}, {0.42, 0.72, 0.52}, {0.78, 0.45, 0.65},
    {0.85, 0.75, 0.36}, {0.45, 0.70, 0.78}, {0.70, 0.55, 0.45}, {0.60, 0.60, 0.78},
};
}  // namespace

ZelSandboxWorld::ZelSandboxWorld() = default;
ZelSandboxWorld::~ZelSandboxWorld() = default;

ZelViewer* ZelSandboxWorld::Viewer() const {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

Zel3DViewpoint* ZelSandboxWorld::Camera() const {
  ZelViewer* viewer = Viewer();
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}

// Creates the node before its children, since each child is added under its parent's name. One ok
// and one error serve the whole recursion: after the first refusal every later call returns at
// once, so error keeps the first reason.
void ZelSandboxWorld::Add(const ZelSandboxNode& node, const std::string& parent, bool& ok, std::string& error) {
  if (!ok) return;
  ZelHostScene& s = *_scene;
  const char* under = parent.empty() ? nullptr : parent.c_str();
  const char* name = node.name.c_str();
  switch (node.kind) {
    case ZelSandboxNode::Product:
      ok = s.AddProduct(name, under);
      break;
    case ZelSandboxNode::Part:
      ok = s.AddPart(name, under);
      break;
    case ZelSandboxNode::Occurrence:
      ok = s.AddOccurrence(name, node.reference.c_str(), under);
      break;
    case ZelSandboxNode::Reference:
      ok = s.AddReference(name);
      break;
  }
  if (ok && node.hasMatrix) ok = s.SetMatrix(name, node.matrix);
  if (ok && !node.shown) ok = s.SetShown(name, false);
  if (ok && node.hasAlias) ok = s.SetAlias(name, node.alias.c_str());
  if (ok && !node.icon.empty()) ok = s.SetIcon(name, node.icon.c_str());
  // This color goes to the host's object, while the node's colour further down goes only into
  // _colours, for drawing.
  if (ok && node.hasColor) ok = s.SetColor(name, node.color[0], node.color[1], node.color[2]);
  for (const ZelSandboxShape& shape : node.shapes) {
    if (ok) ok = s.AddMesh(shape.name.c_str(), name, shape.mesh);
    if (ok && !shape.triangleFaces.empty()) ok = s.SetFaces(shape.name.c_str(), shape.triangleFaces, shape.edgeFaces);
  }
  if (!ok) {
    error = node.name + ": " + s.LastError();
    return;
  }
  // A reference is drawn through its occurrences, each named as itself and
  // coloured as it or, failing that, as its reference.
  if (node.kind != ZelSandboxNode::Reference) _objects[s.GetRep(name)] = node.name;
  if (node.hasColour) {
    _colours[node.name] = node.colour;
  } else if (node.kind == ZelSandboxNode::Occurrence) {
    // at() throws for a reference without a colour entry, which is why Build adds all references
    // before any root.
    _colours[node.name] = _colours.at(node.reference);
  } else if (node.kind != ZelSandboxNode::Product) {
    // Counted before operator[] inserts the new entry. Given colours count too: with 8 entries
    // present, 8 % 8 = 0 starts the palette again.
    const std::size_t taken = _colours.size();
    _colours[node.name] = kPalette[taken % (sizeof kPalette / sizeof kPalette[0])];
  }
  for (const ZelSandboxNode& child : node.children) Add(child, node.name, ok, error);
}

bool ZelSandboxWorld::Build(const ZelSandboxScene& scene, std::string& error) {
  _description = scene;
  _scene = std::make_unique<ZelHostScene>();
  // Each folder is put in front of the earlier ones, so going backwards keeps the scene's order:
  // for A, B it prepends B, then A, and A is searched first.
  for (auto it = scene.resourceFolders.rbegin(); it != scene.resourceFolders.rend(); ++it)
    ZelHostResources::PrependSearchFolder(it->c_str());
  if (!_scene->OpenViewer(scene.width, scene.height) ||
      !_scene->SetCamera(scene.eye.GetX(), scene.eye.GetY(), scene.eye.GetZ(), scene.sight.GetX(), scene.sight.GetY(),
                         scene.sight.GetZ(), scene.up.GetX(), scene.up.GetY(), scene.up.GetZ(), scene.fieldOfView)) {
    error = std::string("viewer: ") + _scene->LastError();
    return false;
  }
  // Scene objects answer the characteristic colour they were given, as the
  // application's own objects do.
  ZelTestSceneColors::Enter();
  bool ok = true;
  for (const ZelSandboxNode& reference : scene.references) Add(reference, "", ok, error);
  for (const ZelSandboxNode& root : scene.roots) Add(root, "", ok, error);
  // The host's hierarchy of each body's boxes is made now, with the scene,
  // so that the first pick answers as quickly as the next ones.
  if (ok)
    for (const ZelSandboxDrawable& d : ShownGeometry()) d.rep->GetGeometryBVH();
  return ok;
}

std::vector<ZelSandboxDrawable> ZelSandboxWorld::ShownGeometry() const {
  std::vector<ZelSandboxDrawable> drawables;
  for (const ZelSandboxNode& root : _description.roots) {
    ZelRep* top = _scene->GetRep(root.name.c_str());
    Zel3DRepHierarchyIterator it(top, SelectRepsInShownState());
    for (ZelRep* r = it.Begin(); r; r = ++it) {
      if (!r->GetGeometry()) continue;
      ZelSandboxDrawable d;
      d.rep = r;
      ZelRepPathIterator path = it.GetPathIterator();
      for (ZelRep* p = path.Begin(); p; p = path.Next()) {
        // Matrices met later on the path multiply from the left: A, then B below it, gives B * A.
        if (auto* bag = dynamic_cast<Zel3DBagRep*>(p); bag && bag->GetMatrix())
          d.toModel = *bag->GetMatrix() * d.toModel;
        auto named = _objects.find(p);
        if (named == _objects.end()) continue;
        // Overwritten at each named step, so the last one on the path stays. The colour works
        // alike, but a name without a colour entry leaves the one found before it.
        d.object = named->second;
        d.objects.push_back(named->second);
        if (auto c = _colours.find(named->second); c != _colours.end()) d.colour = c->second;
      }
      drawables.push_back(std::move(d));
    }
  }
  return drawables;
}

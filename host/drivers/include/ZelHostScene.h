// Driver: a scene builder for tests, examples and the sandbox. Library code
// never calls it.
//
// A scene is a product structure (products, parts and 2D annotations, each a
// counted model object that path elements are made of; ZelHostSceneObjects.h)
// and its representations: every product and part is shown by a bag
// representation carrying its placement, a part's bag holds its geometry
// (leaf 3D representations, one body each, possibly in groups: bags with
// their own placement), an annotation is shown by a 2D representation. The
// scene attaches each object's representation in the visualization manager
// and sets the camera of the viewer's main 3D viewpoint.
//
// Product structure. Products and parts are occurrences: each answers the
// host's navigation with the product it was placed in as its father. A part
// is defined once by a reference (AddReference, with its geometry) and placed
// as many times as wanted by occurrences of it (AddOccurrence), each with its
// own placement, all showing the reference's one shape. A plain part
// (AddPart) is its own definition. Every part, plain or an occurrence, has a
// representation object (made when first asked for: its shape in the context of the occurrence, named
// "<part>.Rep"); every body or group placed directly in a part's or a
// reference's shape is a geometric element ("ZelModelForRep3D", named as the
// geometry); a pick can go further, to the face it hit, a geometric
// primitive. So a path down to the geometry reads
//
//   Root / Sub / Bracket / Bracket.Rep / Pad [ / Pad#3 ]
//
// Every change the scene makes to what an object shows (its alias, icon or
// colour, its placement, its shown state, its geometry) is dispatched as a
// ZelModify through the object's model events (ZelHostModelEvents.h): to the
// object itself or, for what has none (a group, geometry in a group), the
// nearest object above it, and, for geometry and groups, also to the part or
// reference whose shape holds them.
//
// Aliases, icons and colours are given to any model object by name
// (SetAlias, SetIcon, SetColor); an object that was given none does not
// answer the interface (ZelHostSceneObjects.h).
//
// Everything is named: names are unique in a scene and are how a script
// refers to what it built. Every call takes plain values and returns false,
// with LastError() telling why, when it cannot do what is asked (an unknown or
// repeated name, a parent of the wrong kind, no viewer...).
//
//   ZelHostScene scene;                               // opens a layout when none is open
//   scene.AddProduct("Root");
//   scene.AddPart("Bracket", "Root");
//   scene.Place("Bracket", 10, 0, 0);                 // translation, then an optional rotation
//   scene.AddBox("Pad", "Bracket", 0, 0, 0, 2, 1, 1);
//   scene.SetAlias("Bracket", "Bracket A-12");
//   scene.SetCamera(0, 0, 50, 0, 0, -1, 0, 1, 0, 30);
//   ZelPathElement* path = scene.MakePathElement("Bracket");   // Root, Bracket; the caller releases it
//   ZelPathElement* hit = scene.Pick(400, 300);                // Root, Bracket, Bracket.Rep, Pad
//
// Lifetime: the scene owns one reference on each object and representation
// it made and detaches its objects from the visualization manager when it
// goes. Path elements it made hold their own references and may outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"
#include "ZelHostSceneObjects.h"

struct ZelHostMesh;
class ZelPathElement;
class ZelRep;
class Zel3DBagRep;

class ZelHostScene {
 public:
  ZelHostScene();
  ~ZelHostScene();
  ZelHostScene(const ZelHostScene&) = delete;
  ZelHostScene& operator=(const ZelHostScene&) = delete;

  // ---- product structure. A null or empty parent puts the element at the
  // root level; a parent is a product.
  bool AddProduct(const char* name, const char* parent = nullptr);
  bool AddPart(const char* name, const char* parent = nullptr);
  // An annotation under a product or part: a 2D representation holding a
  // square sheet of side size centred on (x, y, z), facing +Z.
  bool AddAnnotation(const char* name, const char* parent, double x, double y, double z, double size);
  // A group inside a part, a reference or another group: a bag that can be placed.
  bool AddGroup(const char* name, const char* parent);
  // A part defined once: it is not shown itself; geometry and groups go
  // into it as into a part, and its occurrences show them.
  bool AddReference(const char* name);
  // A part placing reference under parent (null or empty: the root level),
  // placed like any part.
  bool AddOccurrence(const char* name, const char* reference, const char* parent = nullptr);

  // ---- what the user gave a model object (a product, part, occurrence,
  // reference, annotation, representation "<part>.Rep" or geometric element).
  // Null removes it; an empty alias is an alias.
  bool SetAlias(const char* name, const char* alias);
  bool SetIcon(const char* name, const char* iconName);
  // Each component -1 (not defined) or 0 to 255.
  bool SetColor(const char* name, int red, int green, int blue);
  bool RemoveColor(const char* name);

  // ---- placement of a product, part, occurrence or group: rotation by angleDegrees
  // about the axis through its local origin, then translation by t.
  bool Place(const char* name, double tx, double ty, double tz, double axisX = 0, double axisY = 0, double axisZ = 1,
             double angleDegrees = 0);
  bool SetMatrix(const char* name, const Zel4x4Matrix& matrix);
  // Back to a bag without a matrix.
  bool Unplace(const char* name);
  // Shows or hides what name is shown by (any kind).
  bool SetShown(const char* name, bool shown);

  // ---- geometry: a leaf 3D representation under a part, a reference or a group.
  bool AddBox(const char* name, const char* parent, double x0, double y0, double z0, double x1, double y1, double z1);
  bool AddSphere(const char* name, const char* parent, double cx, double cy, double cz, double radius,
                 int segments = 24, int rings = 12);
  // A square of side size in the XY plane, facing +Z, centred on the origin
  // or with a corner there.
  bool AddSquareSheet(const char* name, const char* parent, double size, bool centred = true);
  // A polyline, grown point by point with AddWirePoint.
  bool AddWire(const char* name, const char* parent, bool closed = false);
  bool AddWirePoint(const char* name, double x, double y, double z);
  // Triangles of the given dimension (3 solid, 2 surface), grown with
  // AddVertex and AddTriangle (0-based vertex indices, counter-clockwise seen
  // from outside).
  bool AddTriangles(const char* name, const char* parent, int dimension = 2);
  bool AddTriangle(const char* name, int i, int j, int k);
  // Isolated points, grown with AddVertex.
  bool AddPoints(const char* name, const char* parent);
  bool AddVertex(const char* name, double x, double y, double z);
  // Any body, taken over without a copy.
  bool AddMesh(const char* name, const char* parent, ZelHostMesh mesh);
  // The faces of a body that a modeller made (a tessellated CAD shape): the
  // face each triangle lies in, and the face each edge bounds (every face
  // keeps its own boundary as a wire, so an edge two faces share is there
  // twice). A pick down to the primitive then gives the hit triangle's whole
  // face, curved or not, rather than the triangles in its plane. Numbers are
  // any non-negative ints; one per triangle, and one per edge or none.
  bool SetFaces(const char* name, std::vector<int> triangleFaces, std::vector<int> edgeFaces = {});

  // ---- camera of the current viewer's main 3D viewpoint
  bool SetCamera(double eyeX, double eyeY, double eyeZ, double sightX, double sightY, double sightZ, double upX,
                 double upY, double upZ, double fieldOfViewDegrees = 45);
  // Opens a new layout whose viewer has the given size (the scene stays
  // attached), or resizes the current viewer. A size is a number of pixels
  // above 0 that an int holds; any other (NaN, infinite, too large) is
  // refused and changes nothing.
  bool OpenViewer(double width, double height);

  // ---- reading
  // A new path element from the root down to the product, part, occurrence,
  // annotation, representation "<part>.Rep", or geometric element of a
  // plain part (that of a reference is reached through one of its
  // occurrences: pick it); the caller releases it, or null.
  ZelPathElement* MakePathElement(const char* name);
  // The same with a pick record at (x, y, z) attached, as a pick in the viewer gives.
  ZelPathElement* MakePickedPathElement(const char* name, double x, double y, double z);

  // What a pick at the pixel (x, y) of the current viewer hits (x to the
  // right, y up, from the bottom-left corner): the nearest shown triangle on
  // the line of sight through the pixel, of any part or occurrence. The path
  // runs down to the geometric element of that triangle, or further, to the
  // face it lies in: the triangles of its body in its plane, facing its way
  // ("ZelModelForSubElement" for one, "ZelModelForSubElements" for more; the
  // same face gives the same object at each pick). The pick record holds
  // the point hit, in model coordinates. The caller releases it; null when
  // nothing is hit or there is no viewer.
  //
  // ToEdge picks the wires' edges and the points of point bodies too, which
  // a line of sight never meets: one within kEdgePixels of the pixel (its
  // point nearest the line of sight, projected) wins over the face hit when
  // it is not behind it by more than kEdgePixels span at the face's depth
  // (an edge drawn on a face, or just in front of it, wins; one seen through
  // the face does not), the nearest by depth among them. The path then ends
  // at the edge or point ("ZelModelForSubElement" named <body>#edge<n> or
  // <body>#point<n>, the same object at each pick), the pick record at that
  // nearest point. Without one, a ToEdge pick is a ToPrimitive pick.
  //
  // The line of sight is tested against a hierarchy of boxes around the
  // placed bodies (each shown body of each part and occurrence, its box in
  // model coordinates), and only the bodies whose box it enters nearer than
  // the nearest hit so far are cast into, each through its own hierarchy of
  // triangles. The answer is the one a test of every body in turn would give,
  // bit for bit: bodies are taken in the order of the product structure
  // (root elements in the order they were added, then their children, then
  // the bodies of each shape), each cast bounded by the nearest hit before
  // it, so that of bodies hit at the same distance the later in that order
  // wins when its own cast, bounded by that distance, still meets it (which
  // rounding inside a body's hierarchy may deny), else the earlier. The
  // hierarchy is made at the first pick and kept
  // while the representations stay as they are: any change of a placement, a
  // shown state, a body or a bag's children (ZelRep::GetGraphChangeCount), or
  // an element added, has the next pick make it anew, in O(n log n) for n
  // placed bodies; it is never refitted, so a pick after each of many
  // changes pays that each time. The edges and points of a ToEdge pick are
  // still sought in every body.
  enum PickDepth { ToElement, ToPrimitive, ToEdge };
  static constexpr double kEdgePixels = 4.0;
  ZelPathElement* Pick(double x, double y, PickDepth depth = ToElement);
  // The same pick by trying every placed body in turn, without the
  // hierarchy: slower, kept to check the hierarchy's answers against.
  ZelPathElement* PickEveryBody(double x, double y, PickDepth depth = ToElement);

  // No reference added; null for an unknown name (or, for GetObject, a name
  // that is no model object).
  ZelHostSceneObject* GetObject(const char* name) const;
  ZelRep* GetRep(const char* name) const;
  const char* LastError() const { return _error.c_str(); }

 private:
  // Names kept elsewhere are the keys of _entries, which stay where they are.
  using NameRef = std::reference_wrapper<const std::string>;
  // What only some geometry has, apart, so that the many products and
  // occurrences of an assembly do not carry it.
  struct Drawn {
    std::vector<ZelMathPoint> wire;  // points of a wire
    bool closedWire = false;
    std::vector<int> triangleFaces, edgeFaces;  // of geometry given its faces (SetFaces)
  };
  struct Entry {
    enum Kind { Product, Part, Annotation, Group, Geometry, Reference, Occurrence } kind;
    Entry* parent = nullptr;              // null at the root level
    const Entry* reference = nullptr;     // of an occurrence
    std::vector<NameRef> children;        // in the order they were added
    ZelOmxSR<ZelHostSceneObject> object;  // holds one reference; null for groups and geometry in groups
    // Of parts, occurrences and references, made when first asked for (most
    // occurrences of a large assembly never are); holds one reference.
    mutable ZelOmxSR<ZelHostSceneObject> repObject;
    ZelOmxSR<ZelRep> rep;               // holds one reference
    std::shared_ptr<ZelHostMesh> mesh;  // the body of geometry and annotations
    std::unique_ptr<Drawn> drawn;       // made when first needed
    Drawn& GetDrawn() {
      if (!drawn) drawn = std::make_unique<Drawn>();
      return *drawn;
    }
  };
  struct Hit;
  bool Fail(const std::string& message);
  bool CheckNew(const char* name);
  Entry* FindEntry(const char* name);
  // The part, occurrence or reference whose representation object is named
  // "<part>.Rep", or null.
  const Entry* RepOwner(const std::string& name) const;
  // The representation object "<part>.Rep" of a part, occurrence or reference, made on first use.
  ZelHostSceneObject* RepObjectOf(const Entry& e) const;
  const Entry* FindEntry(const char* name) const;
  ZelHostSceneObject* FindObject(const char* name) const;
  Zel3DBagRep* ParentBag(const char* parent, bool forGeometry, bool forStructure);
  bool AddElement(Entry::Kind kind, const char* name, const char* parent);
  void Insert(const char* name, Entry entry);
  bool AddGeometry(const char* name, const char* parent, ZelHostMesh mesh);
  Zel3DBagRep* PlaceableBag(const char* name);
  // The occurrence chain, root first, down to e's object.
  ZelPathElement* StructurePath(const Entry& e) const;
  // The entry whose shape holds element: its part or reference.
  const Entry* ShapeOwner(const Entry& element) const;
  // Dispatches a ZelModify on object (null: nothing).
  static void Modified(ZelHostSceneObject* object);
  // The same for what e shows (see the header comment).
  void Modified(const Entry& e);
  ZelPathElement* PickWith(double x, double y, PickDepth depth, bool everyBody);
  void PickIn(const Entry& e, const Zel4x4Matrix& placement, const ZelMathPoint& eye, const ZelMathVector& ray,
              Hit& hit) const;
  struct WireHit;
  void PickWiresIn(const Entry& e, const Zel4x4Matrix& above, const WireHit& probe, WireHit& hit) const;
  ZelHostSceneObject* WirePrimitiveOf(const std::string& bodyName, ZelRep* body, bool edge, int index);
  ZelHostSceneObject* PrimitiveOf(const std::string& bodyName, const Entry& bodyEntry, ZelRep* body, int triangle);
  // The hierarchy over the placed bodies, made anew when the graph changed.
  class PlacedBodies;
  const PlacedBodies& Placed() const;
  void CollectPlaced(const Entry& e, const Zel4x4Matrix& above, PlacedBodies& placed) const;
  template <class Visit>
  void ForEachShownBody(const Entry& e, const Zel4x4Matrix& above, Visit& visit) const;

  std::map<std::string, Entry> _entries;
  // The geometry entries by their representation: what a pick hit.
  std::unordered_map<const ZelRep*, const std::pair<const std::string, Entry>*> _bodies;
  std::map<std::pair<ZelRep*, int>, ZelOmxSR<ZelHostSceneObject>> _primitives;  // by body and first cell
  // The edges (index) and points (-1 - index) picked, by body.
  std::map<std::pair<ZelRep*, int>, ZelOmxSR<ZelHostSceneObject>> _wirePrimitives;
  std::vector<NameRef> _order;  // names in the order they were added
  // Made by the first pick after a change; owned here.
  mutable std::unique_ptr<PlacedBodies> _placed;
  mutable std::uint64_t _placedChanges = 0;  // the graph's change count it was made at
  std::string _error;
};

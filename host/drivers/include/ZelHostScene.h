// Driver: a scene builder for tests, examples and the sandbox. Library code
// never calls it.
//
// A scene is a product structure (products, parts and 2D annotations, each a
// counted model object that path elements are made of) and its
// representations: every product and part is shown by a bag representation
// carrying its placement, a part's bag holds its geometry (leaf 3D
// representations, one body each, possibly in groups: bags with their own
// placement), an annotation is shown by a 2D representation. The scene
// attaches each object's representation in the visualization manager and
// sets the camera of the viewer's main 3D viewpoint.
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
//   scene.SetCamera(0, 0, 50, 0, 0, -1, 0, 1, 0, 30);
//   ZelPathElement* path = scene.MakePathElement("Bracket");   // Root, Bracket; the caller releases it
//
// Lifetime: the scene owns one reference on each object and representation
// it made and detaches its objects from the visualization manager when it
// goes. Path elements it made hold their own references and may outlive it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"

struct ZelHostMesh;
class ZelPathElement;
class ZelRep;
class Zel3DBagRep;

// A model object of a scene: a product, a part or an annotation.
class ZelHostSceneObject : public ZelBaseUnknown {
  ZelDeclareClass(ZelHostSceneObject);

 public:
  enum Kind { Product, Part, Annotation };
  ZelHostSceneObject(Kind kind, const char* name);
  Kind GetKind() const { return _kind; }
  const char* GetName() const { return _name.ConvertToChar(); }

 protected:
  ~ZelHostSceneObject() override;

 private:
  Kind _kind;
  ZelString _name;
};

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
  // A group inside a part or another group: a bag that can be placed.
  bool AddGroup(const char* name, const char* parent);

  // ---- placement of a product, part or group: rotation by angleDegrees
  // about the axis through its local origin, then translation by t.
  bool Place(const char* name, double tx, double ty, double tz, double axisX = 0, double axisY = 0, double axisZ = 1,
             double angleDegrees = 0);
  bool SetMatrix(const char* name, const Zel4x4Matrix& matrix);
  // Back to a bag without a matrix.
  bool Unplace(const char* name);
  // Shows or hides what name is shown by (any kind).
  bool SetShown(const char* name, bool shown);

  // ---- geometry: a leaf 3D representation under a part or group.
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

  // ---- camera of the current viewer's main 3D viewpoint
  bool SetCamera(double eyeX, double eyeY, double eyeZ, double sightX, double sightY, double sightZ, double upX,
                 double upY, double upZ, double fieldOfViewDegrees = 45);
  // Opens a new layout whose viewer has the given size (the scene stays
  // attached), or resizes the current viewer. A size is a number of pixels
  // above 0 that an int holds; any other (NaN, infinite, too large) is
  // refused and changes nothing.
  bool OpenViewer(double width, double height);

  // ---- reading
  // A new path element from the root down to the product, part or annotation
  // (the caller releases it), or null.
  ZelPathElement* MakePathElement(const char* name);
  // The same with a pick record at (x, y, z) attached, as a pick in the viewer gives.
  ZelPathElement* MakePickedPathElement(const char* name, double x, double y, double z);
  // No reference added; null for an unknown name (or, for GetObject, a name
  // that is not a product, part or annotation).
  ZelHostSceneObject* GetObject(const char* name) const;
  ZelRep* GetRep(const char* name) const;
  const char* LastError() const { return _error.c_str(); }

 private:
  struct Entry {
    enum Kind { Product, Part, Annotation, Group, Geometry } kind;
    std::string parent;                 // empty at the root level
    ZelHostSceneObject* object;         // holds one reference; null for groups and geometry
    ZelRep* rep;                        // holds one reference
    std::shared_ptr<ZelHostMesh> mesh;  // the body of geometry and annotations
    std::vector<ZelMathPoint> wire;     // points of a wire
    bool closedWire = false;
  };
  bool Fail(const std::string& message);
  bool CheckNew(const char* name);
  Entry* FindEntry(const char* name);
  const Entry* FindEntry(const char* name) const;
  Zel3DBagRep* ParentBag(const char* parent, bool forGeometry, bool forStructure);
  bool AddElement(Entry::Kind kind, const char* name, const char* parent);
  bool AddGeometry(const char* name, const char* parent, ZelHostMesh mesh);
  Zel3DBagRep* PlaceableBag(const char* name);

  std::map<std::string, Entry> _entries;
  std::vector<std::string> _order;  // names in the order they were added
  std::string _error;
};

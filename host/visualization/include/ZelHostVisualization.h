// Visualization group of the host: the frame's layout and its windows, the
// viewer each window shows with its main 3D viewpoint and drawing support, the
// scene-graph representations, their iterators and renders, and the
// visualization manager that maps model objects to their representations.
//
// Ownership: the current layout holds its windows and its editor (see
// ZelHostSelection.h), a window holds its viewer, a viewer holds its main 3D
// viewpoint. The accessors hand out plain pointers without adding a
// reference: they are valid while the layout is current, on the
// user-interface thread.
//
// Representations form a graph of counted objects: a bag holds one reference
// on each of its children; whoever else keeps a representation (a model
// object's attachment in the visualization manager, a ZelRepPath) holds its
// own. A representation carries at most one polyhedral body (ZelHostMesh),
// shared, never copied, with whoever built it.
//
//   Zel3DBagRep* part = new Zel3DBagRep;                  // one reference, ours
//   part->SetMatrix(Zel4x4Matrix::Translation({5, 0, 0}));
//   Zel3DRep* cube = new Zel3DRep;
//   cube->SetGeometry(std::make_shared<ZelHostMesh>(ZelMeshMakeBox({0, 0, 0}, {1, 1, 1})));
//   part->AddChild(cube);                                 // the bag holds it
//   cube->Release();
//
// Frames. A representation draws, measures and is projected in the frame of
// its contents; a bag's own matrix maps that frame into its parent's. Whoever
// walks the graph applies the matrices: a bag's matrix applies to everything
// under it, leaf matrices first (M_leaf * ... * M_root in the row-vector
// convention of Zel4x4Matrix).
//
// Threading: user-interface thread only; nothing is locked. The graph must not
// change while an iterator or a render walks it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostMath.h"
#include "ZelHostMesh.h"
#include "ZelHostObjectModel.h"

class ZelMeshBVH;
class ZelMeshDerivedData;
class ZelPathElement;
class ZelRender;

// ---------------------------------------------------------------- support

// A drawing surface: its size in pixels, the native device it draws on (null
// for an off-screen surface) and two display values, its resolutions in dots
// per inch, first the vertical, second the horizontal. Pixels are square when
// the two are equal (the default, 96 and 96).
class ZelSupport {
 public:
  ZelSupport(int width, int height, void* device);
  // The device of a surface that draws nowhere (measures, bounding boxes).
  static constexpr void* OffScreen = nullptr;

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  void SetSize(int width, int height);
  void* GetDevice() const { return _device; }

  // The first display value.
  float GetVerticalDpi() const { return _verticalDpi; }
  // The second display value.
  float GetHorizontalDpi() const { return _horizontalDpi; }
  // Values that are not positive are ignored (the resolution is kept).
  void SetDpi(float verticalDpi, float horizontalDpi);

 private:
  int _width;
  int _height;
  void* _device;  // not owned
  float _verticalDpi = 96.0f;
  float _horizontalDpi = 96.0f;
};

// ---------------------------------------------------------------- viewpoints

// A viewpoint publishes VIEWPOINT_MODIFIED() (a callback event, with the
// viewpoint as sender and no notification) after each change of what it
// shows through:
//
//   id = watcher->AddCallback(viewpoint, ZelViewpoint::VIEWPOINT_MODIFIED(), &Watcher::OnCamera, nullptr);
class ZelViewpoint : public ZelEventSubscriber {
  ZelDeclareClass(ZelViewpoint);

 public:
  ZelViewpoint();
  static ZelCallbackEvent VIEWPOINT_MODIFIED();

 protected:
  ~ZelViewpoint() override;
};

// A perspective camera: an eye point (the origin), a sight direction, an up
// direction and a vertical field of view. Default: the eye at (0, 0, 10)
// looking down -Z, up +Y, 45 degrees.
//
// Pixels: a viewer of width x height pixels has x to the right and y up, its
// origin at the bottom-left corner; a point on the sight line lands at the
// centre (width / 2, height / 2). Right is sight ^ up, the component of up
// across the sight being the screen's up. Every setter that changes the
// camera raises VIEWPOINT_MODIFIED once; one that changes nothing raises
// nothing.
class Zel3DViewpoint : public ZelViewpoint {
  ZelDeclareClass(Zel3DViewpoint);

 public:
  Zel3DViewpoint();

  const ZelMathPoint& GetOrigin() const { return _origin; }
  void SetOrigin(const ZelMathPoint& eye);
  // Unit directions, kept in single precision (a zero vector stays zero).
  ZelMathDirectionf GetSightDirection() const { return _sight; }
  ZelMathDirectionf GetUpDirection() const { return _up; }
  void SetSightDirection(const ZelMathVector& sight);
  void SetUpDirection(const ZelMathVector& up);
  // Vertical field of view in degrees; values outside (0, 180) are ignored.
  float GetFieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees);
  // The whole camera in one change (a field of view outside (0, 180) keeps
  // the current one).
  void SetCamera(const ZelMathPoint& eye, const ZelMathVector& sight, const ZelMathVector& up, float degrees);

  // The pixel at which model lands in a viewer of width x height pixels whose
  // support has the given resolutions (dots per inch; a pixel is
  // horizontalDpi / verticalDpi times narrower than tall, so horizontal
  // offsets count that many more pixels; values that are not positive count
  // as square pixels). The field of view spans the height. A point behind the
  // eye projects through it, mirrored, as the perspective map does; a point
  // in the eye's plane lands at the centre. A sight direction of zero length
  // sees nothing: every point lands at the centre. An up direction along the
  // sight is replaced by a perpendicular one.
  void ComputeModelToPixel(const ZelMathPoint& model, ZelMathPoint2D& pixel, float width, float height,
                           float horizontalDpi, float verticalDpi) const;
  // The way back: the line of sight through a pixel, the eye point and the
  // unit direction from it into the scene, for the same viewer and support
  // values (what a pick in the viewer follows). A sight direction of zero
  // length gives the zero direction.
  void ComputePixelToModelRay(const ZelMathPoint2D& pixel, ZelMathPoint& eye, ZelMathVector& direction, float width,
                              float height, float horizontalDpi, float verticalDpi) const;

 protected:
  ~Zel3DViewpoint() override;

 private:
  // Takes the camera (a field of view outside (0, 180) keeps the current
  // one) and raises VIEWPOINT_MODIFIED when it differs from before.
  void Apply(const ZelMathPoint& origin, ZelMathDirectionf sight, ZelMathDirectionf up, float fieldOfView);
  ZelMathPoint _origin{0.0, 0.0, 10.0};
  ZelMathDirectionf _sight{0.0, 0.0, -1.0};
  ZelMathDirectionf _up{0.0, 1.0, 0.0};
  float _fieldOfView = 45.0f;
};

// ---------------------------------------------------------------- layout, window, viewer

class ZelVidContainer;

class ZelViewer : public ZelBaseUnknown {
  ZelDeclareClass(ZelViewer);

 public:
  // Whether width and height are a size the viewer takes: numbers of pixels
  // that an int holds (its support counts whole pixels), so neither NaN, nor
  // infinite, nor beyond the range of an int.
  static bool IsGraphicSize(float width, float height);
  // A size that is refused ends the process with a fatal error that names
  // it: the drivers that open viewers refuse it themselves first.
  ZelViewer(float width, float height);
  // The size of the drawing area, in pixels.
  void GetGraphicSize(float& width, float& height) const;
  // Also resizes the support. A size that is refused changes nothing: false,
  // and a message on standard error.
  bool SetGraphicSize(float width, float height);
  // The viewpoint that the viewer shows its 3D scene through (owned by the
  // viewer, no reference added; never null).
  Zel3DViewpoint* GetMain3DViewpoint() const { return _main3DViewpoint.Get(); }
  // The surface the viewer draws on.
  ZelSupport& GetSupport() { return _support; }
  const ZelSupport& GetSupport() const { return _support; }
  // The container of the widgets drawn over the viewer (bars, flags), made on
  // first use and gone with the viewer; no reference added. (Defined with the
  // toolkit.)
  ZelVidContainer* GetWidgetContainer();

 protected:
  ~ZelViewer() override;

 private:
  float _width;
  float _height;
  ZelSupport _support;
  ZelOmxSR<Zel3DViewpoint> _main3DViewpoint;
};

class ZelFrmWindow : public ZelBaseUnknown {
  ZelDeclareClass(ZelFrmWindow);

 public:
  explicit ZelFrmWindow(ZelViewer* viewer);  // holds a reference on the viewer (may be null)
  ZelViewer* GetViewer() const { return _viewer.Get(); }

 protected:
  ~ZelFrmWindow() override;

 private:
  ZelOmxSR<ZelViewer> _viewer;
};

class ZelFrmLayout : public ZelBaseUnknown {
  ZelDeclareClass(ZelFrmLayout);

 public:
  // The layout of the running session, or null.
  static ZelFrmLayout* GetCurrentLayout();
  // The window that has the focus, or null (one of the layout's windows).
  ZelFrmWindow* GetCurrentWindow() const { return _currentWindow; }
  // The layout's windows, in the order they were opened; no reference added.
  int GetWindowCount() const { return int(_windows.size()); }
  // Null out of [0, GetWindowCount()).
  ZelFrmWindow* GetWindow(int index) const;

 protected:
  ~ZelFrmLayout() override;

 private:
  friend class ZelHostLayout;
  ZelFrmLayout();
  std::vector<ZelOmxSR<ZelFrmWindow>> _windows;  // one reference each
  ZelFrmWindow* _currentWindow = nullptr;        // one of _windows, or null; no reference of its own
};

// ---------------------------------------------------------------- representations

// A node of the scene graph. It may carry one polyhedral body, in the frame of
// its contents, and is shown or hidden: a hidden representation and
// everything under it is not drawn, measured or projected onto by the
// operations that look at the shown state.
class ZelRep : public ZelBaseUnknown {
  ZelDeclareClass(ZelRep);

 public:
  ZelRep();

  bool IsShown() const { return _shown; }
  void SetShown(bool shown);

  // How many times any representation changed what is shown where: a shown
  // state, a body, a bag's matrix or children set. Whoever keeps what it
  // worked out from the graph (a scene's boxes of its placed bodies) compares
  // the count with the one it saw, and works it out again when they differ.
  // A body edited in place without being set again is not counted.
  static std::uint64_t GetGraphChangeCount();

  // The body, shared with the caller (null: none). Setting it, even to the
  // same body, forgets the check of its cells and its hierarchy of boxes.
  void SetGeometry(std::shared_ptr<const ZelHostMesh> mesh);
  const ZelHostMesh* GetGeometry() const { return _geometry.get(); }
  const std::shared_ptr<const ZelHostMesh>& GetSharedGeometry() const { return _geometry; }
  // The check of the body's cells, worked out on first use and kept while
  // the body's arrays keep their lengths and places; null without a body.
  // Whoever rewrites cells in place sets the body again.
  const ZelMeshCellCheck* GetGeometryCheck() const;
  // What the queries of the body keep (ZelHostMeshDerivedData.h), shared
  // with the polyhedral bodies made from this representation; a new one each
  // time the body is set; null without a body.
  const std::shared_ptr<ZelMeshDerivedData>& GetGeometryData() const { return _derived; }
  // The bounding-volume hierarchy of the body's triangles (ZelHostMeshBVH.h),
  // built on first use and kept, in the body's derived data (it is the index
  // of its closest point queries too), until the body is set again; null
  // without a body. Whoever edits a body sets it again, as for the check of
  // its cells.
  const ZelMeshBVH* GetGeometryBVH() const;

  // Draws into render: with withChildren 0 the representation's own body only,
  // with 1 its body and everything under it. The representation's own matrix
  // is not applied (whoever draws it has placed the render). A render that
  // skips hidden representations gets nothing from a hidden one.
  virtual void Draw(ZelRender& render, int withChildren);

 protected:
  ~ZelRep() override;

 private:
  std::shared_ptr<const ZelHostMesh> _geometry;
  std::shared_ptr<ZelMeshDerivedData> _derived;  // of _geometry
  bool _shown = true;
};

// A sphere around what a 3D representation draws.
//
// Frame: the frame of the representation's parent. The representation's own
// matrix (a bag's) is applied, and so are the matrices of everything under
// it; to have the sphere in model coordinates, map its centre by the
// matrices of the representations above (and only those). Only what is
// shown counts. It is the sphere around the axis-aligned box of the vertices
// drawn: centre the box's centre, radius half its diagonal. Empty (radius
// below 0, centre the origin) when nothing is drawn.
class Zel3DBoundingSphere {
 public:
  Zel3DBoundingSphere() = default;
  Zel3DBoundingSphere(const ZelMathPoint& centre, double radius) : _centre(centre), _radius(radius) {}
  const ZelMathPoint& GetCenter() const { return _centre; }
  double GetRadius() const { return _radius; }
  bool IsEmpty() const { return _radius < 0.0; }

 private:
  ZelMathPoint _centre;
  double _radius = -1.0;
};

// A representation drawn in the model's 3D space.
class Zel3DRep : public ZelRep {
  ZelDeclareClass(Zel3DRep);

 public:
  Zel3DRep();

  // See Zel3DBoundingSphere for its frame. Worked out anew at each call, so
  // it follows changes of the graph.
  Zel3DBoundingSphere GetBoundingSphere();

 protected:
  ~Zel3DRep() override;
};

// A 3D representation that groups others under an optional matrix.
class Zel3DBagRep : public Zel3DRep {
  ZelDeclareClass(Zel3DBagRep);

 public:
  Zel3DBagRep();

  // Appends child (the bag holds a reference). E_INVALIDARG for null, for a
  // child already in the bag, and for a child that is the bag or contains it
  // (a cycle would never end a walk, nor free its members).
  HRESULT AddChild(ZelRep* child);
  // E_INVALIDARG when child is not in the bag.
  HRESULT RemoveChild(ZelRep* child);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  // 0-based; null out of range. No reference added.
  ZelRep* GetChild(int index) const;

  // The matrix mapping the bag's contents into its parent's frame, or null
  // when the bag has none (the identity, but asked for by nobody).
  const Zel4x4Matrix* GetMatrix() const { return _hasMatrix ? &_matrix : nullptr; }
  void SetMatrix(const Zel4x4Matrix& matrix);
  void RemoveMatrix();

  void Draw(ZelRender& render, int withChildren) override;

 protected:
  ~Zel3DBagRep() override;

 private:
  bool Contains(const ZelRep* rep) const;
  std::vector<ZelOmxSR<ZelRep>> _children;
  Zel4x4Matrix _matrix;
  bool _hasMatrix = false;
};

// A representation of a 2D annotation (a text, a symbol) laid in the model:
// not a 3D representation, no matrix, no children.
class Zel2DRep : public ZelRep {
  ZelDeclareClass(Zel2DRep);

 public:
  Zel2DRep();

 protected:
  ~Zel2DRep() override;
};

// A path in the representation graph, root first; one element may be null.
// It holds one reference on each representation, released when it goes.
class ZelRepPath {
 public:
  ZelRepPath() = default;
  ZelRepPath(const ZelRepPath&) = delete;
  ZelRepPath& operator=(const ZelRepPath&) = delete;
  ~ZelRepPath();

  int GetSize() const { return static_cast<int>(_reps.size()); }
  bool IsEmpty() const { return _reps.empty(); }
  // 0-based, root first; null out of range. No reference added.
  ZelRep* operator[](int index) const;
  ZelRep* GetLast() const { return _reps.empty() ? nullptr : _reps.back().Get(); }
  void Append(ZelRep* rep);  // adds a reference (null allowed)
  void RemoveAll();

 private:
  std::vector<ZelOmxSR<ZelRep>> _reps;
};

// ---------------------------------------------------------------- iteration

// Which representations a hierarchy iteration visits; one that is refused is
// not entered either.
class ZelRepFilter {
 public:
  using Predicate = bool (*)(const ZelRep*);
  ZelRepFilter() = default;  // every representation
  explicit ZelRepFilter(Predicate accept) : _accept(accept) {}
  bool Accepts(const ZelRep* rep) const { return rep && (!_accept || _accept(rep)); }

 private:
  Predicate _accept = nullptr;
};

// The shown representations (hidden ones and everything under them are skipped).
ZelRepFilter SelectRepsInShownState();

// The representations of the current position of a hierarchy iteration, from
// the iteration's root down to the current one. Valid until the hierarchy
// iterator moves.
class ZelRepPathIterator {
 public:
  ZelRepPathIterator() = default;
  explicit ZelRepPathIterator(const std::vector<ZelRep*>* path) : _path(path) {}
  // The root of the path, or null when it is empty; Next gives the following
  // ones, down to the current representation, then null.
  ZelRep* Begin();
  ZelRep* Next();
  int GetSize() const { return _path ? static_cast<int>(_path->size()) : 0; }

 private:
  const std::vector<ZelRep*>* _path = nullptr;  // not owned
  std::size_t _next = 0;
};

// Depth-first, parent before children, in the order of the children, over a
// representation and everything under it that the filter accepts. No
// reference is held: the graph must stay as it is while the iteration runs.
//
//   Zel3DRepHierarchyIterator it(rep, SelectRepsInShownState());
//   for (ZelRep* r = it.Begin(); r; r = ++it) {
//     ZelRepPathIterator path = it.GetPathIterator();
//     for (ZelRep* p = path.Begin(); p; p = path.Next()) ...  // rep ... r
//   }
class Zel3DRepHierarchyIterator {
 public:
  Zel3DRepHierarchyIterator(ZelRep* root, const ZelRepFilter& filter);
  // Restarts at the root: the root if the filter accepts it, else null.
  ZelRep* Begin();
  // Moves on: the next representation, or null when every one was visited.
  ZelRep* operator++();
  ZelRep* GetCurrent() const { return _path.empty() ? nullptr : _path.back(); }
  ZelRepPathIterator GetPathIterator() const { return ZelRepPathIterator(&_path); }

 private:
  ZelRep* _root;
  ZelRepFilter _filter;
  std::vector<ZelRep*> _path;  // root ... current
  std::vector<int> _next;      // per level, the next child to try
};

// ---------------------------------------------------------------- renders

// What representations draw into. A render keeps the current matrix, from the
// frame of what is drawn now to the render's frame; a bag pushes its matrix
// before drawing its contents and pops it afterwards.
class ZelRender {
 public:
  explicit ZelRender(const Zel4x4Matrix& placement = Zel4x4Matrix());
  ZelRender(const ZelRender&) = delete;
  ZelRender& operator=(const ZelRender&) = delete;
  virtual ~ZelRender();

  // Whether hidden representations are drawn into this render (false: they
  // are skipped with everything under them).
  virtual bool DrawsHidden() const { return false; }
  // current := m * current (m applies first).
  void PushMatrix(const Zel4x4Matrix& m);
  void PopMatrix();
  const Zel4x4Matrix& GetCurrentMatrix() const { return _stack.back(); }

  virtual void DrawMesh(const ZelHostMesh& mesh) = 0;
  // A representation's body with the representation's kept check of its
  // data: what the body's queries keep, for a render that can use it; the
  // others draw the body as any other.
  virtual void DrawRepMesh(const ZelHostMesh& mesh, ZelMeshDerivedData& /*data*/) { DrawMesh(mesh); }

 private:
  std::vector<Zel4x4Matrix> _stack;  // never empty
};

// Gathers the axis-aligned box of what is drawn into it, in the frame of the
// transformation it is built with.
//   boundConstraint 1: the exact box of every vertex drawn;
//   boundConstraint 0 (or any other): the box of the mapped corners of each
//   body's own box, quicker and never smaller.
//   onlyShown true: hidden representations are skipped; false: drawn too.
class Zel3DBoundingBoxRender : public ZelRender {
 public:
  Zel3DBoundingBoxRender(ZelSupport& support, const ZelMathTransformation& transformation, int boundConstraint,
                         bool onlyShown);
  ~Zel3DBoundingBoxRender() override;

  bool DrawsHidden() const override { return !_onlyShown; }
  void DrawMesh(const ZelHostMesh& mesh) override;
  void DrawRepMesh(const ZelHostMesh& mesh, ZelMeshDerivedData& data) override;
  // The corners of the box gathered so far (an empty box: low +infinity,
  // high -infinity).
  void GetBoundingBox(ZelMathPoint& low, ZelMathPoint& high) const;
  const ZelSupport& GetSupport() const { return _support; }

 private:
  void AddMesh(const ZelHostMesh& mesh, ZelMeshDerivedData* data);

  ZelSupport& _support;  // not owned
  int _boundConstraint;
  bool _onlyShown;
  ZelMathBox _box;
};

// ---------------------------------------------------------------- visualization manager

// The application's visualization manager: knows the representation of each
// model object shown and builds the representation paths of path elements.
// It exists while the application's frame is open (see ZelHostLayout) and
// holds a reference on each attached representation and a weak reference on
// each object, so an object that goes away is forgotten.
class ZelVisManager : public ZelBaseUnknown {
  ZelDeclareClass(ZelVisManager);

 public:
  // The manager of the application, or null. No reference added.
  static ZelVisManager* GetVisManager();

  // rep becomes the representation of object (replacing any other).
  // E_INVALIDARG for a null argument; E_FAIL, nothing held, for an object
  // that is being destroyed.
  HRESULT AttachTo(ZelBaseUnknown* object, ZelRep* rep);
  // S_FALSE when object had no representation.
  HRESULT DetachFrom(ZelBaseUnknown* object);
  // No reference added; null when object has none.
  ZelRep* GetRep(ZelBaseUnknown* object);

  // Fills path (emptied first) with the representations of the elements of
  // element, root first, as shown through viewpoint.
  //   interactiveContext: 0, the model's own representations (the only
  //   context of this application);
  //   generativeAttribute: 1, elements without a representation are left out;
  //   0, each such element keeps its place as a null representation, so that
  //   position i of the path is that of element i;
  //   options: 0 (none defined).
  // E_INVALIDARG, path empty, for a null element or viewpoint or an unknown
  // context, attribute or option; S_OK otherwise (an empty path when no
  // element is shown).
  HRESULT GenerateRepPathFromPathElement(ZelPathElement* element, ZelViewpoint* viewpoint, ZelRepPath& path,
                                         int interactiveContext, int generativeAttribute, int options);
  // The values of its enumerated arguments.
  static constexpr int ModelContext = 0;         // interactiveContext
  static constexpr int SkipUnrepresented = 1;    // generativeAttribute
  static constexpr int KeepUnrepresented = 0;    // generativeAttribute
  static constexpr int NoGenerationOptions = 0;  // options

 protected:
  ~ZelVisManager() override;

 private:
  friend class ZelHostLayout;
  ZelVisManager();
  struct Attachment {
    ZelBaseUnknown_WR weak;
    ZelOmxSR<ZelRep> rep;
  };
  // The attachment of a living object, or null; forgets those of the dead
  // (see the definition for when).
  Attachment* Find(ZelBaseUnknown* object);
  static void Drop(Attachment& attachment);
  // By the object's identity (never dereferenced): a look costs the same
  // however many objects are shown.
  std::unordered_map<const ZelBaseUnknown*, Attachment> _attachments;
  long long _deathsSeen = -1;       // ZelWeakReferencedObjectDeaths at the last pass over them
  std::size_t _looksSincePass = 0;  // looks since that pass
};

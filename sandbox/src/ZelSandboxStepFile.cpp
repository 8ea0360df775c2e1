// STEP files through Open CASCADE's document reader and writer (XCAF: the
// product structure with names and colours), meshed by its incremental
// mesher. The only file of the project that includes Open CASCADE: its
// headers are heavy, and warn under the project's warnings (they are taken
// as system headers).
#include "ZelSandboxStepFile.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Controller.hxx>
#include <Standard_Failure.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <TDF_Label.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "ZelSandboxText.h"

namespace {

// From this size on, reading and meshing say how far they are.
constexpr std::uintmax_t kProgressBytes = 1u << 20;

// Counts what Open CASCADE reports instead of letting it print (its default
// printer writes to standard output, where the transcript goes).
class CountingPrinter : public Message_Printer {
 public:
  // Mutable because send() is const in Message_Printer, yet has to count.
  mutable int warnings = 0, failures = 0;
  void Reset() { warnings = failures = 0; }

 protected:
  // Trace and info messages count as neither. Message_Alarm and the graver Message_Fail both count
  // as failures, so one message never raises both counters.
  void send(const TCollection_AsciiString&, const Message_Gravity gravity) const override {
    if (gravity == Message_Warning) ++warnings;
    if (gravity >= Message_Alarm) ++failures;
  }
};

// The messenger is the process's: its printers are replaced once, by ours.
CountingPrinter& Printer() {
  // The handle shares ownership with the messenger that AddPrinter() gives it to, so the printer
  // stays alive as long as either needs it.
  static Handle(CountingPrinter) printer = new CountingPrinter;
  static std::once_flag once;
  // Clearing the printers twice would be harmless, but a second AddPrinter() must not run beside a
  // first one, so the set-up is tied to a once_flag and not to the first reader or writer.
  std::call_once(once, [] {
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    messenger->ChangePrinters().Clear();
    messenger->AddPrinter(printer);
    // The controller defines the reader's and writer's parameters (the unit
    // of the file written among them).
    STEPControl_Controller::Init();
  });
  // Every call starts the counts at zero, so the totals a read reports are its own. The returned
  // object is shared, and a later call wipes what an earlier caller has not read yet.
  printer->Reset();
  return *printer;
}

// Prints a long translation's progress in steps of a quarter. Show() can be called far more often
// than that, so _next holds the lowest percentage that is worth a line.
class StderrProgress : public Message_ProgressIndicator {
 public:
  explicit StderrProgress(std::string what) : _what(std::move(what)) {}
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {
    const int percent = static_cast<int>(GetPosition() * 100.0);
    if (percent < _next) return;
    std::fprintf(stderr, "zelasm_sandbox: %s: %d%%\n", _what.c_str(), percent);
    // Integer division moves the threshold to the next multiple of 25 above the current value: at
    // 60% it becomes 60 / 25 * 25 + 25 = 75, so skipped steps are not printed afterwards. At 100%
    // it becomes 125, which ends the output.
    _next = percent / 25 * 25 + 25;
  }

 private:
  std::string _what;
  int _next = 25;
};

// The label's name attribute as UTF-8, or an empty string when it has none. Callers treat empty as
// unnamed and choose their own fallback.
std::string NameOf(const TDF_Label& label) {
  Handle(TDataStd_Name) name;
  if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return std::string();
  return TCollection_AsciiString(name->Get()).ToCString();
}

// The label's path in the document tree, such as "0:1:1:2". It is unique within one document,
// unlike a name, and therefore serves as the key of _references and _instances.
std::string EntryOf(const TDF_Label& label) {
  TCollection_AsciiString entry;
  TDF_Tool::Entry(label, entry);
  return entry.ToCString();
}

// The reader's label for a component without a name of its own.
bool IsPlaceLabel(const std::string& name) { return name.rfind("=>[", 0) == 0; }

// Blanks, quotes and '#' (and control characters) would break a script's words.
std::string Sanitized(const std::string& name, const char* fallback) {
  // The fallback replaces an empty name or a place label before the characters are checked. "Bolt
  // M6" comes out as "Bolt_M6", which can collide with another name, so callers pass the result
  // through Unique(). Bytes of multi-byte UTF-8 characters are left alone: the c >= 0 test
  // excludes them where char is signed.
  std::string out = name.empty() || IsPlaceLabel(name) ? std::string(fallback) : name;
  for (char& c : out)
    if ((c >= 0 && c <= ' ') || c == '"' || c == '#' || c == 0x7f) c = '_';
  return out;
}

// A product's name as the level list and flags show it.
std::string ShownName(const TDF_Label& label) {
  // Unlike Sanitized(), this keeps blanks, quotes and '#', since the result is for display and not
  // a word of a script. Only control characters turn into blanks.
  std::string name = NameOf(label);
  if (name.empty() || IsPlaceLabel(name)) name = "Product";
  for (char& c : name)
    if (c >= 0 && c < ' ') c = ' ';
  return name;
}

// Tells whether a name is just a kind of shape, or no name at all, and so says nothing of a
// product of its own. The empty string is in the set on purpose: an unnamed shape counts too.
// IsPart() relies on this.
bool TopologyWord(const std::string& name) {
  static const std::set<std::string> words = {"SOLID", "SHELL", "COMPOUND", "COMPSOLID", "FACE",
                                              "WIRE",  "EDGE",  "VERTEX",   ""};
  return words.count(name) > 0 || IsPlaceLabel(name);
}

// Value() counts rows and columns from 1, so column(1) to column(3) are the images of the x, y and
// z axes, and the translation is passed separately as the origin.
Zel4x4Matrix MatrixOf(const gp_Trsf& t) {
  // Open CASCADE's column vectors: the images of the axes are its columns
  // (scale included in Value); the host's rows.
  auto column = [&t](int c) { return ZelMathVector(t.Value(1, c), t.Value(2, c), t.Value(3, c)); };
  const gp_XYZ o = t.TranslationPart();
  return Zel4x4Matrix(column(1), column(2), column(3), ZelMathPoint(o.X(), o.Y(), o.Z()));
}

// Turns one XCAF document into host nodes. Build() starts Instance() at each top shape; Instance()
// walks down the product structure and calls Reference() at each part, which meshes it through
// Body() once and hands later occurrences the same reference name. The name sets and counters run
// through the whole walk, so an object serves a single Build().
class Reader {
 public:
  Reader(const std::function<bool(const std::string&)>& taken, double deflection, bool progress)
      : _taken(taken), _deflection(deflection), _progress(progress) {}

  bool Build(const Handle(TDocStd_Document) & document, ZelSandboxStepAssembly& out, std::string& error);

 private:
  // Gives the base itself if it is free, else base.2, base.3 and so on, and reserves the result at
  // once. For a part the name with ".Rep" must be free as well and is reserved with it: if
  // "Bolt.Rep" is taken, a part "Bolt" becomes "Bolt.2" even though "Bolt" is free. The loop ends
  // only when _taken eventually answers false.
  std::string Unique(const std::string& base, bool part) {
    auto free = [&](const std::string& n) {
      return !_used.count(n) && !_taken(n) && !(part && (_used.count(n + ".Rep") || _taken(n + ".Rep")));
    };
    std::string name = base;
    for (int k = 2; !free(name); ++k) name = base + "." + std::to_string(k);
    _used.insert(name);
    if (part) _used.insert(name + ".Rep");
    return name;
  }
  // Looks for a surface colour first, then a general one, then a curve colour, and takes the first
  // found. Without one the node stays untouched and false is returned, so callers can try another
  // label.
  bool Colour(const TDF_Label& label, ZelSandboxNode& node) {
    Quantity_Color c;
    bool found = false;
    for (XCAFDoc_ColorType type : {XCAFDoc_ColorSurf, XCAFDoc_ColorGen, XCAFDoc_ColorCurv})
      if (!found) found = _colours->GetColor(label, type, c);
    if (!found) return false;
    Standard_Real r, g, b;
    c.Values(r, g, b, Quantity_TOC_RGB);
    const double rgb[3] = {r, g, b};
    node.hasColor = node.hasColour = true;
    for (int i = 0; i < 3; ++i) node.color[i] = std::clamp(static_cast<int>(std::lround(rgb[i] * 255.0)), 0, 255);
    // The fractions are taken from the rounded integers, not from the file's value, so that both
    // fields describe the same colour: 0.5 becomes 128 and then 128 / 255, about 0.502.
    node.colour = {node.color[0] / 255.0, node.color[1] / 255.0, node.color[2] / 255.0};
    return true;
  }
  // A part written as an assembly of its representations (a solid, a
  // compound of wires...) stays one part.
  bool IsPart(const TDF_Label& label) const {
    if (!XCAFDoc_ShapeTool::IsAssembly(label)) return true;
    TDF_LabelSequence components;
    XCAFDoc_ShapeTool::GetComponents(label, components);
    // An assembly without components is no part: it becomes a product without children and does
    // not reach Reference(), which would fail for want of faces.
    if (components.IsEmpty()) return false;
    for (int i = 1; i <= components.Length(); ++i) {
      TDF_Label referred;
      // One component that is itself an assembly, or whose shape has a real name, is enough to
      // make this a product. An assembly of "SOLID" and an unnamed shape stays a part; "SOLID"
      // beside "Bolt" does not.
      if (!XCAFDoc_ShapeTool::GetReferredShape(components(i), referred) || XCAFDoc_ShapeTool::IsAssembly(referred) ||
          !TopologyWord(NameOf(referred)))
        return false;
    }
    return true;
  }
  bool Reference(const TDF_Label& label, std::string& name, std::string& error);
  bool Body(const TopoDS_Shape& shape, int dimension, const std::string& name, ZelSandboxNode& reference);
  bool Instance(const TDF_Label& product, const TDF_Label& component, ZelSandboxNode& node, std::string& error,
                int depth);

  // Held by reference: the caller's function must outlive the reader, and a temporary must not be
  // passed.
  const std::function<bool(const std::string&)>& _taken;
  double _deflection;
  bool _progress;
  Handle(XCAFDoc_ShapeTool) _shapes;
  Handle(XCAFDoc_ColorTool) _colours;
  std::set<std::string> _used;                     // names given, and the representations' of parts
  std::set<std::string> _defaultNames;             // instance names that are no aliases
  std::map<std::string, std::string> _references;  // part label -> reference name
  std::map<std::string, int> _instances;           // product label -> instances met so far
  // Points into the assembly given to Build(), so Reference() can append finished parts from any
  // depth of the walk.
  std::vector<ZelSandboxNode>* _referenceNodes = nullptr;
  int _partCount = 0, _partsMeshed = 0;
  int _untessellated = 0;
};

// Copies the triangulation already stored in the shape's faces into one body, so the shape must
// have been meshed before. Returns false, with nothing appended and no name used up, when no face
// had triangles.
bool Reader::Body(const TopoDS_Shape& shape, int dimension, const std::string& name, ZelSandboxNode& reference) {
  ZelSandboxShape body;
  body.kind = "step";
  ZelHostMesh& mesh = body.mesh;
  mesh.dimension = dimension;
  int face = 0;
  // The face number advances for faces without a triangulation too, so triangleFaces and edgeFaces
  // hold the face's position in the shape and may have gaps.
  for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next(), ++face) {
    const TopoDS_Face& shapeFace = TopoDS::Face(f.Current());
    TopLoc_Location location;
    const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(shapeFace, location);
    if (triangulation.IsNull()) {
      ++_untessellated;
      continue;
    }
    // The nodes are stored in the triangulation's own frame; the location brings them into that of
    // the shape.
    const gp_Trsf place = location.Transformation();
    // Each face appends its own nodes, and points on a border between two faces therefore occur
    // twice. Node numbers start at 1 within a face: with 4 vertices already present, triangle (1,
    // 2, 3) becomes (4, 5, 6).
    const int base = static_cast<int>(mesh.vertices.size());
    for (int i = 1; i <= triangulation->NbNodes(); ++i) {
      const gp_Pnt p = triangulation->Node(i).Transformed(place);
      mesh.vertices.emplace_back(p.X(), p.Y(), p.Z());
    }
    // A reversed face's triangles are wound against its outside.
    const bool reversed = shapeFace.Orientation() == TopAbs_REVERSED;
    for (int t = 1; t <= triangulation->NbTriangles(); ++t) {
      int a, b, c;
      triangulation->Triangle(t).Get(a, b, c);
      // Swapping two corners turns the winding round, so that the triangles of reversed faces also
      // look outwards.
      if (reversed) std::swap(b, c);
      mesh.triangles.push_back({base + a - 1, base + b - 1, base + c - 1});
      body.triangleFaces.push_back(face);
    }
    for (TopExp_Explorer e(shapeFace, TopAbs_EDGE); e.More(); e.Next()) {
      // The edge is read as a chain of the face's own triangulation nodes, so the drawn line runs
      // exactly along triangle borders. An edge between two faces is met once in each and is
      // stored for both, each time with that face's number.
      const Handle(Poly_PolygonOnTriangulation) polygon =
          BRep_Tool::PolygonOnTriangulation(TopoDS::Edge(e.Current()), triangulation, location);
      if (polygon.IsNull()) continue;
      const TColStd_Array1OfInteger& nodes = polygon->Nodes();
      // A chain of n nodes gives n - 1 segments, hence the strict comparison with Upper().
      for (int k = nodes.Lower(); k < nodes.Upper(); ++k) {
        mesh.edges.push_back({base + nodes(k) - 1, base + nodes(k + 1) - 1});
        body.edgeFaces.push_back(face);
      }
    }
  }
  if (mesh.triangles.empty()) return false;
  body.name = Unique(name, false);
  reference.shapes.push_back(std::move(body));
  return true;
}

// Makes the reference node of a part, or finds the one made before. The first call for a label
// meshes the shape and splits it into bodies: solids, shells outside solids, faces outside shells,
// and edges outside faces, so that nothing is taken twice. Later calls only return the name. A
// failure sets error and ends the whole build.
bool Reader::Reference(const TDF_Label& label, std::string& name, std::string& error) {
  const std::string entry = EntryOf(label);
  if (auto known = _references.find(entry); known != _references.end()) {
    name = known->second;
    return true;
  }
  ZelSandboxNode reference;
  reference.kind = ZelSandboxNode::Reference;
  reference.name = name = Unique(Sanitized(NameOf(label), "Part"), true);
  reference.hasAlias = true;
  reference.alias = ShownName(label);
  const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(label);
  if (shape.IsNull()) {
    error = "the part " + ZelSandboxQuoted(NameOf(label)) + " has no shape";
    return false;
  }
  if (!Colour(label, reference)) {
    // A colour on one of its solids or faces, as exporters often write it.
    TDF_LabelSequence subShapes;
    XCAFDoc_ShapeTool::GetSubShapes(label, subShapes);
    // The first coloured sub-shape gives its colour to the whole part; the loop stops there, and
    // differing colours on other faces are not kept.
    for (int i = 1; i <= subShapes.Length() && !reference.hasColor; ++i) Colour(subShapes(i), reference);
  }
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  const double size = box.IsVoid() ? 1.0 : std::sqrt(box.SquareExtent());
  // Without a given deflection the tolerance follows the part's size: a diagonal of 500 allows
  // 1.0, and one of 0.0001 would allow 2e-7 and is raised to 1e-6. A shape with an empty box
  // counts as size 1, so the mesher gets a positive value in every case.
  const double deflection = _deflection > 0.0 ? _deflection : std::max(size * 0.002, 1e-6);
  try {
    // The constructor does the meshing and stores the result in the shape's faces, where Body()
    // picks it up; the mesher object itself is not needed afterwards. The deflection is absolute
    // (the first false), and the angle is limited to 0.35 radians, about 20 degrees.
    BRepMesh_IncrementalMesh mesher(shape, deflection, false, 0.35, false);
  } catch (const Standard_Failure&) {
    error = "the part " + ZelSandboxQuoted(NameOf(label)) + " could not be tessellated";
    return false;
  }
  const std::string base = reference.name;
  int solids = 0, shells = 0;
  // The number grows only when a body was made, so skipped solids leave no gap: the names run
  // ".Solid", ".Solid2", ".Solid3".
  for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
    if (Body(s.Current(), ZelMeshSolid, base + ".Solid" + (solids ? std::to_string(solids + 1) : ""), reference))
      ++solids;
  // The third argument leaves out shells that lie in a solid, since those faces are already in the
  // solid's body.
  for (TopExp_Explorer s(shape, TopAbs_SHELL, TopAbs_SOLID); s.More(); s.Next())
    if (Body(s.Current(), ZelMeshSurface, base + ".Shell" + (shells ? std::to_string(shells + 1) : ""), reference))
      ++shells;
  TopoDS_Compound loose;
  BRep_Builder builder;
  builder.MakeCompound(loose);
  bool anyFace = false;
  // Faces outside any shell are gathered in one compound, so they become a single surface body and
  // not one body for each face.
  for (TopExp_Explorer f(shape, TopAbs_FACE, TopAbs_SHELL); f.More(); f.Next()) {
    builder.Add(loose, f.Current());
    anyFace = true;
  }
  if (anyFace) Body(loose, ZelMeshSurface, base + ".Faces", reference);
  // Loose edges (a compound of wires beside the solid): a wire body.
  ZelSandboxShape wires;
  wires.kind = "step";
  wires.mesh.dimension = ZelMeshWire;
  for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    // A degenerated edge, such as the pole of a sphere, has no curve in space to sample.
    if (BRep_Tool::Degenerated(edge)) continue;
    try {
      BRepAdaptor_Curve curve(edge);
      GCPnts_TangentialDeflection points(curve, 0.35, deflection);
      // The first vertex of this edge; it hides the outer base, which is a name. Point i is stored
      // at base + i - 1, so from the second point on, a segment joins base + i - 2 to base + i -
      // 1, and separate edges are never joined to each other.
      const int base = static_cast<int>(wires.mesh.vertices.size());
      for (int i = 1; i <= points.NbPoints(); ++i) {
        const gp_Pnt p = points.Value(i);
        wires.mesh.vertices.emplace_back(p.X(), p.Y(), p.Z());
        if (i > 1) wires.mesh.edges.push_back({base + i - 2, base + i - 1});
      }
    } catch (const Standard_Failure&) {
      // One curve that cannot be sampled costs only its own edge, not the part.
      continue;
    }
  }
  if (!wires.mesh.edges.empty()) {
    wires.name = Unique(base + ".Edges", false);
    reference.shapes.push_back(std::move(wires));
  }
  if (reference.shapes.empty()) {
    error = "the part " + ZelSandboxQuoted(NameOf(label)) + " gave no faces to tessellate";
    return false;
  }
  // Counts distinct parts, not occurrences, because a known part has returned long before.
  ++_partsMeshed;
  if (_progress && (_partsMeshed % 100 == 0 || _partsMeshed == _partCount))
    std::fprintf(stderr, "zelasm_sandbox: tessellating: %d of %d parts\n", _partsMeshed, _partCount);
  // Entered only after the part has its bodies, so a name found in the map belongs to a reference
  // that is in the list or about to be added on the next line.
  _references.emplace(entry, name);
  _referenceNodes->push_back(std::move(reference));
  return true;
}

// Fills node for one placing of a product, then its children by recursion. A null component stands
// for a top shape of the file, which has no placement or instance name. A part becomes an
// occurrence that names its reference; anything else becomes a product with children. False from
// any depth stops the walk with error set.
bool Reader::Instance(const TDF_Label& product, const TDF_Label& component, ZelSandboxNode& node, std::string& error,
                      int depth) {
  if (depth > 64) {
    error = "products nested more than 64 deep";
    return false;
  }
  const std::string productName = Sanitized(NameOf(product), "Product");
  // Counts by label, also for instances that carry a name of their own: of three placings of
  // "Bolt" with the second called "Left", the names are "Bolt.1", "Left" and "Bolt.3". Two
  // different products both called "Bolt" each start at 1, and Unique() makes the second
  // "Bolt.1.2".
  const int number = ++_instances[EntryOf(product)];
  const std::string instanceName = component.IsNull() ? std::string() : NameOf(component);
  const bool aliased = !instanceName.empty() && !IsPlaceLabel(instanceName) && !_defaultNames.count(instanceName);
  const bool part = IsPart(product);
  // The top of the file is no instance: an assembly there shows its own
  // name; a part there is an occurrence of its reference, named as such.
  const bool top = component.IsNull() && !part;
  node.hasAlias = true;
  node.alias = aliased ? instanceName : top ? ShownName(product) : ShownName(product) + "." + std::to_string(number);
  for (char& c : node.alias)
    if (c >= 0 && c < ' ') c = ' ';
  // The name is cleaned and made unique for scripts, while the alias above keeps the text as the
  // user wrote it. The two can therefore differ, and several nodes may share an alias.
  node.name = Unique(aliased ? Sanitized(instanceName, "Product")
                     : top   ? productName
                             : productName + "." + std::to_string(number),
                     part);
  if (!component.IsNull()) {
    // Exporters write an identity placement on instances that stay where
    // their product is: that is no placement of their own.
    const gp_Trsf place = XCAFDoc_ShapeTool::GetLocation(component).Transformation();
    // Compared exactly and without a tolerance, so even a tiny shift is kept as a placement.
    // Column 4 is the translation, for which the identity wants 0.
    bool identity = true;
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 4; ++c) identity = identity && place.Value(r, c) == (r == c ? 1.0 : 0.0);
    if (!identity) {
      node.hasMatrix = true;
      node.matrix = MatrixOf(place);
    }
    Colour(component, node);  // the instance's colour wins over its product's
  }
  if (part) {
    node.kind = ZelSandboxNode::Occurrence;
    // An occurrence keeps only the colour of its instance; the part's own colour sits on the
    // reference node.
    return Reference(product, node.reference, error);
  }
  node.kind = ZelSandboxNode::Product;
  if (!node.hasColor) Colour(product, node);
  TDF_LabelSequence components;
  XCAFDoc_ShapeTool::GetComponents(product, components);
  // Sized once before the recursion, so the child reference passed down stays valid while its
  // siblings are filled in.
  node.children.resize(static_cast<std::size_t>(components.Length()));
  for (int i = 1; i <= components.Length(); ++i) {
    TDF_Label referred;
    if (!XCAFDoc_ShapeTool::GetReferredShape(components(i), referred)) {
      error = "a component of " + ZelSandboxQuoted(NameOf(product)) + " places nothing";
      return false;
    }
    if (!Instance(referred, components(i), node.children[static_cast<std::size_t>(i - 1)], error, depth + 1))
      return false;
  }
  return true;
}

// Works in two passes: the first looks at all shapes, to count the parts for the progress lines
// and to find a name that every instance shares; the second walks the free shapes, those not
// placed in any assembly, as roots. The first must be complete before Instance() decides about
// aliases.
bool Reader::Build(const Handle(TDocStd_Document) & document, ZelSandboxStepAssembly& out, std::string& error) {
  _shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  _colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
  _referenceNodes = &out.references;
  TDF_LabelSequence all;
  _shapes->GetShapes(all);
  // The names of all instances of the file: one written alike on every one
  // of them is the exporter's, not the user's.
  std::set<std::string> instanceNames;
  int instanceCount = 0;
  for (int i = 1; i <= all.Length(); ++i) {
    if (IsPart(all(i))) ++_partCount;
    TDF_LabelSequence components;
    XCAFDoc_ShapeTool::GetComponents(all(i), components);
    for (int c = 1; c <= components.Length(); ++c, ++instanceCount) instanceNames.insert(NameOf(components(c)));
  }
  // With a single instance there is nothing to compare, so its name counts as the user's. If four
  // instances are all called "Item", none of them uses it as alias; if one of the four differs,
  // all four names are kept.
  if (instanceCount > 1 && instanceNames.size() == 1) _defaultNames = instanceNames;
  TDF_LabelSequence free;
  _shapes->GetFreeShapes(free);
  std::vector<TDF_Label> tops;
  for (int i = 1; i <= free.Length(); ++i)
    if (!XCAFDoc_ShapeTool::GetShape(free(i)).IsNull()) tops.push_back(free(i));
  if (tops.empty()) {
    // It has shape representations (the reader found roots), none of which
    // became a shape.
    error = "its shapes could not be translated (none of them gave a shape)";
    return false;
  }
  out.roots.resize(tops.size());
  for (std::size_t i = 0; i < tops.size(); ++i)
    if (!Instance(tops[i], TDF_Label(), out.roots[i], error, 0)) return false;
  return true;
}

Handle(TDocStd_Document) NewDocument() {
  Handle(TDocStd_Document) document;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
  return document;
}

// The beginning of every exchange file.
bool BeginsAsStep(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(64, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cuts the buffer to what was read, so a file shorter than 64 bytes is not compared with filler
  // zeros. An empty file leaves no start position and is refused.
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  // Only blanks and line ends may come before the keyword, which must be in capitals and followed
  // by its semicolon. A byte order mark in front makes the test fail.
  return start != std::string::npos && head.compare(start, 13, "ISO-10303-21;") == 0;
}

}  // namespace

// Checks the path and the first bytes before the library sees the file, so common mistakes get a
// plain reason. Then it reads the entities, translates them into a document and lets Reader build
// the nodes. The assembly is assigned only when everything worked; on failure it keeps its old
// content and error says why.
bool ZelSandboxReadStepFile(const std::string& path, double deflection,
                            const std::function<bool(const std::string&)>& taken, ZelSandboxStepAssembly& assembly,
                            std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read the STEP file (a folder, not a file)";
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary)) {
    error = "cannot read the STEP file (no such file)";
    return false;
  }
  if (!BeginsAsStep(path)) {
    error = "not a STEP file (it does not begin with ISO-10303-21)";
    return false;
  }
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  // If the size cannot be told, the file is read without progress lines; that is no error.
  const bool progress = !ec && bytes >= kProgressBytes;
  CountingPrinter& printer = Printer();
  const std::string shown = ZelSandboxShortened(path);
  // Each return after Printer() goes through here, so the counted messages are reported for failed
  // reads as well as for good ones.
  auto finish = [&](bool ok) {
    if (printer.warnings || printer.failures)
      std::fprintf(stderr, "zelasm_sandbox: %s: the STEP reader's messages, not shown: warnings %d, failures %d\n",
                   shown.c_str(), printer.warnings, printer.failures);
    return ok;
  };
  if (progress) std::fprintf(stderr, "zelasm_sandbox: reading %s (%ju bytes)\n", shown.c_str(), bytes);
  try {
    STEPCAFControl_Reader reader;
    // Only names and colours are used by Reader; the other kinds of data are switched off so that
    // they are not translated for nothing.
    reader.SetColorMode(true);
    reader.SetNameMode(true);
    reader.SetLayerMode(false);
    reader.SetPropsMode(false);
    reader.SetGDTMode(false);
    reader.SetMatMode(false);
    reader.SetViewMode(false);
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
      error = "a damaged STEP file (its entities could not be read: truncated, or not ISO 10303-21 inside)";
      return finish(false);
    }
    if (reader.NbRootsForTransfer() == 0) {
      // No root: either nothing in it is a shape, or what is could not be read as one.
      const Handle(Interface_InterfaceModel) model = reader.ChangeReader().Model();
      bool shapes = false;
      // Entities are numbered from 1. One shape representation is enough to choose between the two
      // reasons, so the search stops at the first.
      for (int i = 1; !model.IsNull() && i <= model->NbEntities() && !shapes; ++i)
        shapes = model->Value(i)->IsKind(STANDARD_TYPE(StepShape_ShapeRepresentation));
      error = shapes ? "its shapes could not be translated (none of them gave a shape)" : "it holds no shapes";
      return finish(false);
    }
    Handle(TDocStd_Document) document = NewDocument();
    Handle(StderrProgress) indicator = new StderrProgress("translating " + shown);
    const bool translated = progress ? reader.Transfer(document, indicator->Start()) : reader.Transfer(document);
    if (!translated) {
      error = "its shapes could not be translated";
      return finish(false);
    }
    // Built in a local object, because Build() fills its output step by step and may fail halfway.
    ZelSandboxStepAssembly read;
    Reader builder(taken, deflection, progress);
    if (!builder.Build(document, read, error)) return finish(false);
    assembly = std::move(read);
  } catch (const Standard_Failure& failure) {
    error = std::string("the STEP reader failed (") + ZelSandboxShortened(failure.GetMessageString()) + ")";
    return finish(false);
  }
  return finish(true);
}

// Writes in two passes: first a label for each product, then the components that place them.
// Labels stand at the same index as their products, so a component may place a product that comes
// later in the list.
bool ZelSandboxWriteStepFile(const ZelSandboxStepDocument& d, const std::string& path, std::string& error) {
  Printer();
  try {
    Handle(TDocStd_Document) document = NewDocument();
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    auto colour = [](const int rgb[3]) {
      return Quantity_Color(rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, Quantity_TOC_RGB);
    };
    std::vector<TDF_Label> labels;
    for (const ZelSandboxStepProduct& p : d.products) {
      TDF_Label label;
      // A product with components is an assembly and its solids are not looked at; NewShape()
      // gives it an empty label that AddComponent() fills in the second pass.
      if (p.components.empty()) {
        TopoDS_Compound compound;
        BRep_Builder builder;
        builder.MakeCompound(compound);
        for (const ZelSandboxStepSolid& s : p.solids) {
          const gp_Pnt o(s.origin.GetX(), s.origin.GetY(), s.origin.GetZ());
          if (s.kind == ZelSandboxStepSolid::Box)
            builder.Add(compound, BRepPrimAPI_MakeBox(o, s.size.GetX(), s.size.GetY(), s.size.GetZ()).Shape());
          else
            builder.Add(compound, BRepPrimAPI_MakeCylinder(gp_Ax2(o, gp::DZ()), s.radius, s.height).Shape());
        }
        TopoDS_Shape shape = compound;
        // A lone solid is taken out of its compound and written as a plain solid; several solids,
        // or none, stay in the compound.
        if (p.solids.size() == 1) shape = TopoDS_Iterator(compound).Value();
        // With false the compound is added as one shape and is not broken up into an assembly of
        // its solids.
        label = shapes->AddShape(shape, false);
      } else {
        label = shapes->NewShape();
      }
      // The true argument has the text read as UTF-8, the encoding NameOf() gives back on reading.
      TDataStd_Name::Set(label, TCollection_ExtendedString(p.name.c_str(), true));
      if (p.hasColour) colours->SetColor(label, colour(p.rgb), XCAFDoc_ColorSurf);
      labels.push_back(label);
    }
    for (std::size_t i = 0; i < d.products.size(); ++i)
      for (const ZelSandboxStepComponent& c : d.products[i].components) {
        if (c.product < 0 || static_cast<std::size_t>(c.product) >= labels.size()) {
          error = "a component places no product of the document";
          return false;
        }
        gp_Trsf turn, move;
        // With no angle the axis is not touched and may be left at zero; gp_Dir throws for a
        // vector without length.
        if (c.angleDegrees != 0.0)
          turn.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(c.axis.GetX(), c.axis.GetY(), c.axis.GetZ())),
                           c.angleDegrees * M_PI / 180.0);
        move.SetTranslation(gp_Vec(c.translation.GetX(), c.translation.GetY(), c.translation.GetZ()));
        // The right factor acts first: the product is turned about the origin and then moved. With
        // 90 degrees about z and a translation of (10, 0, 0), the point (1, 0, 0) goes to (0, 1,
        // 0) and then to (10, 1, 0).
        const TDF_Label component =
            shapes->AddComponent(labels[i], labels[static_cast<std::size_t>(c.product)], TopLoc_Location(move * turn));
        if (!c.name.empty()) TDataStd_Name::Set(component, TCollection_ExtendedString(c.name.c_str(), true));
        if (c.hasColour) colours->SetColor(component, colour(c.rgb), XCAFDoc_ColorSurf);
      }
    // Components were added to the labels only; this rebuilds the assemblies' shapes from them
    // before the transfer.
    shapes->UpdateAssemblies();
    // The document's lengths are in the file's unit, written as such.
    XCAFDoc_DocumentTool::SetLengthUnit(document, d.inches ? 0.0254 : 0.001);
    // The document's unit is given in metres, the writer's by name, and the two must agree: if
    // they differ, the writer converts the lengths. This parameter is global to the process, so it
    // has to be set for each file.
    Interface_Static::SetCVal("write.step.unit", d.inches ? "INCH" : "MM");
    STEPCAFControl_Writer writer;
    writer.SetColorMode(true);
    writer.SetNameMode(true);
    // Nothing is written when the transfer fails, as the second call is then skipped.
    const bool ok = writer.Transfer(document, STEPControl_AsIs) && writer.Write(path.c_str()) == IFSelect_RetDone;
    Interface_Static::SetCVal("write.step.unit", "MM");
    if (!ok) error = "the STEP writer could not write " + ZelSandboxShortened(path);
    return ok;
  } catch (const Standard_Failure& failure) {
    error = std::string("the STEP writer failed (") + ZelSandboxShortened(failure.GetMessageString()) + ")";
    return false;
  }
}

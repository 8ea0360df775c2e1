/*
 * Generates an assembly from two counts, either as the text of a scene file or directly in a host
 * scene. Bodies, positions and angles are computed from indices, with no random numbers, so equal
 * counts give the same assembly. SceneFile and Build both take shapes from BodyOf and the tree
 * from Walk, and their visitors keep stacks that rely on each Open being paired with a Close. The
 * camera and the handling of each body kind are written out in both, so a change to either has to
 * be made twice.
 */
#include "ZelSandboxAssembly.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostScene.h"
#include "ZelSandboxShapes.h"

namespace {

// A reference's body: its kind and its numbers, as the scene file gives them.
struct Body {
  enum Kind { Box, Sphere, Cylinder } kind;
  double a[3], b[3];  // box: min, max; sphere: centre; cylinder: base, axis
  double radius;
  int segments, rings;
};

Body BodyOf(int r) {
  // The divisors 3, 7 and 5 share no factor, so kind, size and height repeat together only after
  // 105 references. Reference 5 is a cylinder with size 1.0 and height 0.3, hence radius 0.8. All
  // three kinds rest on z = 0, the sphere because its centre is one radius up.
  const double size = 0.6 + 0.08 * (r % 7), height = 0.3 + 0.15 * (r % 5);
  switch (r % 3) {
    case 0:
      return {Body::Box, {-size, -0.8 * size, 0}, {size, 0.8 * size, height}, 0, 0, 0};
    case 1:
      return {Body::Sphere, {0, 0, size}, {0, 0, 0}, size, 8, 6};
    default:
      return {Body::Cylinder, {0, 0, 0}, {0, 0, height}, 0.8 * size, 10, 0};
  }
}

// Numbers written so that reading them back gives the same doubles.
void AppendNumber(std::string& out, double v) {
  // The longest text, with sign, point and exponent, has 24 characters, so none is cut.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  out += text;
}
void AppendTriple(std::string& out, const double v[3]) {
  out += '[';
  for (int i = 0; i < 3; ++i) {
    if (i) out += ", ";
    AppendNumber(out, v[i]);
  }
  out += ']';
}

// What the walk of the assembly hands each product and occurrence.
struct Placed {
  std::string name;
  int reference = -1;  // an occurrence's; -1 for a product
  bool hasMatrix = false;
  bool rotated = false;  // the matrix's 12 numbers (else a translation by its last row)
  double rows[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  Zel4x4Matrix Matrix() const {
    return {{rows[0][0], rows[0][1], rows[0][2]},
            {rows[1][0], rows[1][1], rows[1][2]},
            {rows[2][0], rows[2][1], rows[2][2]},
            {rows[3][0], rows[3][1], rows[3][2]}};
  }
};

}  // namespace

// Counts below 1 become 1, so the divisions by _references and _side are defined. For 1000
// occurrences the cube root of 100 rounds up to 5 branches, which gives 125 lowest sub-assemblies
// for 8 occurrences each, and a grid 32 cells wide.
ZelSandboxAssembly::ZelSandboxAssembly(int occurrences, int references)
    : _occurrences(std::max(occurrences, 1)), _references(std::max(references, 1)) {
  // About ten occurrences in each lowest sub-assembly.
  _branching = std::max(2, static_cast<int>(std::ceil(std::cbrt(_occurrences / 10.0))));
  _side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(_occurrences))));
}

int ZelSandboxAssembly::ReferenceOf(int g) const {
  // 7919 is prime, so _references consecutive occurrences use each reference once, unless that
  // count is a multiple of 7919. With 10 references, occurrences 0, 1 and 2 get 0, 9 and 8. The
  // product is a long long because it leaves the range of a 32-bit int after g = 271181.
  return static_cast<int>((static_cast<long long>(g) * 7919) % _references);
}

ZelMathPoint ZelSandboxAssembly::CellOf(int g) const {
  const int column = g % _side, row = g / _side;
  return {Spacing() * column, Spacing() * row, 0.0};
}

ZelMathPoint ZelSandboxAssembly::Eye() const {
  // Over the cell in the middle of the middle row.
  const int rows = (_occurrences - 1) / _side + 1;
  // Only rows in use are counted: 5 occurrences give a side of 3 but 2 rows, so the eye stands
  // over column 1, row 0.
  const int column = _side / 2, row = (rows - 1) / 2;
  return {Spacing() * column, Spacing() * row, 30.0};
}

int ZelSandboxAssembly::FirstOf(int level, int index) const {
  // The index becomes that of its first descendant at level 3, and the occurrences are then split
  // in proportion. With 1000 occurrences and 5 branches, index 2 at level 1 becomes 50, and 50 *
  // 1000 / 125 = 400, the same start as index 50 at level 3. A parent therefore begins where its
  // first child does.
  const long long lowest = static_cast<long long>(_branching) * _branching * _branching;
  long long c = index;
  for (int l = level; l < 3; ++l) c *= _branching;
  return static_cast<int>(c * _occurrences / lowest);
}

// Calls visit.Open(placed) for each product and occurrence, depth first, and
// visit.Close() after each one's children.
template <class Visit>
void ZelSandboxAssembly::Walk(Visit&& visit) const {
  const int b = _branching;
  Placed root;
  root.name = "Asm";
  visit.Open(root);
  auto offset = [this](int level, int index) {
    return level == 0 ? ZelMathPoint() : CellOf(std::min(FirstOf(level, index), _occurrences - 1));
  };
  // A product at level (1 to 3) and index across it, under the one at index / b.
  auto product = [&](int level, int index, const std::string& name) {
    Placed p;
    p.name = name;
    p.hasMatrix = true;
    // Both offsets are measured from the root, so their difference places the product in its
    // parent. Plain subtraction is enough because products are only translated, never rotated.
    const ZelMathVector t = offset(level, index) - offset(level - 1, index / b);
    p.rows[3][0] = t.GetX();
    p.rows[3][1] = t.GetY();
    p.rows[3][2] = 0.25 * level;  // each level a little higher than the one it is in
    return p;
  };
  for (int i = 0; i < b; ++i) {
    const std::string a = std::string("A").append(std::to_string(i));
    visit.Open(product(1, i, a));
    for (int j = 0; j < b; ++j) {
      // jj and kk count across a whole level: with 5 branches, A1B2 is 1 * 5 + 2 = 7 and A1B2C3 is
      // 38, and 7 / 5 leads back to parent 1.
      const int jj = i * b + j;
      std::string ab = a;
      ab.append("B").append(std::to_string(j));
      visit.Open(product(2, jj, ab));
      for (int k = 0; k < b; ++k) {
        const int kk = jj * b + k;
        std::string abc = ab;
        abc.append("C").append(std::to_string(k));
        visit.Open(product(3, kk, abc));
        const ZelMathPoint at = offset(3, kk);
        for (int g = FirstOf(3, kk); g < EndOf(3, kk); ++g) {
          Placed o;
          o.name = OccurrenceName(g);
          o.reference = ReferenceOf(g);
          o.hasMatrix = o.rotated = true;
          // 37 and 360 share no factor, so 360 consecutive occurrences all get different
          // whole-degree angles.
          const double angle = (g * 37 % 360) * std::numbers::pi / 180.0;
          const double c = std::cos(angle), s = std::sin(angle);
          const ZelMathVector t = CellOf(g) - at;
          // A turn about z, then the cell relative to the sub-assembly. The levels above add 0.25
          // + 0.5 + 0.75 to z, so with -0.75 each occurrence ends up at 0.75.
          const double rows[4][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {t.GetX(), t.GetY(), -0.75}};
          std::copy(&rows[0][0], &rows[0][0] + 12, &o.rows[0][0]);
          visit.Open(o);
          visit.Close();
        }
        visit.Close();
      }
      visit.Close();
    }
    visit.Close();
  }
  visit.Close();
}

std::string ZelSandboxAssembly::SceneFile() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(_occurrences) * 160 + static_cast<std::size_t>(_references) * 160 + 4096);
  const ZelMathPoint eye = Eye();
  out += "{\"viewer\": {\"width\": ";
  out += std::to_string(ViewerWidth());
  out += ", \"height\": ";
  out += std::to_string(ViewerHeight());
  out += "},\n \"camera\": {\"eye\": ";
  const double e[3] = {eye.GetX(), eye.GetY(), eye.GetZ()};
  AppendTriple(out, e);
  out += ", \"sight\": [0, 0, -1], \"up\": [0, 1, 0], \"fov\": 40},\n \"references\": [";
  for (int r = 0; r < _references; ++r) {
    const Body body = BodyOf(r);
    out += r ? ",\n  " : "\n  ";
    out.append("{\"reference\": \"").append(ReferenceName(r)).append("\", \"shapes\": [{\"name\": \"");
    out.append(BodyName(r)).append("\", ");
    if (body.kind == Body::Box) {
      out += "\"shape\": \"box\", \"min\": ";
      AppendTriple(out, body.a);
      out += ", \"max\": ";
      AppendTriple(out, body.b);
    } else if (body.kind == Body::Sphere) {
      out += "\"shape\": \"sphere\", \"centre\": ";
      AppendTriple(out, body.a);
      out += ", \"radius\": ";
      AppendNumber(out, body.radius);
      out.append(", \"segments\": ").append(std::to_string(body.segments));
      out.append(", \"rings\": ").append(std::to_string(body.rings));
    } else {
      out += "\"shape\": \"cylinder\", \"base\": ";
      AppendTriple(out, body.a);
      out += ", \"axis\": ";
      AppendTriple(out, body.b);
      out += ", \"radius\": ";
      AppendNumber(out, body.radius);
      out.append(", \"segments\": ").append(std::to_string(body.segments));
    }
    out += "}]}";
  }
  out += "],\n \"root\": [";
  // Each product opens a list of children that its close ends.
  struct Writer {
    std::string& out;
    std::vector<bool> empty{true};  // per open list, whether nothing is in it yet
    std::vector<bool> products;     // per open object, whether it is a product
    void Open(const Placed& p) {
      if (!empty.back()) out += ',';
      empty.back() = false;
      out += '\n';
      out.append(empty.size(), ' ');
      if (p.reference >= 0) {
        out.append("{\"occurrence\": \"").append(p.name).append("\", \"of\": \"").append(ReferenceName(p.reference));
        out += '"';
      } else {
        out.append("{\"product\": \"").append(p.name).append("\"");
      }
      // Tested first, since a rotated occurrence has hasMatrix set as well and the translation
      // alone would drop its angle.
      if (p.rotated) {
        out += ", \"matrix\": [";
        for (int r = 0; r < 4; ++r) {
          if (r) out += ", ";
          AppendTriple(out, p.rows[r]);
        }
        out += ']';
      } else if (p.hasMatrix) {
        out += ", \"translate\": ";
        AppendTriple(out, p.rows[3]);
      }
      // Only a product has a list of children; Close looks here to know whether to end one and
      // drop its entry in empty.
      products.push_back(p.reference < 0);
      if (products.back()) {
        out += ", \"children\": [";
        empty.push_back(true);
      }
    }
    void Close() {
      if (products.back()) {
        empty.pop_back();
        out += ']';
      }
      out += '}';
      products.pop_back();
    }
  } writer{out, {true}, {}};
  Walk(writer);
  // Ends the root list, which was opened before the walk and is the first entry of empty.
  out += "]}\n";
  return out;
}

bool ZelSandboxAssembly::Build(ZelHostScene& scene, std::string& error) const {
  const ZelMathPoint eye = Eye();
  if (!scene.OpenViewer(ViewerWidth(), ViewerHeight()) ||
      !scene.SetCamera(eye.GetX(), eye.GetY(), eye.GetZ(), 0, 0, -1, 0, 1, 0, 40)) {
    error = std::string("viewer: ") + scene.LastError();
    return false;
  }
  bool ok = true;
  std::string failed;
  // References come first because the occurrences name them. The first failure ends the loop, and
  // what was added before it is not removed.
  for (int r = 0; ok && r < _references; ++r) {
    const std::string name = ReferenceName(r), shape = BodyName(r);
    const Body body = BodyOf(r);
    ok = scene.AddReference(name.c_str());
    if (ok && body.kind == Body::Box)
      ok = scene.AddBox(shape.c_str(), name.c_str(), body.a[0], body.a[1], body.a[2], body.b[0], body.b[1], body.b[2]);
    else if (ok && body.kind == Body::Sphere)
      ok = scene.AddSphere(shape.c_str(), name.c_str(), body.a[0], body.a[1], body.a[2], body.radius, body.segments,
                           body.rings);
    else if (ok)
      ok = scene.AddMesh(shape.c_str(), name.c_str(),
                         ZelSandboxMakeCylinder({body.a[0], body.a[1], body.a[2]}, {body.b[0], body.b[1], body.b[2]},
                                                body.radius, body.segments));
    if (!ok) failed = name;
  }
  struct Builder {
    ZelHostScene& scene;
    bool& ok;
    std::string& failed;
    std::vector<std::string> parents;
    void Open(const Placed& p) {
      if (ok) {
        // This points into the stack's last string, so it is used before the push below, which may
        // move the strings.
        const char* parent = parents.empty() ? nullptr : parents.back().c_str();
        ok = p.reference >= 0 ? scene.AddOccurrence(p.name.c_str(), ReferenceName(p.reference).c_str(), parent)
                              : scene.AddProduct(p.name.c_str(), parent);
        if (ok && p.hasMatrix) ok = scene.SetMatrix(p.name.c_str(), p.Matrix());
        if (!ok) failed = p.name;
      }
      // Pushed even after a failure, because the walk runs on and each Close pops one name.
      parents.push_back(p.name);
    }
    void Close() { parents.pop_back(); }
  } builder{scene, ok, failed, {}};
  if (ok) Walk(builder);
  // No scene call follows a failed one, so LastError still speaks of the item in failed.
  if (!ok) error = failed + ": " + scene.LastError();
  return ok;
}

// Driver: the model objects a scene (ZelHostScene.h) is made of, the things
// path elements hold. Library code never names these classes; it asks the
// objects for the host's product interfaces (ZelHostProduct.h) or, for the
// geometry, reads their class names.
//
// Each kind has a class of its own, named after it, so that the class name
// tells them apart where nothing else does (a level without an alias shows
// it): ZelHostSceneProduct, ZelHostScenePart, ZelHostSceneAnnotation,
// ZelHostSceneRep (a representation), ZelHostSceneReference and
// ZelHostSceneRepReference; the geometry keeps the class names the library
// keys on (below). All of them are ZelHostSceneObjects.
//
// What each kind answers:
//   Product, Part          ZelIPLMNavOccurrence (the father is the product
//                          they were placed in), ZelI3DGeoVisu (their bag)
//   Annotation             ZelI3DGeoVisu (its 2D representation)
//   Representation         ZelIPLMNavRepOccurrence: the shape of a part in
//                          the context of its occurrence
//   Reference              nothing of the navigation: a part defined once,
//                          placed by its occurrences (Part objects whose
//                          reference it is)
//   RepReference           ZelIPLMNavRepReference: the shape of a reference
//   GeometricElement       ZelI3DGeoVisu: class "ZelModelForRep3D", a body (or
//                          a group of bodies) of a shape
//   GeometricPrimitive     class "ZelModelForSubElement" (one cell of a body)
//                          or "ZelModelForSubElements" (several)
// and, whatever the kind, ZelIModelEvents (the scene dispatches a ZelModify
// on an object it changes), and ZelIAlias and ZelIIcon when the object has an
// alias or an icon. An occurrence of a reference without alias, icon or colour of
// its own shows its reference's. The characteristic colour is kept here as
// plain values; the host does not answer an interface for it (that interface
// belongs to a library above the host, whose test support reads it).
//
// Ownership: an object holds its father, its reference and its
// representation (one reference each, as counted handles): nothing holds
// back up the structure, so there is no cycle, and a path element that
// outlives its scene keeps a whole chain. Threading: user-interface thread.
#pragma once

#include <memory>
#include <vector>

#include "ZelHostModelEvents.h"
#include "ZelHostObjectModel.h"
#include "ZelHostStrings.h"

class ZelRep;

class ZelHostSceneObject : public ZelExtIModelEvents {
  ZelDeclareClass(ZelHostSceneObject);

 public:
  enum Kind {
    Product,
    Part,
    Annotation,
    Representation,
    Reference,
    RepReference,
    GeometricElement,
    GeometricPrimitive
  };
  Kind GetKind() const { return _kind; }
  const char* GetName() const { return _name.ConvertToChar(); }

  // ---- structure. No reference added.
  // The occurrence above (an occurrence's father product, a
  // representation's part), or null.
  ZelHostSceneObject* GetFather() const { return _father.Get(); }
  void SetFather(ZelHostSceneObject* father);
  // The reference an occurrence places, or null.
  ZelHostSceneObject* GetReference() const { return _reference.Get(); }
  void SetReference(ZelHostSceneObject* reference);
  // The representation that shows the object, or null.
  ZelRep* GetRep() const { return _rep.Get(); }
  void SetRep(ZelRep* rep);

  // ---- what the user gave it; an occurrence falls back on its reference's.
  // Null when it has none (an empty text is an alias all the same).
  const char* GetAlias() const;
  void SetAlias(const char* alias);  // null: none
  const char* GetIconName() const;
  void SetIconName(const char* name);  // null: none
  // Each component -1 (not defined) or 0 to 255; false, outputs untouched,
  // when the object has no colour.
  bool GetColor(int& red, int& green, int& blue) const;
  void SetColor(int red, int green, int blue);
  void RemoveColor() { _hasColor = false; }

  // ---- a primitive's cells: indices of the triangles of its body.
  const std::vector<int>& GetCells() const;
  void SetCells(std::vector<int> cells) { GetGiven().cells = std::move(cells); }

 protected:
  // Made through the class of its kind.
  ZelHostSceneObject(Kind kind, const char* name);
  ~ZelHostSceneObject() override;

 private:
  // The object whose alias, icon or colour this one shows: itself when it has
  // its own, else its reference when it places one.
  template <class Has>
  const ZelHostSceneObject* Shown(Has has) const;

  Kind _kind;
  ZelString _name;
  ZelOmxSR<ZelHostSceneObject> _father;     // holds one reference
  ZelOmxSR<ZelHostSceneObject> _reference;  // holds one reference
  ZelOmxSR<ZelRep> _rep;                    // holds one reference
  // What few objects are given, apart, so that the many occurrences of an
  // assembly do not carry it: made when first set.
  struct Given {
    ZelString alias, icon;
    bool hasAlias = false, hasIcon = false;
    std::vector<int> cells;
  };
  Given& GetGiven();
  std::unique_ptr<Given> _given;
  bool _hasColor = false;
  int _color[3] = {-1, -1, -1};
};

// A product: the root, or a sub-assembly placed in a product.
class ZelHostSceneProduct : public ZelHostSceneObject {
  ZelDeclareClass(ZelHostSceneProduct);

 public:
  explicit ZelHostSceneProduct(const char* name) : ZelHostSceneObject(Product, name) {}

 protected:
  ~ZelHostSceneProduct() override;
};

// A part placed in a product (also the occurrence of a reference).
class ZelHostScenePart : public ZelHostSceneObject {
  ZelDeclareClass(ZelHostScenePart);

 public:
  explicit ZelHostScenePart(const char* name) : ZelHostSceneObject(Part, name) {}

 protected:
  ~ZelHostScenePart() override;
};

// An annotation in a product or a part.
class ZelHostSceneAnnotation : public ZelHostSceneObject {
  ZelDeclareClass(ZelHostSceneAnnotation);

 public:
  explicit ZelHostSceneAnnotation(const char* name) : ZelHostSceneObject(Annotation, name) {}

 protected:
  ~ZelHostSceneAnnotation() override;
};

// The shape of a part in the context of its occurrence.
class ZelHostSceneRep : public ZelHostSceneObject {
  ZelDeclareClass(ZelHostSceneRep);

 public:
  explicit ZelHostSceneRep(const char* name) : ZelHostSceneObject(Representation, name) {}

 protected:
  ~ZelHostSceneRep() override;
};

// A part defined once, placed by its occurrences.
class ZelHostSceneReference : public ZelHostSceneObject {
  ZelDeclareClass(ZelHostSceneReference);

 public:
  explicit ZelHostSceneReference(const char* name) : ZelHostSceneObject(Reference, name) {}

 protected:
  ~ZelHostSceneReference() override;
};

// The shape of a reference.
class ZelHostSceneRepReference : public ZelHostSceneObject {
  ZelDeclareClass(ZelHostSceneRepReference);

 public:
  explicit ZelHostSceneRepReference(const char* name) : ZelHostSceneObject(RepReference, name) {}

 protected:
  ~ZelHostSceneRepReference() override;
};

// A geometric element: a body of a shape, or a group of bodies.
class ZelModelForRep3D : public ZelHostSceneObject {
  ZelDeclareClass(ZelModelForRep3D);

 public:
  explicit ZelModelForRep3D(const char* name) : ZelHostSceneObject(GeometricElement, name) {}

 protected:
  ~ZelModelForRep3D() override;
};

// A geometric primitive of one cell.
class ZelModelForSubElement : public ZelHostSceneObject {
  ZelDeclareClass(ZelModelForSubElement);

 public:
  explicit ZelModelForSubElement(const char* name) : ZelHostSceneObject(GeometricPrimitive, name) {}

 protected:
  ~ZelModelForSubElement() override;
};

// A geometric primitive of several cells (a face of a box: two triangles).
class ZelModelForSubElements : public ZelHostSceneObject {
  ZelDeclareClass(ZelModelForSubElements);

 public:
  explicit ZelModelForSubElements(const char* name) : ZelHostSceneObject(GeometricPrimitive, name) {}

 protected:
  ~ZelModelForSubElements() override;
};

// Product structure group of the host: the navigation of the occurrences of
// an assembly and of their representations, the alias and the icon of a
// model object, its 3D visualization, and the wrapper that turns an
// occurrence into the path element of the structure.
//
// An assembly is a tree of occurrences: the root product, the sub-assemblies
// and parts placed in it, each the occurrence of a reference (a product or
// part definition that may be placed several times). A part is shown through
// its representation (its 3D shape), which carries the geometry: geometric
// elements (the bodies of the shape, class "ZelModelForRep3D") and their
// primitives (faces, class "ZelModelForSubElement" for one cell and
// "ZelModelForSubElements" for several). A picked path runs root first down
// to the element picked:
//
//   Root  ─  Sub  ─  Bracket  ─  Bracket's shape  ─  Pad  [ ─  a face of Pad ]
//   occurrences                  representation      geometric element / primitive
//
// Each model object answers the interfaces of what it is: an occurrence
// ZelIPLMNavOccurrence, a representation one of the three representation
// interfaces; an object with an alias ZelIAlias, with an icon ZelIIcon, with
// a representation in the viewer ZelI3DGeoVisu. An object that has none of
// these does not answer the interface (asking gives null).
//
//   ZelIPLMNavOccurrence_var occurrence(object);      // null when object is no occurrence
//   ZelPLMOccurrenceWrapper wrapper(occurrence);
//   ZelPathElement* path = wrapper.BuildPathElement();  // Root ... object; ours to release
//
// Ownership: the navigation hands out counted references (the caller
// releases them); the visualization accessors add none (the object holds its
// representation). Threading: user-interface thread only.
#pragma once

#include "ZelHostObjectModel.h"
#include "ZelHostStrings.h"

class ZelPathElement;
class ZelRep;

extern const IID IID_ZelIPLMNavOccurrence;
extern const IID IID_ZelIPLMNavRepReference;
extern const IID IID_ZelIPLMNavRepInstance;
extern const IID IID_ZelIPLMNavRepOccurrence;
extern const IID IID_ZelIAlias;
extern const IID IID_ZelIIcon;
extern const IID IID_ZelI3DGeoVisu;

// ---------------------------------------------------------------- occurrences

// A product or part placed in the assembly, in the context of every product
// above it.
class ZelIPLMNavOccurrence : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIPLMNavOccurrence);

 public:
  // The occurrence this one is placed in, with one reference for the caller:
  // S_OK. At the root of the structure: S_FALSE, father null.
  virtual HRESULT GetFather(ZelIPLMNavOccurrence*& father) = 0;

 protected:
  ~ZelIPLMNavOccurrence() override = default;
};
ZelDeclareHandler(, ZelIPLMNavOccurrence);

// A representation as defined once, shared by every place that shows it.
class ZelIPLMNavRepReference : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIPLMNavRepReference);

 protected:
  ~ZelIPLMNavRepReference() override = default;
};
ZelDeclareHandler(, ZelIPLMNavRepReference);

// A representation as aggregated in a reference.
class ZelIPLMNavRepInstance : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIPLMNavRepInstance);

 protected:
  ~ZelIPLMNavRepInstance() override = default;
};
ZelDeclareHandler(, ZelIPLMNavRepInstance);

// A representation in the context of an occurrence: what a pick in the viewer
// passes through on its way from the part to the geometry.
class ZelIPLMNavRepOccurrence : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIPLMNavRepOccurrence);

 public:
  // The occurrence the representation belongs to, with one reference for the
  // caller: S_OK; S_FALSE and null when it belongs to none.
  virtual HRESULT GetFather(ZelIPLMNavOccurrence*& father) = 0;

 protected:
  ~ZelIPLMNavRepOccurrence() override = default;
};
ZelDeclareHandler(, ZelIPLMNavRepOccurrence);

// ---------------------------------------------------------------- alias, icon

// The name the user gave an object (answered only by objects that have one,
// which may be the empty text).
class ZelIAlias : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAlias);

 public:
  virtual HRESULT GetAlias(ZelUnicodeString& alias) = 0;

 protected:
  ~ZelIAlias() override = default;
};
ZelDeclareHandler(, ZelIAlias);

// The name of the image that shows an object's kind (a file name without its
// ".png", found through the image search path).
class ZelIIcon : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIIcon);

 public:
  virtual HRESULT GetIconName(ZelUnicodeString& name) = 0;

 protected:
  ~ZelIIcon() override = default;
};
ZelDeclareHandler(, ZelIIcon);

// ---------------------------------------------------------------- 3D visualization

// The representation that shows an object in the viewer: for a product or
// part occurrence, the bag carrying its placement in its father's frame.
// Neither accessor adds a reference: the object holds its representation.
class ZelI3DGeoVisu : public ZelBaseUnknown {
  ZelDeclareInterface(ZelI3DGeoVisu);

 public:
  // The representation the object is shown by now, or null.
  virtual ZelRep* GiveRep() = 0;
  // The representation, made first when the object had none yet; null when
  // it cannot have one.
  virtual ZelRep* BuildRep() = 0;

 protected:
  ~ZelI3DGeoVisu() override = default;
};
ZelDeclareHandler(, ZelI3DGeoVisu);

// ---------------------------------------------------------------- path of an occurrence

// Builds the path element of an occurrence by walking its fathers through
// the navigation interface: nothing but ZelIPLMNavOccurrence is asked of the
// objects. Each element of the path is the object itself (not the interface
// it answered through), so the path equals the one a pick gives.
class ZelPLMOccurrenceWrapper {
 public:
  explicit ZelPLMOccurrenceWrapper(const ZelIPLMNavOccurrence_var& occurrence) : _occurrence(occurrence) {}

  // A new path element, root first down to the occurrence, below the
  // elements of parentPath when one is given (its attached objects are not
  // taken); the caller releases it. Null without an occurrence, or when the
  // fathers loop back onto themselves (a structure that has no root).
  ZelPathElement* BuildPathElement(ZelPathElement* parentPath = nullptr) const;

 private:
  ZelIPLMNavOccurrence_var _occurrence;
};

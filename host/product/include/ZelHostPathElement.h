// Path elements: the host's path from a root object of the model down to a
// picked or chosen element, with the objects attached to it (such as the pick
// record of a pick in the viewer).
//
// A path element is counted; it holds one reference on each of its elements
// and on each attached object, released when it goes. Accessors of elements
// hand out plain pointers (valid while the path holds them); the searches
// that say so add a reference for the caller.
//
//   ZelPathElement* path = new ZelPathElement;   // one reference, ours
//   path->AddChildElement(product);              // root first
//   path->AddChildElement(part);
//   path->InitToLeafElement();
//   for (ZelBaseUnknown* e = path->NextFatherElement(); e; e = path->NextFatherElement()) ...  // part, product
//   path->Release();
//
// Threading: user-interface thread only.
#pragma once

#include <vector>

#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"

class ZelPathElement : public ZelBaseUnknown {
  ZelDeclareClass(ZelPathElement);

 public:
  ZelPathElement();
  // The path of object: when object is a path element, its elements (not its
  // attached objects); otherwise object alone; null gives the empty path.
  explicit ZelPathElement(ZelBaseUnknown* object);

  // The same elements in the same order, each seen through its extensions
  // and adapters; attached objects (pick records) are not compared, so that a
  // path built anew for each pick equals the one kept from an earlier pick.
  bool operator==(const ZelPathElement& other) const;

  // ---- elements, root first
  int GetSize() const { return static_cast<int>(_elements.size()); }
  // 0-based from the root; null out of range. No reference added.
  ZelBaseUnknown* operator[](int index) const;
  ZelBaseUnknown* FindLeaf() const { return _elements.empty() ? nullptr : _elements.back().GetUnknown(); }
  // The element just above child in the path, or null (child is the root or
  // not in the path). No reference added.
  ZelBaseUnknown* FindFather(ZelBaseUnknown* child) const;
  // Appends element below the leaf (adds a reference); null is ignored.
  void AddChildElement(ZelBaseUnknown* element);
  // Removes the leaf (the walk restarts from the new leaf); nothing when empty.
  void RemoveLeafElement();

  // ---- walks. InitToLeafElement places the walk on the leaf; each
  // NextFatherElement gives the element the walk is on and moves it one step
  // up, null once the root was given. InitToTopElement and NextChildElement
  // walk the other way. No reference added.
  void InitToLeafElement();
  ZelBaseUnknown* NextFatherElement();
  void InitToTopElement();
  ZelBaseUnknown* NextChildElement();

  // ---- copies
  // A new path with the same elements and attached objects (the caller releases it).
  ZelPathElement* Copy() const;
  // A new path from the root down to the element nearest the leaf that
  // answers the interface named interfaceName (the caller releases it), or
  // null when no element answers it or the name is not known.
  ZelPathElement* GetSubPath(const char* interfaceName) const;

  // ---- searches
  // The element nearest the leaf that answers iid, as that interface, with
  // one reference for the caller; null when none does.
  ZelBaseUnknown* FindElement(const IID& iid) const;
  // The first attached object, else the element nearest the leaf, that is a
  // kind of className, with one reference for the caller; null when none is
  // (or className is null).
  ZelBaseUnknown* SearchObject(const char* className) const;

  // ---- attached objects
  // Attaches object (adds a reference); null is ignored.
  void AddAttachedObject(ZelBaseUnknown* object);
  int GetAttachedObjectCount() const { return static_cast<int>(_attached.size()); }

 protected:
  ~ZelPathElement() override;

 private:
  std::vector<ZelBaseUnknown_var> _elements;
  std::vector<ZelBaseUnknown_var> _attached;
  int _walk = -1;  // index of the next element a walk gives; -1: none
  bool _walkDown = false;
};

// The record of a pick in the viewer, attached to the path element of what was
// picked: the picked point in model coordinates, in double precision.
class ZelGraphicElementIntersection : public ZelBaseUnknown {
  ZelDeclareClass(ZelGraphicElementIntersection);

 public:
  explicit ZelGraphicElementIntersection(const ZelMathPoint& point = ZelMathPoint()) : _point(point) {}
  const ZelMathPoint& GetPoint() const { return _point; }
  void SetPoint(const ZelMathPoint& point) { _point = point; }

 protected:
  ~ZelGraphicElementIntersection() override;

 private:
  ZelMathPoint _point;
};

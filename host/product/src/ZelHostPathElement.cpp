#include "ZelHostPathElement.h"

#include <utility>

ZelImplementHostClass(ZelPathElement, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelGraphicElementIntersection, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelPathElement::ZelPathElement() = default;

ZelPathElement::ZelPathElement(ZelBaseUnknown* object) {
  if (ZelPathElement* path = ZelSysDynamicCast(ZelPathElement, object ? object->GetImpl() : nullptr))
    _elements = path->_elements;
  else
    AddChildElement(object);
}

ZelPathElement::~ZelPathElement() = default;

bool ZelPathElement::operator==(const ZelPathElement& other) const {
  if (_elements.size() != other._elements.size()) return false;
  for (std::size_t i = 0; i < _elements.size(); ++i)
    if (_elements[i]->GetImpl() != other._elements[i]->GetImpl()) return false;
  return true;
}

ZelBaseUnknown* ZelPathElement::operator[](int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return _elements[static_cast<std::size_t>(index)];
}

ZelBaseUnknown* ZelPathElement::FindFather(ZelBaseUnknown* child) const {
  if (!child) return nullptr;
  for (std::size_t i = _elements.size(); i-- > 0;)
    if (_elements[i].GetUnknown() == child) return i > 0 ? _elements[i - 1].GetUnknown() : nullptr;
  return nullptr;
}

void ZelPathElement::AddChildElement(ZelBaseUnknown* element) {
  if (element) _elements.emplace_back(element);
}

void ZelPathElement::RemoveLeafElement() {
  if (_elements.empty()) return;
  // The leaf is released once the path no longer holds it, so that what its
  // release destroys sees the shorter path.
  ZelBaseUnknown_var leaf = std::move(_elements.back());
  _elements.pop_back();
  if (_walk >= GetSize()) _walk = GetSize() - 1;
}

void ZelPathElement::InitToLeafElement() {
  _walk = GetSize() - 1;
  _walkDown = false;
}

ZelBaseUnknown* ZelPathElement::NextFatherElement() {
  if (_walkDown || _walk < 0 || _walk >= GetSize()) return nullptr;
  return _elements[static_cast<std::size_t>(_walk--)];
}

void ZelPathElement::InitToTopElement() {
  _walk = _elements.empty() ? -1 : 0;
  _walkDown = true;
}

ZelBaseUnknown* ZelPathElement::NextChildElement() {
  if (!_walkDown || _walk < 0 || _walk >= GetSize()) return nullptr;
  return _elements[static_cast<std::size_t>(_walk++)];
}

ZelPathElement* ZelPathElement::Copy() const {
  auto* copy = new ZelPathElement;
  copy->_elements = _elements;
  copy->_attached = _attached;
  return copy;
}

ZelPathElement* ZelPathElement::GetSubPath(const char* interfaceName) const {
  IID iid;
  if (!interfaceName || FAILED(QueryDicoIIDNameByName(interfaceName, iid))) return nullptr;
  for (std::size_t i = _elements.size(); i-- > 0;) {
    void* itf = nullptr;
    if (FAILED(_elements[i]->QueryInterface(iid, &itf)) || !itf) continue;
    static_cast<ZelBaseUnknown*>(itf)->Release();
    auto* sub = new ZelPathElement;
    for (std::size_t j = 0; j <= i; ++j) sub->AddChildElement(_elements[j]);
    return sub;
  }
  return nullptr;
}

ZelBaseUnknown* ZelPathElement::FindElement(const IID& iid) const {
  for (std::size_t i = _elements.size(); i-- > 0;) {
    void* itf = nullptr;
    if (SUCCEEDED(_elements[i]->QueryInterface(iid, &itf)) && itf) return static_cast<ZelBaseUnknown*>(itf);
  }
  return nullptr;
}

ZelBaseUnknown* ZelPathElement::SearchObject(const char* className) const {
  if (!className) return nullptr;
  for (ZelBaseUnknown* o : _attached)
    if (o->IsAKindOf(className)) {
      o->AddRef();
      return o;
    }
  for (std::size_t i = _elements.size(); i-- > 0;)
    if (_elements[i]->IsAKindOf(className)) {
      _elements[i]->AddRef();
      return _elements[i];
    }
  return nullptr;
}

void ZelPathElement::AddAttachedObject(ZelBaseUnknown* object) {
  if (object) _attached.emplace_back(object);
}

ZelGraphicElementIntersection::~ZelGraphicElementIntersection() = default;

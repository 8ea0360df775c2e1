// The model objects of a scene and the extensions through which they answer
// the host's product interfaces.
#include "ZelHostSceneObjects.h"

#include "ZelHostProduct.h"
#include "ZelHostVisualization.h"

ZelImplementHostClass(ZelHostSceneObject, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelImplementHostClass(ZelHostSceneProduct, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelHostScenePart, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelHostSceneAnnotation, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelHostSceneRep, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelHostSceneReference, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelHostSceneRepReference, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelModelForRep3D, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelModelForSubElement, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")
ZelImplementHostClass(ZelModelForSubElements, TypeOfClass_Implementation, ZelHostSceneObject, "ZelNull")

namespace {
// An extension leads to the object it extends through GetImpl; the result is null when that object
// is not one of a scene.
ZelHostSceneObject* SceneObjectOf(ZelBaseUnknown* object) {
  return object ? ZelSysDynamicCast(ZelHostSceneObject, object->GetImpl()) : nullptr;
}

// The occurrence above object, as the navigation hands it out.
HRESULT FatherOf(ZelBaseUnknown* extension, ZelIPLMNavOccurrence*& father) {
  // Cleared first, so that the caller finds null when there is no father. That case returns
  // S_FALSE, which SUCCEEDED accepts, so a caller must compare with S_OK or test the pointer.
  father = nullptr;
  ZelHostSceneObject* object = SceneObjectOf(extension);
  if (ZelHostSceneObject* above = object ? object->GetFather() : nullptr)
    father = ZelOmxQI<ZelIPLMNavOccurrence>(above);
  return father ? S_OK : S_FALSE;
}

// One of the texts the user gave the object an extension serves.
HRESULT TextOf(ZelBaseUnknown* extension, const char* (ZelHostSceneObject::*get)() const, ZelUnicodeString& out) {
  const ZelHostSceneObject* object = SceneObjectOf(extension);
  const char* text = object ? (object->*get)() : nullptr;
  // A text that was never given is an error and leaves out unchanged, while an empty text that was
  // given succeeds.
  if (!text) return E_FAIL;
  out = text;
  return S_OK;
}
}  // namespace

// ---------------------------------------------------------------- extensions

class ZelEHostSceneOccurrence : public ZelIPLMNavOccurrence {
  ZelDeclareClass(ZelEHostSceneOccurrence);

 public:
  ZelEHostSceneOccurrence() = default;
  HRESULT GetFather(ZelIPLMNavOccurrence*& father) override { return FatherOf(this, father); }

 protected:
  ~ZelEHostSceneOccurrence() override = default;
};

// Serves the representation object under a part or occurrence, whose father is the object of that
// part or occurrence.
class ZelEHostSceneRepOccurrence : public ZelIPLMNavRepOccurrence {
  ZelDeclareClass(ZelEHostSceneRepOccurrence);

 public:
  ZelEHostSceneRepOccurrence() = default;
  HRESULT GetFather(ZelIPLMNavOccurrence*& father) override { return FatherOf(this, father); }

 protected:
  ~ZelEHostSceneRepOccurrence() override = default;
};

// Has no father to give: the interface only marks the object as the representation of a reference.
class ZelEHostSceneRepReference : public ZelIPLMNavRepReference {
  ZelDeclareClass(ZelEHostSceneRepReference);

 public:
  ZelEHostSceneRepReference() = default;

 protected:
  ~ZelEHostSceneRepReference() override = default;
};

class ZelEHostSceneAlias : public ZelIAlias {
  ZelDeclareClass(ZelEHostSceneAlias);

 public:
  ZelEHostSceneAlias() = default;
  // The text is read from the object at each call, so an extension made earlier gives the current
  // alias.
  HRESULT GetAlias(ZelUnicodeString& alias) override { return TextOf(this, &ZelHostSceneObject::GetAlias, alias); }

 protected:
  ~ZelEHostSceneAlias() override = default;
};

class ZelEHostSceneIcon : public ZelIIcon {
  ZelDeclareClass(ZelEHostSceneIcon);

 public:
  ZelEHostSceneIcon() = default;
  HRESULT GetIconName(ZelUnicodeString& name) override { return TextOf(this, &ZelHostSceneObject::GetIconName, name); }

 protected:
  ~ZelEHostSceneIcon() override = default;
};

class ZelEHostSceneGeoVisu : public ZelI3DGeoVisu {
  ZelDeclareClass(ZelEHostSceneGeoVisu);

 public:
  ZelEHostSceneGeoVisu() = default;
  // A scene makes every representation with its object: both give it.
  ZelRep* GiveRep() override {
    const ZelHostSceneObject* object = SceneObjectOf(this);
    return object ? object->GetRep() : nullptr;
  }
  ZelRep* BuildRep() override { return GiveRep(); }

 protected:
  ~ZelEHostSceneGeoVisu() override = default;
};

ZelImplementHostClass(ZelEHostSceneOccurrence, TypeOfClass_Extension, ZelIPLMNavOccurrence, "ZelHostSceneObject")
ZelImplementHostClass(ZelEHostSceneRepOccurrence, TypeOfClass_Extension, ZelIPLMNavRepOccurrence, "ZelHostSceneObject")
ZelImplementHostClass(ZelEHostSceneRepReference, TypeOfClass_Extension, ZelIPLMNavRepReference, "ZelHostSceneObject")
ZelImplementHostClass(ZelEHostSceneAlias, TypeOfClass_Extension, ZelIAlias, "ZelHostSceneObject")
ZelImplementHostClass(ZelEHostSceneIcon, TypeOfClass_Extension, ZelIIcon, "ZelHostSceneObject")
ZelImplementHostClass(ZelEHostSceneGeoVisu, TypeOfClass_Extension, ZelI3DGeoVisu, "ZelHostSceneObject")

namespace {
// An object answers an interface only when it is what the interface says
// (an occurrence, an object with an alias, ...): the extension is made, or
// the one made earlier given, only then.
template <class Itf, class Ext, bool (*Answers)(const ZelHostSceneObject&)>
ZelBaseUnknown* CreateWhenAnswered(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  const ZelHostSceneObject* scene = SceneObjectOf(object);
  // Null tells the dictionary that the object does not have the interface. The condition is looked
  // at when the extension is asked for, so an alias set after construction still counts.
  if (!scene || !Answers(*scene)) return nullptr;
  return ZelCreateBOA<Itf, Ext>(object, second);
}

// Occurrences of a reference are covered, as the scene gives them the Part kind. References and
// annotations are not occurrences.
bool IsOccurrence(const ZelHostSceneObject& o) {
  return o.GetKind() == ZelHostSceneObject::Product || o.GetKind() == ZelHostSceneObject::Part;
}
bool IsRepOccurrence(const ZelHostSceneObject& o) { return o.GetKind() == ZelHostSceneObject::Representation; }
bool IsRepReference(const ZelHostSceneObject& o) { return o.GetKind() == ZelHostSceneObject::RepReference; }
// True as well when only the reference has an alias, since GetAlias falls back on it.
bool HasAlias(const ZelHostSceneObject& o) { return o.GetAlias() != nullptr; }
bool HasIcon(const ZelHostSceneObject& o) { return o.GetIconName() != nullptr; }
// Tells whether the object has a representation at all, not whether that is visible at the moment.
bool IsShown(const ZelHostSceneObject& o) { return o.GetRep() != nullptr; }

// The dictionary takes a plain function, which cannot carry a condition with it. Each set of
// template arguments therefore yields a creation function of its own with the condition built in.
template <class Itf, class Ext, bool (*Answers)(const ZelHostSceneObject&)>
void Enter() {
  ZelFillDictionary(Ext::MetaObject(), Itf::MetaObject(), &CreateWhenAnswered<Itf, Ext, Answers>);
}

void EnterExtensions() {
  // The initializer of a local static runs once, so the entries are made with the first scene
  // object and not again for later ones.
  static const bool entered = [] {
    Enter<ZelIPLMNavOccurrence, ZelEHostSceneOccurrence, IsOccurrence>();
    Enter<ZelIPLMNavRepOccurrence, ZelEHostSceneRepOccurrence, IsRepOccurrence>();
    Enter<ZelIPLMNavRepReference, ZelEHostSceneRepReference, IsRepReference>();
    Enter<ZelIAlias, ZelEHostSceneAlias, HasAlias>();
    Enter<ZelIIcon, ZelEHostSceneIcon, HasIcon>();
    Enter<ZelI3DGeoVisu, ZelEHostSceneGeoVisu, IsShown>();
    // Model events depend on no condition: a scene object always offers them, through a TIE
    // instead of an extension class.
    ZelFillDictionary(ZelHostSceneObject::MetaObject(), ZelIModelEvents::MetaObject(),
                      &ZelCreateTIE<TIEZelIModelEvents<ZelHostSceneObject>, ZelIModelEvents, ZelHostSceneObject>);
    return true;
  }();
  (void)entered;
}
}  // namespace

// ---------------------------------------------------------------- objects

ZelHostSceneObject::ZelHostSceneObject(Kind kind, const char* name) : _kind(kind), _name(name) { EnterExtensions(); }
ZelHostSceneObject::~ZelHostSceneObject() = default;

void ZelHostSceneObject::SetFather(ZelHostSceneObject* father) {
  // The smart pointer takes over a reference, so one is added for it. Adding it before the Reset
  // also keeps the object alive when the same father is set again. SetReference and SetRep follow
  // the same order.
  if (father) father->AddRef();
  _father.Reset(father);
}

void ZelHostSceneObject::SetReference(ZelHostSceneObject* reference) {
  if (reference) reference->AddRef();
  _reference.Reset(reference);
}

void ZelHostSceneObject::SetRep(ZelRep* rep) {
  if (rep) rep->AddRef();
  _rep.Reset(rep);
}

// Picks the object whose value counts: this one if it has its own, otherwise its reference. With
// the alias "bolt" on the reference, an occurrence shows "bolt" until it gets one of its own, such
// as "left". The search goes one step only and does not follow a reference of the reference.
template <class Has>
const ZelHostSceneObject* ZelHostSceneObject::Shown(Has has) const {
  if (has(*this)) return this;
  const ZelHostSceneObject* reference = _reference.Get();
  return reference && has(*reference) ? reference : nullptr;
}

ZelHostSceneObject::Given& ZelHostSceneObject::GetGiven() {
  if (!_given) _given = std::make_unique<Given>();
  return *_given;
}

const std::vector<int>& ZelHostSceneObject::GetCells() const {
  static const std::vector<int> kNone;
  return _given ? _given->cells : kNone;
}

const char* ZelHostSceneObject::GetAlias() const {
  const ZelHostSceneObject* o = Shown([](const ZelHostSceneObject& s) { return s._given && s._given->hasAlias; });
  return o ? o->_given->alias.ConvertToChar() : nullptr;
}

void ZelHostSceneObject::SetAlias(const char* alias) {
  Given& given = GetGiven();
  given.hasAlias = alias != nullptr;
  given.alias = alias ? alias : "";
}

const char* ZelHostSceneObject::GetIconName() const {
  const ZelHostSceneObject* o = Shown([](const ZelHostSceneObject& s) { return s._given && s._given->hasIcon; });
  return o ? o->_given->icon.ConvertToChar() : nullptr;
}

void ZelHostSceneObject::SetIconName(const char* name) {
  Given& given = GetGiven();
  given.hasIcon = name != nullptr;
  given.icon = name ? name : "";
}

bool ZelHostSceneObject::GetColor(int& red, int& green, int& blue) const {
  const ZelHostSceneObject* o = Shown([](const ZelHostSceneObject& s) { return s._hasColor; });
  // The three outputs keep their values when neither the object nor its reference has a colour.
  if (!o) return false;
  red = o->_color[0];
  green = o->_color[1];
  blue = o->_color[2];
  return true;
}

// The values are stored as given; ZelHostScene::SetColor checks their range before it calls this.
void ZelHostSceneObject::SetColor(int red, int green, int blue) {
  _color[0] = red;
  _color[1] = green;
  _color[2] = blue;
  _hasColor = true;
}

ZelHostSceneProduct::~ZelHostSceneProduct() = default;
ZelHostScenePart::~ZelHostScenePart() = default;
ZelHostSceneAnnotation::~ZelHostSceneAnnotation() = default;
ZelHostSceneRep::~ZelHostSceneRep() = default;
ZelHostSceneReference::~ZelHostSceneReference() = default;
ZelHostSceneRepReference::~ZelHostSceneRepReference() = default;
ZelModelForRep3D::~ZelModelForRep3D() = default;
ZelModelForSubElement::~ZelModelForSubElement() = default;
ZelModelForSubElements::~ZelModelForSubElements() = default;

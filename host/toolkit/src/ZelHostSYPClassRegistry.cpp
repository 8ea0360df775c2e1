// Introspection: the metaclass builder, the classes known by name and the
// adapter every control answers ZelISYPIntrospectable with.
#include "ZelHostSYPClassRegistry.h"

#include <cstring>
#include <map>

#include "ZelHostVidCtlButton.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

// ---------------------------------------------------------------- registry

// The classes by name. Never destroyed: classes are handed out as plain
// pointers that must stay valid while statics of other libraries go away.
struct ZelSYPClassRegistry {
  static std::map<std::string, ZelSYPClass*>& Classes() {
    static auto* classes = [] {
      auto* map = new std::map<std::string, ZelSYPClass*>;
      // The toolkit's own widgets, which style files make parts of.
      struct Own {
        const char* name;
        const char* base;
        ZelSYPMetaClassBuilder::CreationFunction create;
      };
      // A base must stand above the classes derived from it: the loop reads (*map)[o.base], which
      // for a name not yet entered would add a null pointer and leave the derived class without
      // its base. ZelVidCtl thus comes before ZelVidCtlButton. A null base ends the chain.
      const Own own[] = {
          {"ZelVidContainer", nullptr, [] { return static_cast<ZelBaseUnknown*>(new ZelVidContainer); }},
          {"ZelVidCtl", "ZelVidContainer", [] { return static_cast<ZelBaseUnknown*>(new ZelVidCtl); }},
          {"ZelVidCtlButton", "ZelVidCtl", [] { return static_cast<ZelBaseUnknown*>(new ZelVidCtlButton); }},
          {"ZelVidGPTexturedWidget", nullptr, [] { return static_cast<ZelBaseUnknown*>(new ZelVidGPTexturedWidget); }},
          {"ZelVidGPSquare", "ZelVidGPTexturedWidget", [] { return static_cast<ZelBaseUnknown*>(new ZelVidGPSquare); }},
          {"ZelVidGPLabel", nullptr, [] { return static_cast<ZelBaseUnknown*>(new ZelVidGPLabel); }},
      };
      for (const Own& o : own) {
        auto* cls = new ZelSYPClass;
        cls->_name = o.name;
        cls->_create = o.create;
        cls->_base = o.base ? (*map)[o.base] : nullptr;
        (*map)[o.name] = cls;
      }
      return map;
    }();
    return *classes;
  }
};

// Looks in the map alone and creates no builder, so Find can use it both before and after one has
// run. The lookup uses find because [] would enter each unknown name with a null class.
const ZelSYPClass* ZelSYPClass::FindRegistered(const char* className) {
  if (!className) return nullptr;
  const auto& classes = ZelSYPClassRegistry::Classes();
  auto it = classes.find(className);
  return it == classes.end() ? nullptr : it->second;
}

// For a class "Foo" not yet known, an object of class "FooSYPMetaClassBuilder" is created by name,
// and making it is expected to register Foo. The builder is let go on return, while the class
// stays in the registry. A miss is not remembered, so a further call tries the builder again.
const ZelSYPClass* ZelSYPClass::Find(const char* className) {
  if (!className || !*className) return nullptr;
  if (const ZelSYPClass* known = FindRegistered(className)) return known;
  // The library's builder registers the class while it is made.
  const std::string builderName = std::string(className) + "SYPMetaClassBuilder";
  ZelOmxSR<ZelBaseUnknown> builder(ZelCreateObjectByName(builderName.c_str()));
  // A builder may exist and still have had its class refused, hence the second lookup.
  return builder ? FindRegistered(className) : nullptr;
}

// Climbs from the object's own metaclass to its bases and stops at the first one described. A
// ZelVidCtlMenuItem for which no builder is found is thus described as a ZelVidCtlButton. Each
// step up may try to create a builder.
const ZelSYPClass* ZelSYPClass::Of(const ZelBaseUnknown* object) {
  if (!object) return nullptr;
  for (ZelMetaClass* meta = object->GetMetaObject(); meta; meta = meta->GetBaseMetaClass())
    if (const ZelSYPClass* cls = Find(meta->GetClassName())) return cls;
  return nullptr;
}

namespace {
template <class Entry>
const Entry* FindIn(const std::vector<Entry>& entries, const char* name) {
  // Names are compared exactly, case included, and the first of two equal names wins. The entries'
  // own names must not be null; Append sees to that.
  if (!name) return nullptr;
  for (const Entry& e : entries)
    if (std::strcmp(e.name, name) == 0) return &e;
  return nullptr;
}
template <class Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const Entry& e : entries) names.emplace_back(e.name);
  return names;
}
}  // namespace

// The walk starts at this class, so an entry of a derived class hides one of the same name in a
// base. The three lookups after it work alike, each over its own kind: a string property is not
// found here.
const ZelSYPPropertyDescription_int* ZelSYPClass::FindIntProperty(const char* name) const {
  for (const ZelSYPClass* c = this; c; c = c->_base)
    if (const auto* e = FindIn(c->_ints, name)) return e;
  return nullptr;
}
const ZelSYPPropertyDescription_ZelUnicodeString* ZelSYPClass::FindStringProperty(const char* name) const {
  for (const ZelSYPClass* c = this; c; c = c->_base)
    if (const auto* e = FindIn(c->_strings, name)) return e;
  return nullptr;
}
const ZelSYPEventDescription* ZelSYPClass::FindEvent(const char* name) const {
  for (const ZelSYPClass* c = this; c; c = c->_base)
    if (const auto* e = FindIn(c->_events, name)) return e;
  return nullptr;
}
const ZelSYPEventHandlerDescription* ZelSYPClass::FindEventHandler(const char* name) const {
  for (const ZelSYPClass* c = this; c; c = c->_base)
    if (const auto* e = FindIn(c->_handlers, name)) return e;
  return nullptr;
}

// Lists the properties of this class alone, ints first; unlike the lookups above, it does not
// climb to the bases.
std::vector<std::string> ZelSYPClass::PropertyNames() const {
  std::vector<std::string> names = NamesOf(_ints);
  for (std::string& n : NamesOf(_strings)) names.push_back(std::move(n));
  return names;
}
std::vector<std::string> ZelSYPClass::EventNames() const { return NamesOf(_events); }
std::vector<std::string> ZelSYPClass::EventHandlerNames() const { return NamesOf(_handlers); }

ZelBaseUnknown* ZelSYPClass::Create() const { return _create ? _create() : nullptr; }

// ---------------------------------------------------------------- builder

ZelImplementHostClass(ZelSYPMetaClassBuilder, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelSYPMetaClassBuilder::ZelSYPMetaClassBuilder() = default;
ZelSYPMetaClassBuilder::~ZelSYPMetaClassBuilder() = default;

void ZelSYPMetaClassBuilder::SetClassName(const char* className, const char* nameSpace, const char* assembly) {
  _className = className ? className : "";
  _nameSpace = nameSpace ? nameSpace : "";
  _assembly = assembly ? assembly : "";
}

namespace {
template <class Entry>
void Append(std::vector<Entry>& to, const Entry* entries, int count) {
  // Adds to what earlier calls gave rather than replacing it. Entries without a name are dropped,
  // so three with a nameless second add two. The text of a name is not copied and must live as
  // long as the registered class, that is, for the process.
  if (!entries) return;
  for (int i = 0; i < count; ++i)
    if (entries[i].name) to.push_back(entries[i]);
}
}  // namespace

void ZelSYPMetaClassBuilder::SetProperties_int(const ZelSYPPropertyDescription_int* entries, int count) {
  Append(_ints, entries, count);
}
void ZelSYPMetaClassBuilder::SetProperties_ZelUnicodeString(const ZelSYPPropertyDescription_ZelUnicodeString* entries,
                                                            int count) {
  Append(_strings, entries, count);
}
void ZelSYPMetaClassBuilder::SetEvents(const ZelSYPEventDescription* entries, int count) {
  Append(_events, entries, count);
}
void ZelSYPMetaClassBuilder::SetEventHandlers(const ZelSYPEventHandlerDescription* entries, int count) {
  Append(_handlers, entries, count);
}

// To be called after the Set methods: the class takes copies of the lists as they stand, and later
// Set calls do not reach it.
HRESULT ZelSYPMetaClassBuilder::CreateMetaClass(CreationFunction create, const char* baseClassName) {
  if (_className.empty() || !create) return E_INVALIDARG;
  // Finding the base may run its builder, so a base is registered before the class derived from
  // it. A null or empty base name is refused.
  const ZelSYPClass* base = ZelSYPClass::Find(baseClassName);
  if (!base) return E_INVALIDARG;
  auto& classes = ZelSYPClassRegistry::Classes();
  // The first registration stands. S_FALSE still passes SUCCEEDED, so a caller that must know
  // whether its lists were taken has to compare with S_OK.
  if (classes.count(_className)) return S_FALSE;
  auto* cls = new ZelSYPClass;  // kept for the process, in the registry
  cls->_name = _className;
  cls->_base = base;
  cls->_create = create;
  cls->_ints = _ints;
  cls->_strings = _strings;
  cls->_events = _events;
  cls->_handlers = _handlers;
  classes[_className] = cls;
  return S_OK;
}

// ---------------------------------------------------------------- introspectable

const IID IID_ZelISYPIntrospectable = {0x3B7C5E21, 0x8D14, 0x4F0A, {0xA6, 0x52, 0x19, 0xC4, 0x7E, 0x2B, 0x90, 0x6D}};
ZelImplementInterfaceWithHandler(ZelISYPIntrospectable, "ZelHost")

ZelImplementHostClass(ZelSYPPropertyEventArgs, TypeOfClass_Implementation, ZelSYPEventArgs, "ZelNull")

ZelSYPPropertyEventArgs::ZelSYPPropertyEventArgs(ZelSYPEvent* event, const char* propertyName)
    : ZelSYPEventArgs(event), _propertyName(propertyName ? propertyName : "") {}
ZelSYPPropertyEventArgs::~ZelSYPPropertyEventArgs() = default;

ZelImplementHostClass(ZelSYPIntrospectableAdapter, TypeOfClass_Extension, ZelISYPIntrospectable, "ZelVidCtl")

ZelSYPIntrospectableAdapter::ZelSYPIntrospectableAdapter() = default;
ZelSYPIntrospectableAdapter::~ZelSYPIntrospectableAdapter() = default;

// Null if the extended object is not a ZelVidCtl; GetSYPClass then yields null too, and the
// methods below fail on that.
ZelVidCtl* ZelSYPIntrospectableAdapter::GetIntrospectedObject() { return ZelSysDynamicCast(ZelVidCtl, GetImpl()); }

const ZelSYPClass* ZelSYPIntrospectableAdapter::GetSYPClass() { return ZelSYPClass::Of(GetIntrospectedObject()); }

ZelSYPEvent* ZelSYPIntrospectableAdapter::PropertyModified() {
  // Made once and shared by all controls, so a handler is attached with the same event whatever
  // the control.
  static ZelSYPEvent* const event = ZelSYPEventFactory::Instance().NewEvent(
      "PropertyModified", ZelSYPEvent::Direct, ZelSYPPropertyEventArgs::MetaObject(), MetaObject());
  return event;
}

// Only announces a change: the value is neither read nor set. A name that is no int or string
// property of the class or its bases is refused before the event is raised.
HRESULT ZelSYPIntrospectableAdapter::DispatchModifyProperty(const char* propertyName) {
  ZelVidCtl* control = GetIntrospectedObject();
  const ZelSYPClass* cls = GetSYPClass();
  if (!control || !cls || (!cls->FindIntProperty(propertyName) && !cls->FindStringProperty(propertyName)))
    return E_INVALIDARG;
  ZelOmxSR<ZelSYPPropertyEventArgs> args(new ZelSYPPropertyEventArgs(PropertyModified(), propertyName));
  return control->Dispatch(args.Get());
}

// Searches the int properties alone, so a name known only as a string property gives E_INVALIDARG,
// as does a property without a setter. PropertyModified is not raised here; that is left to the
// setter.
HRESULT ZelSYPIntrospectableAdapter::SetProperty(const char* name, int value) {
  const ZelSYPClass* cls = GetSYPClass();
  const auto* property = cls ? cls->FindIntProperty(name) : nullptr;
  if (!property || !property->set) return E_INVALIDARG;
  ZelKeepAlive hold(GetIntrospectedObject());  // a setter's notification may release it
  property->set(GetIntrospectedObject(), value);
  return S_OK;
}

HRESULT ZelSYPIntrospectableAdapter::SetProperty(const char* name, const ZelUnicodeString& value) {
  const ZelSYPClass* cls = GetSYPClass();
  const auto* property = cls ? cls->FindStringProperty(name) : nullptr;
  if (!property || !property->set) return E_INVALIDARG;
  ZelKeepAlive hold(GetIntrospectedObject());
  property->set(GetIntrospectedObject(), value);
  return S_OK;
}

HRESULT ZelSYPIntrospectableAdapter::GetProperty(const char* name, int& value) {
  const ZelSYPClass* cls = GetSYPClass();
  const auto* property = cls ? cls->FindIntProperty(name) : nullptr;
  // On failure value keeps what the caller had in it.
  if (!property || !property->get) return E_INVALIDARG;
  value = property->get(GetIntrospectedObject());
  return S_OK;
}

HRESULT ZelSYPIntrospectableAdapter::GetProperty(const char* name, ZelUnicodeString& value) {
  const ZelSYPClass* cls = GetSYPClass();
  const auto* property = cls ? cls->FindStringProperty(name) : nullptr;
  if (!property || !property->get) return E_INVALIDARG;
  value = property->get(GetIntrospectedObject());
  return S_OK;
}

ZelSYPEvent* ZelSYPIntrospectableAdapter::GetEvent(const char* name) {
  const ZelSYPClass* cls = GetSYPClass();
  const ZelSYPEventDescription* event = cls ? cls->FindEvent(name) : nullptr;
  return event && event->accessor ? event->accessor() : nullptr;
}

ZelSYPEventHandler* ZelSYPIntrospectableAdapter::CreateEventHandler(const char* name) {
  const ZelSYPClass* cls = GetSYPClass();
  const ZelSYPEventHandlerDescription* handler = cls ? cls->FindEventHandler(name) : nullptr;
  // The factory is given the control, so the handler is made for this one object. An unknown name
  // or an entry without a factory gives null.
  return handler && handler->factory ? handler->factory(GetIntrospectedObject()) : nullptr;
}

#include "ZelHostObjectModel.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZelHostDictionary.h"

const IID IID_ZelBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const CLSID CLSID_ZelMetaClass = {0x5A454C4D, 0x4554, 0x4143, {0x4C, 0x41, 0x53, 0x53, 0x00, 0x00, 0x00, 0x01}};

void ZelGuidToString(const GUID& id, char (&out)[39]) {
  std::snprintf(out, sizeof out, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(id.Data1),
                static_cast<unsigned>(id.Data2), static_cast<unsigned>(id.Data3), id.Data4[0], id.Data4[1], id.Data4[2],
                id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}

namespace {

// Counts that survive every other static: objects may be released while the
// process ends.
struct LiveCounter {
  long alive = 0;
  long permanent = 0;
  long weakReferences = 0;
  long deadWeakReferences = 0;         // of those, the ones whose object is gone
  long long weakReferencedDeaths = 0;  // objects destroyed while they had a weak reference
};
LiveCounter& Counter() {
  static LiveCounter* counter = new LiveCounter;
  return *counter;
}
std::unordered_set<const ZelBaseUnknown*>& PermanentObjects() {
  static auto* set = new std::unordered_set<const ZelBaseUnknown*>;
  return *set;
}

// A count far above any real one: set while an object is being destroyed so
// that references taken and dropped by its destructor never reach zero again.
constexpr ULONG kDestroyingCount = 1ul << 30;

bool IsNoExtension(const char* extended) {
  return !extended || !*extended || std::strcmp(extended, "ZelNull") == 0 || std::strcmp(extended, "0") == 0;
}

// Class identifiers derived from the class name (two FNV-1a passes), stable
// across runs and distinct for distinct names in practice.
GUID GuidFromName(const char* name) {
  auto fnv = [name](std::uint64_t seed) {
    std::uint64_t h = seed;
    for (const char* p = name; *p; ++p) {
      h ^= static_cast<unsigned char>(*p);
      h *= 1099511628211ull;
    }
    return h;
  };
  std::uint64_t a = fnv(14695981039346656037ull);
  std::uint64_t b = fnv(a ^ 0x9E3779B97F4A7C15ull);
  GUID g{};
  g.Data1 = static_cast<std::uint32_t>(a >> 32);
  g.Data2 = static_cast<std::uint16_t>(a >> 16);
  g.Data3 = static_cast<std::uint16_t>((a & 0x0FFF) | 0x5000);  // name-based
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(b >> (8 * i));
  g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
  return g;
}

}  // namespace

ZelHostDictionaryState& ZelHostDico() {
  static auto* dictionary = new ZelHostDictionaryState;  // lives as long as the metaclasses it names
  return *dictionary;
}

// Per-object bookkeeping that most objects never need, made on first use.
struct ZelObjectLinks {
  struct Extension {
    ZelMetaClass* meta;
    ZelBaseUnknown* extension;  // deleted, not released, with the object: its count is the object's
  };
  struct Tie {
    const IID* iid;
    ZelBaseUnknown* adapter;  // not owned: the adapter references the object
  };
  std::vector<Extension> extensions;
  std::vector<Tie> ties;
};

struct ZelObjectModelAccess {
  static ZelObjectLinks& Links(ZelBaseUnknown* o) {
    if (!o->_links) o->_links = std::make_unique<ZelObjectLinks>();
    return *o->_links;
  }
  static void SetExtended(ZelBaseUnknown* extension, ZelBaseUnknown* object) { extension->_extended = object; }
  // The adapter's AddRef and Release keep its count (see ZelKeepAlive).
  static void CountsOnItsOwn(ZelBaseUnknown* adapter) { adapter->_countsItself = false; }
  static ZelBaseUnknown* Identity(ZelBaseUnknown* o) {
    ZelBaseUnknown* impl = o->GetImpl();
    return impl ? impl : o;
  }
  static void Destroy(ZelBaseUnknown* o) {
    o->_refCount = kDestroyingCount;
    if (ZelSysWeakRef* weak = o->_weakRef) {
      o->_weakRef = nullptr;
      weak->_object = nullptr;
      ++Counter().deadWeakReferences;
      ++Counter().weakReferencedDeaths;
      weak->Release();
    }
    if (ZelObjectLinks* links = o->_links.get()) {
      // Extensions go first, newest first, while the object is still whole.
      while (!links->extensions.empty()) {
        ZelBaseUnknown* ext = links->extensions.back().extension;
        links->extensions.pop_back();
        ext->_refCount = kDestroyingCount;
        delete ext;
      }
    }
    delete o;
  }
};

// ---------------------------------------------------------------- metaclass

ZelMetaClass::ZelMetaClass(const IID& id, const char* name, ZelMetaClass* base, const char* extendedClass,
                           ENUMTypeOfClass kind)
    : _id(id), _name(name), _base(base), _extended(IsNoExtension(extendedClass) ? "" : extendedClass), _kind(kind) {}

ZelMetaClass::ZelMetaClass(const IID& interfaceId, const char* interfaceName, ZelMetaClass* interfaceMeta,
                           ZelMetaClass* implementationMeta, ENUMTypeOfClass kind)
    : _id(interfaceId),
      _name(interfaceName),
      _base(interfaceMeta),
      _extended(""),
      _kind(kind),
      _implementation(implementationMeta) {}

const char* ZelMetaClass::GetExtendedClassName() const {
  return _extended.IsNull() ? nullptr : _extended.ConvertToChar();
}

int ZelMetaClass::IsAKindOf(const char* name) const {
  if (!name) return 0;
  for (const ZelMetaClass* m = this; m; m = m->_base)
    if (std::strcmp(m->GetClassName(), name) == 0) return 1;
  return 0;
}

int ZelMetaClass::IsAKindOf(const ZelMetaClass* other) const {
  if (!other) return 0;
  for (const ZelMetaClass* m = this; m; m = m->_base)
    if (m == other) return 1;
  return 0;
}

ZelMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind, ZelMetaClass* base,
                                     const char* extendedClass, const char* framework, std::size_t size) {
  if (!className || !*className) return nullptr;
  auto& metas = ZelHostDico().metaclasses;
  auto it = metas.find(className);
  if (it != metas.end()) return it->second;
  auto* meta = new ZelMetaClass(GuidFromName(className), className, base, extendedClass, kind);
  meta->SetFWname(framework ? framework : "");
  meta->SetSize(size);
  metas.emplace(className, meta);
  return meta;
}

ZelMetaClass* ZelFindMetaObject(const char* className) {
  if (!className) return nullptr;
  auto& metas = ZelHostDico().metaclasses;
  auto it = metas.find(className);
  return it == metas.end() ? nullptr : it->second;
}

ZelMetaClass* ZelMakeInterfaceMetaClass(ZelMetaClass*& slot, const IID& iid, const char* name,
                                        ZelMetaClassAccessor accessor, const char* framework) {
  if (slot) return slot;
  slot = new ZelMetaClass(iid, name, ZelBaseUnknown::MetaObject(), "ZelNull", TypeOfClass_Interface);
  ZelHostDico().metaclasses.emplace(name, slot);
  ZelFillDictionary(iid, CLSID_ZelMetaClass, name, "MetaObject", accessor);
  slot->SetFWname(framework);
  return slot;
}

ZelMetaClass* ZelMakeTIEMetaClass(ZelMetaClass* interfaceMeta, ZelMetaClass* implementationMeta, ENUMTypeOfClass kind) {
  if (!interfaceMeta || !implementationMeta) return nullptr;
  std::string key = std::string("TIE") + interfaceMeta->GetClassName() + implementationMeta->GetClassName();
  auto& metas = ZelHostDico().metaclasses;
  auto it = metas.find(key);
  if (it != metas.end()) return it->second;
  auto* meta = new ZelMetaClass(interfaceMeta->GetClassId(), interfaceMeta->GetClassName(), interfaceMeta,
                                implementationMeta, kind);
  meta->SetFWname(implementationMeta->GetFWname());
  metas.emplace(key, meta);
  return meta;
}

// ---------------------------------------------------------------- dictionary

ZelFillDictionary::ZelFillDictionary(ZelMetaClass* cls, ZelMetaClass* itf, ZelCreationFunction fn) {
  ZelDictionaryEntry entry{ZelDictionaryEntry::Implementation, "", "", ""};
  if (!cls || !itf || !fn) {
    entry.kind = ZelDictionaryEntry::Refused;
    entry.name = cls ? cls->GetClassName() : "(null class)";
    entry.interfaceName = itf ? itf->GetClassName() : "(null interface)";
    ZelHostDico().journal.push_back(entry);
    return;
  }
  const char* key = cls->GetClassName();
  if (cls->GetTypeOfClass() == TypeOfClass_Extension) {
    key = cls->GetExtendedClassName();
    if (!key) {
      entry.kind = ZelDictionaryEntry::Refused;
      entry.name = cls->GetClassName();
      entry.interfaceName = itf->GetClassName();
      ZelHostDico().journal.push_back(entry);
      return;
    }
    entry.extendedClass = key;
  }
  ZelHostDico().implementations[{key, itf->GetClassId()}] = fn;
  entry.name = cls->GetClassName();
  entry.interfaceName = itf->GetClassName();
  ZelHostDico().journal.push_back(entry);
}

ZelFillDictionary::ZelFillDictionary(const char* name, ZelCreateByNameFunction fn) {
  RegisterFunctionCreation(name, fn);
}

void ZelFillDictionary::RegisterFunctionCreation(const char* name, ZelCreateByNameFunction fn) {
  if (!name || !*name || !fn) {
    ZelHostDico().journal.push_back({ZelDictionaryEntry::Refused, name ? name : "(null name)", "", ""});
    return;
  }
  auto& d = ZelHostDico();
  if (d.byName.find(name) == d.byName.end()) d.byNameOrder.emplace_back(name);
  d.byName[name] = fn;
  d.journal.push_back({ZelDictionaryEntry::CreationByName, name, "", ""});
}

ZelFillDictionary::ZelFillDictionary(const IID& interfaceId, const CLSID& metaClassId, const char* interfaceName,
                                     const char* accessorName, ZelMetaClassAccessor accessor) {
  auto& d = ZelHostDico();
  if (!interfaceName || !*interfaceName || !accessor || !(metaClassId == CLSID_ZelMetaClass)) {
    d.journal.push_back({ZelDictionaryEntry::Refused, interfaceName ? interfaceName : "(null interface)", "", ""});
    return;
  }
  d.interfaceIds[interfaceName] = interfaceId;
  d.interfaceMetas[interfaceId] = accessor;
  d.journal.push_back({ZelDictionaryEntry::InterfaceIdentifier, interfaceName, accessorName ? accessorName : "", ""});
}

ZelBaseUnknown* ZelCreateObjectByName(const char* name) {
  if (!name) return nullptr;
  auto& d = ZelHostDico();
  auto it = d.byName.find(name);
  return it == d.byName.end() ? nullptr : it->second();
}

HRESULT QueryDicoIIDNameByName(const char* interfaceName, IID& out) {
  if (!interfaceName) return E_INVALIDARG;
  auto& d = ZelHostDico();
  auto it = d.interfaceIds.find(interfaceName);
  if (it == d.interfaceIds.end()) return E_FAIL;
  out = it->second;
  return S_OK;
}

// ---------------------------------------------------------------- base object

ZelMetaClass* ZelBaseUnknown::meta_object = nullptr;

ZelMetaClass* ZelBaseUnknown::MetaObject() {
  if (!meta_object)
    meta_object = fct_RetrieveMetaObject("ZelBaseUnknown", TypeOfClass_Implementation, nullptr, "ZelNull", "ZelHost",
                                         sizeof(ZelBaseUnknown));
  return meta_object;
}
ZelMetaClass* ZelBaseUnknown::GetMetaObject() const { return MetaObject(); }
const char* ZelBaseUnknown::ClassName() { return MetaObject()->GetClassName(); }
const char* ZelBaseUnknown::IsA() const { return GetMetaObject()->GetClassName(); }
int ZelBaseUnknown::IsAKindOf(const char* name) const { return GetMetaObject()->IsAKindOf(name); }
const GUID& ZelBaseUnknown::ClassId() { return MetaObject()->GetClassId(); }
ZelBaseUnknown* ZelBaseUnknown::CreateItself() { return nullptr; }

ZelBaseUnknown::ZelBaseUnknown() { ++Counter().alive; }

ZelBaseUnknown::~ZelBaseUnknown() {
  --Counter().alive;
  auto& permanent = PermanentObjects();
  if (!permanent.empty() && permanent.erase(this)) --Counter().permanent;
}

ULONG ZelBaseUnknown::AddRef() {
  if (_extended) return _extended->AddRef();
  return ++_refCount;
}

ULONG ZelBaseUnknown::Release() {
  if (_extended) return _extended->Release();
  if (--_refCount > 0) return _refCount;
  ZelObjectModelAccess::Destroy(this);
  return 0;
}

HRESULT ZelBaseUnknown::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (_extended) return _extended->QueryInterface(iid, out);
  if (iid == IID_ZelBaseUnknown) {
    AddRef();
    *out = this;
    return S_OK;
  }
  auto& impls = ZelHostDico().implementations;
  if (impls.empty()) return E_NOINTERFACE;
  for (ZelMetaClass* m = GetMetaObject(); m; m = m->GetBaseMetaClass()) {
    auto it = impls.find({m->GetClassName(), iid});
    if (it == impls.end()) continue;
    if (ZelBaseUnknown* answer = it->second(this, nullptr)) {
      answer->AddRef();
      *out = answer;
      return S_OK;
    }
  }
  return E_NOINTERFACE;
}

HRESULT ZelBaseUnknown::QueryInterface(const char* interfaceName, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IID iid;
  if (FAILED(QueryDicoIIDNameByName(interfaceName, iid))) return E_NOINTERFACE;
  return QueryInterface(iid, out);
}

ZelSysWeakRef* ZelBaseUnknown::GetComponentWeakRef() {
  ZelBaseUnknown* target = ZelObjectModelAccess::Identity(this);
  if (target != this) return target->GetComponentWeakRef();
  if (!_weakRef) {
    if (_refCount >= kDestroyingCount) return nullptr;  // too late: the object is going
    _weakRef = new ZelSysWeakRef(this);
  }
  _weakRef->AddRef();
  return _weakRef;
}

ZelBaseUnknown* ZelBaseUnknown::GetImpl(int) { return _extended ? _extended : this; }

long ZelLiveObjectCount() { return Counter().alive - Counter().permanent; }
long ZelLiveWeakReferenceCount() { return Counter().weakReferences; }
long ZelDeadWeakReferenceCount() { return Counter().deadWeakReferences; }
long long ZelWeakReferencedObjectDeaths() { return Counter().weakReferencedDeaths; }

void ZelDeclarePermanentObject(ZelBaseUnknown* object) {
  if (object && PermanentObjects().insert(object).second) ++Counter().permanent;
}

// ---------------------------------------------------------------- weak references

ZelSysWeakRef::ZelSysWeakRef(ZelBaseUnknown* object) : _object(object) { ++Counter().weakReferences; }
ZelSysWeakRef::~ZelSysWeakRef() {
  --Counter().weakReferences;
  if (!_object) --Counter().deadWeakReferences;
}

ULONG ZelSysWeakRef::AddRef() { return ++_refCount; }

ULONG ZelSysWeakRef::Release() {
  if (--_refCount > 0) return _refCount;
  delete this;
  return 0;
}

// ---------------------------------------------------------------- handles

ZelBaseUnknown_var::ZelBaseUnknown_var(ZelBaseUnknown* object) : _ptr(object) {
  if (_ptr) _ptr->AddRef();
}
ZelBaseUnknown_var::ZelBaseUnknown_var(const ZelBaseUnknown_var& other) : _ptr(other._ptr) {
  if (_ptr) _ptr->AddRef();
}
ZelBaseUnknown_var::ZelBaseUnknown_var(ZelBaseUnknown_var&& other) noexcept : _ptr(other._ptr) { other._ptr = nullptr; }
ZelBaseUnknown_var& ZelBaseUnknown_var::operator=(const ZelBaseUnknown_var& other) { return operator=(other._ptr); }
ZelBaseUnknown_var& ZelBaseUnknown_var::operator=(ZelBaseUnknown_var&& other) noexcept {
  if (this != &other) {
    ZelBaseUnknown* old = _ptr;
    _ptr = other._ptr;
    other._ptr = nullptr;
    if (old) old->Release();
  }
  return *this;
}
ZelBaseUnknown_var& ZelBaseUnknown_var::operator=(ZelBaseUnknown* object) {
  if (object) object->AddRef();  // before the release: object may be what we hold
  ZelBaseUnknown* old = _ptr;
  _ptr = object;
  if (old) old->Release();
  return *this;
}
ZelBaseUnknown_var::~ZelBaseUnknown_var() {
  if (_ptr) _ptr->Release();
}

void ZelBaseUnknown_var::CastTo(ZelBaseUnknown* object, const IID& iid) {
  void* answer = nullptr;
  if (object) object->QueryInterface(iid, &answer);
  ZelBaseUnknown* old = _ptr;
  _ptr = static_cast<ZelBaseUnknown*>(answer);
  if (old) old->Release();
}

// ---------------------------------------------------------------- BOA and extensions

ZelBaseUnknown* ToCreateBOA(ZelBaseUnknown* object, ZelBaseUnknown*, ZelMetaClass* cls, const IID&,
                            ZelBaseUnknown* (*)(), ZelBOAAdjust adjust) {
  if (!object || !cls || !adjust) return nullptr;
  if (cls->GetTypeOfClass() != TypeOfClass_Extension) return adjust(object);
  ZelBaseUnknown* owner = ZelObjectModelAccess::Identity(object);
  ZelObjectLinks& links = ZelObjectModelAccess::Links(owner);
  for (const auto& e : links.extensions)
    if (e.meta == cls) return e.extension;
  ZelBaseUnknown* extension = adjust(nullptr);
  if (!extension) return nullptr;
  ZelObjectModelAccess::SetExtended(extension, owner);
  links.extensions.push_back({cls, extension});
  return extension;
}

// ---------------------------------------------------------------- TIE

ZelBaseUnknown* Tie_Link(ZelBaseUnknown* object, ZelBaseUnknown*, const IID& iid) {
  if (!object) return nullptr;
  ZelBaseUnknown* owner = ZelObjectModelAccess::Identity(object);
  ZelObjectLinks& links = ZelObjectModelAccess::Links(owner);
  for (const auto& t : links.ties)
    if (*t.iid == iid) return t.adapter;
  return nullptr;
}

int Tie_Construct(ZelBaseUnknown* adapter, ZelTieState& state, ZelMetaClass*, int, ZelBaseUnknown* (*)(),
                  ZelBaseUnknown* object, ZelBaseUnknown*, const IID& iid, int previous) {
  ZelObjectModelAccess::CountsOnItsOwn(adapter);
  ZelBaseUnknown* owner = ZelObjectModelAccess::Identity(object);
  owner->AddRef();
  state.object.Reset(owner);
  state.iid = &iid;
  state.refCount = 0;
  ZelObjectLinks& links = ZelObjectModelAccess::Links(owner);
  links.ties.push_back({&iid, adapter});
  state.host = &links;
  return previous + 1;
}

HRESULT Tie_Query(ZelBaseUnknown* adapter, ZelTieState& state, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (state.iid && *state.iid == iid) {
    Tie_AddRef(state);
    *out = adapter;
    return S_OK;
  }
  if (!state.object) return E_NOINTERFACE;
  return state.object->QueryInterface(iid, out);
}

ULONG Tie_AddRef(ZelTieState& state) { return ++state.refCount; }

ULONG Tie_Release(ZelTieState& state) {
  if (state.refCount == 0) return 0;
  return --state.refCount;
}

void Tie_Destruct(ZelBaseUnknown* adapter, ZelTieState& state) {
  if (!state.object) return;
  if (auto* links = static_cast<ZelObjectLinks*>(state.host)) {
    for (auto it = links->ties.begin(); it != links->ties.end(); ++it)
      if (it->adapter == adapter) {
        links->ties.erase(it);
        break;
      }
  }
  state.host = nullptr;
  state.object.Reset();
}

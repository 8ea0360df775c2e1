// The host's component object model.
//
// Every object of the host and of the libraries it loads is a ZelBaseUnknown:
// reference counted, asked for interfaces by identifier, and described by a
// metaclass through which it can be named, tested for kinship and through which
// the dictionary finds the code that makes an interface available on it.
//
// An object answers an interface in one of three ways, all found through the
// dictionary while walking the object's metaclass and its bases:
//   - BOA: the class derives from the interface; the creation function hands
//     the object back as the interface (ToCreateBOA).
//   - TIE: a separate adapter object derives from the interface and forwards
//     to the object; it is linked to the object, so a second request for the
//     same interface gives the same adapter (Tie_Link, Tie_Construct, ...).
//   - Extension: a separate object of a class whose metaclass names the class
//     it extends; it is made on the first request on an object of that class
//     (or of a class derived from it), lives exactly as long as that object,
//     counts its references on it and passes every other request to it.
//
// Lifetimes.
//   An object starts with one reference, owned by its creator; Release() of the
//   last reference destroys it. Destruction first stabilises the count (so a
//   destructor that adds and releases references does not re-enter), then
//   invalidates the object's weak reference, then destroys its extensions while
//   the object is still whole, and finally runs the destructors. Destructors of
//   counted classes are never public: ZelImplementClass checks it at compile
//   time, so nobody deletes or stack-allocates a counted object by accident.
//
//     ZelBaseUnknown* p = new SomeClass;      // one reference, ours
//     ZelISome_var s(p);                       // asks ZelISome: a second one
//     p->Release();                            // the handle keeps it alive
//
// Threading: the whole object model runs on the host's user-interface thread;
// nothing here is locked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "ZelHostStrings.h"

// ---------------------------------------------------------------- results
using HRESULT = std::int32_t;
using ULONG = unsigned long;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// ---------------------------------------------------------------- identifiers
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (39 bytes with the NUL).
void ZelGuidToString(const GUID& id, char (&out)[39]);

extern const IID IID_ZelBaseUnknown;
// Class identifier under which interface metaclasses are entered in the dictionary.
extern const CLSID CLSID_ZelMetaClass;

class ZelBaseUnknown;
class ZelMetaClass;
class ZelSysWeakRef;
struct ZelObjectLinks;

// ---------------------------------------------------------------- metaclass
enum ENUMTypeOfClass {
  TypeOfClass_Implementation = 1,
  TypeOfClass_Extension = 2,
  TypeOfClass_TIE = 6,
  TypeOfClass_TIEchain = 7,
  TypeOfClass_Interface = 8,
};

// The description of one class or interface. Metaclasses are made once and
// kept for the life of the process; they are not counted objects.
class ZelMetaClass {
 public:
  // An interface (kind 8) or any class known by its identifier.
  ZelMetaClass(const IID& id, const char* name, ZelMetaClass* base, const char* extendedClass, ENUMTypeOfClass kind);
  // The metaclass of a TIE adapter class: the interface it answers and the
  // class it adapts (kind 6 or 7).
  ZelMetaClass(const IID& interfaceId, const char* interfaceName, ZelMetaClass* interfaceMeta,
               ZelMetaClass* implementationMeta, ENUMTypeOfClass kind);
  ZelMetaClass(const ZelMetaClass&) = delete;
  ZelMetaClass& operator=(const ZelMetaClass&) = delete;

  const char* GetClassName() const { return _name.ConvertToChar(); }
  const IID& GetClassId() const { return _id; }
  ENUMTypeOfClass GetTypeOfClass() const { return _kind; }
  ZelMetaClass* GetBaseMetaClass() const { return _base; }
  // The class an extension extends, or null when the class extends nothing
  // ("ZelNull" and "0" both say so).
  const char* GetExtendedClassName() const;
  // The adapted class of a TIE adapter metaclass, else null.
  ZelMetaClass* GetImplementationMetaClass() const { return _implementation; }
  const char* GetFWname() const { return _framework.ConvertToChar(); }
  void SetFWname(const char* framework) { _framework = framework; }
  std::size_t GetSize() const { return _size; }
  void SetSize(std::size_t size) { _size = size; }

  // Non-zero when name is this class's own name or the name of one of its bases.
  int IsAKindOf(const char* name) const;
  int IsAKindOf(const ZelMetaClass* other) const;

 private:
  IID _id;
  ZelString _name;
  ZelMetaClass* _base;
  ZelString _extended;
  ENUMTypeOfClass _kind;
  ZelMetaClass* _implementation = nullptr;
  ZelString _framework;
  std::size_t _size = 0;
};

// The metaclass of a class, made on the first request for its name and kept
// afterwards; a second request with the same name gives the same metaclass.
// The class identifier is derived from the name, so it is stable across runs.
ZelMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind, ZelMetaClass* base,
                                     const char* extendedClass, const char* framework, std::size_t size);
// A metaclass already made under that name, or null.
ZelMetaClass* ZelFindMetaObject(const char* className);

// ---------------------------------------------------------------- dictionary
// Makes an interface available on an object: returns the interface pointer (as
// its ZelBaseUnknown base) without adding a reference, or null.
using ZelCreationFunction = ZelBaseUnknown* (*)(ZelBaseUnknown* object, ZelBaseUnknown* second);
// Creation by name: a new object carrying one reference for the caller.
using ZelCreateByNameFunction = ZelBaseUnknown* (*)();
using ZelMetaClassAccessor = ZelMetaClass* (*)();

// Entering into the dictionary is done by building one of these (usually a
// temporary or a static object); the entry stays for the life of the process.
// Entering the same key again replaces the function: loading a library twice
// leaves one entry per key.
class ZelFillDictionary {
 public:
  // cls answers itf through fn. For an extension (kind 2) the entry is filed
  // under the class it extends.
  ZelFillDictionary(ZelMetaClass* cls, ZelMetaClass* itf, ZelCreationFunction fn);
  // Creation by name.
  ZelFillDictionary(const char* name, ZelCreateByNameFunction fn);
  // An interface identifier: its metaclass class identifier, its name and the
  // accessor of its metaclass (named accessorName).
  ZelFillDictionary(const IID& interfaceId, const CLSID& metaClassId, const char* interfaceName,
                    const char* accessorName, ZelMetaClassAccessor accessor);
  static void RegisterFunctionCreation(const char* name, ZelCreateByNameFunction fn);
};

// A new object of the class registered under name (the caller releases it), or
// null for an unknown or null name.
ZelBaseUnknown* ZelCreateObjectByName(const char* name);
// The identifier of an interface from its name; E_INVALIDARG for a null name,
// E_FAIL for an unknown one (out untouched).
HRESULT QueryDicoIIDNameByName(const char* interfaceName, IID& out);

// ---------------------------------------------------------------- base object
class ZelBaseUnknown {
 public:
  ZelBaseUnknown();
  ZelBaseUnknown(const ZelBaseUnknown&) = delete;
  ZelBaseUnknown& operator=(const ZelBaseUnknown&) = delete;

  // On success *out holds the interface with one reference for the caller; on
  // failure *out is null and the result is E_NOINTERFACE (E_POINTER when out is
  // null).
  virtual HRESULT QueryInterface(const IID& iid, void** out);
  // The same, with the interface named (through the dictionary's name table).
  HRESULT QueryInterface(const char* interfaceName, void** out);
  virtual ULONG AddRef();
  virtual ULONG Release();

  static ZelMetaClass* meta_object;
  static ZelMetaClass* MetaObject();
  virtual ZelMetaClass* GetMetaObject() const;
  static const char* ClassName();
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* name) const;
  static const GUID& ClassId();
  static ZelBaseUnknown* CreateItself();

  // The object's weak reference, with one reference for the caller. A TIE
  // adapter or an extension gives the weak reference of the object it serves.
  ZelSysWeakRef* GetComponentWeakRef();
  // The object an extension or TIE adapter serves; the object itself otherwise.
  // No reference is added.
  virtual ZelBaseUnknown* GetImpl(int level = 0);

 protected:
  virtual ~ZelBaseUnknown();

 private:
  friend struct ZelObjectModelAccess;
  // Hold an object for a scope, changing its count in place.
  friend class ZelKeepAlive;
  friend class ZelHeldComponent;
  ULONG _refCount = 1;
  // False for an object whose AddRef and Release keep a count of their own: a
  // TIE adapter, which the object model marks when it links it (no other
  // class overrides them). Its _refCount is then not its count.
  bool _countsItself = true;
  // The weak reference every weak handle of this object shares. The object
  // model itself cuts it from the object and drops it before any destructor
  // runs (a handle here would only ever be released empty), so it is the
  // one place that manages a weak reference by hand.
  ZelSysWeakRef* _weakRef = nullptr;
  // Set on an extension: the object it extends, whose count the extension
  // shares (a handle here would be a reference of the object on itself).
  ZelBaseUnknown* _extended = nullptr;
  std::unique_ptr<ZelObjectLinks> _links;  // extensions made and TIE adapters linked
};

// The number of counted objects alive in the process, not counting those
// declared permanent.
long ZelLiveObjectCount();
// The number of weak reference objects alive. They are counted apart: a
// registry that lives for the process may keep the weak reference of a
// destroyed object until its next pass, as its contract allows.
long ZelLiveWeakReferenceCount();
// Of those, the ones whose object is gone: what registries and watchers still
// keep of destroyed objects. A registry drops them at its next pass, so this
// stays bounded however long the process runs.
long ZelDeadWeakReferenceCount();
// How many objects that had a weak reference were destroyed since the process
// began: a registry of weak references compares it with the count it last saw
// to know whether any of its objects may be gone, without looking at each.
long long ZelWeakReferencedObjectDeaths();
// Declares an object that is meant to live until the process ends (a metaclass
// singleton, a registry): it is no longer counted as alive.
void ZelDeclarePermanentObject(ZelBaseUnknown* object);

// ---------------------------------------------------------------- weak references
// A counted reference to "the object, while it exists". GetComponent gives a
// counted reference of the object, or null once the object is being destroyed
// or is gone; the caller releases what it got. The object drops its weak
// reference before any of its members is destroyed.
class ZelSysWeakRef {
 public:
  // Inline: every dispatch asks this of each receiver.
  ZelBaseUnknown* GetComponent() const {
    if (!_object) return nullptr;
    _object->AddRef();
    return _object;
  }
  // Whether GetComponent would give the object, without touching its count.
  bool IsAlive() const { return _object != nullptr; }
  ULONG AddRef();
  ULONG Release();

 private:
  friend class ZelBaseUnknown;
  friend class ZelHeldComponent;
  friend struct ZelObjectModelAccess;
  explicit ZelSysWeakRef(ZelBaseUnknown* object);
  ~ZelSysWeakRef();
  ZelBaseUnknown* _object;
  ULONG _refCount = 1;
};

// Keeps an object alive for the rest of a scope: the one idiom for "this
// object must stay whole during the call", around a dispatch or any call in
// which a handler may drop the last outside reference of the sender (a widget
// destroyed by the handler of its own click, a command ended by its own
// callback). A null object is allowed and kept as nothing.
//
//   ZelKeepAlive self(this);
//   RunHandlers(args);   // may release the last outside reference of this
//   ...                  // members still valid here; destroyed, if so, at the brace
//
// Every dispatch holds its sender and its arguments this way, so the count
// is changed in place rather than through a virtual AddRef and Release: an
// extension's count is the object's it extends, which is held instead; an
// object that keeps a count of its own (a TIE adapter) is held through its
// AddRef and Release. The last reference still goes through Release, where
// the object dies, after the scope's calls have returned.
class ZelKeepAlive {
 public:
  explicit ZelKeepAlive(ZelBaseUnknown* object) : _object(object) {
    if (!_object) return;
    while (_object->_extended) _object = _object->_extended;
    if (_object->_countsItself)
      ++_object->_refCount;
    else
      _object->AddRef();
  }
  ZelKeepAlive(const ZelKeepAlive&) = delete;
  ZelKeepAlive& operator=(const ZelKeepAlive&) = delete;
  ~ZelKeepAlive() {
    if (!_object) return;
    if (_object->_countsItself && _object->_refCount > 1)
      --_object->_refCount;
    else
      _object->Release();
  }
  explicit operator bool() const { return _object != nullptr; }

 private:
  ZelBaseUnknown* _object;  // one reference, for the scope
};

// The object a weak reference designates, held for a call: what
//   ZelOmxSR<ZelBaseUnknown> alive(weak.GetComponent());
// does, without a virtual AddRef and Release around every receiver of a
// dispatch. A weak reference designates an identity object (an extension or
// TIE adapter gives the weak reference of the object it serves), whose count
// is its own _refCount, so the count is touched directly, without the checks
// of ZelKeepAlive; the last reference still goes through Release, where the
// object dies. Null (nothing held) once the object is gone or going.
//
//   ZelHeldComponent alive(entry.weak);
//   if (alive) (receiver->*method)(...);   // may drop every other reference
class ZelHeldComponent {
 public:
  explicit ZelHeldComponent(const ZelSysWeakRef* weak) : _object(weak ? weak->_object : nullptr) {
    if (_object) ++_object->_refCount;
  }
  ZelHeldComponent(const ZelHeldComponent&) = delete;
  ZelHeldComponent& operator=(const ZelHeldComponent&) = delete;
  ~ZelHeldComponent() {
    if (!_object) return;
    if (_object->_refCount > 1)
      --_object->_refCount;
    else
      _object->Release();
  }
  explicit operator bool() const { return _object != nullptr; }

 private:
  ZelBaseUnknown* _object;  // one reference, for the scope
};

// ---------------------------------------------------------------- handles
// A handle owns one counted reference on the object it designates, through one
// interface. Building or assigning it from an object asks the object for the
// interface; when the object does not answer it, the handle is null. Copying
// adds a reference, destroying or re-assigning releases one.
class ZelBaseUnknown_var {
 public:
  ZelBaseUnknown_var() = default;
  ZelBaseUnknown_var(ZelBaseUnknown* object);  // adds a reference; no question asked
  ZelBaseUnknown_var(const ZelBaseUnknown_var& other);
  ZelBaseUnknown_var(ZelBaseUnknown_var&& other) noexcept;
  ZelBaseUnknown_var& operator=(const ZelBaseUnknown_var& other);
  ZelBaseUnknown_var& operator=(ZelBaseUnknown_var&& other) noexcept;
  ZelBaseUnknown_var& operator=(ZelBaseUnknown* object);
  ~ZelBaseUnknown_var();

  ZelBaseUnknown* operator->() const { return _ptr; }
  operator ZelBaseUnknown*() const { return _ptr; }
  explicit operator bool() const { return _ptr != nullptr; }
  bool operator!() const { return _ptr == nullptr; }
  bool operator==(std::nullptr_t) const { return _ptr == nullptr; }
  // Same interface pointer (handles of one interface on one object are equal).
  bool operator==(const ZelBaseUnknown_var& other) const { return _ptr == other._ptr; }
  ZelBaseUnknown* GetUnknown() const { return _ptr; }

 protected:
  // Holds what object answers for iid (one reference), releasing what was held.
  void CastTo(ZelBaseUnknown* object, const IID& iid);
  ZelBaseUnknown* _ptr = nullptr;  // holds one reference
};

// Declares the handle class Itf##_var of an interface. Export is the export
// macro of the interface's library (may be empty).
#define ZelDeclareHandler(Export, Itf)                                                                      \
  class Export Itf##_var : public ZelBaseUnknown_var {                                                      \
   public:                                                                                                  \
    Itf##_var() = default;                                                                                  \
    Itf##_var(ZelBaseUnknown* object) { __CastTo(object); }                                                 \
    Itf##_var(const ZelBaseUnknown_var& other) { __CastTo(other.GetUnknown()); }                            \
    Itf##_var(const Itf##_var& other) : ZelBaseUnknown_var(other) {}                                        \
    Itf##_var(Itf##_var&& other) noexcept : ZelBaseUnknown_var(static_cast<ZelBaseUnknown_var&&>(other)) {} \
    Itf##_var& operator=(const Itf##_var& other) {                                                          \
      ZelBaseUnknown_var::operator=(other);                                                                 \
      return *this;                                                                                         \
    }                                                                                                       \
    Itf##_var& operator=(Itf##_var&& other) noexcept {                                                      \
      ZelBaseUnknown_var::operator=(static_cast<ZelBaseUnknown_var&&>(other));                              \
      return *this;                                                                                         \
    }                                                                                                       \
    Itf##_var& operator=(const ZelBaseUnknown_var& other) {                                                 \
      __CastTo(other.GetUnknown());                                                                         \
      return *this;                                                                                         \
    }                                                                                                       \
    Itf##_var& operator=(ZelBaseUnknown* object) {                                                          \
      __CastTo(object);                                                                                     \
      return *this;                                                                                         \
    }                                                                                                       \
    Itf* operator->() const { return static_cast<Itf*>(_ptr); }                                             \
    operator Itf*() const { return static_cast<Itf*>(_ptr); }                                               \
                                                                                                            \
   private:                                                                                                 \
    void __CastTo(ZelBaseUnknown* object);                                                                  \
  }

// Defines the handle's question (in one source of the interface's library).
#define ZelImplementHandler(Itf, Iid) \
  void Itf##_var::__CastTo(ZelBaseUnknown* object) { CastTo(object, Iid); }

// An interface whose identifier is IID_<Itf>, in one line: its metaclass and
// its handle's question (in one source of the interface's library).
#define ZelImplementInterfaceWithHandler(Itf, Framework) \
  ZelImplementInterfaceFW(Itf, IID_##Itf, Framework)     \
  ZelImplementHandler(Itf, IID_##Itf)

using ZelListValZelBaseUnknown_var = ZelListVal<ZelBaseUnknown_var>;

// Holds a reference that is already owned (it does not add one) and releases it
// when it goes: for counted pointers handed out by accessors. Every other way
// of coming by a reference has a name, so that no caller writes AddRef or
// Release by hand:
//
//   ZelOmxSR<ZelPathElement> path(agent->GetValue());   // adopts: the accessor handed out a reference
//   ZelOmxSR<ZelPathElement> kept = ZelOmxRetain(pick); // shares: pick's owner keeps its own
//   ZelOmxSR<ZelIFoo> foo;
//   object->QueryInterface(IID_ZelIFoo, ZelOmxOut(foo)); // written into: the call's reference is the handle's
//   ZelOmxSR<ZelAsmBalloon> self = ZelOmxRetain(this);   // keeps itself alive across a dispatch
template <class T>
class ZelOmxSR {
 public:
  ZelOmxSR() = default;
  explicit ZelOmxSR(T* owned) : _ptr(owned) {}
  ZelOmxSR(const ZelOmxSR&) = delete;
  ZelOmxSR& operator=(const ZelOmxSR&) = delete;
  ZelOmxSR(ZelOmxSR&& other) noexcept : _ptr(other._ptr) { other._ptr = nullptr; }
  ZelOmxSR& operator=(ZelOmxSR&& other) noexcept {
    if (this != &other) {
      Reset();
      _ptr = other._ptr;
      other._ptr = nullptr;
    }
    return *this;
  }
  ~ZelOmxSR() { Reset(); }
  // Holds owned instead; the old reference is released after the handle
  // changed, so whatever that release destroys sees the handle's new value.
  void Reset(T* owned = nullptr) {
    T* old = _ptr;
    _ptr = owned;
    if (old) old->Release();
  }
  T* Get() const { return _ptr; }
  T* operator->() const { return _ptr; }
  explicit operator bool() const { return _ptr != nullptr; }
  // Gives up the reference to the caller.
  T* Detach() {
    T* p = _ptr;
    _ptr = nullptr;
    return p;
  }
  // A reference of the caller's own to what the handle holds (null: none),
  // for a call that takes one over.
  T* Share() const {
    if (_ptr) _ptr->AddRef();
    return _ptr;
  }

 private:
  T* _ptr = nullptr;
};

// A handle of its own on an object that someone else holds (null: an empty
// handle): the one place where a shared pointer gains a reference.
template <class T>
ZelOmxSR<T> ZelOmxRetain(T* shared) {
  if (shared) shared->AddRef();
  return ZelOmxSR<T>(shared);
}

// A handle as a call's out-parameter: the call writes a reference (or null)
// that the handle then holds; what the handle held before is released once
// the call returned. Converts to T** and, for QueryInterface, to void**.
//
//   ZelOmxSR<ZelIFoo> foo;
//   if (SUCCEEDED(object->QueryInterface(IID_ZelIFoo, ZelOmxOut(foo)))) foo->Bar();
template <class T>
class ZelOmxOutParam {
 public:
  explicit ZelOmxOutParam(ZelOmxSR<T>& handle) : _handle(handle) {}
  ZelOmxOutParam(const ZelOmxOutParam&) = delete;
  ZelOmxOutParam& operator=(const ZelOmxOutParam&) = delete;
  ~ZelOmxOutParam() { _handle.Reset(_written); }
  operator T**() { return &_written; }
  operator void**() { return reinterpret_cast<void**>(&_written); }

 private:
  ZelOmxSR<T>& _handle;
  T* _written = nullptr;
};

template <class T>
ZelOmxOutParam<T> ZelOmxOut(ZelOmxSR<T>& handle) {
  return ZelOmxOutParam<T>(handle);
}

// The weak handle: a ZelSysWeakRef held as a value. It designates an object
// while the object exists, without keeping it alive; copies share the host's
// weak reference. Every member or local that watches an object without owning
// it is one of these; a registry whose list holds raw ZelSysWeakRef pointers
// (pruned by the library's services) takes the reference of Detach().
//
//   ZelBaseUnknown_WR watch(widget);
//   widget->Release();                  // may destroy it
//   if (ZelOmxSR<ZelBaseUnknown> alive{watch.GetComponent()}) ... // still there
class ZelBaseUnknown_WR {
 public:
  ZelBaseUnknown_WR() = default;
  explicit ZelBaseUnknown_WR(ZelBaseUnknown* object) { Reset(object); }
  ZelBaseUnknown_WR(const ZelBaseUnknown_WR& other) : _weak(other._weak) {
    if (_weak) _weak->AddRef();
  }
  ZelBaseUnknown_WR(ZelBaseUnknown_WR&& other) noexcept : _weak(other.Detach()) {}
  // The other's reference is taken before ours is released: assigning a
  // handle to itself keeps its weak reference.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
  ZelBaseUnknown_WR& operator=(const ZelBaseUnknown_WR& other) {
    if (other._weak) other._weak->AddRef();
    if (_weak) _weak->Release();
    _weak = other._weak;
    return *this;
  }
  ZelBaseUnknown_WR& operator=(ZelBaseUnknown_WR&& other) noexcept {
    if (this != &other) {
      ZelSysWeakRef* weak = other.Detach();
      if (_weak) _weak->Release();
      _weak = weak;
    }
    return *this;
  }
  ~ZelBaseUnknown_WR() {
    if (_weak) _weak->Release();
  }
  // Designates object from now on (null: nothing). An object that is already
  // being destroyed gives no weak reference: nothing is designated.
  void Reset(ZelBaseUnknown* object = nullptr) {
    ZelSysWeakRef* weak = object ? object->GetComponentWeakRef() : nullptr;
    if (_weak) _weak->Release();
    _weak = weak;
  }
  // The object with one reference for the caller, or null once it is gone.
  ZelBaseUnknown* GetComponent() const { return _weak ? _weak->GetComponent() : nullptr; }
  // The host's weak reference, no reference added (to compare handles).
  ZelSysWeakRef* Get() const { return _weak; }
  // Gives up the held reference of the weak reference to the caller.
  ZelSysWeakRef* Detach() {
    ZelSysWeakRef* weak = _weak;
    _weak = nullptr;
    return weak;
  }
  bool IsAlive() const { return _weak && _weak->IsAlive(); }

 private:
  ZelSysWeakRef* _weak = nullptr;  // holds one reference
};

// Asks object for Itf (identified by Itf::ClassId()); the result carries one
// reference for the caller, or is null.
template <class Itf>
Itf* ZelOmxQI(ZelBaseUnknown* object) {
  if (!object) return nullptr;
  void* out = nullptr;
  if (FAILED(object->QueryInterface(Itf::ClassId(), &out)) || !out) return nullptr;
  return static_cast<Itf*>(static_cast<ZelBaseUnknown*>(out));
}

// The object as a Cls when its metaclass is a kind of Cls, else null. No
// reference is added.
template <class Cls>
Cls* ZelSysDynamicCastTo(ZelBaseUnknown* object) {
  if (!object || !object->IsAKindOf(Cls::ClassName())) return nullptr;
  return dynamic_cast<Cls*>(object);
}
#define ZelSysDynamicCast(Cls, object) ZelSysDynamicCastTo<Cls>(object)

// ---------------------------------------------------------------- BOA
// Hands out object (or its extension, for an extension metaclass) as the
// interface. adjust gives, for a non-null object, the interface sub-object of
// that object (null when it is not of the class); for null, a new object of
// the class (an extension to attach).
using ZelBOAAdjust = ZelBaseUnknown* (*)(ZelBaseUnknown* objectOrNull);
ZelBaseUnknown* ToCreateBOA(ZelBaseUnknown* object, ZelBaseUnknown* second, ZelMetaClass* cls, const IID& iid,
                            ZelBaseUnknown* (*createItself)(), ZelBOAAdjust adjust);

template <class Itf, class Cls>
ZelBaseUnknown* ZelBOAAdjustTo(ZelBaseUnknown* objectOrNull) {
  static_assert(std::is_base_of_v<Itf, Cls>, "a BOA class derives from its interface");
  if (objectOrNull) {
    Cls* c = dynamic_cast<Cls*>(objectOrNull);
    return c ? static_cast<Itf*>(c) : nullptr;
  }
  if constexpr (requires { new Cls(); })
    return static_cast<Itf*>(new Cls());
  else
    return nullptr;
}

// The creation function of a BOA class or an extension.
template <class Itf, class Cls>
ZelBaseUnknown* ZelCreateBOA(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  return ToCreateBOA(object, second, Cls::MetaObject(), Itf::ClassId(), &Cls::CreateItself, &ZelBOAAdjustTo<Itf, Cls>);
}

// ---------------------------------------------------------------- TIE
// The part of a TIE adapter that the host manages.
struct ZelTieState {
  ZelOmxSR<ZelBaseUnknown> object;  // the adapted object, for as long as the adapter lives
  const IID* iid = nullptr;         // the interface the adapter answers
  ULONG refCount = 0;               // the adapter's own count
  void* host = nullptr;             // filled by the host at construction
};

// The adapter already linked to object for iid (no reference added), or null.
ZelBaseUnknown* Tie_Link(ZelBaseUnknown* object, ZelBaseUnknown* second, const IID& iid);
// Links a new adapter to object; the adapter takes a reference on object. The
// result is a value the caller keeps for the next construction of the same
// adapter class.
int Tie_Construct(ZelBaseUnknown* adapter, ZelTieState& state, ZelMetaClass* adapterMeta, int implKind,
                  ZelBaseUnknown* (*createItself)(), ZelBaseUnknown* object, ZelBaseUnknown* second, const IID& iid,
                  int previous);
HRESULT Tie_Query(ZelBaseUnknown* adapter, ZelTieState& state, const IID& iid, void** out);
ULONG Tie_AddRef(ZelTieState& state);
// The count left; 0 means the adapter is no longer used and must delete itself.
ULONG Tie_Release(ZelTieState& state);
// Unlinks the adapter and releases its reference on the object.
void Tie_Destruct(ZelBaseUnknown* adapter, ZelTieState& state);

ZelMetaClass* ZelMakeTIEMetaClass(ZelMetaClass* interfaceMeta, ZelMetaClass* implementationMeta, ENUMTypeOfClass kind);

// Base of the TIE adapter classes: an implementation of Itf whose operations
// forward to an object of class Impl. An interface that can be answered by a
// TIE comes with a template deriving from this one that writes the forwarding
// operations once; the adapter class of a given Impl is that template's
// instantiation (TIE<Itf><Impl> names it).
//
// The adapter holds one reference on its object for as long as it lives, so a
// handle on the interface keeps the object alive; its own count starts at 0
// and the object model adds the first reference when it hands it out.
template <class Itf, class Impl, ENUMTypeOfClass Kind = TypeOfClass_TIE>
class ZelTieAdapter : public Itf {
 public:
  explicit ZelTieAdapter(Impl* impl) : _impl(impl) {}
  static ZelMetaClass* MetaObject() {
    static ZelMetaClass* meta = ZelMakeTIEMetaClass(Itf::MetaObject(), Impl::MetaObject(), Kind);
    return meta;
  }
  ZelMetaClass* GetMetaObject() const override { return MetaObject(); }
  HRESULT QueryInterface(const IID& iid, void** out) override { return Tie_Query(this, _tie, iid, out); }
  using ZelBaseUnknown::QueryInterface;
  ULONG AddRef() override { return Tie_AddRef(_tie); }
  ULONG Release() override {
    ULONG left = Tie_Release(_tie);
    if (left == 0) delete this;
    return left;
  }
  ZelBaseUnknown* GetImpl(int) override { return _tie.object.Get(); }
  ZelTieState& TieState() { return _tie; }

 protected:
  ~ZelTieAdapter() override { Tie_Destruct(this, _tie); }
  Impl* _impl;  // the adapted object, kept alive by the reference in _tie
  ZelTieState _tie;
};

// The creation function of a TIE adapter class Tie (derived from
// ZelTieAdapter<Itf, Impl>), following the host's protocol: reuse the linked
// adapter, else construct and link a new one.
template <class Tie, class Itf, class Impl>
ZelBaseUnknown* ZelCreateTIE(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  if (!object) return nullptr;
  if (ZelBaseUnknown* linked = Tie_Link(object, second, Itf::ClassId())) return linked;
  Impl* impl = dynamic_cast<Impl*>(object);
  if (!impl) return nullptr;
  static int previous = 0;
  Tie* adapter = new Tie(impl);
  previous = Tie_Construct(static_cast<Itf*>(adapter), adapter->TieState(), Tie::MetaObject(),
                           Impl::MetaObject()->GetTypeOfClass(), &Impl::CreateItself, object, second, Itf::ClassId(),
                           previous);
  return static_cast<Itf*>(adapter);
}

// ---------------------------------------------------------------- class questions
// Declares the class questions inside a class body; leaves the access public.
#define ZelDeclareClass(Cls)                      \
 public:                                          \
  using ZelDeclaredClass = Cls;                   \
  static ZelMetaClass* meta_object;               \
  static ZelMetaClass* MetaObject();              \
  ZelMetaClass* GetMetaObject() const override;   \
  static const char* ClassName();                 \
  const char* IsA() const override;               \
  int IsAKindOf(const char* name) const override; \
  static const GUID& ClassId();                   \
  static ZelBaseUnknown* CreateItself()

// The questions every class and interface answers from its MetaObject().
#define ZelImplementClassQuestions(Cls)                                                \
  ZelMetaClass* Cls::GetMetaObject() const { return MetaObject(); }                    \
  const char* Cls::ClassName() { return MetaObject()->GetClassName(); }                \
  const char* Cls::IsA() const { return ClassName(); }                                 \
  int Cls::IsAKindOf(const char* name) const { return MetaObject()->IsAKindOf(name); } \
  const GUID& Cls::ClassId() { return MetaObject()->GetClassId(); }                    \
  ZelBaseUnknown* Cls::CreateItself() { return nullptr; }

// Defines them (in one source), with the six values of the metaclass: the
// class, its kind, the class declared as base, the extended class name
// ("ZelNull" or "0" for none) and the framework name.
#define ZelImplementClassFW(Cls, Kind, Base, Extended, Framework)                                             \
  static_assert(std::is_same_v<Cls::ZelDeclaredClass, Cls>,                                                   \
                #Cls " must declare its class questions with ZelDeclareClass(" #Cls ")");                     \
  static_assert(std::is_base_of_v<Base, Cls>, #Cls " must derive from its declared base " #Base);             \
  static_assert(!std::is_destructible_v<Cls>, #Cls " is counted: its destructor must not be public");         \
  ZelMetaClass* Cls::meta_object = nullptr;                                                                   \
  ZelMetaClass* Cls::MetaObject() {                                                                           \
    if (!meta_object)                                                                                         \
      meta_object = fct_RetrieveMetaObject(#Cls, Kind, Base::MetaObject(), Extended, Framework, sizeof(Cls)); \
    return meta_object;                                                                                       \
  }                                                                                                           \
  ZelImplementClassQuestions(Cls)

#define ZelImplementHostClass(Cls, Kind, Base, Extended) ZelImplementClassFW(Cls, Kind, Base, Extended, "ZelHost")

// Interfaces declare the same questions; their metaclass is built from the
// identifier (kind 8, base ZelBaseUnknown) and entered into the dictionary
// under it.
#define ZelDeclareInterface(Itf) ZelDeclareClass(Itf)

// The metaclass of an interface, built and entered into the dictionary once.
ZelMetaClass* ZelMakeInterfaceMetaClass(ZelMetaClass*& slot, const IID& iid, const char* name,
                                        ZelMetaClassAccessor accessor, const char* framework);

#define ZelImplementInterfaceFW(Itf, Iid, Framework)                                                  \
  static_assert(std::is_same_v<Itf::ZelDeclaredClass, Itf>,                                           \
                #Itf " must declare its class questions with ZelDeclareInterface(" #Itf ")");         \
  ZelMetaClass* Itf::meta_object = nullptr;                                                           \
  ZelMetaClass* Itf::MetaObject() {                                                                   \
    if (!meta_object) ZelMakeInterfaceMetaClass(meta_object, Iid, #Itf, &Itf::MetaObject, Framework); \
    return meta_object;                                                                               \
  }                                                                                                   \
  ZelImplementClassQuestions(Itf)

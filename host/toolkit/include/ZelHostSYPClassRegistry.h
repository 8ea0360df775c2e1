// The toolkit's introspection: classes of controls known by name, with their
// published properties, events and event handlers, so that style files can
// create a control by its class name, set its properties by name and route
// its events.
//
// A library makes one of its control classes known by a creation function
// entered into the dictionary under "<Class>SYPMetaClassBuilder". The first
// time the toolkit meets the class name (ZelSYPClass::Find), it creates the
// builder by that name; the function has filled the builder and called
// CreateMetaClass, which registers the class; the toolkit then releases the
// builder:
//
//   ZelBaseUnknown* fctCreateMyButtonSYPMetaClassBuilder() {
//     auto* builder = new ZelSYPMetaClassBuilder;
//     builder->SetClassName("MyButton", "", "");
//     const ZelSYPPropertyDescription_int ints[] = {ZelSYPIntProperty<MyButton, &MyButton::GetCheckState,
//                                                                     &MyButton::SetCheckState>("CheckState")};
//     builder->SetProperties_int(ints, 1);
//     builder->CreateMetaClass(&NewMyButton, "ZelVidCtl");
//     return builder;                       // the toolkit releases it
//   }
//
// Every control (ZelVidCtl) answers ZelISYPIntrospectable through the
// toolkit's adapter (ZelSYPIntrospectableAdapter), an extension that lives as
// long as the control. The adapter sets and reads properties by name through
// the class's setters and getters, and announces a changed property
// (DispatchModifyProperty) with the PropertyModified event.
//
// Introspection classes live until the process ends. Threading: the
// user-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ZelHostToolkit.h"

class ZelSYPClass;
namespace ZelHostSYPStyle {
struct Part;
}

// ---------------------------------------------------------------- descriptions

// One published integer property. The getter and setter are called only with
// an object of the class that published it (or of a class derived from it).
struct ZelSYPPropertyDescription_int {
  const char* name;
  const char* typeName;  // "int"
  int (*get)(ZelBaseUnknown* object);
  void (*set)(ZelBaseUnknown* object, int value);
  const char* description;  // shown by tools; may be empty
  const char* category;
  int lowerBound;  // 0 and 0: no bounds
  int upperBound;
  int published;  // 0: kept for the class, not settable from a style file
};

// One published Unicode string property.
struct ZelSYPPropertyDescription_ZelUnicodeString {
  const char* name;
  const char* typeName;  // "ZelUnicodeString"
  ZelUnicodeString (*get)(ZelBaseUnknown* object);
  void (*set)(ZelBaseUnknown* object, const ZelUnicodeString& value);
  const char* description;
  const char* category;
  int lowerBound;
  int upperBound;
  int published;
};

// One published event: its name and the accessor of its descriptor (which may
// give null, when the event could not be made).
struct ZelSYPEventDescription {
  const char* name;
  ZelSYPEvent* (*accessor)();
};

// One published event handler: given an object of the class, a new handler
// bound to it (one reference for the caller), or null for an object it cannot
// bind.
struct ZelSYPEventHandlerDescription {
  const char* name;
  ZelMetaClass* argumentMetaClass;
  ZelSYPEventHandler* (*factory)(ZelBaseUnknown* object);
};

// The description of an integer property whose getter and setter are members
// of Cls.
template <class Cls, int (Cls::*Get)() const, void (Cls::*Set)(int)>
ZelSYPPropertyDescription_int ZelSYPIntProperty(const char* name) {
  return {name,
          "int",
          [](ZelBaseUnknown* o) {
            Cls* c = ZelSysDynamicCast(Cls, o);
            return c ? (c->*Get)() : 0;
          },
          [](ZelBaseUnknown* o, int v) {
            if (Cls* c = ZelSysDynamicCast(Cls, o)) (c->*Set)(v);
          },
          "",
          "",
          0,
          0,
          1};
}

template <class Cls, ZelUnicodeString (Cls::*Get)() const, void (Cls::*Set)(const ZelUnicodeString&)>
ZelSYPPropertyDescription_ZelUnicodeString ZelSYPStringProperty(const char* name) {
  return {name,
          "ZelUnicodeString",
          [](ZelBaseUnknown* o) {
            Cls* c = ZelSysDynamicCast(Cls, o);
            return c ? (c->*Get)() : ZelUnicodeString();
          },
          [](ZelBaseUnknown* o, const ZelUnicodeString& v) {
            if (Cls* c = ZelSysDynamicCast(Cls, o)) (c->*Set)(v);
          },
          "",
          "",
          0,
          0,
          1};
}

// ---------------------------------------------------------------- builder

// Collects what a class publishes and registers it (CreateMetaClass).
// Counted: made by the library's builder function, released by whoever made
// it be created.
class ZelSYPMetaClassBuilder : public ZelBaseUnknown {
  ZelDeclareClass(ZelSYPMetaClassBuilder);

 public:
  // A new object of the class, one reference for the caller.
  using CreationFunction = ZelBaseUnknown* (*)();

  ZelSYPMetaClassBuilder();

  // The class name, and the two names tools group classes by (may be empty).
  void SetClassName(const char* className, const char* nameSpace, const char* assembly);
  // Each call appends; entries are copied, their texts must outlive the
  // process (literals).
  void SetProperties_int(const ZelSYPPropertyDescription_int* entries, int count);
  void SetProperties_ZelUnicodeString(const ZelSYPPropertyDescription_ZelUnicodeString* entries, int count);
  void SetEvents(const ZelSYPEventDescription* entries, int count);
  void SetEventHandlers(const ZelSYPEventHandlerDescription* entries, int count);

  // Registers the class under its name with its creation function and the
  // name of the class it is built on. S_OK; S_FALSE when a class of that
  // name is registered already (the first stays); E_INVALIDARG without a
  // class name or creation function, or with a base that is not the name of
  // a control class known to the toolkit. The builder can be released
  // afterwards: the class keeps copies.
  HRESULT CreateMetaClass(CreationFunction create, const char* baseClassName);

  const char* GetClassName() const { return _className.c_str(); }

 protected:
  ~ZelSYPMetaClassBuilder() override;

 private:
  friend class ZelSYPClass;
  std::string _className, _nameSpace, _assembly;
  std::vector<ZelSYPPropertyDescription_int> _ints;
  std::vector<ZelSYPPropertyDescription_ZelUnicodeString> _strings;
  std::vector<ZelSYPEventDescription> _events;
  std::vector<ZelSYPEventHandlerDescription> _handlers;
};

// ---------------------------------------------------------------- classes

// A class known to the introspection: what its builder published, and its
// creation. Made by CreateMetaClass (or by the toolkit for its own controls)
// and kept until the process ends.
class ZelSYPClass {
 public:
  // The class of that name: registered already, or registered now through
  // the by-name entry "<className>SYPMetaClassBuilder" (the builder made is
  // released). Null when neither knows it. The toolkit's own widget classes
  // (ZelVidCtl, ZelVidContainer, ZelVidCtlButton, ZelVidGPSquare,
  // ZelVidGPTexturedWidget, ZelVidGPLabel) are known from the start.
  static const ZelSYPClass* Find(const char* className);
  // Only what is registered already; nothing is created.
  static const ZelSYPClass* FindRegistered(const char* className);
  // The class of object: that of its own class or of its nearest base that
  // has one; null for none.
  static const ZelSYPClass* Of(const ZelBaseUnknown* object);

  const char* GetName() const { return _name.c_str(); }
  // The class it is built on, or null at the toolkit's root.
  const ZelSYPClass* GetBase() const { return _base; }

  // Looked up in this class, then in its bases. Null when none is published.
  const ZelSYPPropertyDescription_int* FindIntProperty(const char* name) const;
  const ZelSYPPropertyDescription_ZelUnicodeString* FindStringProperty(const char* name) const;
  const ZelSYPEventDescription* FindEvent(const char* name) const;
  const ZelSYPEventHandlerDescription* FindEventHandler(const char* name) const;
  // The names published by this class itself, in the order published.
  std::vector<std::string> PropertyNames() const;
  std::vector<std::string> EventNames() const;
  std::vector<std::string> EventHandlerNames() const;

  // A new object of the class (one reference for the caller), or null.
  ZelBaseUnknown* Create() const;

  ZelSYPClass(const ZelSYPClass&) = delete;
  ZelSYPClass& operator=(const ZelSYPClass&) = delete;

 private:
  friend class ZelSYPMetaClassBuilder;
  friend struct ZelSYPClassRegistry;
  ZelSYPClass() = default;
  ~ZelSYPClass() = default;
  std::string _name;
  const ZelSYPClass* _base = nullptr;  // classes live for the process
  ZelSYPMetaClassBuilder::CreationFunction _create = nullptr;
  std::vector<ZelSYPPropertyDescription_int> _ints;
  std::vector<ZelSYPPropertyDescription_ZelUnicodeString> _strings;
  std::vector<ZelSYPEventDescription> _events;
  std::vector<ZelSYPEventHandlerDescription> _handlers;
};

// ---------------------------------------------------------------- introspectable

extern const IID IID_ZelISYPIntrospectable;

// What an introspectable object answers: the adapter that carries its
// introspection.
class ZelISYPIntrospectable : public ZelBaseUnknown {
  ZelDeclareInterface(ZelISYPIntrospectable);

 public:
  // The adapter, no reference added (it lives as long as the object). The
  // toolkit's own adapter is a ZelSYPIntrospectableAdapter; another
  // implementation may hand out something else.
  virtual ZelBaseUnknown* GetIntrospectableAdapter() = 0;
};
ZelDeclareHandler(, ZelISYPIntrospectable);

// The argument object of PropertyModified: the name of the property.
class ZelSYPPropertyEventArgs : public ZelSYPEventArgs {
  ZelDeclareClass(ZelSYPPropertyEventArgs);

 public:
  ZelSYPPropertyEventArgs(ZelSYPEvent* event, const char* propertyName);
  const char* GetPropertyName() const { return _propertyName.c_str(); }

 protected:
  ~ZelSYPPropertyEventArgs() override;

 private:
  std::string _propertyName;
};

// The toolkit's introspection of a control: an extension of ZelVidCtl, made
// on the first question for ZelISYPIntrospectable and living as long as the
// control.
class ZelSYPIntrospectableAdapter : public ZelISYPIntrospectable {
  ZelDeclareClass(ZelSYPIntrospectableAdapter);

 public:
  ZelSYPIntrospectableAdapter();

  ZelBaseUnknown* GetIntrospectableAdapter() override { return this; }
  // The control, no reference added.
  ZelVidCtl* GetIntrospectedObject();
  // The control's introspection class, or null.
  const ZelSYPClass* GetSYPClass();

  // Announces that the property changed: PropertyModified is dispatched from
  // the control with the name. E_INVALIDARG, dispatching nothing, for a name
  // the control's class does not publish.
  HRESULT DispatchModifyProperty(const char* propertyName);

  // Through the class's setter and getter. E_INVALIDARG for a name the class
  // does not publish with that type.
  HRESULT SetProperty(const char* name, int value);
  HRESULT SetProperty(const char* name, const ZelUnicodeString& value);
  HRESULT GetProperty(const char* name, int& value);
  HRESULT GetProperty(const char* name, ZelUnicodeString& value);
  // A published event by name, or null.
  ZelSYPEvent* GetEvent(const char* name);
  // A new handler of that name bound to the control (the caller releases
  // it), or null.
  ZelSYPEventHandler* CreateEventHandler(const char* name);

  // "PropertyModified": Direct, with ZelSYPPropertyEventArgs.
  static ZelSYPEvent* PropertyModified();

 protected:
  ~ZelSYPIntrospectableAdapter() override;
};

// ---------------------------------------------------------------- resources

class ZelSYP {
 public:
  // Builds the control's template from its style file, once: its named parts
  // are created then (ZelVidCtl::RetrieveSypNamedObject). S_OK when the
  // template is in place (now or before), E_FAIL when the style file, the
  // style or the template is missing or malformed (a message on standard
  // error names the file and the line; a control given no custom style has
  // no template and is told nothing), E_INVALIDARG for null or an object that
  // is not a control.
  static HRESULT LoadResources(ZelISYPIntrospectable* introspectable);
  // A new control (or toolkit widget) of the class of that name (the caller
  // releases it), or null for a class the introspection does not know.
  static ZelBaseUnknown* CreateObject(const char* className);

 private:
  friend class ZelVidCtl;
  static HRESULT BuildTemplate(ZelVidCtl* control);
  static void BuildParts(ZelVidCtl* control, ZelVidContainer* container,
                         const std::vector<ZelHostSYPStyle::Part>& parts, const std::string& path);
};

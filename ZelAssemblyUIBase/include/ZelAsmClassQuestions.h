// The class questions of the library's classes, written once.
//
// In the class body:      ZelDeclareClass(ZelAsmSomething);
// In one source:          ZelAsmImplementClass(ZelAsmSomething, TypeOfClass_Implementation, ZelBaseClass, "ZelNull")
//
// The implementation checks at compile time that the class declared its own
// questions (not inherited them), derives from the base it declares, and keeps
// its destructor out of public reach (it is counted). The metaclass is made on
// the first question, after the base's, and kept for the life of the process;
// CreateItself is always null: creation by name goes through the registered
// creation functions.
#pragma once

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"

// The framework name of every class and interface of the library.
#define ZelAsmFrameworkName "ZelAssemblyUIBase"

#define ZelAsmImplementClass(Cls, Kind, Base, Extended) \
  ZelImplementClassFW(Cls, Kind, Base, Extended, ZelAsmFrameworkName)

#define ZelAsmImplementInterface(Itf, Iid) ZelImplementInterfaceFW(Itf, Iid, ZelAsmFrameworkName)

// The creation functions that make an interface available on an object of a
// class, by the names the host knows them by; defined by the registration
// line of the class (ZelAsmRegistration.h), declared with these where another
// source calls them.
#define ZelAsmDeclareBOA(Itf, Cls) ZelBaseUnknown* CreateBOA##Itf##Cls(ZelBaseUnknown* object, ZelBaseUnknown* second)
#define ZelAsmDeclareTIE(Itf, Cls) ZelBaseUnknown* CreateTIE##Itf##Cls(ZelBaseUnknown* object, ZelBaseUnknown* second)

// Callback events. A publisher declares each of its events in its class body
// with ZelAsmDeclareEvent(EVENT_NAME) and defines them in its source with
// ZelAsmImplementEvent(Publisher, EVENT_NAME). The event's identity, passed to
// AddCallback and DispatchCallbacks, is the name of its event class:
// publisher + event + "Evt", a class of kind 1 declared on ZelNotification,
// made on first use.
#define ZelAsmDeclareEvent(Event) static const char* Event()
#define ZelAsmImplementEvent(Publisher, Event)             \
  const char* Publisher::Event() {                         \
    static ZelMetaClass* meta = nullptr;                   \
    return ZelAsmEventClassName(meta, #Publisher, #Event); \
  }

#include "ExportedByZelAssemblyUIBase.h"
// The event class name of publisher + event, its metaclass made in slot on
// first use.
ExportedByZelAssemblyUIBase const char* ZelAsmEventClassName(ZelMetaClass*& slot, const char* publisher,
                                                             const char* event);

// What the flag button and the text content share as introspectable widgets
// of the toolkit: their events made with the widget event factory, their
// property changes announced through the introspection adapter, their
// template parts looked up, and the event handlers their metaclass builders
// publish. Every failed check goes through the library's assertion report.
#pragma once

#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostSYPClassRegistry.h"

// The event name published by owner, made once, on first use, with the
// widget event factory (propagation Bubble, arguments ZelSYPEventArgs) and
// kept in slot. While there is no factory: the "pEventFactory" report and
// null (made on a later use, once the factory is back).
ZelSYPEvent* ZelAsmWidgetEvent(ZelSYPEvent*& slot, const char* name, ZelMetaClass* owner);

// A new ZelSYPEventArgs of event dispatched from widget, then released.
// Nothing for a null event.
void ZelAsmRaiseWidgetEvent(ZelVidWidget* widget, ZelSYPEvent* event);

// Announces that the property of that name of control changed: the
// control's introspection adapter dispatches it. An adapter that is not the
// toolkit's: the "Bad Introspectable implementation!" report, nothing sent.
void ZelAsmDispatchModifyProperty(ZelVidCtl* control, const char* propertyName);

// The template part of that name of control as a Part (by its class name),
// or null after a report when it is missing or of another kind.
template <class Part>
Part* ZelAsmRetrievePart(ZelVidCtl* control, const char* name) {
  Part* part = ZelSysDynamicCast(Part, control->RetrieveSypNamedObject(name));
  if (!part) ZelAsmReportAssertion();
  return part;
}

// The factory of a published event handler: a new handler calling Method on
// the object given, held weakly (one reference for the caller). Null after
// the "i_pObj" report for a null object and after the "pObj" report for an
// object that is not a Cls.
template <class Cls, void (Cls::*Method)(ZelBaseUnknown*, ZelSYPEventArgs*)>
ZelSYPEventHandler* ZelAsmMakeSYPHandler(ZelBaseUnknown* i_pObj) {
  if (ZelAsmNullPointer(i_pObj)) return nullptr;
  Cls* pObj = ZelSysDynamicCast(Cls, i_pObj);
  if (ZelAsmNullPointer(pObj)) return nullptr;
  return ZelSYPMakeHandler(pObj, Method);
}

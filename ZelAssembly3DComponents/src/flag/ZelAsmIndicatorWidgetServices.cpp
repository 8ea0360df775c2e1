/*
 * Creates widget events on first use, dispatches them, and announces property changes through a
 * control's introspection adapter.
 */
#include "ZelAsmIndicatorWidgetServices.h"

ZelSYPEvent* ZelAsmWidgetEvent(ZelSYPEvent*& slot, const char* name, ZelMetaClass* owner) {
  // A slot already filled needs no factory, so the event stays available after the factory is
  // gone.
  if (slot) return slot;
  ZelSYPEventFactory* pEventFactory = ZelVidWidget::GetEventFactory();
  if (ZelAsmNullPointer(pEventFactory)) return nullptr;
  slot = pEventFactory->NewEvent(name, ZelSYPEvent::Bubble, ZelSYPEventArgs::MetaObject(), owner);
  return slot;
}

void ZelAsmRaiseWidgetEvent(ZelVidWidget* widget, ZelSYPEvent* event) {
  if (!widget || !event) return;
  ZelOmxSR<ZelSYPEventArgs> args(new ZelSYPEventArgs(event));
  widget->Dispatch(args.Get());
}

void ZelAsmDispatchModifyProperty(ZelVidCtl* control, const char* propertyName) {
  ZelISYPIntrospectable_var introspectable(control);
  ZelBaseUnknown* adapter = introspectable ? introspectable->GetIntrospectableAdapter() : nullptr;
  // A control without an adapter and one with a foreign adapter both end as null here and share
  // one report.
  auto* toolkitAdapter = ZelSysDynamicCast(ZelSYPIntrospectableAdapter, adapter);
  if (!toolkitAdapter) {
    ReportAssertion(__FILE__, __LINE__, "Bad Introspectable implementation!");
    return;
  }
  toolkitAdapter->DispatchModifyProperty(propertyName);
}

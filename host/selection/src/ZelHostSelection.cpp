// Sets of objects, the compass and the editor of the layout.
#include "ZelHostSelection.h"

#include <utility>

#include "ZelHost3DCompass.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"

const IID IID_ZelI3DCompass = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x44, 0x01}};

ZelImplementHostClass(ZelSO, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull")
ZelImplementHostClass(ZelCSO, TypeOfClass_Implementation, ZelSO, "ZelNull")
ZelImplementHostClass(ZelPSO, TypeOfClass_Implementation, ZelSO, "ZelNull")
ZelImplementInterfaceFW(ZelI3DCompass, IID_ZelI3DCompass, "ZelHost")
ZelImplementHandler(ZelI3DCompass, IID_ZelI3DCompass)
ZelImplementHostClass(Zel3DCompass, TypeOfClass_Implementation, ZelI3DCompass, "0")
ZelImplementHostClass(ZelFrmEditor, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

namespace {
// The identity of a host event: the name of its event class (a class of kind 1
// declared on ZelNotification), made on first use, as every publisher's.
ZelCallbackEvent HostEvent(const char* eventClassName) {
  return fct_RetrieveMetaObject(eventClassName, TypeOfClass_Implementation, ZelNotification::MetaObject(), "ZelNull",
                                "ZelHost", 0)
      ->GetClassName();
}

// Same element of a set: see the header. Paths are the same when they are
// equal (ZelPathElement::operator==); any other element is itself only.
bool SameElement(ZelBaseUnknown* a, ZelBaseUnknown* b) {
  ZelBaseUnknown* ia = a->GetImpl();
  ZelBaseUnknown* ib = b->GetImpl();
  if (ia == ib) return true;
  ZelPathElement* pa = ZelSysDynamicCast(ZelPathElement, ia);
  ZelPathElement* pb = ZelSysDynamicCast(ZelPathElement, ib);
  return pa && pb && *pa == *pb;
}
}  // namespace

// ---------------------------------------------------------------- sets

ZelSO::ZelSO() = default;
ZelSO::~ZelSO() = default;

ZelCallbackEvent ZelSO::CHANGED() {
  static const ZelCallbackEvent event = HostEvent("ZelSOCHANGEDEvt");
  return event;
}

int ZelSO::Find(ZelBaseUnknown* element) const {
  for (std::size_t i = 0; i < _elements.size(); ++i)
    if (SameElement(_elements[i], element)) return static_cast<int>(i);
  return -1;
}

void ZelSO::Publish(int notify) {
  if (notify) GetDefaultCallbackManager(this)->DispatchCallbacks(CHANGED(), nullptr, this);
}

HRESULT ZelSO::AddElement(ZelBaseUnknown* element, int notify) {
  if (!element) return E_INVALIDARG;
  if (Find(element) >= 0) return S_FALSE;
  _elements.emplace_back(element);
  Publish(notify);
  return S_OK;
}

HRESULT ZelSO::RemoveElement(ZelBaseUnknown* element, int notify) {
  if (!element) return E_INVALIDARG;
  const int at = Find(element);
  if (at < 0) return S_FALSE;
  {
    // Out of the set before it is released: whatever its release sets off
    // finds the set as it now is.
    ZelBaseUnknown_var leaving = std::move(_elements[static_cast<std::size_t>(at)]);
    _elements.erase(_elements.begin() + at);
  }
  Publish(notify);
  return S_OK;
}

void ZelSO::Empty(int notify) {
  if (_elements.empty()) return;
  {
    std::vector<ZelBaseUnknown_var> leaving;
    leaving.swap(_elements);
  }
  Publish(notify);
}

ZelBaseUnknown* ZelSO::GetElement(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return _elements[static_cast<std::size_t>(index)];
}

bool ZelSO::Contains(ZelBaseUnknown* element) const { return element && Find(element) >= 0; }

ZelCSO::ZelCSO() = default;
ZelCSO::~ZelCSO() = default;
ZelPSO::ZelPSO() = default;
ZelPSO::~ZelPSO() = default;

// ---------------------------------------------------------------- compass

Zel3DCompass::Zel3DCompass() : _publisher(new ZelEventSubscriber) {
  static const bool registered = [] {
    ZelFillDictionary(Zel3DCompass::MetaObject(), ZelI3DCompass::MetaObject(),
                      &ZelCreateBOA<ZelI3DCompass, Zel3DCompass>);
    return true;
  }();
  (void)registered;
}
Zel3DCompass::~Zel3DCompass() = default;

ZelCallbackEvent Zel3DCompass::EventOf(Interaction interaction, int which) {
  // Each interaction's triple: begins, a step of the drag, ends.
  static const ZelCallbackEvent events[2][3] = {
      {HostEvent("Zel3DCompassBEGIN_MANIPULATEEvt"), HostEvent("Zel3DCompassMANIPULATEEvt"),
       HostEvent("Zel3DCompassEND_MANIPULATEEvt")},
      {HostEvent("Zel3DCompassBEGIN_MOVEEvt"), HostEvent("Zel3DCompassMOVEEvt"), HostEvent("Zel3DCompassEND_MOVEEvt")},
  };
  return events[interaction == Move ? 1 : 0][which];
}

ZelCallbackEvent Zel3DCompass::GetBeginManipulateEventName() { return EventOf(Manipulation, 0); }
ZelCallbackEvent Zel3DCompass::GetManipulateEventName() { return EventOf(Manipulation, 1); }
ZelCallbackEvent Zel3DCompass::GetEndManipulateEventName() { return EventOf(Manipulation, 2); }
ZelCallbackEvent Zel3DCompass::GetBeginMoveEventName() { return EventOf(Move, 0); }
ZelCallbackEvent Zel3DCompass::GetMoveEventName() { return EventOf(Move, 1); }
ZelCallbackEvent Zel3DCompass::GetEndMoveEventName() { return EventOf(Move, 2); }

void Zel3DCompass::Publish(ZelCallbackEvent event) {
  // The dispatch holds the publisher; a subscriber may release the compass
  // meanwhile, so nothing of it is touched afterwards.
  ZelEventSubscriber* publisher = _publisher.Get();
  GetDefaultCallbackManager(publisher)->DispatchCallbacks(event, nullptr, publisher);
}

bool Zel3DCompass::Begin(Interaction interaction) {
  if (_interaction != None || (interaction != Manipulation && interaction != Move)) return false;
  _interaction = interaction;
  Publish(EventOf(interaction, 0));
  return true;
}

bool Zel3DCompass::Step() {
  if (_interaction == None) return false;
  Publish(EventOf(_interaction, 1));
  return true;
}

bool Zel3DCompass::End() {
  if (_interaction == None) return false;
  const Interaction ending = _interaction;
  _interaction = None;
  Publish(EventOf(ending, 2));
  return true;
}

// ---------------------------------------------------------------- editor

// The layout keeps its editor through an extension: extensions live exactly as
// long as their object, so the editor goes with its layout, however the
// layout ends, without the layout knowing about editors.
namespace {
const IID IID_ZelIHostLayoutEditor = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x44, 0x02}};
}

class ZelIHostLayoutEditor : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIHostLayoutEditor);

 public:
  // The editor of the layout extended; empty until one is opened.
  virtual ZelOmxSR<ZelFrmEditor>& Editor() = 0;
};

class ZelEHostLayoutEditor : public ZelIHostLayoutEditor {
  ZelDeclareClass(ZelEHostLayoutEditor);

 public:
  ZelEHostLayoutEditor() = default;
  ZelOmxSR<ZelFrmEditor>& Editor() override { return _editor; }

 protected:
  ~ZelEHostLayoutEditor() override = default;

 private:
  ZelOmxSR<ZelFrmEditor> _editor;  // holds one reference
};

ZelImplementInterfaceFW(ZelIHostLayoutEditor, IID_ZelIHostLayoutEditor, "ZelHost")
ZelImplementHostClass(ZelEHostLayoutEditor, TypeOfClass_Extension, ZelIHostLayoutEditor, "ZelFrmLayout")

namespace {
// The editor slot of the current layout, or null without one. No reference
// added: the layout holds its extension.
ZelIHostLayoutEditor* CurrentLayoutEditor() {
  static const bool registered = [] {
    ZelFillDictionary(ZelEHostLayoutEditor::MetaObject(), ZelIHostLayoutEditor::MetaObject(),
                      &ZelCreateBOA<ZelIHostLayoutEditor, ZelEHostLayoutEditor>);
    return true;
  }();
  (void)registered;
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  if (!layout) return nullptr;
  ZelOmxSR<ZelIHostLayoutEditor> slot(ZelOmxQI<ZelIHostLayoutEditor>(layout));
  return slot.Get();
}
}  // namespace

ZelFrmEditor::ZelFrmEditor() : _cso(new ZelCSO), _pso(new ZelPSO), _compass(new Zel3DCompass) {}
ZelFrmEditor::~ZelFrmEditor() = default;

ZelFrmEditor* ZelFrmEditor::GetCurrentEditor() {
  ZelIHostLayoutEditor* slot = CurrentLayoutEditor();
  return slot ? slot->Editor().Get() : nullptr;
}

ZelBaseUnknown* ZelFrmEditor::GetCompass(int index) const { return index == 0 ? _compass.Get() : nullptr; }

void ZelFrmEditor::SetEditorOfCurrentLayout(ZelFrmEditor* editor) {
  ZelIHostLayoutEditor* slot = CurrentLayoutEditor();
  if (!slot) return;
  if (editor) editor->AddRef();
  // The former editor leaves the layout before it is released: whatever its
  // release sets off finds the layout's new editor, or none.
  ZelOmxSR<ZelFrmEditor> former(std::move(slot->Editor()));
  slot->Editor().Reset(editor);
}

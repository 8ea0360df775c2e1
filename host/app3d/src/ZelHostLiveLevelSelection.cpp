// The live level selection command, its widget and the widget's notifications.
#include "ZelHostLiveLevelSelection.h"

#include <utility>

#include "ZelHostDialog.h"
#include "ZelHostPathElement.h"
#include "ZelHostPixelImage.h"
#include "ZelHostSelection.h"

ZelImplementHostClass(ZelLiveSelectionWidget3DPreselectionNotification, TypeOfClass_Implementation, ZelNotification,
                      "ZelNull")
ZelImplementHostClass(ZelLiveSelectionWidget3DSelectionNotification, TypeOfClass_Implementation, ZelNotification,
                      "ZelNull")
ZelImplementHostClass(ZelLiveSelectionWidget3D, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull")
ZelImplementHostClass(ZelLiveLevelSelectionCmd, TypeOfClass_Implementation, ZelCommand, "ZelNull")

namespace {
// The identity of a host event: the name of its event class, made on first use.
ZelCallbackEvent WidgetEvent(const char* eventClassName) {
  return fct_RetrieveMetaObject(eventClassName, TypeOfClass_Implementation, ZelNotification::MetaObject(), "ZelNull",
                                "ZelHost", 0)
      ->GetClassName();
}

// "head n tail", in steps: g++ 12 release warns on a literal plus a string.
std::string Counted(const char* head, int n, const char* tail) {
  std::string line = head;
  line += ' ';
  line += std::to_string(n);
  line += ' ';
  line += tail;
  return line;
}

ZelPathElement* Held(ZelPathElement* path) {
  if (path) path->AddRef();
  return path;
}
}  // namespace

// ---------------------------------------------------------------- notifications

#define ZelImplementLiveSelectionWidgetNotification(Cls)                          \
  Cls::Cls(ZelPathElement* path, int level) : _path(Held(path)), _level(level) {} \
  Cls::~Cls() = default;                                                          \
  ZelPathElement* Cls::GetCurrentPath() const { return _path.Get(); }             \
  void Cls::GetCurrentLevel(int& level) const { level = _level; }

ZelImplementLiveSelectionWidgetNotification(ZelLiveSelectionWidget3DPreselectionNotification)
ZelImplementLiveSelectionWidgetNotification(ZelLiveSelectionWidget3DSelectionNotification)

// ---------------------------------------------------------------- widget

ZelLiveSelectionWidget3D::ZelLiveSelectionWidget3D() = default;
ZelLiveSelectionWidget3D::~ZelLiveSelectionWidget3D() = default;

ZelCallbackEvent ZelLiveSelectionWidget3D::PRESELECTION() {
  static const ZelCallbackEvent event = WidgetEvent("ZelLiveSelectionWidget3DPRESELECTIONEvt");
  return event;
}
ZelCallbackEvent ZelLiveSelectionWidget3D::SELECTION() {
  static const ZelCallbackEvent event = WidgetEvent("ZelLiveSelectionWidget3DSELECTIONEvt");
  return event;
}

const ZelLiveSelectionWidget3D::Entry* ZelLiveSelectionWidget3D::GetEntry(int level) const {
  if (level < 1 || level > GetEntryCount()) return nullptr;
  return &_entries[static_cast<std::size_t>(level - 1)];
}

bool ZelLiveSelectionWidget3D::Preselect(int level) {
  const Entry* entry = GetEntry(level);
  if (!_active || !entry) return false;
  ZelKeepAlive self(this);
  _preselected = level;
  ZelOmxSR<ZelNotification> notification(
      new ZelLiveSelectionWidget3DPreselectionNotification(entry->path.Get(), level));
  GetDefaultCallbackManager(this)->DispatchCallbacks(PRESELECTION(), notification.Get(), this);
  return true;
}

bool ZelLiveSelectionWidget3D::Unpreselect() {
  if (!_active || _preselected == 0) return false;
  _preselected = 0;
  return true;
}

bool ZelLiveSelectionWidget3D::Select(int level) {
  const Entry* entry = GetEntry(level);
  if (!_active || !entry) return false;
  ZelKeepAlive self(this);
  ZelOmxSR<ZelNotification> notification(new ZelLiveSelectionWidget3DSelectionNotification(entry->path.Get(), level));
  GetDefaultCallbackManager(this)->DispatchCallbacks(SELECTION(), notification.Get(), this);
  return true;
}

// ---------------------------------------------------------------- command

ZelLiveLevelSelectionCmd::ZelLiveLevelSelectionCmd() {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (!editor) return;
  _cso.Reset(editor->GetCSO());
  _csoCallback = AddCallback(editor->GetCSO(), ZelSO::CHANGED(), &ZelLiveLevelSelectionCmd::OnCSONotification, nullptr);
}

ZelLiveLevelSelectionCmd::~ZelLiveLevelSelectionCmd() {
  if (ZelOmxSR<ZelBaseUnknown> cso{_cso.GetComponent()})
    RemoveCallback(ZelSysDynamicCast(ZelEventSubscriber, cso.Get()), _csoCallback);
  ZelLiveLevelSelectionCmd::DestroyWidget();
  _PreHighlight(nullptr);
}

void ZelLiveLevelSelectionCmd::_Note(std::string line) { _journal.push_back(std::move(line)); }

#define ZelLiveLevelSetting(Setter, field)                                     \
  void ZelLiveLevelSelectionCmd::Setter(unsigned char state) {                 \
    field = state;                                                             \
    _Note(std::string(#Setter " ") + std::to_string(static_cast<int>(state))); \
  }
ZelLiveLevelSetting(SetModifierTriggeringState, _modifierTriggering)
ZelLiveLevelSetting(SetAfterwardLevelModificationState, _afterwardModification)
ZelLiveLevelSetting(SetLongModifierPressState, _longModifierPress)
ZelLiveLevelSetting(SetMouseWheelActivationState, _mouseWheelActivation)
#undef ZelLiveLevelSetting

void ZelLiveLevelSelectionCmd::RemoveBufferedPath() {
  _Note("RemoveBufferedPath");
  _buffered.Reset();
}

void ZelLiveLevelSelectionCmd::OnCSONotification(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                 ZelCallback) {
  ZelKeepAlive self(this);
  _newPick = false;
  UpdateBufferedPathAfterCSOUpdate();
  if (_newPick && _modifierTriggering == 1) _Trigger();
}

void ZelLiveLevelSelectionCmd::UpdateBufferedPathAfterCSOUpdate() {
  ZelOmxSR<ZelBaseUnknown> cso{_cso.GetComponent()};
  ZelSO* set = ZelSysDynamicCast(ZelSO, cso.Get());
  if (!set) return;
  for (int i = set->GetSize() - 1; i >= 0; --i) {
    ZelPathElement* path = ZelSysDynamicCast(ZelPathElement, set->GetElement(i));
    if (!path) continue;
    ZelOmxSR<ZelBaseUnknown> seen{_seen.GetComponent()};
    if (seen.Get() == path) return;
    _seen.Reset(path);
    _buffered.Reset(Held(path));
    _newPick = true;
    _Note(Counted("buffer", path->GetSize(), "elements"));
    return;
  }
}

void ZelLiveLevelSelectionCmd::ParsePickPathElement(ZelPathElement* picked, ZelRawCollPV& paths,
                                                    ZelListValZelUnicodeString& texts, ZelRawCollPV& icons) {
  paths.RemoveAll();
  texts.RemoveAll();
  icons.RemoveAll();
  if (!picked || !picked->GetSize()) return;
  paths.Append(picked->Copy());
  texts.Append(ZelUnicodeString(picked->FindLeaf()->IsA()));
  icons.Append(nullptr);
}

void ZelLiveLevelSelectionCmd::ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths,
                                                       ZelListValZelUnicodeString& texts, ZelRawCollPV& icons,
                                                       ZelListValInt& colours) {
  ParsePickPathElement(picked, paths, texts, icons);
  colours.RemoveAll();
  for (int i = 0; i < 3 * paths.Size(); ++i) colours.Append(-1);
}

void ZelLiveLevelSelectionCmd::OnWidgetSelection(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                 ZelCallback) {}
void ZelLiveLevelSelectionCmd::OnLevelPreselection(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                   ZelCallback) {}
void ZelLiveLevelSelectionCmd::OnActivation() {}
void ZelLiveLevelSelectionCmd::OnDeactivation() {}
int ZelLiveLevelSelectionCmd::GetActivationModifier() { return ZelMouseEvent::ShiftKey; }

void ZelLiveLevelSelectionCmd::BuildWidget() {
  if (!_buffered) return;
  ZelKeepAlive self(this);
  // A pick made while the widget is built (by a filter of the levels, say)
  // waits until it is in place: see _Trigger.
  const bool outermost = !_busy;
  _busy = true;
  // The parse may have the buffered path replaced (a new pick) or removed.
  ZelOmxSR<ZelPathElement> picked(Held(_buffered.Get()));
  ZelRawCollPV paths, icons;
  ZelListValZelUnicodeString texts;
  ZelListValInt colours;
  ParsePickPathElementRGB(picked.Get(), paths, texts, icons, colours);
  ZelOmxSR<ZelLiveSelectionWidget3D> widget(new ZelLiveSelectionWidget3D);
  // Every level takes its path and icon references over from the lists; a
  // level that came without path or text is dropped (its icon released).
  for (int i = 1; i <= paths.Size(); ++i) {
    ZelLiveSelectionWidget3D::Entry entry;
    entry.path.Reset(static_cast<ZelPathElement*>(paths[i]));
    entry.icon.Reset(i <= icons.Size() ? static_cast<ZelPixelImage*>(icons[i]) : nullptr);
    if (!entry.path || i > texts.Size()) continue;
    entry.text = texts[i];
    if (3 * i <= colours.Size()) {
      entry.red = colours[3 * i - 2];
      entry.green = colours[3 * i - 1];
      entry.blue = colours[3 * i];
    }
    widget->_entries.push_back(std::move(entry));
  }
  for (int i = paths.Size() + 1; i <= icons.Size(); ++i)
    if (icons[i]) static_cast<ZelPixelImage*>(icons[i])->Release();
  AddCallback(widget.Get(), ZelLiveSelectionWidget3D::PRESELECTION(), &ZelLiveLevelSelectionCmd::OnLevelPreselection,
              nullptr);
  AddCallback(widget.Get(), ZelLiveSelectionWidget3D::PRESELECTION(), &ZelLiveLevelSelectionCmd::_AfterPreselection,
              nullptr);
  AddCallback(widget.Get(), ZelLiveSelectionWidget3D::SELECTION(), &ZelLiveLevelSelectionCmd::OnWidgetSelection,
              nullptr);
  AddCallback(widget.Get(), ZelLiveSelectionWidget3D::SELECTION(), &ZelLiveLevelSelectionCmd::_AfterSelection, nullptr);
  _Note(Counted("build", widget->GetEntryCount(), "levels"));
  // An active widget that is replaced is deactivated first, as any other
  // that stops being shown: OnActivation and OnDeactivation alternate.
  _Deactivate();
  _widget = std::move(widget);
  if (!outermost) return;
  _busy = false;
  if (_triggerWaits) _Trigger();
}

void ZelLiveLevelSelectionCmd::DestroyWidget() {
  if (!_widget) return;
  _Note("destroy");
  _widget.Reset();
  _PreHighlight(nullptr);
}

void ZelLiveLevelSelectionCmd::_Trigger() {
  // A trigger that comes while the command triggers or builds (a pick from a
  // filter of the levels, or from a handler of the activation or of the
  // deactivation) waits for the one under way to end, then runs for the
  // buffered path of then: two triggers never interleave, so the widget
  // activated is always the one the command holds, and the last pick's.
  if (_busy) {
    _triggerWaits = true;
    return;
  }
  ZelKeepAlive self(this);
  _busy = true;
  do {
    _triggerWaits = false;
    _Deactivate();
    DestroyWidget();
    BuildWidget();
    // A widget built for a path that a pick replaced meanwhile is not shown.
    if (!_triggerWaits && _widget && _widget->GetEntryCount() > 0) _Activate();
  } while (_triggerWaits);
  _busy = false;
}

void ZelLiveLevelSelectionCmd::_Activate() {
  if (!_widget || _widget->_active) return;
  _widget->_active = true;
  _Note("activate");
  OnActivation();
}

void ZelLiveLevelSelectionCmd::_Deactivate() {
  if (!_widget || !_widget->_active) return;
  ZelKeepAlive self(this);
  // A pick heard while the list is taken down (from a handler of the
  // pre-highlight's removal) waits until the deactivation is said, as one
  // heard while the command builds: OnActivation and OnDeactivation
  // alternate.
  const bool outermost = !_busy;
  _busy = true;
  _widget->_active = false;
  _widget->_preselected = 0;
  _Note("deactivate");
  _PreHighlight(nullptr);
  OnDeactivation();
  if (!outermost) return;
  _busy = false;
  if (_triggerWaits) _Trigger();
}

void ZelLiveLevelSelectionCmd::_AfterSelection(ZelCallbackEvent, void*, ZelNotification* notification,
                                               ZelSubscriberData, ZelCallback) {
  ZelKeepAlive self(this);
  if (auto* selection = ZelSysDynamicCast(ZelLiveSelectionWidget3DSelectionNotification, notification)) {
    _buffered.Reset(Held(selection->GetCurrentPath()));
    _Note(Counted("buffer", _buffered ? _buffered->GetSize() : 0, "elements"));
  }
  _Deactivate();
}

void ZelLiveLevelSelectionCmd::_AfterPreselection(ZelCallbackEvent, void* sender, ZelNotification* notification,
                                                  ZelSubscriberData, ZelCallback) {
  ZelKeepAlive self(this);
  // A handler before this one may have deactivated or replaced the widget:
  // the entry is then no longer under the mouse of a shown list.
  if (!_widget || sender != _widget.Get() || !_widget->_active) return;
  if (auto* preselection = ZelSysDynamicCast(ZelLiveSelectionWidget3DPreselectionNotification, notification))
    _PreHighlight(preselection->GetCurrentPath());
}

bool ZelLiveLevelSelectionCmd::_LeaveEntries() {
  if (!_widget || !_widget->Unpreselect()) return false;
  ZelKeepAlive self(this);
  _PreHighlight(nullptr);
  return true;
}

void ZelLiveLevelSelectionCmd::_PreHighlight(ZelPathElement* path) {
  if (path == _preHighlighted.Get()) return;
  ZelKeepAlive self(this);
  // Taken from the fields first: the set's publication may reach a handler
  // that comes back here.
  ZelOmxSR<ZelPathElement> previous(std::move(_preHighlighted));
  ZelOmxSR<ZelBaseUnknown> previousSet{_preHighlightSet.GetComponent()};
  _preHighlightSet.Reset(nullptr);
  auto* previousPso = previous ? ZelSysDynamicCast(ZelSO, previousSet.Get()) : nullptr;
  ZelFrmEditor* editor = path ? ZelFrmEditor::GetCurrentEditor() : nullptr;
  ZelPSO* pso = editor ? editor->GetPSO() : nullptr;
  ZelKeepAlive keepSet(pso);
  // The mouse going from one entry onto another is one change of the set:
  // the old path leaves it unpublished and the new one's addition publishes
  // both.
  const bool swap = pso && previousPso == pso;
  if (previousPso) previousPso->RemoveElement(previous.Get(), swap ? 0 : 1);
  if (!pso) return;
  ZelOmxSR<ZelPathElement> held(Held(path));
  // The command's own before the set publishes it: a handler of the change
  // that ends the hover (a new pick, the list dismissed or left) takes it
  // out again, and one that highlights another entry replaces it, so the
  // later one stays.
  _preHighlighted.Reset(Held(path));
  _preHighlightSet.Reset(pso);
  // Only a path this command added is its to take out again.
  if (pso->AddElement(held.Get(), 1) != S_OK) {
    _preHighlighted.Reset();
    _preHighlightSet.Reset(nullptr);
    if (swap) {  // nothing was published: the removal is, now
      pso->AddElement(previous.Get(), 0);
      pso->RemoveElement(previous.Get(), 1);
    }
  }
}

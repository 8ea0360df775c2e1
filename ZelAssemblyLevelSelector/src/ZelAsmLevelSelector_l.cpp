#include "ZelAsmLevelSelector_l.h"

#include "ZelAsmBalloonManager.h"
#include "ZelAsmLevelSelectorPreselectionNotification.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostPathElement.h"
#include "ZelHostProduct.h"

ZelAsmImplementClass(ZelAsmLevelSelector_l, TypeOfClass_Implementation, ZelCommand, "0")
ZelAsmRegisterByName(ZelAsmLevelSelector_l)

    ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION)
ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_LEVEL_SELECTION)
ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_ACTIVATED)
ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_DEACTIVATED)

namespace {
// The manager with one reference for the caller, or null.
ZelAsmBalloonManager* HeldBalloonManager() {
  ZelAsmBalloonManager* manager = ZelAsmBalloonManager::GetBalloonManager();
  if (manager) manager->AddRef();
  return manager;
}
}  // namespace

ZelAsmLevelSelector_l::ZelAsmLevelSelector_l() {
  ResetSettings();
  _preselection.Reset(new ZelAsmLevelSelectorPreselectionNotification);
  _selection.Reset(new ZelAsmLevelSelectorSelectionNotification);

  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (!editor) {
    ZelAsmReportNullPointer(editor);
    return;
  }
  _compass.Reset(ZelOmxQI<ZelI3DCompass>(editor->GetCompass(0)));
  if (!_compass) return;
  ZelEventSubscriber* publisher = _compass->GetPublisher();
  _compassPublisher.Reset(publisher);
  const ZelCallbackEvent events[6] = {_compass->GetBeginManipulateEventName(),
                                      _compass->GetManipulateEventName(),
                                      _compass->GetEndManipulateEventName(),
                                      _compass->GetBeginMoveEventName(),
                                      _compass->GetMoveEventName(),
                                      _compass->GetEndMoveEventName()};
  for (int i = 0; i < 6; ++i)
    _compassCallbacks[i] =
        i % 3 == 0 ? AddCallback(publisher, events[i], &ZelAsmLevelSelector_l::_OnCompassInteractionBegins, this)
                   : AddCallback(publisher, events[i], &ZelAsmLevelSelector_l::_OnCompassInteraction, this);
}

ZelAsmLevelSelector_l::~ZelAsmLevelSelector_l() {
  // The reference is ours for the whole destruction: the manager's own
  // reference stays with the static handle that hands it out.
  ZelOmxSR<ZelAsmBalloonManager> manager;
  if (_forbadeBalloons) {
    manager.Reset(HeldBalloonManager());
    if (manager)
      manager->EnableBalloons(1);
    else
      ZelAsmReportNullPointer(manager);
    _forbadeBalloons = false;
  }
  ResetSettings();
  _preselection.Reset();
  _selection.Reset();
  if (ZelOmxSR<ZelBaseUnknown> alive{_compassPublisher.GetComponent()}) {
    ZelEventSubscriber* publisher = ZelSysDynamicCast(ZelEventSubscriber, alive.Get());
    for (ZelCallback& id : _compassCallbacks) {
      if (id) RemoveCallback(publisher, id);
      id = 0;
    }
  }
  _compassPublisher.Reset();
  manager.Reset();
  _compass.Reset();
}

void ZelAsmLevelSelector_l::AddLevelType(const char* interfaceName) { _levelTypes.Append(ZelString(interfaceName)); }

void ZelAsmLevelSelector_l::RemoveAllLevelTypes() { _levelTypes.RemoveAll(); }

void ZelAsmLevelSelector_l::SetFilter(ZelBaseUnknown* object, FilterMethod method) {
  _filterObject.Reset(object);
  _filterMethod = method;
}

void ZelAsmLevelSelector_l::SetModifierTriggeringState(unsigned char state) {
  if (state == _modifierTriggeringState) return;
  _modifierTriggeringState = state;
  ZelLiveLevelSelectionCmd::SetModifierTriggeringState(state);
}

void ZelAsmLevelSelector_l::ResetSettings() {
  _filterMethod = nullptr;
  _filterObject.Reset();
  _levelTypes.RemoveAll();
  SetModifierTriggeringState(1);
  SetAfterwardLevelModificationState(1);
  SetLongModifierPressState(1);
  SetMouseWheelActivationState(1);
  RemoveBufferedPath();
}

// Until the level list building is in, every element of the picked path is a
// level: the whole path first, down to the root alone, each shown by its
// leaf's alias, else its class name, with neither icon nor colour of its own.
void ZelAsmLevelSelector_l::ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths,
                                                    ZelListValZelUnicodeString& texts, ZelRawCollPV& icons,
                                                    ZelListValInt& colours) {
  paths.RemoveAll();
  texts.RemoveAll();
  icons.RemoveAll();
  colours.RemoveAll();
  if (!picked) return;
  ZelOmxSR<ZelPathElement> cut(picked->Copy());
  while (cut && cut->GetSize()) {
    ZelBaseUnknown* leaf = cut->FindLeaf();
    ZelUnicodeString text;
    if (ZelIAlias_var alias{leaf}) alias->GetAlias(text);
    if (text.GetLengthInChar() == 0) text = ZelUnicodeString(leaf->GetImpl()->IsA());
    paths.Append(cut->Copy());
    texts.Append(text);
    icons.Append(nullptr);
    for (int i = 0; i < 3; ++i) colours.Append(-1);
    cut->RemoveLeafElement();
  }
}

void ZelAsmLevelSelector_l::_Publish(ZelCallbackEvent event, ZelNotification* notification, void* sender) {
  ZelKeepAlive self(this);
  GetDefaultCallbackManager(this)->DispatchCallbacks(event, notification, sender);
}

void ZelAsmLevelSelector_l::OnLevelPreselection(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                                ZelSubscriberData data, ZelCallback callback) {
  ZelKeepAlive self(this);
  ZelLiveLevelSelectionCmd::OnLevelPreselection(event, sender, notification, data, callback);
  if (!_preselection) {
    ZelAsmReportNullPointer(_preselection);
    return;
  }
  auto* widget = notification && notification->IsAKindOf(ZelLiveSelectionWidget3DPreselectionNotification::ClassName())
                     ? ZelSysDynamicCast(ZelLiveSelectionWidget3DPreselectionNotification, notification)
                     : nullptr;
  if (!widget) return;
  int level = 0;
  widget->GetCurrentLevel(level);
  _preselection->SetPreselectedLevelPath(widget->GetCurrentPath());
  _preselection->SetPreselectedLevel(level);
  _Publish(ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(), _preselection.Get(), this);
}

void ZelAsmLevelSelector_l::OnWidgetSelection(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                              ZelSubscriberData data, ZelCallback callback) {
  ZelKeepAlive self(this);
  ZelLiveLevelSelectionCmd::OnWidgetSelection(event, sender, notification, data, callback);
  if (!_selection) {
    ZelAsmReportNullPointer(_selection);
    return;
  }
  auto* widget = notification && notification->IsAKindOf(ZelLiveSelectionWidget3DSelectionNotification::ClassName())
                     ? ZelSysDynamicCast(ZelLiveSelectionWidget3DSelectionNotification, notification)
                     : nullptr;
  if (!widget) return;
  int level = 0;
  widget->GetCurrentLevel(level);
  _selection->SetSelectedLevelPath(widget->GetCurrentPath());
  _selection->SetSelectedLevel(level);
  _Publish(ASM_LEVEL_SELECTOR_LEVEL_SELECTION(), _selection.Get(), this);
}

void ZelAsmLevelSelector_l::_EnableBalloons(unsigned char enable) {
  ZelOmxSR<ZelAsmBalloonManager> manager(HeldBalloonManager());
  if (!manager) {
    ZelAsmReportNullPointer(manager);
    return;
  }
  manager->EnableBalloons(enable);
  _forbadeBalloons = enable == 0;
}

void ZelAsmLevelSelector_l::OnActivation() {
  ZelKeepAlive self(this);
  _active = true;
  _EnableBalloons(0);
  _Publish(ASM_LEVEL_SELECTOR_ACTIVATED(), nullptr, nullptr);
}

void ZelAsmLevelSelector_l::OnDeactivation() {
  ZelKeepAlive self(this);
  _active = false;
  if (_forbadeBalloons) _EnableBalloons(1);
  _Publish(ASM_LEVEL_SELECTOR_DEACTIVATED(), nullptr, nullptr);
}

void ZelAsmLevelSelector_l::_OnCompassInteractionBegins(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                        ZelCallback) {
  ZelKeepAlive self(this);
  const bool wasActive = _active;
  DestroyWidget();
  // The host removes the widget without deactivating it: without this the
  // balloons would stay forbidden and the agents would wait for a deactivation
  // that never comes.
  if (wasActive && _active) OnDeactivation();
}

void ZelAsmLevelSelector_l::_OnCompassInteraction(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                  ZelCallback) {}

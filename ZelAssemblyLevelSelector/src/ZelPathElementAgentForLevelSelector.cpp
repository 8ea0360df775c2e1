#include "ZelPathElementAgentForLevelSelector.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostPathElement.h"
#include "ZelHostSelection.h"

ZelAsmImplementClass(ZelPathElementAgentForLevelSelector, TypeOfClass_Implementation, ZelPathElementAgent, "ZelNull")

ZelPathElementAgentForLevelSelector::ZelPathElementAgentForLevelSelector(ZelAsmLevelSelector_l* selector,
                                                                         const ZelString& name)
    : ZelPathElementAgent(name, nullptr, 0), _selector(ZelOmxRetain(selector)) {
  if (ZelAsmNullPointer(selector)) return;
  // An agent made while the list is up must not value the raw picks either:
  // the ACTIVATED it would wait for has come already.
  _selectorActive = selector->IsActive() ? 1 : 0;
  _selectionCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
                                   &ZelPathElementAgentForLevelSelector::_OnLevelSelection, this);
  _activationCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(),
                                    &ZelPathElementAgentForLevelSelector::_OnActivation, this);
  _deactivationCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED(),
                                      &ZelPathElementAgentForLevelSelector::_OnDeactivation, this);
}

ZelPathElementAgentForLevelSelector::~ZelPathElementAgentForLevelSelector() {
  if (ZelAsmNullPointer(_selector)) return;
  RemoveCallback(_selector.Get(), _selectionCallback);
  RemoveCallback(_selector.Get(), _activationCallback);
  RemoveCallback(_selector.Get(), _deactivationCallback);
  _selector.Reset();
}

ZelPathElement* ZelPathElementAgentForLevelSelector::ProcessPath(ZelPathElement* path, int origin) {
  // Adding to the CSO opens the selector's list, whose listeners may drop
  // the last outside reference of this agent.
  ZelKeepAlive self(this);
  // A path refused by the base class gives null here and leaves the CSO untouched.
  ZelPathElement* accepted = ZelPathElementAgent::ProcessPath(path, origin);
  if (accepted) {
    ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
    ZelCSO* cso = editor ? editor->GetCSO() : nullptr;
    if (!editor) {
      ZelAsmReportNullPointer(editor);
    } else if (!cso) {
      ZelAsmReportNullPointer(cso);
    } else {
      ZelKeepAlive heldPath(accepted), heldCSO(cso);
      // A plain pick replaces the CSO's content, one with AddModifier adds to it: Bracket, then
      // Pin with the modifier, leaves both; a plain Bracket after that leaves only Bracket.
      if (!(GetModifier() & AddModifier)) cso->Empty(1);
      cso->AddElement(accepted, 1);
    }
  }
  // Read only now, because AddElement can open the list and so set the flag through _OnActivation:
  // a first pick enters with 0, finds 1 here and returns null. If the list stays closed, the pick
  // itself is the value.
  return _selectorActive ? nullptr : accepted;
}

void ZelPathElementAgentForLevelSelector::_OnLevelSelection(ZelCallbackEvent, void*, ZelNotification* notification,
                                                            ZelSubscriberData, ZelCallback) {
  auto* selection = ZelSysDynamicCast(ZelAsmLevelSelectorSelectionNotification, notification);
  if (ZelAsmNullPointer(selection)) return;
  ZelPathElement* given = nullptr;
  selection->GetSelectedLevelPath(given);
  const ZelOmxSR<ZelPathElement> path(given);  // the notification's reference for us
  // Valuing with no path would hand the command a null value, or the raw
  // pick kept from before, as if it were the level chosen.
  if (ZelAsmNullPointer(path)) return;
  ZelKeepAlive self(this);
  SetValue(path.Get());
  SetValuation();
}

void ZelPathElementAgentForLevelSelector::_OnActivation(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                        ZelCallback) {
  _selectorActive = 1;
}

void ZelPathElementAgentForLevelSelector::_OnDeactivation(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                          ZelCallback) {
  _selectorActive = 0;
}

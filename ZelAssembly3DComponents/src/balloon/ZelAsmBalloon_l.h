// The working object behind every balloon: it assembles the balloon model
// (content and state), the controller (what the user does), the host bar view
// (what is drawn) and an anchor operator (where the bar is attached), keeps
// the bar refreshed after each change and turns the controller's reports into
// the balloon's nine events.
//
// Ownership: the widget holds one reference on its model, its controller and
// its bar view, owns its anchor operator and holds the pointed object. The
// bar view holds the model and controller through their interface handles;
// nothing holds the widget but its facade (the balloon manager and the host
// application's pending calls only know it weakly).
//
// Re-entrancy: events are dispatched synchronously from the widget, whose
// dispatch keeps it alive; a handler may destroy the balloon, and the widget
// then touches nothing of itself after the dispatch returns.
#pragma once

#include <memory>

#include "ZelAsmBalloon.h"
#include "ZelHostCommands.h"
#include "ZelHostToolkit.h"
#include "ZelIAsmBalloonComponent.h"

class ZelAsmAnchorOperator;
class ZelAsmBalloonController;
class ZelAsmBalloonModel;
class ZelBarView;

class ZelAsmBalloon_l : public ZelVidCtl {
  ZelDeclareClass(ZelAsmBalloon_l);

 public:
  ZelAsmBalloon_l(ZelCommand* parent, const ZelString& name);

  static ZelSYPEvent* ButtonClick();
  static ZelSYPEvent* ButtonEnter();
  static ZelSYPEvent* ButtonLeave();
  static ZelSYPEvent* ComboSelect();
  static ZelSYPEvent* ComboPreselect();
  static ZelSYPEvent* ComboAutohide();
  static ZelSYPEvent* GenericButtonClick();
  static ZelSYPEvent* GenericButtonEnter();
  static ZelSYPEvent* GenericButtonLeave();

  HRESULT AppendButton(const ZelAsmBalloonButton& button);
  HRESULT AppendCombo(const ZelAsmBalloonCombo& combo);
  void RemoveAllComponents();
  HRESULT SetButtonCheckMode(const ZelUnicodeString& id, int mode);
  HRESULT SetButtonCheckedState(const ZelUnicodeString& id, unsigned char state);
  HRESULT SetComponentVisibleFlag(const ZelUnicodeString& id, int visible);
  HRESULT SetSelectedItemCombo(const ZelUnicodeString& comboId, const ZelUnicodeString& itemId);
  HRESULT SetGenericButtonCheckModeState(ZelAsmBalloon::ZelGenericButton kind, int mode);
  HRESULT SetGenericButtonCheckedState(ZelAsmBalloon::ZelGenericButton kind, unsigned char state);
  HRESULT SetGenericButtonVisibleFlag(ZelAsmBalloon::ZelGenericButton kind, int visible);

  HRESULT GetButtonCheckMode(const ZelUnicodeString& id, int& mode) const;
  HRESULT GetButtonCheckedState(const ZelUnicodeString& id, unsigned char& state) const;
  HRESULT GetComponentVisibleFlag(const ZelUnicodeString& id, int& visible) const;
  HRESULT GetPreselectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const;
  HRESULT GetSelectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const;
  HRESULT GetGenericButtonCheckModeState(ZelAsmBalloon::ZelGenericButton kind, int& mode) const;
  HRESULT GetGenericButtonCheckedState(ZelAsmBalloon::ZelGenericButton kind, unsigned char& state) const;
  HRESULT GetGenericButtonVisibleFlag(ZelAsmBalloon::ZelGenericButton kind, int& visible) const;

  void SetVisibleFlag(int visible);
  void SetEnableFlag(unsigned char enable);
  int GetVisibleFlag() const;
  unsigned char GetEnableFlag() const;
  // Called by the balloon manager only.
  void SetManagerEnableFlag(int enable);

  void SetPointedObject(const ZelOmxSR<ZelPathElement>& object);
  void GetPointedObject(ZelOmxSR<ZelPathElement>& object);
  unsigned char IsPointingAnObject() const;
  unsigned char IsAComboBeingPreselected() const { return _comboPreselection; }

  // The parts, for the balloon's own tests and drivers (no reference added).
  ZelBarView* GetBarView() const { return _barView.Get(); }
  ZelAsmBalloonModel* GetModel() const { return _model.Get(); }

 protected:
  ~ZelAsmBalloon_l() override;

 private:
  // Controller callbacks and host call-backs.
  void OnBalloonSelect(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback);
  void OnBalloonMouseOver(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback);
  void OnBalloonEndMouseOver(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback);
  static void OnComboAutohideTimeOut(ZelCommand* widget, int id, ZelBaseUnknown* combo);
  static void OnDeferredRefresh(ZelCommand* widget, int id, ZelBaseUnknown* clientData);

  // The component of a controller notification, or null (after a report when
  // the notification is missing or carries none). A component that the model
  // no longer holds is ignored without a report: the bar view may still
  // report an item that was removed meanwhile.
  ZelIAsmBalloonComponent_var ReadComponent(ZelNotification* notification, bool& ignored) const;
  // The combo of a combo item, as a component, or null after a report (no
  // model, or no combo lists the item).
  ZelIAsmBalloonComponent_var ComboOfItem(const ZelIAsmBalloonComponent_var& item) const;

  void RaiseButtonClick(const ZelIAsmBalloonComponent_var& component);
  void RaiseButtonEnter(const ZelIAsmBalloonComponent_var& component);
  void RaiseButtonLeave(const ZelIAsmBalloonComponent_var& component);
  void RaiseComboSelect(const ZelIAsmBalloonComponent_var& item);
  void RaiseComboPreselect(const ZelIAsmBalloonComponent_var& item);
  // The item's combo told that item is selected (select) or preselected, and
  // the event raised; nothing after a report without a model or when item is
  // not an item of one of the model's combos.
  void RaiseComboItemEvent(const ZelIAsmBalloonComponent_var& item, bool select);
  void RaiseComboAutohide(const ZelIAsmBalloonComponent_var& combo);
  void RaiseButtonEvent(ZelSYPEvent* event, ZelSYPEvent* genericEvent, const ZelIAsmBalloonComponent_var& component);
  void RaiseComboEvent(ZelSYPEvent* event, const ZelUnicodeString& comboId, const ZelUnicodeString& itemId);
  void CancelComboAutohide();
  // Ends a combo preselection whose combo has left the model, without any
  // event: there is no combo left to name.
  void EndComboPreselection();

  void RefreshBar();
  void ScheduleRefresh();
  void CancelDeferredRefresh();

  ZelOmxSR<ZelAsmBalloonModel> _model;
  ZelOmxSR<ZelAsmBalloonController> _controller;
  ZelOmxSR<ZelBarView> _barView;
  std::unique_ptr<ZelAsmAnchorOperator> _anchorOperator;
  ZelOmxSR<ZelPathElement> _pointedObject;
  int _selectCallback = 0;
  int _mouseOverCallback = 0;
  int _endMouseOverCallback = 0;
  int _autohideTimeOut = 0;
  int _deferredRefresh = 0;
  int _autohideDelay = 150;  // milliseconds, from the environment configuration; 0: no autohide
  unsigned char _comboPreselection = 0;
  int _managerEnableFlag = 1;
};

// The balloon widget: construction, forwarding with the refresh rule,
// visibility, positioning and destruction. The reaction to the user and the
// nine events are in ZelAsmBalloon_lInteraction.cpp.
#include "ZelAsmBalloon_l.h"

#include "ZelAsmAnchorOperator.h"
#include "ZelAsmBalloonController.h"
#include "ZelAsmBalloonManager.h"
#include "ZelAsmBalloonManager_l.h"
#include "ZelAsmBalloonModel.h"
#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelAssemblyUIBaseServices.h"
#include "ZelHostBarView.h"
#include "ZelHostMath.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"

ZelAsmImplementClass(ZelAsmBalloon_l, TypeOfClass_Implementation, ZelVidCtl, "ZelNull")

ZelAsmBalloon_l::ZelAsmBalloon_l(ZelCommand* parent, const ZelString& name) : ZelVidCtl(parent, name) {
  // Without a configuration the delay keeps the value set in the class declaration.
  if (const ZelAssemblyUIBaseEnvConfig* config = ZelAssemblyUIBaseEnvConfigMng)
    _autohideDelay = config->GetBalloonAutohideDelay();
  _model.Reset(new ZelAsmBalloonModel);
  _controller.Reset(new ZelAsmBalloonController);
  _barView.Reset(new ZelBarView("ZelAsmBalloon_l"));

  // The viewer supplies the container the bar is drawn in. Without one the bar view still exists
  // but gets neither model nor controller, so later calls on it find an object, not a null handle.
  if (ZelViewer* viewer = ZelAssemblyUIBaseServices::GetViewer()) {
    _barView->SetParentContainer(viewer->GetWidgetContainer());
    _barView->SetModel(ZelIBarViewModel_var(_model.Get()));
    _barView->SetController(ZelIBarViewController_var(_controller.Get()));
    _barView->SetDockable(1);
    // A new balloon starts hidden; its owner shows it with SetVisibleFlag once it has content and
    // an anchor.
    _barView->SetVisibility(0);
    _barView->SetDiscretion(1);
  } else {
    ZelAsmReportAssertion();  // nothing will ever be drawn
  }

  _anchorOperator = std::make_unique<ZelAsmAnchorOperator>();

  if (_controller) {
    // The three identifiers are kept because the destructor needs them to take the callbacks off
    // the controller again.
    _selectCallback = AddCallback(_controller.Get(), ZelAsmBalloonController::BALLOON_SELECT(),
                                  &ZelAsmBalloon_l::OnBalloonSelect, this);
    _mouseOverCallback = AddCallback(_controller.Get(), ZelAsmBalloonController::BALLOON_MOUSEOVER(),
                                     &ZelAsmBalloon_l::OnBalloonMouseOver, this);
    _endMouseOverCallback = AddCallback(_controller.Get(), ZelAsmBalloonController::BALLOON_ENDMOUSEOVER(),
                                        &ZelAsmBalloon_l::OnBalloonEndMouseOver, this);
  } else {
    ZelAsmReportAssertion();
  }

  // Registration comes last, so the manager receives a balloon whose parts are already built.
  ZelAsmBalloonManager* manager = ZelAsmBalloonManager::GetBalloonManager();
  if (!manager || !manager->GetImplementation()) {
    ZelAsmReportAssertion();  // the manager will never hide this balloon
  } else {
    manager->GetImplementation()->AddBalloon(ZelOmxRetain(this));
  }
}

// Everything that could still call this widget is cut first: the controller's callbacks, the
// autohide and the deferred refresh. Only then are the parts released, so no call can arrive on a
// half-dismantled balloon.
ZelAsmBalloon_l::~ZelAsmBalloon_l() {
  if (_controller) {
    RemoveCallback(_controller.Get(), _selectCallback);
    RemoveCallback(_controller.Get(), _mouseOverCallback);
    RemoveCallback(_controller.Get(), _endMouseOverCallback);
  }
  _selectCallback = _mouseOverCallback = _endMouseOverCallback = 0;
  CancelComboAutohide();
  CancelDeferredRefresh();

  // In this order, each handle null before its object goes.
  _model.Reset();
  _controller.Reset();
  _barView.Reset();
  _anchorOperator.reset();
  _pointedObject.Reset();
}

// ---------------------------------------------------------------- content and state

// The operations that change the balloon: the model's operation, then the
// refresh rule; without a model, a report and E_FAIL.
#define ZEL_ASM_BALLOON_CHANGE(call) \
  if (!_model) {                     \
    ZelAsmReportAssertion();         \
    return E_FAIL;                   \
  }                                  \
  HRESULT hr = _model->call;         \
  RefreshBar();                      \
  return hr

// Reading changes nothing, so no refresh follows. Without a model the output argument is left as
// the caller set it.
#define ZEL_ASM_BALLOON_READ(call) \
  if (!_model) {                   \
    ZelAsmReportAssertion();       \
    return E_FAIL;                 \
  }                                \
  return _model->call

// The bar is refreshed whatever the model answers, and the caller gets the model's result
// unchanged. The macro declares hr and returns, so it has to be the whole body of a method.
HRESULT ZelAsmBalloon_l::AppendButton(const ZelAsmBalloonButton& button) { ZEL_ASM_BALLOON_CHANGE(AddButton(button)); }
HRESULT ZelAsmBalloon_l::AppendCombo(const ZelAsmBalloonCombo& combo) { ZEL_ASM_BALLOON_CHANGE(AddCombo(combo)); }

// Written out because the macro returns an HRESULT. If a combo was being preselected, the model
// has lost it by the time RefreshBar runs, which then ends the preselection and redraws.
void ZelAsmBalloon_l::RemoveAllComponents() {
  if (ZelAsmCheckFailed(!_model)) return;
  _model->RemoveAllComponents();
  RefreshBar();
}

HRESULT ZelAsmBalloon_l::SetButtonCheckMode(const ZelUnicodeString& id, int mode) {
  ZEL_ASM_BALLOON_CHANGE(SetButtonCheckMode(id, mode));
}
HRESULT ZelAsmBalloon_l::SetButtonCheckedState(const ZelUnicodeString& id, unsigned char state) {
  ZEL_ASM_BALLOON_CHANGE(SetButtonCheckedState(id, state));
}
HRESULT ZelAsmBalloon_l::SetComponentVisibleFlag(const ZelUnicodeString& id, int visible) {
  ZEL_ASM_BALLOON_CHANGE(SetComponentVisibleFlag(id, visible));
}
HRESULT ZelAsmBalloon_l::SetSelectedItemCombo(const ZelUnicodeString& comboId, const ZelUnicodeString& itemId) {
  ZEL_ASM_BALLOON_CHANGE(SetSelectedItemCombo(comboId, itemId));
}
// The model takes the kind of a generic button as a plain int, hence the cast in this and the
// other generic button methods.
HRESULT ZelAsmBalloon_l::SetGenericButtonCheckModeState(ZelAsmBalloon::ZelGenericButton kind, int mode) {
  ZEL_ASM_BALLOON_CHANGE(SetGenericButtonCheckModeState(static_cast<int>(kind), mode));
}
HRESULT ZelAsmBalloon_l::SetGenericButtonCheckedState(ZelAsmBalloon::ZelGenericButton kind, unsigned char state) {
  ZEL_ASM_BALLOON_CHANGE(SetGenericButtonCheckedState(static_cast<int>(kind), state));
}
HRESULT ZelAsmBalloon_l::SetGenericButtonVisibleFlag(ZelAsmBalloon::ZelGenericButton kind, int visible) {
  ZEL_ASM_BALLOON_CHANGE(SetGenericButtonVisibleFlag(static_cast<int>(kind), visible));
}

HRESULT ZelAsmBalloon_l::GetButtonCheckMode(const ZelUnicodeString& id, int& mode) const {
  ZEL_ASM_BALLOON_READ(GetButtonCheckMode(id, mode));
}
HRESULT ZelAsmBalloon_l::GetButtonCheckedState(const ZelUnicodeString& id, unsigned char& state) const {
  ZEL_ASM_BALLOON_READ(GetButtonCheckedState(id, state));
}
HRESULT ZelAsmBalloon_l::GetComponentVisibleFlag(const ZelUnicodeString& id, int& visible) const {
  ZEL_ASM_BALLOON_READ(GetComponentVisibleFlag(id, visible));
}
HRESULT ZelAsmBalloon_l::GetPreselectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const {
  ZEL_ASM_BALLOON_READ(GetPreselectedItemCombo(comboId, itemId));
}
HRESULT ZelAsmBalloon_l::GetSelectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const {
  ZEL_ASM_BALLOON_READ(GetSelectedItemCombo(comboId, itemId));
}
HRESULT ZelAsmBalloon_l::GetGenericButtonCheckModeState(ZelAsmBalloon::ZelGenericButton kind, int& mode) const {
  ZEL_ASM_BALLOON_READ(GetGenericButtonCheckModeState(static_cast<int>(kind), mode));
}
HRESULT ZelAsmBalloon_l::GetGenericButtonCheckedState(ZelAsmBalloon::ZelGenericButton kind,
                                                      unsigned char& state) const {
  ZEL_ASM_BALLOON_READ(GetGenericButtonCheckedState(static_cast<int>(kind), state));
}
HRESULT ZelAsmBalloon_l::GetGenericButtonVisibleFlag(ZelAsmBalloon::ZelGenericButton kind, int& visible) const {
  ZEL_ASM_BALLOON_READ(GetGenericButtonVisibleFlag(static_cast<int>(kind), visible));
}

#undef ZEL_ASM_BALLOON_CHANGE
#undef ZEL_ASM_BALLOON_READ

void ZelAsmBalloon_l::RefreshBar() {
  // A combo list open under the mouse is not redrawn under it: the change
  // shows at the next refresh made outside the preselection. When the combo
  // itself is gone, nothing is open any more: no autohide would ever come to
  // end the preselection, so it ends here and the bar is redrawn.
  if (_comboPreselection) {
    // Only the drawing waits. A check state set while the list is open is already in the model,
    // and GetButtonCheckedState returns it at once, before the bar shows it.
    if (_model && _model->HasPreselectedComboItem()) return;
    EndComboPreselection();
  }
  if (ZelAsmCheckFailed(!_model)) return;
  _model->Refresh();
}

// ---------------------------------------------------------------- visibility

void ZelAsmBalloon_l::SetVisibleFlag(int visible) {
  if (ZelAsmCheckFailed(!_barView)) return;
  // Any nonzero request becomes 1, but only while the manager allows it. A request made while it
  // forbids, such as SetVisibleFlag(1) with the manager flag at 0, hides the bar and is not
  // remembered: the owner has to ask again later.
  _barView->SetVisibility(visible && _managerEnableFlag ? 1 : 0);
}

// Enabled and visible are one state here, so either setter overrides the other.
void ZelAsmBalloon_l::SetEnableFlag(unsigned char enable) { SetVisibleFlag(enable ? 1 : 0); }

// Answers from the bar view, not from the last request, so a balloon hidden by the manager reads
// 0.
int ZelAsmBalloon_l::GetVisibleFlag() const {
  if (ZelAsmCheckFailed(!_barView)) return 0;
  return _barView->GetVisibility();
}

unsigned char ZelAsmBalloon_l::GetEnableFlag() const { return GetVisibleFlag() ? 1 : 0; }

void ZelAsmBalloon_l::SetManagerEnableFlag(int enable) {
  // Stored even without a bar view, since SetVisibleFlag consults it on each later call.
  _managerEnableFlag = enable;
  int visible = 0;
  if (_barView) {
    visible = _barView->GetVisibility();
  } else {
    ZelAsmReportAssertion();
  }
  // Forbidding hides; allowing again leaves a hidden balloon hidden until its
  // owner shows it.
  if (_barView) _barView->SetVisibility(visible && enable ? 1 : 0);
}

// ---------------------------------------------------------------- positioning

void ZelAsmBalloon_l::SetPointedObject(const ZelOmxSR<ZelPathElement>& object) {
  // The new object replaces the old one before any anchor is worked out. A null object therefore
  // clears the pointed object, and a failed computation below leaves the new object together with
  // the previous anchor.
  _pointedObject.Reset(object.Share());
  ZelPathElement* path = _pointedObject.Get();
  if (!path) return;  // the anchor and the bar stay as they were

  ZelMathPointf anchor(0.f, 0.f, 0.f);
  // The path may carry the record of the pick that produced it. The handle keeps that record alive
  // while pick, a plain pointer, is read.
  ZelOmxSR<ZelBaseUnknown> record(path->SearchObject(ZelGraphicElementIntersection::ClassName()));
  if (auto* pick = ZelSysDynamicCast(ZelGraphicElementIntersection, record.Get())) {
    // The picked point wins: the balloon sits where the user clicked.
    const ZelMathPoint& point = pick->GetPoint();
    anchor = ZelMathPointf(static_cast<float>(point.GetX()), static_cast<float>(point.GetY()),
                           static_cast<float>(point.GetZ()));
  } else {
    if (ZelAsmCheckFailed(!_anchorOperator)) return;
    // With no pick, the anchor is computed from the geometry. The path is set to its leaf element
    // before the operator receives it, and GetAnchor is read only after a successful update.
    path->InitToLeafElement();
    _anchorOperator->SetPathElement(path);
    if (FAILED(_anchorOperator->UpdateComputation())) {
      ZelAsmReportAssertion();  // the previous anchor stays
      return;
    }
    _anchorOperator->GetAnchor(anchor);
  }

  if (ZelAsmCheckFailed(!_model)) return;
  // The model takes the anchor at once, while the redraw waits for the application's deferred
  // call. Several moves in a row thus cost one redraw, at the last anchor.
  _model->SetBarAnchorPoint(anchor);
  ScheduleRefresh();
}

void ZelAsmBalloon_l::GetPointedObject(ZelOmxSR<ZelPathElement>& object) { object.Reset(_pointedObject.Share()); }

// Tells only whether an object is held, not whether an anchor was found for it.
unsigned char ZelAsmBalloon_l::IsPointingAnObject() const { return _pointedObject ? 1 : 0; }

void ZelAsmBalloon_l::ScheduleRefresh() {
  if (ZelApplication* application = ZelApplication::MainApplication()) {
    // A pending call is dropped before a new one is subscribed, so at most one is waiting: three
    // calls in a row leave only the third. An identifier of 0 means that none is pending.
    if (_deferredRefresh) {
      application->RemoveSubscribe(ZelApplication::DeferredCall, _deferredRefresh, nullptr);
      _deferredRefresh = 0;
    }
  } else {
    ZelAsmReportAssertion();
  }
  ZelApplication* application = ZelApplication::MainApplication();
  if (ZelAsmCheckFailed(!application)) return;
  // Subscribe writes the identifier of the new call into _deferredRefresh, which
  // CancelDeferredRefresh needs to withdraw it. The widget is passed as the command so that the
  // static handler can find it again.
  application->Subscribe(ZelApplication::DeferredCall, this, nullptr, &ZelAsmBalloon_l::OnDeferredRefresh,
                         _deferredRefresh);
}

// Static, so the widget comes back through the command argument; the cast gives null for any other
// command.
void ZelAsmBalloon_l::OnDeferredRefresh(ZelCommand* command, int, ZelBaseUnknown*) {
  auto* widget = dynamic_cast<ZelAsmBalloon_l*>(command);
  if (ZelAsmCheckFailed(!widget || !widget->_model)) return;
  widget->RefreshBar();
  // The subscription ends even when RefreshBar held the redraw back for an open combo list; the
  // new anchor then shows at the next refresh made after the preselection.
  widget->CancelDeferredRefresh();
}

// Does nothing when no call is pending, so the handler and the destructor can both call it.
// Resetting the identifier to 0 keeps the same subscription from being removed twice.
void ZelAsmBalloon_l::CancelDeferredRefresh() {
  ZelApplication* application = ZelApplication::MainApplication();
  if (ZelAsmCheckFailed(!application)) return;
  if (_deferredRefresh) {
    application->RemoveSubscribe(ZelApplication::DeferredCall, _deferredRefresh, nullptr);
    _deferredRefresh = 0;
  }
}

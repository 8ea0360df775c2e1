// A balloon: a small floating bar of buttons and combos shown in the 3D
// viewer next to the object the user pointed at, with a close and a replace
// button of its own.
//
//   ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("MyCommandBalloon"));  // the command owns its balloon
//   ZelAsmBalloonButton fix;
//   fix.SetId("Fix");
//   fix.SetResourceFile("MyCommand");    // icon and tooltip: "Fix.Icon", "Fix.Tooltip"
//   fix.SetCheckMode(1);
//   balloon->AppendButton(fix);
//   balloon->SetPointedObject(pickedPath);
//   balloon->SetVisibleFlag(1);
//   balloon->AddHandler(ZelAsmBalloon::ButtonClick(), handler);   // ZelAsmBalloonSYPEvent arguments
//   ...                                   // the command's handle releases it when the command ends
//
// The facade holds no balloon logic: it embeds one balloon widget and forwards
// every member to it. Events are dispatched synchronously from the widget and
// reach the handlers added on the facade (the widget's parent). A handler may
// release the balloon, also during one of the balloon's own calls (a change
// redraws the bar, and an item that leaves the bar or a hidden bar ends the
// mouse-over of that item): the balloon then holds itself until the call
// returns, and goes afterwards.
//
// Threading: the user-interface thread only.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostObjectModel.h"
#include "ZelHostToolkit.h"

class ZelAsmBalloon_l;
class ZelAsmBalloonButton;
class ZelAsmBalloonCombo;
class ZelPathElement;

class ExportedByZelAssembly3DComponents ZelAsmBalloon : public ZelVidCtl {
  ZelDeclareClass(ZelAsmBalloon);

 public:
  // The generic buttons that every balloon owns.
  enum ZelGenericButton { NoGenericButton = 0, GenericCloseButton = 1, GenericReplaceButton = 2 };

  explicit ZelAsmBalloon(const ZelString& name);

  // The nine events (shared with the widget's accessors of the same names).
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

  HRESULT GetButtonCheckMode(const ZelUnicodeString& id, int& mode) const;
  HRESULT SetButtonCheckMode(const ZelUnicodeString& id, int mode);
  HRESULT GetButtonCheckedState(const ZelUnicodeString& id, unsigned char& state) const;
  HRESULT SetButtonCheckedState(const ZelUnicodeString& id, unsigned char state);
  HRESULT GetComponentVisibleFlag(const ZelUnicodeString& id, int& visible) const;
  HRESULT SetComponentVisibleFlag(const ZelUnicodeString& id, int visible);
  HRESULT GetPreselectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const;
  HRESULT GetSelectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const;
  HRESULT SetSelectedItemCombo(const ZelUnicodeString& comboId, const ZelUnicodeString& itemId);
  unsigned char IsAComboBeingPreselected() const;

  HRESULT GetGenericButtonCheckModeState(ZelGenericButton kind, int& mode) const;
  HRESULT SetGenericButtonCheckModeState(ZelGenericButton kind, int mode);
  HRESULT GetGenericButtonCheckedState(ZelGenericButton kind, unsigned char& state) const;
  HRESULT SetGenericButtonCheckedState(ZelGenericButton kind, unsigned char state);
  HRESULT GetGenericButtonVisibleFlag(ZelGenericButton kind, int& visible) const;
  HRESULT SetGenericButtonVisibleFlag(ZelGenericButton kind, int visible);

  // Shows (non-zero) or hides the balloon, unless the balloon manager forbids balloons.
  void SetVisibleFlag(int visible);
  int GetVisibleFlag() const;
  void SetEnableFlag(unsigned char enable);
  unsigned char GetEnableFlag() const;

  void SetPointedObject(const ZelOmxSR<ZelPathElement>& object);
  // The stored reference, copied (with its own reference) into object.
  void GetPointedObject(ZelOmxSR<ZelPathElement>& object);
  unsigned char IsPointingAnObject() const;

 protected:
  ~ZelAsmBalloon() override;

 private:
  ZelOmxSR<ZelAsmBalloon_l> _widget;
};

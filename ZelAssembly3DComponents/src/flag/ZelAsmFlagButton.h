// The small push or toggle button inside indicator flags (the close and
// replace buttons of a flag's text content): a control drawn from the style
// file "ZelAsmFlagButton.sypstyle", template "Default", whose parts are
//   "ButtonBGHandle"  a ZelVidGPSquare, the background that hears the mouse;
//   "IconSquare"      a ZelVidGPSquare textured with the icon;
//   "GPLabel"         a ZelVidGPLabel showing the label.
// It shows either its icon or its label (the one set last), and neither
// while its "VisibleFlag" property is 0, as it is after construction.
//
// A press on the background followed by a release on it, without a leave in
// between, is a click: in check mode the check state toggles (0 becomes 1,
// any other value 0), then "Click" is dispatched from the button. A leave
// cancels the press.
//
// The class is known to the toolkit's introspection through
// fctCreateZelAsmFlagButtonSYPMetaClassBuilder: style files create it by its
// name and set its eight properties by theirs. Every property setter does
// nothing for an unchanged value; otherwise it stores the value, updates the
// parts and announces the change (ZelSYPIntrospectableAdapter's
// PropertyModified). The "VisibleFlag" and "PickFlag" properties are the
// button's own, apart from the widget's visibility and pickability
// (SetVisibleFlag, SetPickFlag), which they must not hide.
//
// Lifetime: counted, owned by whoever made it (a text content owns its two
// through its template). The handlers it adds on its background hold it
// weakly, so they do nothing once it is gone; a "Click" handler may release
// the last reference of the button.
#pragma once

#include "ZelHostToolkit.h"

class ZelAsmFlagButton : public ZelVidCtl {
  ZelDeclareClass(ZelAsmFlagButton);

 public:
  explicit ZelAsmFlagButton(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // Properties, by their names.
  int GetCheckState() const { return _checkState; }  // "CheckState"
  void SetCheckState(int state);
  int GetCheckMode() const { return _checkMode; }  // "CheckMode": non-zero, a click toggles the check state
  void SetCheckMode(int mode);
  int GetLayoutWhenUnvisibleFlag() const { return _layoutWhenUnvisibleFlag; }  // "LayoutWhenUnvisibleFlag"
  void SetLayoutWhenUnvisibleFlag(int flag);
  int GetButtonVisibleFlag() const { return _visibleFlag; }  // "VisibleFlag": the icon or label is shown
  void SetButtonVisibleFlag(int flag);
  int GetButtonPickFlag() const { return _pickFlag; }  // "PickFlag" (stored and published)
  void SetButtonPickFlag(int flag);
  int GetPressedState() const { return _pressedState; }  // "PressedState": 1 between a press and its end
  void SetPressedState(int state);
  ZelUnicodeString GetLabel() const { return _label; }  // "Label": shows the label
  void SetLabel(const ZelUnicodeString& label);
  ZelUnicodeString GetIcon() const { return _icon; }  // "Icon": the icon's texture name; shows the icon
  void SetIcon(const ZelUnicodeString& icon);

  // "Press": the toolkit's press of a graphic primitive (ZelVidGP::Press()).
  static ZelSYPEvent* Press();
  // "Click": made on first use (Bubble, ZelSYPEventArgs); null, after a
  // report, while the toolkit has no event factory.
  static ZelSYPEvent* Click();

  // The published handlers, which the button also adds on "ButtonBGHandle".
  void OnPress(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void OnRelease(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void OnEntry(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void OnLeave(ZelBaseUnknown* sender, ZelSYPEventArgs* args);

 protected:
  ~ZelAsmFlagButton() override;

 private:
  void _InternalBuild();
  void _Click();
  // Which of the icon and the label is shown follows the visible flag and
  // the part set last; the part named first is updated first.
  void _UpdatePartsVisibility(bool iconFirst);

  bool _iconShown = false;
  bool _labelShown = false;
  ZelUnicodeString _label;
  ZelUnicodeString _icon;
  int _checkState = 0;
  int _checkMode = 0;
  int _layoutWhenUnvisibleFlag = 1;
  int _visibleFlag = 0;
  int _pickFlag = 1;
  int _pressedState = 0;
};

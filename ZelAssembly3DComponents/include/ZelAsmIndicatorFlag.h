// The library's indicator flag: the host's macro-input flag
// (ZelHost3DAppMacroInputFlag.h) with three behaviours of its own, and the
// host flag's operations under its own name, so that the assembly commands
// depend on this class only.
//
//   - Auto expand: the expander opens while the mouse is really over the
//     flag's frame (its "PanRect" part, edges included) and closes when it
//     leaves.
//   - Auto pre-highlight: meanwhile, the element a derived flag points to
//     (GetPathElementForPreHighlight) is in the current editor's
//     pre-selection, so the 3D view highlights it.
//   - Old line update: a change of the flag's minimum dimension attaches the
//     line to the frame again (ConnectToFrame).
//
// The environment configuration (ZelAssemblyUIBaseEnvConfig.h), read once at
// construction, decides what is installed: the mouse handlers only with auto
// expand activated (without them neither the expander, the pre-highlight nor
// the OnMouseEnter / OnMouseLeave hooks react to the mouse, and
// SetAutoExpandState refuses to switch auto expand on), the dimension
// handler only with the old line update activated.
//
// The mouse is followed by transitions: the toolkit reports a leave and an
// enter for each move between two parts of the frame, but the flag acts only
// when the pointer really comes onto the frame or really leaves it (by any
// road: off the frame, onto a widget laid over it such as another flag shown
// inside this one's expanded frame, or off every widget), so each
// hover opens the expander, calls each hook and adds the element to the
// pre-selection once, and removes it once when the pointer has gone. What is
// removed is what was added: a flag pointed elsewhere during the hover takes
// out the element it added, and a flag destroyed during a hover takes it out
// too.
//
// Lifetime: a host command and widget, ended by RequestDelayedDestruction.
// The handlers it installs on itself hold it weakly: an event reaching them
// once the flag is gone does nothing. Every call of this flag and of the
// flags derived from it that can raise an event (a property change of the
// content, a change of the flag's size, the mouse reports of a frame that
// moves or narrows from under the pointer, a notification to the owner)
// holds the flag until it returns: an owner may release its last reference
// from any handler, and the flag goes when the call is over.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHost3DAppMacroInputFlag.h"

class ZelPathElement;

class ExportedByZelAssembly3DComponents ZelAsmIndicatorFlag : public Zel3DAppMacroInputFlag {
  ZelDeclareClass(ZelAsmIndicatorFlag);

 public:
  ZelAsmIndicatorFlag(ZelCommand* father, const ZelString& name);

  void RequestDelayedDestruction() override;
  const char* GetResourceFilename(int level) const override;
  void ConnectToFrame() override;
  void SetMouseOver(const unsigned char& over) override;
  void OnRelease() override;
  void OnDoubleClick() override;
  void SetIconBackgroundColor(const ZelVidColor& color) override;
  void ResetIconBackgroundColor() override;
  unsigned char IsTransparencyRequested() override;
  void OnGroup() override;
  void OnUngroup() override;
  void OnCollapseGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) override;
  void OnExpandGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) override;

  // Switching auto expand on is refused while the environment disables it.
  void SetAutoExpandState(int state);
  int GetAutoExpandState() const { return _autoExpandState; }
  void SetAutoPreHighlightMode(int mode) { _autoPreHighlightMode = mode; }
  int GetAutoPreHighlightMode() const { return _autoPreHighlightMode; }

  // The icon lies in the "normal" folder: a name that begins with "normal",
  // or with a backslash followed by "normal", stays as it is ("normal\I_Fix",
  // "\normal\I_Fix", "normal", "normalmap"); every other name is put into
  // the folder ("I_Fix" gives "normal\I_Fix", "" gives "normal\"). The
  // beginning is compared exactly, case included: "Normal\x" gives
  // "normal\Normal\x".
  void SetIcon(const ZelUnicodeString& name);

  // The host flag's, by these names.
  ZelUnicodeString& GetIcon() { return Zel3DAppMacroInputFlag::GetIcon(); }
  int& GetAlphaValue() { return Zel3DAppMacroInputFlag::GetAlphaValue(); }
  int& GetDesaturatedIcon() { return Zel3DAppMacroInputFlag::GetDesaturatedIcon(); }
  int& GetVisibilityLine() { return Zel3DAppMacroInputFlag::GetVisibilityLine(); }
  unsigned char GetMouseOver() const { return Zel3DAppMacroInputFlag::GetMouseOver(); }
  ZelMathPoint2Df& GetAttachmentOn3D() { return Zel3DAppMacroInputFlag::GetAttachmentOn3D(); }
  ZelMathPoint2Df& GetAttachmentOnFrame() { return Zel3DAppMacroInputFlag::GetAttachmentOnFrame(); }
  ZelNotification* GetActivateNotification() const { return Zel3DAppMacroInputFlag::GetActivateNotification(); }
  ZelNotification* GetDoubleClickNotification() const { return Zel3DAppMacroInputFlag::GetDoubleClickNotification(); }
  ZelNotification* GetMouseOverNotification() const { return Zel3DAppMacroInputFlag::GetMouseOverNotification(); }
  ZelVidWidget* GetExpanderWidget() const { return Zel3DAppMacroInputFlag::GetExpanderWidget(); }
  ZelVidWidget* GetBarWidget() const { return Zel3DAppMacroInputFlag::GetBarWidget(); }
  ZelVidWidget* GetContentWidget() const { return Zel3DAppMacroInputFlag::GetContentWidget(); }
  void SetAlphaValue(const int& alpha) { Zel3DAppMacroInputFlag::SetAlphaValue(alpha); }
  void SetDesaturatedIcon(const int& desaturated) { Zel3DAppMacroInputFlag::SetDesaturatedIcon(desaturated); }
  void SetVisibilityLine(const int& visible) { Zel3DAppMacroInputFlag::SetVisibilityLine(visible); }
  void SetIconContainerLook(Zel3DAppIndicatorFlag::Zel3DAppIconContainerLook look) {
    Zel3DAppMacroInputFlag::SetIconContainerLook(look);
  }
  void SetAnchorAndConnectionPoint(const ZelMathPointf& anchor, const ZelMathPoint2Df& connection);
  unsigned char GetAnchorAndConnectionPoint(ZelMathPointf& anchor, ZelMathPoint2Df& connection) const {
    return Zel3DAppMacroInputFlag::GetAnchorAndConnectionPoint(anchor, connection);
  }
  void SetPositionOnScreen(const ZelMathPoint2Df& position);
  unsigned char GetPositionOnScreen(ZelMathPoint2Df& position) const {
    return Zel3DAppMacroInputFlag::GetPositionOnScreen(position);
  }
  void AddItemToContextualMenu(ZelVidCtlMenuItem* item) { Zel3DAppMacroInputFlag::AddItemToContextualMenu(item); }
  void RemoveItemsFromContextualMenu(ZelListValZelString& names) {
    Zel3DAppMacroInputFlag::RemoveItemsFromContextualMenu(names);
  }
  void EmptyContextualMenu() { Zel3DAppMacroInputFlag::EmptyContextualMenu(); }
  void SetContent(const ZelUnicodeString& text);
  void SetContentWidget(ZelVidWidget* widget);
  void SetBarWidget(ZelVidWidget* widget);
  void SetExpanderWidget(ZelVidWidget* widget);
  void SetExpanderWidgetExpandState(int state);
  int GetExpanderWidgetExpandState() const { return Zel3DAppMacroInputFlag::GetExpanderWidgetExpandState(); }

 protected:
  ~ZelAsmIndicatorFlag() override;
  void UpdateComputedMinimumDimension() override;
  // Hooks for derived flags, called when the mouse really comes onto the
  // frame or really leaves it; nothing here.
  virtual void OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  virtual void OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  // The element to pre-highlight, with one reference for the caller; null
  // here: the base flag points to nothing.
  virtual void GetPathElementForPreHighlight(ZelPathElement*& element);

 private:
  void _InternalBuild();
  void _OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  void _OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  void _OnMinimumDimensionChanged(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  bool _IsMouseReallyOverTheFlag(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  // Adds the pointed element to the current editor's pre-selection (add), or
  // takes out the one it added.
  void _PreHighlight(bool add);
  static void _RemoveFromPreSelection(ZelPathElement* element);

  int _autoExpandState = 1;
  int _autoPreHighlightMode = 1;
  // Whether the pointer was on the frame at the last enter or leave acted on.
  bool _mouseReallyOver = false;
  // The element this hover added to the pre-selection: the one to take out
  // when the pointer leaves, even if the flag points elsewhere by then.
  ZelOmxSR<ZelPathElement> _preHighlighted;
};

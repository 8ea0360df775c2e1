// The host's 3D-application flags: a small label drawn over the viewer, a
// frame holding an icon, a content (a text or a widget), a bar and an
// expander, tied by a connection line to an anchor point of the model.
//
//   auto* flag = new Zel3DAppMacroInputFlag(command, "Flag");  // ZelHost3DAppMacroInputFlag.h
//   flag->SetIcon("normal\\I_Fix");
//   flag->SetContent("Bracket");
//   flag->SetAnchorAndConnectionPoint(ZelMathPointf(0, 1, 0), ZelMathPoint2Df(40, 30));
//   ...
//   flag->RequestDelayedDestruction();   // the application releases our reference
//
// The flag is a control drawn from "Zel3DAppIndicatorFlag.sypstyle",
// template "Default", whose parts are
//   "PanRect"         ZelVidCtlButton, the frame: what the mouse is over when
//                     it is over the flag (a row of the parts below);
//   "IconSquare"      ZelVidGPTexturedWidget, the icon (16 x 16 pixels);
//   "ContentHolder"   ZelVidCtl, where the content widget lies;
//   "BarHolder"       ZelVidCtl, where the bar widget lies;
//   "ExpanderHolder"  ZelVidCtl, where the expander widget lies, shown only
//                     while the expander is open.
// The flag's minimum dimension is its frame's: a change of what the frame
// holds changes it (MinimumDimensionChanged is dispatched from the flag).
//
// Placement, in flag space (viewer pixels, x to the right, y up). The anchor
// is a point of the model; it lands at a pixel through the main 3D viewpoint
// of the flag's viewer. The connection point is given relative to that
// pixel: the frame's bottom-left corner lies there. ConnectToFrame attaches
// the line: its end on the anchor is the anchor's pixel now
// (GetAttachmentOn3D), its end on the frame the point of the frame's
// rectangle nearest to it (GetAttachmentOnFrame). Setting the anchor or the
// position connects the line; a change of the frame's size alone does not
// (the line then ends where the frame's edge was). Once anchored, the flag
// follows the main 3D viewpoint of its viewer, as a label drawn in the 3D
// view does: at each change of the camera the frame moves to the anchor's
// new pixel plus the connection point and the line is attached again (the
// host's own doing, not counted as a ConnectToFrame call).
//
// The mouse. The flag hears the toolkit's MouseEnter and MouseLeave of its
// parts (ZelHostToolkit.h: a move between two parts gives a leave, then an
// enter). Its own handlers, added before any other, keep the mouse-over
// state: 1 while the pointer lies on the frame, edges included, with nothing
// laid over the frame there (ZelVidWidget::IsUnderPointer), 0 otherwise, so
// the state is already cleared when the MouseLeave handlers of others run. A
// click on the frame calls OnRelease.
//
// Notifications. The flag sends its activate (OnRelease), double-click
// (OnDoubleClick) and mouse-over (the mouse-over state becoming 1)
// notifications to the command it was made for (AnalyseNotification), while
// that command lives.
//
// Ownership.
//   - A flag made with a father that is not a widget container (or none)
//     remembers that command weakly (its owner) and puts itself into the
//     widget container of the current window's viewer, if there is one,
//     which becomes its father widget and knows it weakly. Whoever made it
//     holds it.
//   - The flag holds one reference on its content widget, its bar widget and
//     its expander widget (each released when replaced or when the flag
//     goes), and one on each item of its contextual menu. A widget set as
//     content, bar or expander moves into the frame's holder.
//   - The three notifications are the flag's own (one reference each); the
//     accessors add none.
//
// Threading: the user-interface thread only; nothing is locked.
#pragma once

#include <vector>

#include "ZelHostStrings.h"
#include "ZelHostToolkit.h"
#include "ZelHostVidColor.h"

class ZelVidCtlMenuItem;
class ZelVidGPTexturedWidget;

class Zel3DAppIndicatorFlag : public ZelVidCtl {
  ZelDeclareClass(Zel3DAppIndicatorFlag);

 public:
  // How the icon's background is drawn.
  enum Zel3DAppIconContainerLook {
    Zel3DAppIconContainerSquare = 0,  // the default
    Zel3DAppIconContainerRound = 1,
    Zel3DAppIconContainerNone = 2,
  };

  Zel3DAppIndicatorFlag(ZelCommand* father, const ZelString& name);

  // Ends the flag once the current processing is over (ZelCommand's).
  virtual void RequestDelayedDestruction();
  // "Zel3DAppIndicatorFlag" at level 0, the control's names above.
  const char* GetResourceFilename(int level) const override;

  // ---- icon
  // The icon's texture: the image "<name>.png" of the image search path (a
  // backslash in the name is a sub-folder).
  void SetIcon(const ZelUnicodeString& name);
  ZelUnicodeString& GetIcon() { return _icon; }
  // 255 (the default) is opaque.
  void SetAlphaValue(const int& alpha) { _alpha = alpha; }
  int& GetAlphaValue() { return _alpha; }
  // Non-zero: the icon is drawn in greys.
  void SetDesaturatedIcon(const int& desaturated) { _desaturated = desaturated; }
  int& GetDesaturatedIcon() { return _desaturated; }
  void SetIconContainerLook(Zel3DAppIconContainerLook look) { _iconLook = look; }
  Zel3DAppIconContainerLook GetIconContainerLook() const { return _iconLook; }
  // The colour behind the icon; reset gives the default back.
  virtual void SetIconBackgroundColor(const ZelVidColor& color);
  virtual void ResetIconBackgroundColor();
  const ZelVidColor& GetIconBackgroundColor() const { return _iconBackground; }

  // ---- placement and line
  // Non-zero (the default): the connection line is drawn.
  void SetVisibilityLine(const int& visible) { _visibilityLine = visible; }
  int& GetVisibilityLine() { return _visibilityLine; }
  // The anchor and the connection point relative to the anchor's pixel; the
  // frame moves there and the line is connected.
  void SetAnchorAndConnectionPoint(const ZelMathPointf& anchor, const ZelMathPoint2Df& connection);
  // 1 with the anchor and connection point given last; 0, nothing written,
  // before any.
  unsigned char GetAnchorAndConnectionPoint(ZelMathPointf& anchor, ZelMathPoint2Df& connection) const;
  // Moves the frame's bottom-left corner to position (viewer pixels): the
  // connection point follows, and the line is connected.
  void SetPositionOnScreen(const ZelMathPoint2Df& position);
  // 1 with the frame's corner once an anchor or a position was given; 0,
  // nothing written, before.
  unsigned char GetPositionOnScreen(ZelMathPoint2Df& position) const;
  ZelMathPoint2Df& GetAttachmentOn3D() { return _attachmentOn3D; }
  ZelMathPoint2Df& GetAttachmentOnFrame() { return _attachmentOnFrame; }
  // Attaches the line to the frame as it lies now (see the header comment).
  virtual void ConnectToFrame();

  // ---- mouse
  virtual void SetMouseOver(const unsigned char& over);
  unsigned char GetMouseOver() const { return _mouseOver; }
  // A click on the frame: sends the activate notification.
  virtual void OnRelease();
  // Sends the double-click notification.
  virtual void OnDoubleClick();
  // 1 when the flag is to be drawn see-through: its alpha is below 255.
  virtual unsigned char IsTransparencyRequested();

  // ---- grouping: flags gathered into one group, which the user collapses
  // (the contents are hidden) and expands again.
  virtual void OnGroup();
  virtual void OnUngroup();
  virtual void OnCollapseGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  virtual void OnExpandGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  int IsGrouped() const { return _grouped; }
  int IsGroupCollapsed() const { return _groupCollapsed; }

  // ---- contextual menu: the flag holds each item.
  void AddItemToContextualMenu(ZelVidCtlMenuItem* item);
  // Removes the items whose names are in names.
  void RemoveItemsFromContextualMenu(ZelListValZelString& names);
  void EmptyContextualMenu();
  // The items, in the order added. No references added.
  std::vector<ZelVidCtlMenuItem*> GetContextualMenuItems() const;

  // ---- notifications (the flag's own; no reference added)
  ZelNotification* GetActivateNotification() const { return _activate.Get(); }
  ZelNotification* GetDoubleClickNotification() const { return _doubleClick.Get(); }
  ZelNotification* GetMouseOverNotification() const { return _mouseOverNotification.Get(); }

  // ---- widgets of the frame (no reference added; null when none)
  ZelVidWidget* GetContentWidget() const { return _content.Get(); }
  ZelVidWidget* GetBarWidget() const { return _bar.Get(); }
  ZelVidWidget* GetExpanderWidget() const { return _expander.Get(); }

  // The command the flag was made for, or null (none, or gone).
  ZelCommand* GetOwner() const;

 protected:
  ~Zel3DAppIndicatorFlag() override;
  // Measures the frame again and takes its size as the flag's minimum
  // dimension (MinimumDimensionChanged when it changed).
  virtual void UpdateComputedMinimumDimension();
  // Puts widget into the frame's holder of that name in place of held.
  void SetHeldWidget(ZelOmxSR<ZelVidWidget>& held, const char* holder, ZelVidWidget* widget);
  void Notify(ZelNotification* notification);
  // Shows the holders that hold something (the content's unless the group
  // is collapsed, the expander's while it is open).
  void UpdateHolders();
  // Whether the expander is open (the macro-input flag's state; closed here).
  virtual bool IsExpanderOpen() const { return false; }

 private:
  friend class ZelHostFlag;
  void _OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  void _OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args);
  void _OnFrameClick(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  // Whether the pixel lies on the frame, edges included, and the frame is
  // under the pointer.
  bool _IsOverFrame(const ZelVidMouseEventArgs* args);
  // The anchor's pixel now, or false without an anchor or a viewer.
  bool _ProjectAnchor(ZelMathPoint2Df& pixel);
  // The line's two ends as the frame and the anchor's pixel lie now.
  void _AttachLine();
  // Subscribes once to the main 3D viewpoint of the flag's viewer.
  void _FollowViewpoint();
  void _OnViewpointModified(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                            ZelCallback callback);

  ZelUnicodeString _icon;
  int _alpha = 255;
  int _desaturated = 0;
  int _visibilityLine = 1;
  Zel3DAppIconContainerLook _iconLook = Zel3DAppIconContainerSquare;
  ZelVidColor _iconBackground;
  bool _anchored = false;
  bool _placed = false;
  bool _followsViewpoint = false;  // the callback is held weakly by the viewpoint
  ZelMathPointf _anchor;
  ZelMathPoint2Df _connection;
  ZelMathPoint2Df _attachmentOn3D;
  ZelMathPoint2Df _attachmentOnFrame;
  unsigned char _mouseOver = 0;
  int _grouped = 0;
  int _groupCollapsed = 0;
  int _connectCalls = 0;  // read by the drivers
  ZelBaseUnknown_WR _owner;
  ZelCommand* _ownerCommand = nullptr;             // called through only while _owner gives it
  std::vector<ZelOmxSR<ZelVidCtlMenuItem>> _menu;  // each holds one reference
  ZelOmxSR<ZelNotification> _activate;
  ZelOmxSR<ZelNotification> _doubleClick;
  ZelOmxSR<ZelNotification> _mouseOverNotification;

 protected:
  ZelOmxSR<ZelVidWidget> _content;   // holds one reference
  ZelOmxSR<ZelVidWidget> _bar;       // holds one reference
  ZelOmxSR<ZelVidWidget> _expander;  // holds one reference
};

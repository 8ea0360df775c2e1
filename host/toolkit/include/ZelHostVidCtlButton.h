// A push button control: what lies inside it (a background, an icon, a
// label) is its face; a press on it followed by a release on it, without the
// pointer leaving it in between, is a click.
//
//   ZelVidCtlButton* button = new ZelVidCtlButton(parent, "PanRect");
//   button->AddHandler(ZelVidCtlButton::Click(), handler, 0);
//
// The button hears the presses and releases that bubble up from inside it
// and its own Leave (ZelHostVidGP.h); it raises Click from itself. A click
// handler may destroy the button.
#pragma once

#include "ZelHostToolkit.h"

class ZelVidCtlButton : public ZelVidCtl {
  ZelDeclareClass(ZelVidCtlButton);

 public:
  explicit ZelVidCtlButton(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // 1 between a press on the button and the release or leave that ends it.
  int GetPressedState() const { return _pressed; }

  // "Click": Direct, with ZelSYPEventArgs.
  static ZelSYPEvent* Click();

 protected:
  ~ZelVidCtlButton() override;

 private:
  void OnPress(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void OnRelease(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void OnLeave(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  int _pressed = 0;
};

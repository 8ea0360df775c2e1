// The host's flag of a command's input, on its indicator flag
// (ZelHost3DAppIndicatorFlag.h, which says how a flag lies, hears the mouse
// and holds what it shows).
#pragma once

#include "ZelHost3DAppIndicatorFlag.h"

// The flag of a command's input: an indicator flag whose content, bar and
// expander are set by the command, whose expander opens and closes, and
// which leaves the screen at once when its destruction is asked.
class Zel3DAppMacroInputFlag : public Zel3DAppIndicatorFlag {
  ZelDeclareClass(Zel3DAppMacroInputFlag);

 public:
  Zel3DAppMacroInputFlag(ZelCommand* father, const ZelString& name);

  // Hides the flag (the pointer leaves it), then ends it once the current
  // processing is over.
  void RequestDelayedDestruction() override;
  // The alpha is below 255 and the mouse is not over the flag.
  unsigned char IsTransparencyRequested() override;
  // A grouped flag closes its expander.
  void OnGroup() override;
  void OnUngroup() override;
  // A collapsed group hides the content (the indicator flag's) and closes
  // the expander; expanding shows the content again.
  void OnCollapseGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) override;
  void OnExpandGroup(ZelBaseUnknown* sender, ZelSYPEventArgs* args) override;

  // A text as content: a label made by the flag (its content widget).
  void SetContent(const ZelUnicodeString& text);
  // The widgets of the frame (the flag takes a reference; null removes).
  void SetContentWidget(ZelVidWidget* widget);
  void SetBarWidget(ZelVidWidget* widget);
  void SetExpanderWidget(ZelVidWidget* widget);
  // 1 opens the expander (its holder is shown), 0 closes it; any non-zero
  // value opens.
  void SetExpanderWidgetExpandState(int state);
  int GetExpanderWidgetExpandState() const { return _expandState; }

 protected:
  ~Zel3DAppMacroInputFlag() override;
  bool IsExpanderOpen() const override { return _expandState != 0; }

 private:
  int _expandState = 0;
};

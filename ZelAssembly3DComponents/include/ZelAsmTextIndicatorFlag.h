// The indicator flag that shows a text: its content widget is a text content
// (the text cropped to a max length with dots, a close and a replace button)
// named "FlagContent", made with the flag. Usable directly for a free text,
// and the base of the flags that fill the text from what they point to.
//
//   auto* flag = new ZelAsmTextIndicatorFlag(command, "Flag");
//   flag->SetText("Bracket of the left support");
//   flag->SetMaxTextLenght(12);
//   flag->SetCloseButtonVisibleState(1);
//   flag->GetContentWidget()->AddHandler(ZelAsmTextIndicatorFlag::GetCloseButtonClickEvent(), handler, 0);
//
// While auto expand is on, the text is cropped, and whole while the mouse is
// really over the flag. Otherwise it changes only through SetCropState,
// which switches cropping on only when the environment configuration
// activates cropping.
//
// Every member but the two static event accessors needs the content: without
// it (its creation failed) it reports and does nothing; getters give 0 and
// GetText an empty text.
//
// Lifetime: the flag holds one reference on its content (and the host flag
// one more, as its content widget); the flag's destructor hands its own to
// the application (the content's delayed destruction), so the content goes
// once, when the application next processes its pending work.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmIndicatorFlag.h"

class ZelAsmIndicatorTextContent;

class ExportedByZelAssembly3DComponents ZelAsmTextIndicatorFlag : public ZelAsmIndicatorFlag {
  ZelDeclareClass(ZelAsmTextIndicatorFlag);

 public:
  ZelAsmTextIndicatorFlag(ZelCommand* father, const ZelString& name);

  void SetText(const ZelUnicodeString& text);
  // Empties text, then writes the content's text into it.
  void GetText(ZelUnicodeString& text) const;
  // Non-zero crops the text; refused while the environment disables cropping.
  void SetCropState(int state);
  int GetCropState() const;
  // The number of characters shown before the dots (10 by default).
  void SetMaxTextLenght(int length);
  int GetMaxTextLenght() const;
  void SetCloseButtonVisibleState(unsigned char state);
  unsigned char GetCloseButtonVisibleState() const;
  void SetReplaceButtonVisibleState(unsigned char state);
  unsigned char GetReplaceButtonVisibleState() const;

  // The content's "CloseButtonClick" and "ReplaceButtonClick", raised from
  // the content widget (GetContentWidget).
  static ZelSYPEvent* GetCloseButtonClickEvent();
  static ZelSYPEvent* GetReplaceButtonClickEvent();

 protected:
  ~ZelAsmTextIndicatorFlag() override;
  void OnMouseEnter(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) override;
  void OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) override;

 private:
  void _InternalBuild();
  // The content, or null after a report.
  ZelAsmIndicatorTextContent* _Content() const;

  ZelOmxSR<ZelAsmIndicatorTextContent> _textContent;  // holds one reference
};

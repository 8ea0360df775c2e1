// The content widget of a text flag: the flag's text, cropped to a maximum
// number of characters (10 by default) with dots behind it, and a close and
// a replace button (flag buttons) whose clicks it raises again as
// "CloseButtonClick" and "ReplaceButtonClick".
//
// A control drawn from "ZelAsmIndicatorTextContent.sypstyle", template
// "Default", whose parts are
//   "TextLabelBegin", "TextLabelEnd"  ZelVidGPLabel: the text's beginning (its
//                                     first max-length characters) and the rest;
//   "BeginTextLabelControl", "EndTextLabelControl", "DotsControl"
//                                     ZelVidCtl: the holders shown or hidden;
//   "CloseButton", "ReplaceButton"    ZelAsmFlagButton.
//
// The text is split into beginning and end when it is set, or when the max
// length changes; cropping then only decides what is visible. A text longer
// than the max length shows its beginning, and either its end (crop state 0)
// or the dots (any other crop state); a text that fits is always shown whole.
// Lengths count characters (code points), not bytes.
//
// The button visible states show or hide the two buttons.
//
// Known to the toolkit's introspection through
// fctCreateZelAsmIndicatorTextContentSYPMetaClassBuilder: its properties
// "CropState", "CloseButtonVisibleState", "ReplaceButtonVisibleState" and
// "Text" are set by name; each setter does nothing for an unchanged value and
// otherwise announces the change.
//
// Lifetime: counted; a text flag makes it and asks for its delayed
// destruction. The handlers on its buttons hold it weakly; a handler of its
// events may release its last reference.
#pragma once

#include "ZelHostToolkit.h"

class ZelAsmIndicatorTextContent : public ZelVidCtl {
  ZelDeclareClass(ZelAsmIndicatorTextContent);

 public:
  ZelAsmIndicatorTextContent();
  ZelAsmIndicatorTextContent(ZelCommand* father, const ZelString& name);

  int GetCropState() const { return _cropState; }  // "CropState": non-zero shows the cropped text
  void SetCropState(int state);
  int GetCloseButtonVisibleState() const { return _closeButtonVisibleState; }  // "CloseButtonVisibleState"
  void SetCloseButtonVisibleState(int state);
  int GetReplaceButtonVisibleState() const { return _replaceButtonVisibleState; }  // "ReplaceButtonVisibleState"
  void SetReplaceButtonVisibleState(int state);
  ZelUnicodeString GetText() const { return _text; }  // "Text"
  void SetText(const ZelUnicodeString& text);
  // The number of characters of the beginning (not published). A change
  // splits the text again and updates the display.
  int GetMaxTextLength() const { return _maxTextLength; }
  void SetMaxTextLength(int length);

  // "ZelAsmIndicatorTextContent" at level 0, the control's names above.
  const char* GetResourceFilename(int level) const override;

  // Made on first use (Bubble, ZelSYPEventArgs); null, after a report, while
  // the toolkit has no event factory.
  static ZelSYPEvent* CloseButtonClick();
  static ZelSYPEvent* ReplaceButtonClick();

 protected:
  ~ZelAsmIndicatorTextContent() override;

 private:
  void _InternalBuild();
  void _OnCloseButtonClick(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void _OnReplaceButtonClick(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  // Gives the labels the beginning and the end of the text, then updates the
  // display; nothing, after a report, when a label is missing.
  void _SplitText();
  void _UpdateCropDisplay();
  void _ShowButton(const char* part, int state);

  ZelUnicodeString _text;
  int _cropState = 0;
  int _maxTextLength = 10;
  int _closeButtonVisibleState = 0;
  int _replaceButtonVisibleState = 0;
};

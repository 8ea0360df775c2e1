// A line of text drawn by the toolkit.
//
// The toolkit draws text in one fixed-width face: each character (code
// point) is kCharWidth pixels wide, the line kLineHeight pixels high, so a
// label's dimension is (characters x kCharWidth, kLineHeight), and (0, 0)
// without text.
#pragma once

#include "ZelHostVidGP.h"

class ZelVidGPLabel : public ZelVidGP {
  ZelDeclareClass(ZelVidGPLabel);

 public:
  static constexpr float kCharWidth = 7.0f;
  static constexpr float kLineHeight = 14.0f;

  explicit ZelVidGPLabel(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  void SetText(const ZelUnicodeString& text);
  const ZelUnicodeString& GetText() const { return _text; }

 protected:
  ~ZelVidGPLabel() override;

 private:
  ZelUnicodeString _text;
};

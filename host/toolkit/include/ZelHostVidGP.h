// A graphic primitive: the smallest widget the toolkit draws (a square, a
// label), and the one that hears the mouse's buttons.
//
// Events, all with ZelVidMouseEventArgs (see "The mouse" in ZelHostToolkit.h):
//   Press       a button went down; from the innermost widget under the
//               pointer, bubbling up (so a primitive hears presses on the
//               primitives inside it);
//   ReleaseEvt  it came up again; the same way;
//   Entry       the pointer came over the widget (or something inside it);
//               Direct, to each widget it came over;
//   Leave       it is no longer over the widget nor anything inside it;
//               Direct, to each widget it left.
// Entry and Leave come once per crossing of the widget's edge: moving between
// two widgets inside a container leaves the container alone.
//
// Primitives hold nothing: where one lies over another (an icon over a
// button's background), the one on top is made unpickable
// (ZelVidWidget::SetPickFlag(0)) so that the one below hears the mouse.
#pragma once

#include "ZelHostToolkit.h"
#include "ZelHostVidColor.h"

class ZelVidGP : public ZelVidWidget {
  ZelDeclareClass(ZelVidGP);

 public:
  explicit ZelVidGP(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // The colour it is drawn with (opaque black by default).
  void SetColor(const ZelVidColor& color) { _color = color; }
  const ZelVidColor& GetColor() const { return _color; }

  static ZelSYPEvent* Press();
  static ZelSYPEvent* ReleaseEvt();
  static ZelSYPEvent* Entry();
  static ZelSYPEvent* Leave();

 protected:
  ~ZelVidGP() override;

 private:
  ZelVidColor _color;
};

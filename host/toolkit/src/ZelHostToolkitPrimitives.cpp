// Graphic primitives: the mouse events they hear, textured squares and labels.
#include "ZelHostVidGP.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"
#include "ZelHostVidGPTexturedWidget.h"

// ---------------------------------------------------------------- mouse arguments

ZelImplementHostClass(ZelVidMouseEventArgs, TypeOfClass_Implementation, ZelSYPEventArgs, "ZelNull")

ZelVidMouseEventArgs::ZelVidMouseEventArgs(ZelSYPEvent* event, const ZelMathPoint2Df& pixel)
    : ZelSYPEventArgs(event), _pixel(pixel) {}
ZelVidMouseEventArgs::~ZelVidMouseEventArgs() = default;

// The pixel relative to the widget's origin: pixel (120, 45) over a widget at (100, 40) gives (20,
// 5). With a null widget the viewer pixel comes back unchanged.
ZelMathPoint2Df ZelVidMouseEventArgs::GetMousePosition(const ZelVidWidget* widget) const {
  if (!widget) return _pixel;
  const ZelMathPoint2Df origin = widget->GetOrigin();
  return ZelMathPoint2Df(_pixel.GetX() - origin.GetX(), _pixel.GetY() - origin.GetY());
}

// ---------------------------------------------------------------- primitive

ZelImplementHostClass(ZelVidGP, TypeOfClass_Implementation, ZelVidWidget, "ZelNull")

ZelVidGP::ZelVidGP(ZelCommand* parent, const ZelString& name) : ZelVidWidget(parent, name) {}
ZelVidGP::~ZelVidGP() = default;

// Bubbles, because the pointer dispatches it from the innermost widget only: a button hears a
// press on its label this way.
ZelSYPEvent* ZelVidGP::Press() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("Press", ZelSYPEvent::Bubble, ZelVidMouseEventArgs::MetaObject(), MetaObject());
  return event;
}
ZelSYPEvent* ZelVidGP::ReleaseEvt() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("ReleaseEvt", ZelSYPEvent::Bubble, ZelVidMouseEventArgs::MetaObject(), MetaObject());
  return event;
}
// Direct, as is Leave: the pointer reports to each widget entered or left in turn, so bubbling
// would make fathers hear it again for each child.
ZelSYPEvent* ZelVidGP::Entry() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("Entry", ZelSYPEvent::Direct, ZelVidMouseEventArgs::MetaObject(), MetaObject());
  return event;
}
ZelSYPEvent* ZelVidGP::Leave() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("Leave", ZelSYPEvent::Direct, ZelVidMouseEventArgs::MetaObject(), MetaObject());
  return event;
}

// ---------------------------------------------------------------- textured widget

ZelImplementHostClass(ZelVidGPTexturedWidget, TypeOfClass_Implementation, ZelVidGP, "ZelNull")

ZelVidGPTexturedWidget::ZelVidGPTexturedWidget(ZelCommand* parent, const ZelString& name) : ZelVidGP(parent, name) {}
ZelVidGPTexturedWidget::~ZelVidGPTexturedWidget() = default;

void ZelVidGPTexturedWidget::SetTexture(const ZelUnicodeString& name) {
  // Measure can run handlers that drop the last outside reference, and _textureName is still
  // written after that.
  ZelKeepAlive self(this);
  ZelPixelImage* image = nullptr;
  // An empty name, or one without an image path, leaves image null, which clears the texture; the
  // name is recorded all the same.
  if (name.GetLengthInChar() > 0) {
    const ZelString path = ZelGetImagePathName(ZelString(name.ConvertToChar()) + ".png");
    if (!path.IsNull()) image = ZelPixelImage::CreateFromFile(path, 1, 0);
  }
  SetTexture(image);
  // Drops the reference from creation; the widget took its own in the overload above.
  if (image) image->Release();
  // Has to follow the call to the image overload, which empties the name.
  _textureName = name;
}

void ZelVidGPTexturedWidget::SetTexture(ZelPixelImage* image) {
  ZelKeepAlive self(this);
  // Counted before the Reset, which takes over this reference and drops the old one: setting the
  // same image again must not destroy it in between.
  if (image) image->AddRef();
  _texture.Reset(image);
  _textureName = ZelUnicodeString();
  Measure();
}

void ZelVidGPTexturedWidget::SetSize(const ZelMathVector2Df& size) {
  // One negative component is enough to give up the fixed size: (-1, 20) goes back to the
  // texture's own. Zero counts as a size.
  _sized = size.GetX() >= 0.0f && size.GetY() >= 0.0f;
  _size = _sized ? size : ZelMathVector2Df();
  Measure();
}

// A fixed size wins over the texture's pixels, and with neither the widget measures zero, where no
// hit test finds it. An unchanged result tells nobody, as when one 64 by 32 image replaces
// another.
void ZelVidGPTexturedWidget::Measure() {
  if (_sized) {
    SetMinimumDimension(_size);
  } else if (_texture) {
    SetMinimumDimension(
        ZelMathVector2Df(static_cast<float>(_texture->GetWidth()), static_cast<float>(_texture->GetHeight())));
  } else {
    SetMinimumDimension(ZelMathVector2Df());
  }
}

// ---------------------------------------------------------------- square

ZelImplementHostClass(ZelVidGPSquare, TypeOfClass_Implementation, ZelVidGPTexturedWidget, "ZelNull")

ZelVidGPSquare::ZelVidGPSquare(ZelCommand* parent, const ZelString& name) : ZelVidGPTexturedWidget(parent, name) {}
ZelVidGPSquare::~ZelVidGPSquare() = default;

// ---------------------------------------------------------------- label

ZelImplementHostClass(ZelVidGPLabel, TypeOfClass_Implementation, ZelVidGP, "ZelNull")

ZelVidGPLabel::ZelVidGPLabel(ZelCommand* parent, const ZelString& name) : ZelVidGP(parent, name) {}
ZelVidGPLabel::~ZelVidGPLabel() = default;

void ZelVidGPLabel::SetText(const ZelUnicodeString& text) {
  if (text == _text) return;
  // Stored before the dimension changes, so handlers of that change already read the new text.
  _text = text;
  const int characters = _text.GetLengthInChar();
  // The width counts characters, not glyphs: five characters take 5 * kCharWidth on a single line.
  // Text of the same length causes no new layout, and empty text takes no room.
  SetMinimumDimension(characters > 0 ? ZelMathVector2Df(static_cast<float>(characters) * kCharWidth, kLineHeight)
                                     : ZelMathVector2Df());
}

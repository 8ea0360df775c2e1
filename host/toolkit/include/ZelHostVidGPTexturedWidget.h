// A graphic primitive drawn with a picture (its texture), such as the icon of
// a button.
//
//   square->SetTexture("I_ZelAsmBalloon_Close");   // I_ZelAsmBalloon_Close.png, found and read
//
// Its dimension is the size it was given (SetSize) or else its texture's.
#pragma once

#include "ZelHostPixelImage.h"
#include "ZelHostVidGP.h"

class ZelVidGPTexturedWidget : public ZelVidGP {
  ZelDeclareClass(ZelVidGPTexturedWidget);

 public:
  explicit ZelVidGPTexturedWidget(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // The texture of that name: the image file name + ".png" found through the
  // image search path (ZelGetImagePathName), so a name may lie in a
  // sub-folder ("normal\\I_Fix"). An empty name, a file that is not found or
  // not read leave the widget without a texture (and the name is kept).
  void SetTexture(const ZelUnicodeString& name);
  // The image itself (the widget holds a reference; null: none).
  void SetTexture(ZelPixelImage* image);
  const ZelUnicodeString& GetTextureName() const { return _textureName; }
  // No reference added; null when none.
  ZelPixelImage* GetTexture() const { return _texture.Get(); }

  // A given size wins over the texture's; a size with a negative side gives
  // the size back to the texture.
  void SetSize(const ZelMathVector2Df& size);

 protected:
  ~ZelVidGPTexturedWidget() override;

 private:
  void Measure();
  ZelUnicodeString _textureName;
  ZelOmxSR<ZelPixelImage> _texture;  // holds one reference
  bool _sized = false;
  ZelMathVector2Df _size;
};

// A picture held in memory as RGBA pixels: what cursors and textures are
// made from.
//
// An image is counted: whoever makes it holds the first reference, and
// whatever keeps it (a cursor definition, for instance) holds one of its own.
// The pixels are 8-bit red, green, blue and alpha, rows from the top, each row
// from the left, with nothing between rows: pixel (x, y) starts at byte
// 4 * (y * width + x).
//
//   ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(16, 16));   // transparent
//   image->SetPixel(0, 0, 255, 255, 255, 255);
//   unsigned int cursor = ZelDlgDefCur(8, 0, image.Get());       // holds its own reference
//
// Threading: user-interface thread only.
#pragma once

#include <vector>

#include "ZelHostObjectModel.h"

class ZelPixelImage : public ZelBaseUnknown {
  ZelDeclareClass(ZelPixelImage);

 public:
  // A width x height image of transparent black pixels; a negative size
  // counts as 0 (an empty image).
  ZelPixelImage(int width, int height);
  // The same, with the pixels copied from rgba (4 * width * height bytes);
  // a null rgba leaves them transparent.
  ZelPixelImage(int width, int height, const unsigned char* rgba);

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  // 4 * width * height bytes, or null for an empty image. Valid while the
  // image lives.
  const unsigned char* GetPixels() const { return _pixels.empty() ? nullptr : _pixels.data(); }
  // false (nothing changed, or rgba untouched) outside the image.
  bool SetPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
  bool GetPixel(int x, int y, unsigned char (&rgba)[4]) const;

 protected:
  ~ZelPixelImage() override;

 private:
  int _width;
  int _height;
  std::vector<unsigned char> _pixels;
};

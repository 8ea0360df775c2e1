/*
 * Holds a width by height image as one row-major block of bytes, four per pixel, zeroed unless the
 * caller supplies the pixels.
 */
#include "ZelHostPixelImage.h"

#include <cstring>

ZelImplementHostClass(ZelPixelImage, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelPixelImage::ZelPixelImage(int width, int height) : ZelPixelImage(width, height, nullptr) {}

// If either side is not positive, both become 0 and every pixel access fails. A non-null rgba must
// supply 4 * width * height bytes.
ZelPixelImage::ZelPixelImage(int width, int height, const unsigned char* rgba)
    : _width(width > 0 && height > 0 ? width : 0), _height(width > 0 && height > 0 ? height : 0) {
  _pixels.assign(4 * static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
  if (rgba && !_pixels.empty()) std::memcpy(_pixels.data(), rgba, _pixels.size());
}

ZelPixelImage::~ZelPixelImage() = default;

bool ZelPixelImage::SetPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
  // Widened before multiplying, so large images do not overflow int. At width 10, pixel (2, 1)
  // starts at byte 4 * (1 * 10 + 2) = 48.
  unsigned char* p = &_pixels[4 * (static_cast<std::size_t>(y) * _width + x)];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
  return true;
}

bool ZelPixelImage::GetPixel(int x, int y, unsigned char (&rgba)[4]) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
  std::memcpy(rgba, &_pixels[4 * (static_cast<std::size_t>(y) * _width + x)], 4);
  return true;
}

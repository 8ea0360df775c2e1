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
// Images from files. The host's images are PNG files found through the
// resource search path (ZelGetImagePathName); CreateFromFile reads one:
//
//   ZelString path = ZelGetImagePathName("normal\\I_Fix.png");      // empty: not found
//   ZelPixelImage* icon = path.IsNull() ? nullptr : ZelPixelImage::CreateFromFile(path, 1, 0);
//   ...
//   if (icon) icon->Release();
//
// Every PNG colour type and depth is read (grey, palette, with or without
// transparency, 16-bit) and converted to 8-bit RGBA.
//
// Threading: user-interface thread only.
#pragma once

#include <vector>

#include "ZelHostObjectModel.h"
#include "ZelHostStrings.h"

class ZelPixelImage : public ZelBaseUnknown {
  ZelDeclareClass(ZelPixelImage);

 public:
  // A width x height image of transparent black pixels; a negative size
  // counts as 0 (an empty image).
  ZelPixelImage(int width, int height);
  // The same, with the pixels copied from rgba (4 * width * height bytes);
  // a null rgba leaves them transparent.
  ZelPixelImage(int width, int height, const unsigned char* rgba);

  // The largest image a file may hold, in pixels: a file that claims more
  // is refused before anything is allocated.
  static constexpr long kMaxFilePixels = 16L * 1024 * 1024;

  // A new image read from the PNG file at path (one reference for the
  // caller), or null when the file is missing, unreadable, not a PNG file,
  // truncated or damaged, or larger than kMaxFilePixels; the reason is
  // written to standard error ("host: image <path>: <reason>"). readOnly
  // non-zero: SetPixel refuses to change the image (images shared as icons
  // and textures). premultiplied non-zero: each colour is multiplied by the
  // pixel's opacity (what a compositor draws with); 0 keeps the colours as
  // the file has them.
  static ZelPixelImage* CreateFromFile(const ZelString& path, int readOnly, int premultiplied);

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  // 4 * width * height bytes, or null for an empty image. Valid while the
  // image lives.
  const unsigned char* GetPixels() const { return _pixels.empty() ? nullptr : _pixels.data(); }
  int IsReadOnly() const { return _readOnly; }
  // false (nothing changed, or rgba untouched) outside the image; SetPixel
  // also for a read-only image.
  bool SetPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
  bool GetPixel(int x, int y, unsigned char (&rgba)[4]) const;

 protected:
  ~ZelPixelImage() override;

 private:
  int _width;
  int _height;
  int _readOnly = 0;
  std::vector<unsigned char> _pixels;
};

// The path of the image file of that name (with its extension, such as
// "I_Fix.png") in the first folder of the resource search path that holds it,
// or the empty string when none does or the name is refused. A backslash in
// the name separates sub-folders ("large\\I_Fix.png" is the file I_Fix.png of
// the folder large); no part of the name may be empty, "..", or hold '/',
// a control character or a NUL, so a name never reaches outside the search
// folders.
ZelString ZelGetImagePathName(const ZelString& fileName);

/*
 * Keeps an image in memory as rows of four-byte RGBA pixels, and fills one from a PNG file found
 * by path. Loading checks the header and size first, then decodes, optionally premultiplies, and
 * hands the pixels to the ordinary constructor. The pixel array has exactly four bytes for each
 * pixel of width times height, which the bounds checks of the pixel methods rely on. Failed loads
 * write their reason to stderr and give null.
 */
#include "ZelHostPixelImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ZelHostResourcePath.h"

ZelImplementHostClass(ZelPixelImage, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelPixelImage::ZelPixelImage(int width, int height) : ZelPixelImage(width, height, nullptr) {}

// If either side is zero or negative both become 0, so an image is either whole or empty. Without
// rgba the pixels are transparent black; otherwise rgba must hold 4 * width * height bytes, which
// are copied.
ZelPixelImage::ZelPixelImage(int width, int height, const unsigned char* rgba)
    : _width(width > 0 && height > 0 ? width : 0), _height(width > 0 && height > 0 ? height : 0) {
  _pixels.assign(4 * static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
  if (rgba && !_pixels.empty()) std::memcpy(_pixels.data(), rgba, _pixels.size());
}

ZelPixelImage::~ZelPixelImage() = default;

bool ZelPixelImage::SetPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  if (_readOnly || x < 0 || y < 0 || x >= _width || y >= _height) return false;
  // In an image 10 wide, pixel (2, 1) starts at byte 4 * (1 * 10 + 2) = 48.
  unsigned char* p = &_pixels[4 * (static_cast<std::size_t>(y) * _width + x)];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
  return true;
}

// Leaves rgba untouched when the position is outside the image. Read-only images can be read as
// usual.
bool ZelPixelImage::GetPixel(int x, int y, unsigned char (&rgba)[4]) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
  std::memcpy(rgba, &_pixels[4 * (static_cast<std::size_t>(y) * _width + x)], 4);
  return true;
}

namespace {
ZelPixelImage* Refuse(const char* path, const char* reason) {
  std::fprintf(stderr, "host: image %s: %s\n", path, reason);
  return nullptr;
}
}  // namespace

ZelPixelImage* ZelPixelImage::CreateFromFile(const ZelString& path, int readOnly, int premultiplied) {
  const char* file = path.ConvertToChar();
  // An empty path is also what ZelGetImagePathName returns for a file it didn't find.
  if (!*file) return Refuse(file, "no file name");
  // The library's simplified reader keeps its errors to itself (no long
  // jumps through our frames) and reports them in image.message.
  png_image image;
  // libpng requires the structure zeroed and its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file)) {
    std::string reason = image.message[0] ? image.message : "not readable";
    png_image_free(&image);
    // A missing file says so plainly rather than in the decoder's words.
    std::FILE* probe = std::fopen(file, "rb");
    if (!probe) return Refuse(file, "no such file, or not readable");
    std::fclose(probe);
    return Refuse(file, ("not a readable PNG image (" + reason + ")").c_str());
  }
  // Checked before the pixel buffer is allocated. The product is taken in 64 bits, since 65536 *
  // 65536 would wrap to 0 in 32.
  if (image.width == 0 || image.height == 0 ||
      static_cast<unsigned long long>(image.width) * image.height > static_cast<unsigned long long>(kMaxFilePixels)) {
    png_image_free(&image);
    return Refuse(file, "the image is empty or too large");
  }
  // Must come before PNG_IMAGE_SIZE, which works from the format; libpng converts whatever the
  // file holds to it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::string reason = image.message[0] ? image.message : "damaged";
    png_image_free(&image);
    return Refuse(file, ("damaged or truncated (" + reason + ")").c_str());
  }
  if (premultiplied)
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      for (std::size_t c = 0; c < 3; ++c)
        pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * pixels[i + 3] + 127) / 255);
  auto* result = new ZelPixelImage(static_cast<int>(image.width), static_cast<int>(image.height), pixels.data());
  // Set only after construction; from here on SetPixel refuses every change.
  result->_readOnly = readOnly ? 1 : 0;
  return result;
}

ZelString ZelGetImagePathName(const ZelString& fileName) {
  return ZelString(ZelHostResourcePath::FindFile(fileName.ConvertToChar()).c_str());
}

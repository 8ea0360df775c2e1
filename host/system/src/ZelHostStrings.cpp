// Strings of the host: ZelString and ZelUnicodeString.
#include "ZelHostStrings.h"

#include <cstdio>
#include <cstring>

namespace {

// Accepts exactly one integer conversion (flags, width and precision allowed,
// no '*' and no length modifier) among literal text and "%%"; anything else
// could make the formatter read an argument that was never passed.
bool IsSingleIntFormat(const char* format) {
  int conversions = 0;
  for (const char* c = format; *c != '\0'; ++c) {
    if (*c != '%') continue;
    ++c;
    if (*c == '%') continue;
    while (*c == '-' || *c == '+' || *c == ' ' || *c == '#' || *c == '0') ++c;
    int width = 0;
    while (*c >= '0' && *c <= '9') {
      width = width * 10 + (*c - '0');
      if (width > 255) return false;
      ++c;
    }
    if (*c == '.') {
      ++c;
      int precision = 0;
      while (*c >= '0' && *c <= '9') {
        precision = precision * 10 + (*c - '0');
        if (precision > 255) return false;
        ++c;
      }
    }
    if (*c == '\0' || std::strchr("diouxX", *c) == nullptr) return false;
    ++conversions;
  }
  return conversions == 1;
}

std::string FormatNumber(int value, const char* format) {
  if (format == nullptr || !IsSingleIntFormat(format)) format = "%d";
  // Literal text may be long; a conversion takes at most 255 + sign + digits.
  char small[64];
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  const int needed = std::snprintf(small, sizeof small, format, value);
  if (needed < 0) return std::string();
  if (static_cast<std::size_t>(needed) < sizeof small) return std::string(small, static_cast<std::size_t>(needed));
  std::string text(static_cast<std::size_t>(needed) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, value);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  text.resize(static_cast<std::size_t>(needed));
  return text;
}

int Sign(int compared) { return compared < 0 ? -1 : (compared > 0 ? 1 : 0); }

// --- UTF-8 -----------------------------------------------------------------

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Copies the well-formed sequences of the input and replaces each maximal
// ill-formed subpart by U+FFFD (the replacement practice that decoders agree
// on, so that a text read here and elsewhere shows the same characters).
// Returns the number of code points written.
int Sanitize(const char* input, std::size_t size, std::string& out) {
  out.clear();
  out.reserve(size);
  int count = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(input);
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    ++count;
    if (lead < 0x80U) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Trailing bytes needed, and the range allowed for the first of them:
    // the narrowed ranges exclude overlong forms, surrogates and values past
    // U+10FFFF.
    int needed = 0;
    unsigned char low = 0x80U;
    unsigned char high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
      needed = 1;
    } else if (lead == 0xE0U) {
      needed = 2;
      low = 0xA0U;
    } else if (lead == 0xEDU) {
      needed = 2;
      high = 0x9FU;
    } else if (lead >= 0xE1U && lead <= 0xEFU) {
      needed = 2;
    } else if (lead == 0xF0U) {
      needed = 3;
      low = 0x90U;
    } else if (lead >= 0xF1U && lead <= 0xF3U) {
      needed = 3;
    } else if (lead == 0xF4U) {
      needed = 3;
      high = 0x8FU;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int found = 0;
    while (found < needed && j < size && bytes[j] >= low && bytes[j] <= high) {
      ++j;
      ++found;
      low = 0x80U;
      high = 0xBFU;
    }
    if (found == needed) {
      out.append(input + i, j - i);
    } else {
      out += kReplacement;
    }
    i = j;
  }
  return count;
}

// Byte offset of the code point at index (0..length) of valid UTF-8.
std::size_t ByteOffset(const std::string& utf8, int index) {
  std::size_t offset = 0;
  for (int seen = 0; offset < utf8.size(); ++offset) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[offset]))) {
      if (seen == index) return offset;
      ++seen;
    }
  }
  return offset;
}

// Code-point index of a byte offset that starts a code point.
int CodePointIndex(const std::string& utf8, std::size_t offset) {
  int index = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) ++index;
  }
  return index;
}

// The part of [start, start + count) that lies in [0, length].
void Clamp(int length, int start, int count, int& first, int& last) {
  const long long begin = start < 0 ? 0 : (start > length ? length : start);
  long long end = count > 0 ? static_cast<long long>(start) + count : begin;
  if (end < begin) end = begin;
  if (end > length) end = length;
  first = static_cast<int>(begin);
  last = static_cast<int>(end);
}

}  // namespace

// --- ZelString ---------------------------------------------------------------

ZelString::ZelString(const char* text) : _bytes(text != nullptr ? text : "") {}

ZelString::ZelString(ZelString&& other) noexcept : _bytes(std::move(other._bytes)) { other._bytes.clear(); }

ZelString& ZelString::operator=(ZelString&& other) noexcept {
  if (this != &other) {
    _bytes = std::move(other._bytes);
    other._bytes.clear();
  }
  return *this;
}

ZelString& ZelString::operator=(const char* text) {
  _bytes.assign(text != nullptr ? text : "");
  return *this;
}

int ZelString::Compare(const ZelString& other) const { return Sign(_bytes.compare(other._bytes)); }

bool ZelString::operator==(const char* text) const { return _bytes == (text != nullptr ? text : ""); }

ZelString ZelString::BuildFromNum(int value, const char* format) {
  return ZelString(FormatNumber(value, format).c_str());
}

// --- ZelUnicodeString --------------------------------------------------------

ZelUnicodeString::ZelUnicodeString(const char* utf8) { BuildFromChar(utf8); }

ZelUnicodeString::ZelUnicodeString(const ZelString& utf8) {
  _length = Sanitize(utf8.ConvertToChar(), static_cast<std::size_t>(utf8.GetLengthInChar()), _utf8);
}

ZelUnicodeString::ZelUnicodeString(ZelUnicodeString&& other) noexcept
    : _utf8(std::move(other._utf8)), _length(other._length) {
  other._utf8.clear();
  other._length = 0;
}

ZelUnicodeString& ZelUnicodeString::operator=(ZelUnicodeString&& other) noexcept {
  if (this != &other) {
    _utf8 = std::move(other._utf8);
    _length = other._length;
    other._utf8.clear();
    other._length = 0;
  }
  return *this;
}

ZelUnicodeString& ZelUnicodeString::operator=(const char* utf8) {
  BuildFromChar(utf8);
  return *this;
}

void ZelUnicodeString::BuildFromChar(const char* utf8) {
  // Built aside: utf8 may point into this very text.
  std::string built;
  const int length = utf8 != nullptr ? Sanitize(utf8, std::strlen(utf8), built) : 0;
  _utf8.swap(built);
  _length = length;
}

char32_t ZelUnicodeString::GetChar(int index) const {
  if (index < 0 || index >= _length) return 0;
  const std::size_t offset = ByteOffset(_utf8, index);
  const auto* bytes = reinterpret_cast<const unsigned char*>(_utf8.data()) + offset;
  if (bytes[0] < 0x80U) return bytes[0];
  if (bytes[0] < 0xE0U) return (char32_t{bytes[0] & 0x1FU} << 6) | (bytes[1] & 0x3FU);
  if (bytes[0] < 0xF0U) {
    return (char32_t{bytes[0] & 0x0FU} << 12) | (char32_t{bytes[1] & 0x3FU} << 6) | (bytes[2] & 0x3FU);
  }
  return (char32_t{bytes[0] & 0x07U} << 18) | (char32_t{bytes[1] & 0x3FU} << 12) | (char32_t{bytes[2] & 0x3FU} << 6) |
         (bytes[3] & 0x3FU);
}

ZelUnicodeString ZelUnicodeString::SubString(int start, int length) const {
  int first = 0;
  int last = 0;
  Clamp(_length, start, length, first, last);
  ZelUnicodeString part;
  const std::size_t begin = ByteOffset(_utf8, first);
  part._utf8 = _utf8.substr(begin, ByteOffset(_utf8, last) - begin);
  part._length = last - first;
  return part;
}

void ZelUnicodeString::Remove(int start, int count) {
  int first = 0;
  int last = 0;
  Clamp(_length, start, count, first, last);
  if (first == last) return;
  const std::size_t begin = ByteOffset(_utf8, first);
  _utf8.erase(begin, ByteOffset(_utf8, last) - begin);
  _length -= last - first;
}

int ZelUnicodeString::SearchSubString(const ZelUnicodeString& sub, int start, int mode) const {
  // Both texts are valid UTF-8, so a byte match always starts and ends on
  // code point boundaries: searching the bytes is searching the characters.
  std::size_t found = std::string::npos;
  if (mode < 0) {
    if (start < 0) return -1;
    found = _utf8.rfind(sub._utf8, start >= _length ? _utf8.size() : ByteOffset(_utf8, start));
  } else {
    if (start > _length) return -1;
    found = _utf8.find(sub._utf8, start <= 0 ? 0 : ByteOffset(_utf8, start));
  }
  return found == std::string::npos ? -1 : CodePointIndex(_utf8, found);
}

void ZelUnicodeString::Append(const ZelUnicodeString& tail) {
  const int added = tail._length;  // tail may be this text
  _utf8 += tail._utf8;
  _length += added;
}

// UTF-8 keeps code-point order in its bytes taken as unsigned, which is how
// std::string compares them.
int ZelUnicodeString::Compare(const ZelUnicodeString& other) const { return Sign(_utf8.compare(other._utf8)); }

bool ZelUnicodeString::operator==(const char* utf8) const { return *this == ZelUnicodeString(utf8); }

ZelUnicodeString ZelUnicodeString::BuildFromNum(int value, const char* format) {
  // The format's literal text may hold any bytes: build through the check.
  const std::string written = FormatNumber(value, format);
  ZelUnicodeString text;
  text._length = Sanitize(written.data(), written.size(), text._utf8);
  return text;
}

void ZelUnicodeString::ToUpper() {
  for (char& c : _utf8) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

void ZelUnicodeString::ToLower() {
  for (char& c : _utf8) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

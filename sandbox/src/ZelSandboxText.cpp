#include "ZelSandboxText.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 character at the start of text, with its
// code point; 0 when the bytes there are not one (a stray continuation byte,
// a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t CharacterAt(std::string_view text, std::uint32_t& codePoint) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t value = 0, lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

void AppendHex(std::string& out, const char* form, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, form, value);
  out += buffer;
}

}  // namespace

std::string ZelSandboxPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t c = 0;
    const std::size_t length = CharacterAt(text.substr(i), c);
    if (length == 0) {
      AppendHex(out, "\\x%02X", static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, "\\x%02X", c);
    } else if (c >= 0x80 && c <= 0x9F) {
      AppendHex(out, "\\u%04X", c);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::vector<std::string> ZelSandboxCharacters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t c = 0;
    const std::size_t length = CharacterAt(text.substr(i), c);
    const std::size_t taken = length == 0 ? 1 : length;
    characters.emplace_back(text.substr(i, taken));
    i += taken;
  }
  return characters;
}

std::string ZelSandboxShortened(std::string_view text) {
  if (text.size() <= kZelSandboxEchoLimit) return std::string(text);
  const std::vector<std::string> characters = ZelSandboxCharacters(text);
  if (characters.size() <= kZelSandboxEchoLimit) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < 100; ++i) out += characters[i];
  return out + "... (" + std::to_string(characters.size()) + " characters)";
}

std::string ZelSandboxQuoted(std::string_view text) {
  // Appended in place: g++ 12's optimiser sees an overlap that cannot happen
  // in the concatenation of temporaries ("restrict"), and the release build
  // treats its warning as an error.
  std::string quoted(1, '"');
  quoted += ZelSandboxShortened(text);
  quoted += '"';
  return quoted;
}

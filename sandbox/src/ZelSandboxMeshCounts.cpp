#include "ZelSandboxMeshCounts.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The leading digits of a word as a count; a count past any file saturates.
std::uint64_t Count(std::string_view word) {
  std::uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') break;
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (value > (kHuge - digit) / 10) return kHuge;
    value = value * 10 + digit;
  }
  return value;
}

// Words of a text with '#' comments left out, as the OFF header is read.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}
  std::string_view Next() {
    for (;;) {
      while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
      if (at_ < text_.size() && text_[at_] == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
        continue;
      }
      break;
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }
  // The text after the line of the last word read.
  std::string_view Rest() const {
    const std::size_t end = text_.find('\n', at_);
    return end == std::string_view::npos ? std::string_view() : text_.substr(end + 1);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The lines holding something other than blanks.
std::uint64_t FilledLines(std::string_view text) {
  std::uint64_t lines = 0;
  bool filled = false;
  for (char c : text) {
    if (c == '\n') {
      lines += filled;
      filled = false;
    } else if (!IsBlank(c)) {
      filled = true;
    }
  }
  return lines + filled;
}

bool IsWholeNumber(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

std::uint64_t Add(std::uint64_t a, std::uint64_t b) { return a > kHuge - b ? kHuge : a + b; }

}  // namespace

bool ZelSandboxCheckOffCounts(const std::string& text, std::string& error) {
  Words words(text);
  std::string_view word = words.Next();
  // An optional keyword ([ST][C][N][4][n]OFF); with "n" the dimension comes first.
  if (word.size() >= 3 && word.substr(word.size() - 3) == "OFF") {
    if (word.find('n') != std::string_view::npos) words.Next();
    word = words.Next();
  }
  const std::uint64_t vertices = Count(word);
  const std::uint64_t faces = Count(words.Next());
  words.Next();  // the edge count, unused
  // One vertex and one face a line; blank lines are skipped.
  const std::string_view body = words.Rest();
  const std::uint64_t lines = FilledLines(body);
  if (Add(vertices, faces) > lines) {
    error = "OFF: the header declares " + std::to_string(vertices) + " vertices and " + std::to_string(faces) +
            " faces, the file holds " + std::to_string(lines) + " lines of them";
    return false;
  }
  // The importer drops a face it cannot read and leaves the mesh it built
  // inconsistent, which the import's own steps then crash on: every face is
  // checked whole here.
  std::size_t at = 0;
  for (std::uint64_t line = 0; line < vertices + faces; ++line) {
    std::size_t end = 0;
    std::string_view text;
    do {
      end = body.find('\n', at);
      if (end == std::string_view::npos) end = body.size();
      text = body.substr(at, end - at);
      at = end + 1;
    } while (text.find_first_not_of(" \t\r\f\v") == std::string_view::npos);
    if (line < vertices) continue;
    Words corners(text);
    const std::string_view count = corners.Next();
    bool whole = IsWholeNumber(count) && Count(count) >= 1 && Count(count) <= 9;
    for (std::uint64_t c = whole ? Count(count) : 0; whole && c > 0; --c) {
      const std::string_view corner = corners.Next();
      whole = IsWholeNumber(corner) && Count(corner) < vertices;
    }
    if (!whole) {
      error = "OFF: face " + std::to_string(line - vertices + 1) +
              " is not a corner count from 1 to 9 followed by as many vertex numbers";
      return false;
    }
  }
  return true;
}

namespace {

struct PlyProperty {
  int size = 0;       // bytes of the value, or of each list item
  int countSize = 0;  // bytes of a list's length; 0 for a value
};

struct PlyElement {
  std::string name;
  std::uint64_t count = 0;
  std::vector<PlyProperty> properties;
};

int PlyTypeSize(std::string_view type) {
  for (const char* t : {"char", "uchar", "int8", "uint8"})
    if (type == t) return 1;
  for (const char* t : {"short", "ushort", "int16", "uint16"})
    if (type == t) return 2;
  for (const char* t : {"double", "float64"})
    if (type == t) return 8;
  for (const char* t : {"int", "uint", "int32", "uint32", "float", "float32"})
    if (type == t) return 4;
  return 0;  // not a type of the format
}

enum class PlyFormat { Text, Little, Big };

// Walks a binary body: true when every instance fits in it.
bool PlyBinaryFits(const std::vector<PlyElement>& elements, std::string_view body, bool big, std::string& missing) {
  std::size_t at = 0;
  for (const PlyElement& element : elements) {
    for (std::uint64_t i = 0; i < element.count; ++i) {
      for (const PlyProperty& property : element.properties) {
        std::uint64_t items = 1;
        if (property.countSize > 0) {
          if (body.size() - at < static_cast<std::size_t>(property.countSize)) return missing = element.name, false;
          items = 0;
          for (int b = 0; b < property.countSize; ++b) {
            const int index = big ? b : property.countSize - 1 - b;
            items = items << 8 | static_cast<unsigned char>(body[at + static_cast<std::size_t>(index)]);
          }
          at += static_cast<std::size_t>(property.countSize);
        }
        if (items > (body.size() - at) / static_cast<std::size_t>(property.size)) return missing = element.name, false;
        at += static_cast<std::size_t>(items) * static_cast<std::size_t>(property.size);
      }
      // An element without properties takes no byte: its count alone is bounded by the file.
      if (element.properties.empty() && i >= body.size()) return missing = element.name, false;
    }
  }
  return true;
}

// Walks a text body, an instance a line: true when every one is there whole.
bool PlyTextFits(const std::vector<PlyElement>& elements, std::string_view body, std::string& missing) {
  std::size_t at = 0;
  for (const PlyElement& element : elements) {
    for (std::uint64_t i = 0; i < element.count; ++i) {
      std::string_view line;
      do {
        if (at >= body.size()) return missing = element.name, false;
        std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos) end = body.size();
        line = body.substr(at, end - at);
        at = end + 1;
      } while (line.find_first_not_of(" \t\r\f\v") == std::string_view::npos);
      Words words(line);
      for (const PlyProperty& property : element.properties) {
        const std::string_view first = words.Next();
        if (first.empty()) return missing = element.name, false;
        if (property.countSize == 0) continue;
        for (std::uint64_t item = Count(first); item > 0; --item)
          if (words.Next().empty()) return missing = element.name, false;
      }
    }
  }
  return true;
}

}  // namespace

bool ZelSandboxCheckPlyCounts(const std::string& text, std::string& error) {
  // The importer reads past a header it does not understand, or one without
  // its end, into the body and beyond: only a header made of the format's
  // own lines goes to it.
  PlyFormat format = PlyFormat::Text;
  bool formatGiven = false, ended = false;
  std::vector<PlyElement> elements;
  std::size_t at = 0;
  int number = 0;
  while (!ended && at < text.size()) {
    std::size_t lineEnd = text.find('\n', at);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    Words words(std::string_view(text).substr(at, lineEnd - at));
    at = lineEnd + 1;
    ++number;
    const std::string_view key = words.Next();
    bool known = true;
    if (number == 1) {
      known = key == "ply" && words.Next().empty();
    } else if (key == "format") {
      const std::string_view kind = words.Next();
      known = !formatGiven && !words.Next().empty() &&
              (kind == "ascii" || kind == "binary_little_endian" || kind == "binary_big_endian");
      format = kind == "binary_little_endian" ? PlyFormat::Little
               : kind == "binary_big_endian"  ? PlyFormat::Big
                                              : PlyFormat::Text;
      formatGiven = true;
    } else if (key == "element") {
      PlyElement element;
      element.name = std::string(words.Next());
      const std::string_view count = words.Next();
      known = !element.name.empty() && IsWholeNumber(count) && words.Next().empty();
      element.count = Count(count);
      elements.push_back(std::move(element));
    } else if (key == "property") {
      PlyProperty property;
      std::string_view type = words.Next();
      if (type == "list") {
        property.countSize = PlyTypeSize(words.Next());
        type = words.Next();
        known = property.countSize > 0;
      }
      property.size = PlyTypeSize(type);
      known = known && property.size > 0 && !elements.empty() && !words.Next().empty();
      if (known) elements.back().properties.push_back(property);
    } else if (key == "end_header") {
      known = formatGiven && words.Next().empty();
      ended = true;
    } else {
      known = key.empty() || key == "comment" || key == "obj_info";
    }
    if (!known) {
      error = "PLY: line " + std::to_string(number) + " of the header is not a line of the format";
      return false;
    }
  }
  if (!ended) {
    error = "PLY: the header has no end_header line";
    return false;
  }
  const std::string_view body = at < text.size() ? std::string_view(text).substr(at) : std::string_view();
  std::string missing;
  const bool fits = format == PlyFormat::Text ? PlyTextFits(elements, body, missing)
                                              : PlyBinaryFits(elements, body, format == PlyFormat::Big, missing);
  if (fits) return true;
  std::uint64_t declared = 0;
  for (const PlyElement& element : elements)
    if (element.name == missing) declared = element.count;
  error = "PLY: the header declares " + std::to_string(declared) + " of element \"" + missing +
          "\", the file ends before the last of them";
  return false;
}

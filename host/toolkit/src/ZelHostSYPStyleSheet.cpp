// Style files: the line parser and the reading through the resource search.
#include "ZelHostSYPStyleSheet.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "ZelHostResourcePath.h"

namespace ZelHostSYPStyle {

namespace {

// Spelled out as ASCII ranges, so the locale has no say in what a name is.
bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
}

// The rest of a statement's line: nothing, or a comment after "//" ('#'
// starts a colour there; it starts a comment only at the start of a line).
bool AtEnd(std::string_view s) { return s.empty() || s.starts_with("//"); }

// Gives an empty string, and takes nothing, when s does not start with a name character; the
// caller turns that into its own error. A name may start with a digit.
std::string TakeName(std::string_view& s) {
  std::string name;
  while (!s.empty() && IsNameChar(s.front())) {
    name += s.front();
    s.remove_prefix(1);
  }
  return name;
}

// One value; false with the reason.
bool TakeValue(std::string_view& s, Value& v, std::string& reason) {
  // Needs a non-empty s and a fresh v, since characters are appended to v.text. Parse ensures both
  // by testing AtEnd first and making a new Value each time.
  if (s.front() == '"') {
    s.remove_prefix(1);
    v.kind = Value::Text;
    for (;;) {
      // s holds a single line, so a text cannot run on to the next one; a line break inside it is
      // written \n.
      if (s.empty()) {
        reason = "the text is not closed";
        return false;
      }
      char c = s.front();
      s.remove_prefix(1);
      // Escaped quotes are consumed together with their backslash further down, so a quote seen
      // here closes the text. A "//" inside the quotes is plain text, as comments are looked for
      // only between values.
      if (c == '"') break;
      if (c == '\0') {
        // The toolkit's texts end at a NUL: what follows it would be lost.
        reason = "a text holds no NUL byte";
        return false;
      }
      if (c != '\\') {
        v.text += c;
        continue;
      }
      // The line ended right after a backslash; without this test front() would be called on an
      // empty view.
      if (s.empty()) {
        reason = "the text is not closed";
        return false;
      }
      char e = s.front();
      s.remove_prefix(1);
      if (e == '"' || e == '\\') {
        v.text += e;
      } else if (e == 'n') {
        v.text += '\n';
      } else if (e == 't') {
        v.text += '\t';
      } else {
        reason = "unknown escape (\\\", \\\\, \\n and \\t are known)";
        return false;
      }
    }
    return true;
  }
  if (s.front() == '#') {
    s.remove_prefix(1);
    v.kind = Value::Colour;
    while (!s.empty() && IsHex(s.front())) {
      v.text += s.front();
      s.remove_prefix(1);
    }
    // The digits stop at the first character that is not hex, so #fff is refused for having three,
    // and #dfe3eag yields a colour followed by a separate word g.
    if (v.text.size() != 6 && v.text.size() != 8) {
      reason = "a colour is #rrggbb or #rrggbbaa";
      return false;
    }
    return true;
  }
  std::string word;
  // A word or number runs to the next blank, so a comment needs a blank before it: "18 // x" is
  // 18, but "18//x" is one word and is refused below.
  while (!s.empty() && !IsBlank(s.front())) {
    word += s.front();
    s.remove_prefix(1);
  }
  char* end = nullptr;
  const double number = std::strtod(word.c_str(), &end);
  // The first character decides, because strtod would also accept inf and nan, which stay words
  // here. "+5" is no number either, and is refused for its '+'.
  const bool numeric = !word.empty() && (word.front() == '-' || word.front() == '.' ||
                                         std::isdigit(static_cast<unsigned char>(word.front())));
  // strtod must have used the whole word: "3px" stops at the p and becomes a word, and a lone "-"
  // is refused below.
  if (numeric && end && *end == '\0') {
    // "-inf", "-nan" and "1e999" read as numbers too; no setting can take them.
    if (!std::isfinite(number)) {
      reason = "'" + word + "' is no finite number";
      return false;
    }
    v.kind = Value::Number;
    v.number = number;
    v.text = word;
    return true;
  }
  for (char c : word)
    if (!IsNameChar(c)) {
      reason = "a value is a number, a double-quoted text, a #colour or a word";
      return false;
    }
  v.kind = Value::Word;
  v.text = word;
  return true;
}

// What is open, innermost last.
struct Open {
  enum Kind { InStyle, InTemplate, InPart } kind;
  Style* style = nullptr;
  Template* templ = nullptr;
  Part* part = nullptr;
};

// How deep parts may nest in a template. The parts are made, and the sheet
// is freed, by recursion: a hostile file must not reach the stack's end.
constexpr std::size_t kMaxPartDepth = 64;

}  // namespace

// The pointer leads into the sheet's own vector and is valid only while the sheet lives and its
// styles are not changed. Null means no such style.
const Style* Sheet::FindStyle(std::string_view name) const {
  for (const Style& s : styles)
    if (s.name == name) return &s;
  return nullptr;
}

const Template* Sheet::FindTemplate(std::string_view style, std::string_view templateName) const {
  const Style* s = FindStyle(style);
  if (!s) return nullptr;
  for (const Template& t : s->templates)
    if (t.name == templateName) return &t;
  return nullptr;
}

bool Parse(std::string_view text, Sheet& out, int& errorLine, std::string& reason) {
  // The result is built in a local sheet and moved to out only at the very end, so a failure at
  // any line leaves out empty.
  out.styles.clear();
  Sheet sheet;
  std::vector<Open> open;
  // The names taken so far, looked up in a set: a file of many styles,
  // templates or parts is read in linear time.
  std::unordered_set<std::string> styleNames;
  std::unordered_set<std::string> templateNames;  // of the open style
  std::unordered_set<std::string> partNames;      // of the open template, nested parts included
  int number = 0;
  // Captures number by reference, so it reports the line being read at the time of the call. It
  // returns false so that callers can report and leave in one statement.
  auto fail = [&](std::string why) {
    errorLine = number;
    reason = std::move(why);
    return false;
  };
  // Skips a UTF-8 byte order mark, which would otherwise make the first statement fail as not
  // starting with a name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    ++number;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The last line may lack a newline. Adding 1 to npos would wrap to 0, nothing would be removed
    // and the loop would never end.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // Lines ending in CR LF are accepted; IsBlank does not count a CR, so it has to go here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    SkipBlanks(line);
    if (AtEnd(line) || line.front() == '#') continue;
    if (line.front() == '}') {
      line.remove_prefix(1);
      SkipBlanks(line);
      if (!AtEnd(line)) return fail("nothing but a comment may follow '}'");
      if (open.empty()) return fail("'}' closes nothing");
      // The name sets are not touched on closing; each is cleared when the next style or template
      // opens.
      open.pop_back();
      continue;
    }
    // What this name is depends on what follows: before '=' it is a key, before a second name and
    // '{' it is style, template or a class name. So "style = 1" inside a part is an ordinary
    // setting.
    std::string first = TakeName(line);
    if (first.empty()) return fail("a statement starts with a name");
    SkipBlanks(line);
    if (!line.empty() && line.front() == '=') {
      // A setting of what is open.
      if (open.empty() || open.back().kind == Open::InStyle) return fail("a setting belongs in a template or a part");
      line.remove_prefix(1);
      SkipBlanks(line);
      Setting setting;
      setting.key = first;
      setting.line = number;
      while (!AtEnd(line)) {
        Value v;
        // TakeValue has already written the reason, so only the line is added here instead of
        // going through fail.
        if (!TakeValue(line, v, reason)) {
          errorLine = number;
          return false;
        }
        setting.values.push_back(std::move(v));
        SkipBlanks(line);
      }
      if (setting.values.empty()) return fail("'" + first + " =' needs a value");
      Open& o = open.back();
      (o.kind == Open::InTemplate ? o.templ->settings : o.part->settings).push_back(std::move(setting));
      continue;
    }
    std::string second = TakeName(line);
    if (second.empty()) return fail("'=' or a name was expected after '" + first + "'");
    SkipBlanks(line);
    if (line.empty() || line.front() != '{')
      // The message of a failure, built once.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      return fail("'{' was expected after '" + first + " " + second + "'");
    line.remove_prefix(1);
    SkipBlanks(line);
    // A block closed on its own line, as in "GPLabel {}", is stored but never pushed as open. Any
    // other content after '{' is refused, so "{ Size = 1 1 }" must be split over lines.
    bool closed = false;
    if (!line.empty() && line.front() == '}') {
      closed = true;
      line.remove_prefix(1);
      SkipBlanks(line);
    }
    if (!AtEnd(line)) return fail("nothing but a comment may follow '{'");
    if (first == "style") {
      if (!open.empty()) return fail("a style is opened at the top of the file only");
      if (!styleNames.insert(second).second) return fail("the style '" + second + "' comes twice");
      sheet.styles.push_back(Style{second, number, {}});
      templateNames.clear();
      // The pointers in open stay valid although the vectors grow: an entry is added only to the
      // innermost open level, so no open element has a sibling added beside it. Allowing additions
      // to an outer level would break this.
      if (!closed) open.push_back(Open{Open::InStyle, &sheet.styles.back()});
      continue;
    }
    if (first == "template") {
      if (open.empty() || open.back().kind != Open::InStyle) return fail("a template is opened inside a style only");
      Style* style = open.back().style;
      if (!templateNames.insert(second).second) return fail("the template '" + second + "' comes twice");
      style->templates.push_back(Template{second, number, {}, {}});
      // Part names are unique within one template only; the next template may use them again.
      partNames.clear();
      if (!closed) open.push_back(Open{Open::InTemplate, style, &style->templates.back()});
      continue;
    }
    if (open.empty() || open.back().kind == Open::InStyle)
      // The message of a failure, built once.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      return fail("a part '" + first + " " + second + "' belongs in a template or a part");
    Open o = open.back();
    Template* templ = o.templ;
    if (!partNames.insert(second).second) return fail("the part name '" + second + "' comes twice in the template");
    // The first two entries of open are the style and the template. A part directly in the
    // template sees size 2 and depth 0; with 64 parts open the size is 66, and one more is refused
    // even if written as "{}".
    if (open.size() - 2 >= kMaxPartDepth) return fail("parts nest at most " + std::to_string(kMaxPartDepth) + " deep");
    std::vector<Part>& parts = o.kind == Open::InTemplate ? templ->parts : o.part->parts;
    parts.push_back(Part{first, second, number, {}, {}});
    if (!closed) open.push_back(Open{Open::InPart, o.style, templ, &parts.back()});
  }
  if (!open.empty()) {
    const Open& o = open.back();
    // Points to where the innermost open block began, which helps more than the last line of the
    // file would.
    errorLine = o.kind == Open::InPart ? o.part->line : o.kind == Open::InTemplate ? o.templ->line : o.style->line;
    reason = "'{' is never closed";
    return false;
  }
  out = std::move(sheet);
  return true;
}

bool Read(const std::string& fileName, Sheet& out, std::string& message) {
  // Cleared here as well, because the returns before Parse would otherwise leave an earlier sheet
  // in out.
  out.styles.clear();
  const std::string path = ZelHostResourcePath::FindFile(fileName);
  if (path.empty()) {
    message = fileName + ": not found in the resource folders";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that was found but cannot be opened ends here. An empty file passes and gives a sheet
  // without styles.
  if (!in && !in.eof()) {
    message = path + ": could not be read";
    return false;
  }
  int line = 0;
  std::string reason;
  // The text is a temporary that lives only for this call; that is enough, since Parse copies
  // names and values into strings of their own.
  if (!Parse(text.str(), out, line, reason)) {
    message = path + ":" + std::to_string(line) + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace ZelHostSYPStyle

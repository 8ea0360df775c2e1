// Style files of the toolkit, as read from disk. Private to the host.
//
// A style file ("<Class>.sypstyle", found through the resource search path)
// holds styles, each holding templates; a template holds the settings of the
// control it is applied to and its named parts, each part a widget made by
// its class name, with settings and parts of its own. One statement a line:
//
//   # a comment line (so is one starting with //; after a statement, "//"
//   # starts a comment); blank lines are allowed
//   style Default {
//     template Default {
//       Layout = row
//       ZelVidGPSquare ButtonBGHandle {
//         Size = 18 18
//         Color = #dfe3ea
//       }
//       ZelVidGPLabel GPLabel {}
//     }
//   }
//
// A value is a number, a double-quoted text (escapes \" \\ \n \t), a colour
// "#rrggbb" or "#rrggbbaa", or a word; a setting may take several
// (Size = 18 18); a number is finite, and a text holds no NUL byte. Names are
// letters, digits and '_'. A part's name is unique in its template, and parts
// nest at most 64 deep. What a key means is decided when the template is applied
// to a control (ZelSYP), where the class of each part is known.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZelHostSYPStyle {

struct Value {
  enum Kind { Number, Text, Colour, Word };
  Kind kind = Word;
  std::string text;   // the text, the word, or the colour's digits
  double number = 0;  // for Number
};

struct Setting {
  std::string key;
  std::vector<Value> values;
  int line = 0;
};

struct Part {
  std::string className;
  std::string name;
  int line = 0;
  std::vector<Setting> settings;
  std::vector<Part> parts;
};

struct Template {
  std::string name;
  int line = 0;
  std::vector<Setting> settings;
  std::vector<Part> parts;
};

struct Style {
  std::string name;
  int line = 0;
  std::vector<Template> templates;
};

struct Sheet {
  std::vector<Style> styles;
  const Style* FindStyle(std::string_view name) const;
  const Template* FindTemplate(std::string_view style, std::string_view templateName) const;
};

// Parses the text of a style file. False for a malformed file, with the line
// (1-based) and the reason; out is then empty.
bool Parse(std::string_view text, Sheet& out, int& errorLine, std::string& reason);

// Reads and parses the file of that name found through the resource search
// path. False when it is not found, not read or malformed, with the message
// "<path>:<line>: <reason>" (or "<name>: not found in the resource folders").
bool Read(const std::string& fileName, Sheet& out, std::string& message);

}  // namespace ZelHostSYPStyle

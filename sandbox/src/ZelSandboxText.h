// Text from the input (file names, words of a script, keys and strings of a
// scene) as the sandbox shows it back in its messages and transcript lines.
//
//   ZelSandboxPrintable("red\x1b[0m\xff")        // red\x1B[0m\xFF (a backslash, an x, ...)
//   ZelSandboxShortened(std::string(5000, 'a'))  // 100 times a, then "... (5000 characters)"
//
// A terminal takes control characters as commands and shows bytes that are
// not UTF-8 as it likes: whatever a file holds reaches it escaped. A path or
// a word of thousands of characters would bury the message it stands in: it
// is shortened, its length said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text with valid UTF-8 passed on as it is, and escaped: a line feed, a
// tab and a carriage return as \n, \t and \r, any other control character
// of ASCII (below 0x20, 0x7F) as \xNN, one of the C1 block (U+0080 to
// U+009F) as \u00NN, and each byte that does not belong to a valid UTF-8
// character as \xNN.
std::string ZelSandboxPrintable(std::string_view text);

// The characters of the text, in order: each the bytes of one UTF-8 code
// point, or a single byte that is not part of a valid one.
std::vector<std::string> ZelSandboxCharacters(std::string_view text);

// How long an echoed text may be before it is shortened.
constexpr std::size_t kZelSandboxEchoLimit = 200;

// The text itself up to kZelSandboxEchoLimit characters; a longer one is its
// first 100 characters, "..." and its length: "aaaa... (5000 characters)".
std::string ZelSandboxShortened(std::string_view text);

// The text shortened and in double quotes, as messages quote what they got.
std::string ZelSandboxQuoted(std::string_view text);

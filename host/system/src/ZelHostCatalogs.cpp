/*
 * Looks up texts by catalog and key for messages and resources, fills in their numbered
 * parameters, and keeps the search path on which catalog files are found. A lookup turns the
 * catalog name into a file name, takes the parsed file from a cache or finds and reads it, and
 * falls back to the caller's default when the name, file or key gives nothing. The folders, the
 * flag that says they are settled and the cache live in one process-wide object. Whatever changes
 * the folders must also empty the cache, since its entries are keyed by file name and don't tell
 * which folder they came from.
 */
#include "ZelHostCatalogs.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <unordered_map>
#include <utility>

#include "ZelHostResourcePath.h"
#include "ZelHostSystem.h"

// Given by the build: the resource folders of the modules, and where an
// installed tree keeps them, relative to the host library's folder.
#ifndef ZEL_DEFAULT_RESOURCE_PATH
#define ZEL_DEFAULT_RESOURCE_PATH ""
#endif
#ifndef ZEL_INSTALLED_RESOURCE_FOLDER
#define ZEL_INSTALLED_RESOURCE_FOLDER ""
#endif

namespace {

struct Catalog {
  std::unordered_map<std::string, std::string> entries;
};

struct Resources {
  // A flag of its own, because an empty folder list is a valid search path and can't stand for
  // "not worked out yet".
  bool pathKnown = false;
  std::vector<std::string> folders;
  std::map<std::string, Catalog> read;  // by file name; an empty catalog for a file not found
};

// Built at the first call, so it is also ready for code that runs while other static objects are
// being constructed.
Resources& TheResources() {
  static Resources resources;
  return resources;
}

// "a::b:" gives "a" and "b": the empty piece between the colons is dropped, and the loop ends once
// nothing follows the last colon. Null gives an empty list.
std::vector<std::string> SplitPath(const char* folders) {
  std::vector<std::string> out;
  if (!folders) return out;
  std::string_view rest(folders);
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) out.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return out;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The resources of an installed tree, found from where this library was
// loaded (<prefix>/lib...).
std::string InstalledResourceFolder() {
  // dladdr maps an address to the loaded file that contains it, so this function's own address
  // yields this library's path.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&InstalledResourceFolder), &info) || !info.dli_fname) return {};
  std::string library(info.dli_fname);
  std::size_t slash = library.rfind('/');
  // Without a slash the library's folder can't be told, so no installed folder is offered.
  if (slash == std::string::npos) return {};
  if (!*ZEL_INSTALLED_RESOURCE_FOLDER) return {};
  return library.substr(0, slash) + "/" + ZEL_INSTALLED_RESOURCE_FOLDER;
}

std::vector<std::string> DefaultSearchPath() {
  // A variable that is set but empty still wins: it gives an empty search path, not the built-in
  // folders.
  if (const char* fromEnvironment = ZelGetEnv("ZEL_RESOURCE_PATH")) return SplitPath(fromEnvironment);
  std::vector<std::string> folders = SplitPath(ZEL_DEFAULT_RESOURCE_PATH);
  std::string installed = InstalledResourceFolder();
  // Added last, so a file in one of the build's folders hides its installed namesake.
  if (!installed.empty() && IsFolder(installed)) folders.push_back(installed);
  return folders;
}

const std::vector<std::string>& Folders() {
  Resources& resources = TheResources();
  if (!resources.pathKnown) {
    resources.folders = DefaultSearchPath();
    resources.pathKnown = true;
  }
  return resources.folders;
}

// Marks the path as known, so that the defaults never replace folders set here, even an empty list
// set before the first lookup.
void SetFolders(std::vector<std::string> folders) {
  Resources& resources = TheResources();
  resources.folders = std::move(folders);
  resources.pathKnown = true;
  resources.read.clear();
}

bool IsKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
}

// A single '/' doesn't start a comment, so after the ';' it makes the line malformed.
bool IsCommentOrEnd(std::string_view s) {
  return s.empty() || s.front() == '#' || (s.size() >= 2 && s[0] == '/' && s[1] == '/');
}

// One line of a catalog file. Returns false with the reason for a malformed
// line; true with an empty key for a line that holds no entry.
bool ParseLine(std::string_view line, std::string& key, std::string& value, const char*& reason) {
  key.clear();
  value.clear();
  // The file is read in binary mode, so lines ending in CR LF still carry their CR here.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  SkipBlanks(line);
  if (IsCommentOrEnd(line)) return true;
  while (!line.empty() && IsKeyChar(line.front())) {
    key += line.front();
    line.remove_prefix(1);
  }
  reason = "a key of letters, digits, '_', '.' or '-' was expected";
  if (key.empty()) return false;
  SkipBlanks(line);
  reason = "'=' was expected after the key";
  if (line.empty() || line.front() != '=') return false;
  line.remove_prefix(1);
  SkipBlanks(line);
  reason = "a double-quoted text was expected after '='";
  if (line.empty() || line.front() != '"') return false;
  line.remove_prefix(1);
  for (;;) {
    reason = "the text is not closed";
    if (line.empty()) return false;
    char c = line.front();
    line.remove_prefix(1);
    // Only an unescaped quote ends the text; ';', '#' and '//' inside it are ordinary characters.
    if (c == '"') break;
    if (c == '\0') {
      // Texts end at a NUL once they are strings: the rest would be lost.
      reason = "a text holds no NUL byte";
      return false;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    // A backslash at the very end of the line escapes nothing, and the reason set above, that the
    // text is not closed, still fits.
    if (line.empty()) return false;
    char escaped = line.front();
    line.remove_prefix(1);
    switch (escaped) {
      case '"':
        value += '"';
        break;
      case '\\':
        value += '\\';
        break;
      case 'n':
        value += '\n';
        break;
      case 't':
        value += '\t';
        break;
      default:
        reason = "unknown escape (\\\", \\\\, \\n and \\t are known)";
        return false;
    }
  }
  SkipBlanks(line);
  reason = "';' was expected after the text";
  if (line.empty() || line.front() != ';') return false;
  line.remove_prefix(1);
  SkipBlanks(line);
  reason = "nothing but a comment may follow ';'";
  return IsCommentOrEnd(line);
}

// Bad lines are reported and skipped, so one mistake doesn't cost the rest of the file. A file
// that can't be opened gives an empty catalog without a report.
Catalog ReadCatalog(const std::string& path) {
  Catalog catalog;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::string key;
  std::string value;
  for (int number = 1; std::getline(in, line); ++number) {
    // A UTF-8 byte order mark would otherwise be taken for the start of the first key and spoil
    // that line.
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    const char* reason = "";
    if (!ParseLine(line, key, value, reason)) {
      std::fprintf(stderr, "host: %s:%d: %s; line skipped\n", path.c_str(), number, reason);
      continue;
    }
    // A later line with the same key replaces the earlier one. An empty text is stored too, and is
    // then found instead of the caller's default.
    if (!key.empty()) catalog.entries[key] = value;
  }
  return catalog;
}

// Misses are cached like hits, so a file that appears later goes unnoticed until the cache is
// cleared. The reference returned points into the cache and ends with SetFolders or
// ReloadCatalogs.
const Catalog& CatalogFile(const std::string& fileName) {
  Resources& resources = TheResources();
  auto known = resources.read.find(fileName);
  if (known != resources.read.end()) return known->second;
  std::string path = ZelHostResourcePath::FindFile(fileName);
  Catalog catalog = path.empty() ? Catalog{} : ReadCatalog(path);
  return resources.read.emplace(fileName, std::move(catalog)).first->second;
}

// text with "/p1".."/p9" replaced by the parameters given; what is put in is
// not looked at again.
ZelUnicodeString PutParameters(const std::string& text, const ZelUnicodeString* parameters, int count) {
  // With no usable parameters every placeholder stays in the text as written.
  if (!parameters || count < 0) count = 0;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Exactly one digit is read: "/p12" is parameter 1 followed by a "2". A number above count is
    // left as it stands, so with two parameters "/p3" remains "/p3".
    if (text[i] == '/' && i + 2 < text.size() && text[i + 1] == 'p' && text[i + 2] >= '1' && text[i + 2] <= '9') {
      int n = text[i + 2] - '0';
      if (n <= count) {
        // Without parameters count is 0, and n is at least 1.
        out += parameters[n - 1].ConvertToChar();  // NOLINT(clang-analyzer-core.CallAndMessage)
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return ZelUnicodeString(out.c_str());
}

ZelUnicodeString Build(const char* extension, const ZelUnicodeString& catalog, const ZelUnicodeString& key,
                       const ZelUnicodeString* parameters, int count, const ZelUnicodeString& defaultValue) {
  std::string name(catalog.ConvertToChar());
  // Tested before the extension is added, because an empty name would pass once it had one. It
  // also refuses backslashes, so a catalog can't be named in a sub-folder.
  if (ZelHostResourcePath::IsAcceptedName(name)) {
    const Catalog& file = CatalogFile(name + extension);
    auto entry = file.entries.find(key.ConvertToChar());
    if (entry != file.entries.end()) return PutParameters(entry->second, parameters, count);
  }
  // The default goes through the same replacement, so it may hold placeholders as well.
  return PutParameters(defaultValue.ConvertToChar(), parameters, count);
}

}  // namespace

ZelUnicodeString ZelMsgCatalog::BuildMessage(const ZelUnicodeString& catalog, const ZelUnicodeString& key,
                                             const ZelUnicodeString* parameters, int parameterCount,
                                             const ZelUnicodeString& defaultValue) {
  return Build(".zelmsg", catalog, key, parameters, parameterCount, defaultValue);
}

ZelUnicodeString ZelRscCatalog::BuildResource(const ZelUnicodeString& catalog, const ZelUnicodeString& key,
                                              const ZelUnicodeString* parameters, int parameterCount,
                                              const ZelUnicodeString& defaultValue) {
  return Build(".zelrsc", catalog, key, parameters, parameterCount, defaultValue);
}

// ---------------------------------------------------------------- the search path

namespace ZelHostResourcePath {
// The leading :: is needed here and below: without it the function would find itself and recurse.
std::vector<std::string> Folders() { return ::Folders(); }
void SetFolders(std::vector<std::string> folders) { ::SetFolders(std::move(folders)); }
std::vector<std::string> Split(const char* folders) { return SplitPath(folders); }
std::vector<std::string> Default() { return DefaultSearchPath(); }
// Keeps the folders; each catalog is searched for and read afresh at its next use.
void ReloadCatalogs() { TheResources().read.clear(); }

std::string FindFile(std::string_view fileName) {
  std::string relative;
  if (!ToRelativePath(fileName, relative)) return {};
  for (const std::string& folder : ::Folders()) {
    std::string path = folder + "/" + relative;  // NOLINT(performance-inefficient-string-concatenation): a few folders
    // Only regular files count, so a folder with the wanted name is passed over and the search
    // goes on.
    if (IsFile(path)) return path;
  }
  return {};
}

// icons\open.png becomes icons/open.png. A leading, doubled or trailing backslash makes an empty
// segment, which refuses the whole name.
bool ToRelativePath(std::string_view name, std::string& relative) {
  relative.clear();
  for (;;) {
    const std::size_t separator = name.find('\\');
    const std::string_view segment = name.substr(0, separator);
    if (!IsAcceptedName(segment)) {
      relative.clear();
      return false;
    }
    relative += segment;
    if (separator == std::string_view::npos) return true;
    relative += '/';
    name.remove_prefix(separator + 1);
  }
}

bool IsAcceptedName(std::string_view name) {
  // Two dots are refused anywhere, so "a..b" fails as well as "..".
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would count as
    // control characters without this cast.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}
}  // namespace ZelHostResourcePath

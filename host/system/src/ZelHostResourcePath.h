// The resource search path of the host's catalogs, which the seams search and
// the drivers set. Private to the host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZelHostResourcePath {
std::vector<std::string> Folders();
// Replaces the folders and drops the catalogs read so far.
void SetFolders(std::vector<std::string> folders);
// Colon-separated folders, empty entries left out.
std::vector<std::string> Split(const char* folders);
// The environment's ZEL_RESOURCE_PATH, else the folders the modules were
// built with and the resources of an installed tree.
std::vector<std::string> Default();
void ReloadCatalogs();
// The path of the file in the first folder that has it; empty when none has
// it or the name is refused. A backslash in the name separates sub-folders
// (ToRelativePath).
std::string FindFile(std::string_view fileName);
// One name, or one segment of a resource name: no path separators, no "..",
// no control characters, not empty.
bool IsAcceptedName(std::string_view name);
// The resource name as a path below a search folder: its backslash-separated
// segments joined by '/'. False (and relative empty) when a segment is
// refused by IsAcceptedName, so that no name reaches outside the folders.
bool ToRelativePath(std::string_view name, std::string& relative);
}  // namespace ZelHostResourcePath

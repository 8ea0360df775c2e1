// Driver: the resource search path, as the application sets it up. Library
// code never calls it.
//
// The search path is, by default, the folders of the environment variable
// ZEL_RESOURCE_PATH (colon-separated; read when first needed and again at
// UseDefaultSearchPath), or, when it is not set, the folders the host was
// built with, followed by the resources folder of an installed tree beside
// the host library. Every change of the path drops the catalogs read so far.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ZelHostResources {
 public:
  // Replaces the search path by these colon-separated folders (empty
  // entries are ignored).
  static void SetSearchPath(const char* folders);
  // Puts a folder in front of the search path: it wins over the others.
  static void PrependSearchFolder(const char* folder);
  // Back to the default search path (reading the environment again).
  static void UseDefaultSearchPath();
  static std::vector<std::string> SearchFolders();
  // Drops the catalogs read so far: the next lookup reads the files again.
  static void ReloadCatalogs();
  // The path of the file of that name in the first search folder that has
  // it; empty when none has it or the name is refused. A backslash in the
  // name separates sub-folders, each part checked as IsAcceptedName.
  static std::string FindFile(std::string_view fileName);
  // Whether a catalog name, or one part of a file name, is accepted: not
  // empty, no '/', '\\', "..", control character or NUL.
  static bool IsAcceptedName(std::string_view name);
};

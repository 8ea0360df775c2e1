// The resource search path, as the application sets it up.
#include "ZelHostCatalogsDrivers.h"

#include <utility>

#include "ZelHostResourcePath.h"

namespace Path = ZelHostResourcePath;

void ZelHostResources::SetSearchPath(const char* folders) { Path::SetFolders(Path::Split(folders)); }

// Works on the copy that Folders returns, so the new order counts only once SetFolders is given
// it. With A, B set, prepending C gives C, A, B. The folder goes in whole, without the Split that
// SetSearchPath applies, and one already listed is not removed.
void ZelHostResources::PrependSearchFolder(const char* folder) {
  if (!folder || !*folder) return;
  std::vector<std::string> folders = Path::Folders();
  folders.insert(folders.begin(), folder);
  Path::SetFolders(std::move(folders));
}

void ZelHostResources::UseDefaultSearchPath() { Path::SetFolders(Path::Default()); }
std::vector<std::string> ZelHostResources::SearchFolders() { return Path::Folders(); }
void ZelHostResources::ReloadCatalogs() { Path::ReloadCatalogs(); }
std::string ZelHostResources::FindFile(std::string_view fileName) { return Path::FindFile(fileName); }
bool ZelHostResources::IsAcceptedName(std::string_view name) { return Path::IsAcceptedName(name); }

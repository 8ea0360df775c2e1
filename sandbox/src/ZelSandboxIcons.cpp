/*
 * Gathers the icon names from the scene's node trees, looks each up both as written and under the
 * flags' rule, and makes a line of text only when both lookups fail. One image found is enough to
 * keep a name out of the result.
 */
#include "ZelSandboxIcons.h"

#include <set>
#include <utility>

#include "ZelHostCatalogsDrivers.h"
#include "ZelSandboxScene.h"

namespace {

// The set only tells whether a name is new; the vector keeps the order, a node before its
// children.
void CollectIcons(const ZelSandboxNode& node, std::vector<std::string>& names, std::set<std::string>& seen) {
  if (!node.icon.empty() && seen.insert(node.icon).second) names.push_back(node.icon);
  for (const ZelSandboxNode& child : node.children) CollectIcons(child, names, seen);
}

}  // namespace

std::string ZelSandboxFlagIconName(const std::string& icon) {
  // rfind from position 0 can match only at the start, so "abnormal" still gets the folder.
  if (icon.rfind("normal", 0) == 0 || icon.rfind("\\normal", 0) == 0) return icon;
  return "normal\\" + icon;
}

std::vector<std::string> ZelSandboxMissingIcons(const ZelSandboxScene& scene) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const ZelSandboxNode& reference : scene.references) CollectIcons(reference, names, seen);
  for (const ZelSandboxNode& root : scene.roots) CollectIcons(root, names, seen);

  std::string folders;
  for (const std::string& folder : scene.resourceNames) folders += folder + ", ";
  // Each folder leaves a trailing ", ", so "resources" alone gives "resources, then the
  // library's".
  folders += folders.empty() ? "the library's" : "then the library's";

  std::vector<std::string> missing;
  for (const std::string& icon : names) {
    const std::string flagName = ZelSandboxFlagIconName(icon);
    if (!ZelHostResources::FindFile(icon + ".png").empty() || !ZelHostResources::FindFile(flagName + ".png").empty())
      continue;
    std::string text = "scene icon ";
    text += icon;
    text += ": no ";
    text += icon;
    text += ".png";
    // A name such as "normal\I_Bolt" is the same in both lookups, so it is written once.
    if (flagName != icon) {
      text += " nor ";
      text += flagName;
      text += ".png (a flag's)";
    }
    text += " in the resource folders (";
    text += folders;
    text += ")";
    missing.push_back(std::move(text));
  }
  return missing;
}

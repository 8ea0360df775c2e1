// Where the icons a scene names must lie, and the names that no resource
// folder holds.
//
// Scene objects and the level list look an icon up as "<icon>.png" in the
// resource folders. A flag looks it up by the flags' rule: a name that
// begins with "normal", or with a backslash followed by "normal", is taken
// as it is, and any other goes into the "normal" sub-folder
// ("I_Bolt" -> "normal\I_Bolt.png"). A flag is given the plain icon name of
// what it points at (the same name the level list shows) and draws the image
// of the icon's normal state, which lies in that folder. The same name may so
// need two images: "I_Bolt.png" and "normal/I_Bolt.png"; neither stands in
// for the other.
//
//   ZelSandboxFlagIconName("I_Bolt")           // "normal\I_Bolt"
//   for (const std::string& line : ZelSandboxMissingIcons(scene)) transcript.Add("miss", line);
#pragma once

#include <string>
#include <vector>

struct ZelSandboxScene;

// The name a flag looks its icon up by (without ".png"), by the flags' rule.
// The rule is case-sensitive: "Normal\x" goes into the folder too.
std::string ZelSandboxFlagIconName(const std::string& icon);

// One text per non-empty icon name of the scene for which the resource
// search path (as it is when called: the scene's folders in front) holds
// neither "<icon>.png" nor the flags' image, in the order the names first
// come in the file (references first), each naming the files looked for and
// the folders searched as the scene writes them:
//
//   scene icon I_Blot: no I_Blot.png nor normal\I_Blot.png (a flag's) in the resource folders (resources, then the
//   library's)
std::vector<std::string> ZelSandboxMissingIcons(const ZelSandboxScene& scene);

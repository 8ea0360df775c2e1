#include "ZelSandboxLevelPixelActions.h"

#include <cstdlib>
#include <string>

#include "ZelAsmLevelSelector_l.h"
#include "ZelHostLiveLevelSelectionDrivers.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxSnapshot.h"

namespace {

// The level drawn under the action's pixel, the mouse moved there; 0, with a
// miss line, when none.
int LevelAt(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const double x = std::strtod(a.args[0].c_str(), nullptr), y = std::strtod(a.args[1].c_str(), nullptr);
  r.pointer.MoveTo(x, y);
  const std::string what = std::string(a.kind->name) + " " + a.args[0] + " " + a.args[1];
  ZelSandboxPicture picture;
  ZelSandboxDrawnLevels(r, picture);
  if (picture.levels.empty()) {
    r.Miss(what + ": no level list is shown");
    return 0;
  }
  const int row = ZelSandboxLevelRowAt(picture, x, y);
  if (!row) {
    r.Miss(what + ": no level under the pixel");
    return 0;
  }
  // Rows are the entries in order; a filter may leave out levels between them.
  return ZelHostLiveLevelSelection::Entries(r.levels->Selector())[static_cast<std::size_t>(row - 1)].level;
}

}  // namespace

void ZelSandboxRunLevelPoint(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (const int level = LevelAt(r, a)) ZelHostLiveLevelSelection::Hover(r.levels->Selector(), level);
}

void ZelSandboxRunLevelClick(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (const int level = LevelAt(r, a)) ZelHostLiveLevelSelection::Click(r.levels->Selector(), level);
}

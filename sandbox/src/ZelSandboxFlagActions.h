// The script actions on indicator flags. A flag of each kind is made by its
// own sub-actions ("flag text on", "flag text at", then "flag text set",
// "max", "crop", "icon"; "flag product on", then "flag product point",
// "update", "content"; "flag path on", then "flag path point", "type",
// "follow", "update"); what every flag does is played by the actions
// common to all kinds ("flag over", "flag off", "flag read", "flag release"),
// so a new kind of flag adds only its own sub-actions. Their entries are in
// the action table (ZelSandboxActions.cpp).
//
// A flag lies over the viewer as the host's flags do; the runner holds one
// reference on it until "flag release" hands it to its delayed destruction
// (or the run ends).
#pragma once

#include <string>
#include <vector>

class ZelSandboxRunner;
struct ZelSandboxAction;
struct ZelSandboxCheckState;

void ZelSandboxRunTextFlagOn(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunTextFlagAt(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunTextFlagSet(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunTextFlagMax(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunTextFlagCrop(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunProductFlagOn(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunProductFlagPoint(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunProductFlagUpdate(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunProductFlagContent(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunPathFlagOn(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunPathFlagPoint(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunPathFlagType(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunPathFlagFollow(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunPathFlagUpdate(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunFlagIcon(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunFlagOver(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunFlagOff(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunFlagRead(ZelSandboxRunner& runner, const ZelSandboxAction& action);
// The viewer's flag layout (ZelSandboxFlagLayout.cpp).
void ZelSandboxRunFlagLayout(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunFlagPriority(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunFlagRelease(ZelSandboxRunner& runner, const ZelSandboxAction& action);
// What the lines make and release, for the lines after them.
void ZelSandboxDeclareFlag(ZelSandboxCheckState& state, const std::vector<std::string>& args);
void ZelSandboxDeclareFlagReleased(ZelSandboxCheckState& state, const std::vector<std::string>& args);

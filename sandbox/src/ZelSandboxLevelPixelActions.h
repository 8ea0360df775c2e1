// The level list played at pixels, as a hand plays it: the mouse moves to a
// pixel and hovers the level drawn under it, or clicks it (entries of the
// action table):
//
//   levels point X Y     the level under the pixel is hovered
//   levels click X Y     it is hovered and clicked: the list closes
//
// The rows are where pictures draw them (ZelSandboxLevelRowAt); a pixel on
// no row is a "miss" line, and the mouse goes there all the same.
#pragma once

class ZelSandboxRunner;
struct ZelSandboxAction;

void ZelSandboxRunLevelPoint(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunLevelClick(ZelSandboxRunner& runner, const ZelSandboxAction& action);

// The toolkit's one mouse pointer: where it is, which widgets lie under it,
// and the reports of its moves, presses and releases (see "The mouse" in
// ZelHostToolkit.h). Private to the host: the widgets ask it to look again
// when their layout changes, the driver ZelHostMouse moves it.
//
// The pointer lies over one widget tree at a time (a viewer's widget
// container, or any widget without a father that a driver names), at a pixel
// of the viewer. It watches the widgets under it weakly: a widget that goes
// drops out of what lies under the pointer without a report.
//
// Re-entrancy: the reports of one change are decided before the first is
// sent. A move or a look asked for by a handler while reports are being sent
// is carried out after them, in its turn.
#pragma once

#include <vector>

#include "ZelHostMath.h"

class ZelVidWidget;

namespace ZelHostToolkitPointer {
// Puts the pointer over root's tree at pixel (viewer pixels); a null root
// takes it off every tree.
void MoveTo(ZelVidWidget* root, const ZelMathPoint2Df& pixel);
// Looks again at what lies under the pointer where it is.
void Refresh();
// A button press and release where the pointer is.
void Press();
void Release();
bool IsPressed();
// The tree the pointer is over (null when off every tree or gone) and where.
ZelVidWidget* Root();
ZelMathPoint2Df Pixel();
// The widgets under the pointer, the tree's top first, the innermost last.
// No references added.
std::vector<ZelVidWidget*> UnderPointer();
// Forgets everything without a report (a new session).
void Reset();
}  // namespace ZelHostToolkitPointer

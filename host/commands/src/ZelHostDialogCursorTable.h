// The cursors defined in the process, shared by the dialog engine's seams and
// its drivers.
#pragma once

class ZelPixelImage;

namespace ZelHostCursorTable {
// The image of a defined cursor (no reference added) and its hot spot, or null.
ZelPixelImage* Find(unsigned int cursor, int* hotSpot);
int Count();
}  // namespace ZelHostCursorTable

// Driver: the host's 3D-application flags as tests, examples and the sandbox
// see and play them. Library code never calls it.
//
//   ZelHostFlag::MoveInto(flag);                  // the pointer onto the frame's middle
//   ZelHostFlag::MoveInto(flag, "IconSquare");    // onto a part of it
//   ZelHostFlag::MoveToFrame(flag, 1.0f, 1.0f);   // onto its far corner, edges count
//   ZelHostFlag::MoveOut(flag);                   // off it
//   ZelHostFlag::ConnectToFrameCalls(flag);       // how many times the line was attached
#pragma once

#include <string>

#include "ZelHostMath.h"

class Zel3DAppIndicatorFlag;
class ZelVidWidget;

class ZelHostFlag {
 public:
  // One line: name, frame corner and size, icon, anchor pixel > frame end of
  // the line (or "no line"), states, the texts of the labels shown in the
  // frame and the parts shown:
  //   flag F at (120, 80) size (90, 16) icon "normal\\I_Fix" line (100, 60) > (120, 80)
  //   mouse 0 expanded 0 texts {"Bracket"} shown {icon, content}
  static std::string Dump(Zel3DAppIndicatorFlag* flag);
  // The labels shown in the frame, in their order, joined into one text.
  static std::string ShownText(Zel3DAppIndicatorFlag* flag);
  // Whether the pixel (x, y) of the viewer lies on the flag's frame as drawn
  // (its edges count): false for a flag not shown.
  static bool FrameHolds(Zel3DAppIndicatorFlag* flag, double x, double y);
  // Calls of the host flag's ConnectToFrame since the flag was made.
  static int ConnectToFrameCalls(const Zel3DAppIndicatorFlag* flag);

  // The pointer to the middle of the frame, or of the part of that name
  // inside the flag; true when it is then over it.
  static bool MoveInto(Zel3DAppIndicatorFlag* flag, const char* part = nullptr);
  // The pointer to the frame's corner plus (u, v) times its size: (0, 0) its
  // origin, (1, 1) its far corner. Returns the innermost widget under it.
  static ZelVidWidget* MoveToFrame(Zel3DAppIndicatorFlag* flag, float u, float v);
  // The pointer just left of the frame (off every widget when that lies out
  // of the viewer).
  static void MoveOut(Zel3DAppIndicatorFlag* flag);
  // Changes the flag's minimum dimension: its icon takes the size given, the
  // frame and the flag follow.
  static void ChangeMinimumDimension(Zel3DAppIndicatorFlag* flag, const ZelMathVector2Df& iconSize);
};

// The screen layout of the flags of one viewer: labels that do not pile on
// each other.
//
// Off by default, and then nothing changes: every flag stands where its own
// rules put it (its connection point). Turned on for a viewer, the layout
// places, at the application's next pending work after each change of the
// viewer's camera or of what lies over the viewer (a flag made, shown,
// hidden, moved by its own rules, resized or under the mouse, a balloon's
// bar shown or moved), and at each Update, every shown flag of the viewer's widget container among candidate positions
// around its anchor's pixel: its own position first, then its own direction
// turned by 45, 90, 135 and 180 degrees either way, at its own line length
// and at 1.6, 0.6 and 2.3 times it. Among them it chooses, flag by flag, so
// that
//   - no two frames overlap, no frame covers another flag's anchor point or a
//     shown balloon's bar, and every frame stays inside the viewer;
//   - leader lines do not cross where another candidate avoids it (a flag
//     whose line could only cross the line of a flag placed before it has
//     that one, of the same priority, moved to a place that breaks nothing,
//     once every flag is placed);
// and where nothing satisfies everything it minimises, in this order, the
// overlaps with flags of a higher priority (and with the flag under the
// mouse), the number of overlapping pairs (frames, anchors, bars, the
// viewer's edge), their total area, the crossings, and keeps the candidate
// nearest the flag's own. Two rectangles overlap when their intersection has
// an area; a frame's rectangle is the frame as drawn, border included
// (kFrameBorder around the host's frame), grown by kMargin.
//
// Order and ties. Flags are placed one after the other: the flag under the
// mouse and flags without a line (placed at a pixel) first, where they stand,
// never moved; then by priority, higher first; then in the order the flags
// were made. A flag sees only those placed before it, so a flag is never
// moved for one of a lower priority, nor for one made after it of the same
// priority (ties go to the flag made first). The same input gives the same
// placements: the result is deterministic.
//
// Work. A flag takes the first free candidate (found through rasters of
// what is placed, exact only where something is near). A flag with no free
// candidate takes the one that makes the fewest overlapping pairs, then the
// least area, as counted rasters of the placed frames, the bars and the
// anchors estimate them in a few reads a candidate, however crowded the
// viewer; only where the estimate sees nothing at stake (a near miss, a
// crossing), or its choice would cover the flag under the mouse or one of a
// higher priority, is every candidate weighed exactly. The estimate can
// miss the best candidate by a pair or two, never a flag it must not cover.
//
// Stability. A flag keeps the candidate it had while that one stays free, so
// its frame moves with its anchor during a camera move; it goes back to a
// candidate nearer its own only when that one is free with kHysteresis
// pixels to spare, and not on the pass right after a change; forced off a
// candidate, it goes back to the one it has just left only when that is
// strictly better than every other. So it never flips between two
// candidates on consecutive frames. The layout of a viewer also remembers
// what its last passes placed: a pass whose input (the flags, their anchors'
// pixels, sizes, own places, priorities, the bars, the viewer's size) is the
// same as one of them takes the placements it gave, so a camera turned away
// and back to where it was gives the placements it had.
//
// Balloons. Their bars are obstacles, not moved. The layout reads them from
// the viewer's widget container as the host's bar views they are (their
// rectangles), not through the balloons: neither balloons nor flags know the
// layout, and the layout knows no balloon class, so there is no cycle
// between them. What changes over the viewer is heard from the widget
// container (ChildrenPlaced: it placed its children again), never from the
// flags' or the balloons' classes; the layout's own moves are not news.
//
// Ownership and lifetime. One layout per viewer at most, made by SetActive
// and kept in a process-wide registry until SetActive(viewer, 0), until the
// viewer goes (the layout watches the viewer weakly, and its viewpoint
// subscription is removed with it) or until the library is unloaded. The layout knows the flags weakly: a
// flag that goes is forgotten at the next pass. Placing a flag sets its
// connection point (SetAnchorAndConnectionPoint with the anchor it has); the
// flag's own connection point is remembered so that turning the layout off
// gives each flag back its own.
//
// The solver (Solve, CountOverlappingPairs, CountCrossings) is plain
// geometry, usable without a viewer: tests and benchmarks call it.
//
// Threading: the user-interface thread only; nothing is locked.
#pragma once

#include <vector>

#include "ExportedByZelAssembly3DComponents.h"

class ZelViewer;
class ZelAsmIndicatorFlag;

class ExportedByZelAssembly3DComponents ZelAsmFlagLayout {
 public:
  static constexpr float kMargin = 2.0f;       // pixels around each frame
  static constexpr float kFrameBorder = 4.0f;  // the drawn frame around the host's frame, stroke included
  static constexpr float kHysteresis = 6.0f;   // pixels to spare before a flag goes back nearer its own
  static constexpr int kCandidates = 32;

  // An axis-aligned rectangle in viewer pixels (x to the right, y up).
  struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // One flag to place. Offsets are from the anchor's pixel to the bottom-left
  // corner of the frame's rectangle (border included, margin not).
  struct Label {
    float anchorX = 0, anchorY = 0;
    float width = 0, height = 0;
    float ownX = 0, ownY = 0;  // where the flag's own rules put the corner
    int priority = 0;          // higher: placed first, never moved for a lower one
    bool fixed = false;        // under the mouse, or without a line: stays at its own, covered by none
    int previous = -1;         // the candidate chosen at the last pass, -1 for none
    int left = -1;             // the candidate it left at the last pass, -1 when it did not change
  };
  struct Placement {
    float x = 0, y = 0;  // the corner's offset from the anchor's pixel
    int candidate = 0;   // 0: its own
  };

  // Places the labels (given in the order the flags were made) among the
  // obstacles in a viewer of that size; out gets one placement per label.
  static void Solve(const std::vector<Label>& labels, const std::vector<Rect>& obstacles, float viewerWidth,
                    float viewerHeight, std::vector<Placement>& out);
  // The offset of a label's candidate (0 to kCandidates - 1).
  static void Candidate(const Label& label, int index, float& x, float& y);
  // The pairs of rectangles whose intersection has an area.
  static int CountOverlappingPairs(const std::vector<Rect>& rects);
  // The pairs of segments (x0, y0, x1, y1 each) that cross, ends not counted.
  static int CountCrossings(const std::vector<Rect>& segments);
  // The leader line of a frame: from the anchor to the nearest point of the frame.
  static Rect Leader(float anchorX, float anchorY, const Rect& frame);

  // ---- the layout of a viewer
  // Turns the layout of the viewer on (non-zero) or off. On: the flags are
  // placed at once and after each camera change. Off: each flag the layout
  // placed gets its own connection point back. S_FALSE when nothing changes.
  static int SetActive(ZelViewer* viewer, int active);
  static int IsActive(ZelViewer* viewer);
  // Gives a flag a priority for the layouts (0 by default).
  static void SetPriority(ZelAsmIndicatorFlag* flag, int priority);
  static int GetPriority(ZelAsmIndicatorFlag* flag);
  // Places the flags of the viewer now (nothing when its layout is off).
  static void Update(ZelViewer* viewer);
  // Turns every layout off and forgets the priorities; the library's unload
  // calls it.
  static void Reset();
};

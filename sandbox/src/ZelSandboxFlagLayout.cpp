// The flag layout's actions: turning it on and off for the viewer, a flag's
// priority, and the count of what overlaps on the screen, the figures that
// compare the layout off and on.
#include <string>
#include <vector>

#include "ZelAsmFlagLayout.h"
#include "ZelAsmIndicatorFlag.h"
#include "ZelHost3DAppIndicatorFlag.h"
#include "ZelHostBarView.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxFlagActions.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

namespace {

using Rect = ZelAsmFlagLayout::Rect;

Rect Grown(const Rect& r, float by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The count line: the shown flags, the pairs that overlap by the layout's
// rules (frames as drawn plus the margin; frames with frames, with bars,
// frames over another flag's anchor), the frames not wholly inside the
// viewer, and the leader lines that cross.
std::string Count(ZelViewer* viewer) {
  float width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  std::vector<Rect> frames, bars, leaders;
  std::vector<std::pair<float, float>> anchors;  // of the flags with a line, by frame
  std::vector<bool> anchored;
  for (ZelVidWidget* child : viewer->GetWidgetContainer()->GetChildren()) {
    if (!child->GetVisibleFlag()) continue;
    if (auto* bar = ZelSysDynamicCast(ZelBarView, child)) {
      const ZelMathPoint2Df o = bar->GetOrigin();
      const ZelMathVector2Df d = bar->GetDimension();
      if (d.GetX() > 0 && d.GetY() > 0)
        bars.push_back(
            Grown({o.GetX(), o.GetY(), o.GetX() + d.GetX(), o.GetY() + d.GetY()}, ZelAsmFlagLayout::kMargin));
      continue;
    }
    auto* flag = ZelSysDynamicCast(Zel3DAppIndicatorFlag, child);
    auto* frame = flag ? ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject("PanRect")) : nullptr;
    if (!frame || !frame->GetVisibleFlag()) continue;
    const ZelMathPoint2Df o = frame->GetOrigin();
    const ZelMathVector2Df d = frame->GetDimension();
    const Rect drawn =
        Grown({o.GetX(), o.GetY(), o.GetX() + d.GetX(), o.GetY() + d.GetY()}, ZelAsmFlagLayout::kFrameBorder);
    frames.push_back(Grown(drawn, ZelAsmFlagLayout::kMargin));
    ZelMathPointf anchor;
    ZelMathPoint2Df connection;
    const bool line = flag->GetAnchorAndConnectionPoint(anchor, connection) != 0;
    anchored.push_back(line);
    const ZelMathPoint2Df& a = flag->GetAttachmentOn3D();
    anchors.emplace_back(a.GetX(), a.GetY());
    if (line && flag->GetVisibilityLine()) leaders.push_back(ZelAsmFlagLayout::Leader(a.GetX(), a.GetY(), drawn));
  }
  int withBars = 0, overAnchors = 0, outside = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Rect& f = frames[i];
    for (const Rect& b : bars) withBars += Overlap(f, b) ? 1 : 0;
    for (std::size_t j = 0; j < frames.size(); ++j)
      if (j != i && anchored[j] && f.x0 < anchors[j].first && anchors[j].first < f.x1 && f.y0 < anchors[j].second &&
          anchors[j].second < f.y1)
        ++overAnchors;
    if (f.x0 < 0 || f.y0 < 0 || f.x1 > width || f.y1 > height) ++outside;
  }
  const int framePairs = ZelAsmFlagLayout::CountOverlappingPairs(frames);
  return "flags " + std::to_string(frames.size()) + " overlaps " + std::to_string(framePairs + withBars + overAnchors) +
         " (frames " + std::to_string(framePairs) + ", bars " + std::to_string(withBars) + ", anchors " +
         std::to_string(overAnchors) + ") outside " + std::to_string(outside) + " crossings " +
         std::to_string(ZelAsmFlagLayout::CountCrossings(leaders));
}

}  // namespace

void ZelSandboxRunFlagLayout(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelViewer* viewer = r.world.Viewer();
  const std::string& what = a.args[0];
  if (what == "count") return r.transcript.Add("layout", Count(viewer));
  const int on = what == "on" ? 1 : 0;
  if (ZelAsmFlagLayout::SetActive(viewer, on) != S_OK) r.Miss("flag layout " + what + ": it is " + what + " already");
}

void ZelSandboxRunFlagPriority(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // A flag's name is its own: the first one found is the flag. The layout's
  // update moves flags, whose handlers may change the list: it is not walked
  // meanwhile.
  for (ZelOmxSR<ZelVidWidget>& w : r.widgets.placed)
    if (w->GetName() == a.args[0].c_str())
      if (auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, w.Get())) {
        ZelAsmFlagLayout::SetPriority(flag, std::atoi(a.args[1].c_str()));
        ZelAsmFlagLayout::Update(r.world.Viewer());
        return;
      }
}

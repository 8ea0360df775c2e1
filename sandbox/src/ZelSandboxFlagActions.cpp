// Indicator flags in scripts: the library's text flag over the viewer, its
// anchor computed by the anchor operator, the product flag on an occurrence
// of the scene, the path element flag on a path of the scene (or the last
// pick), the mouse played by the host's flag driver.
#include "ZelSandboxFlagActions.h"

#include <cmath>
#include <cstdlib>

#include "ZelAsmAnchorOperator.h"
#include "ZelAsmPathElementIndicatorFlag.h"
#include "ZelAsmProductIndicatorFlag.h"
#include "ZelAsmTextIndicatorFlag.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

// A text flag on an object of the scene: while the mouse is over it, the
// object is pre-highlighted (as the flags that point to what they show do).
class ZelSandboxTextFlag : public ZelAsmTextIndicatorFlag {
  ZelDeclareClass(ZelSandboxTextFlag);

 public:
  // pointed: the path of the object (the flag takes the reference given), or
  // null for a flag that points to nothing.
  ZelSandboxTextFlag(const std::string& name, ZelPathElement* pointed)
      : ZelAsmTextIndicatorFlag(nullptr, name.c_str()), _pointed(pointed) {}

 protected:
  ~ZelSandboxTextFlag() override = default;
  void GetPathElementForPreHighlight(ZelPathElement*& element) override {
    element = _pointed.Share();  // the caller's reference
  }

 private:
  ZelOmxSR<ZelPathElement> _pointed;
};
ZelImplementClassFW(ZelSandboxTextFlag, TypeOfClass_Implementation, ZelAsmTextIndicatorFlag, "ZelNull",
                    "ZelAssemblyUIBase")

namespace {

float Num(const std::string& word) { return static_cast<float>(std::strtod(word.c_str(), nullptr)); }

ZelAsmIndicatorFlag* FindFlag(ZelSandboxRunner& r, const std::string& name) {
  for (ZelOmxSR<ZelVidWidget>& w : r.widgets.placed)
    if (w->GetName() == name.c_str())
      if (auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, w.Get())) return flag;
  return nullptr;
}

// A call to a flag raises events whose handlers may release it: the runner's
// list no longer holds it then, and it may be gone. An action that calls its
// flag more than once asks between calls whether the runner still holds the
// flag (the weak reference says whether the address is still that flag), so
// that a handler's release takes effect at once.
class PlacedFlag {
 public:
  PlacedFlag(ZelSandboxRunner& r, ZelVidWidget* flag) : _r(r), _flag(flag), _weak(flag) {}
  bool Held() const {
    if (!_flag || !_weak.IsAlive()) return false;
    for (const ZelOmxSR<ZelVidWidget>& w : _r.widgets.placed)
      if (w.Get() == _flag) return true;
    return false;
  }

 private:
  ZelSandboxRunner& _r;
  ZelVidWidget* _flag;  // compared only: never called through unless Held
  ZelBaseUnknown_WR _weak;
};

ZelAsmTextIndicatorFlag* FindTextFlag(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* flag = ZelSysDynamicCast(ZelAsmTextIndicatorFlag, FindFlag(r, a.args[0]));
  if (!flag) r.Miss(a.text + ": " + a.args[0] + " is no text flag");
  return flag;
}

// The runner's widgets hold the flag made (the reference given).
ZelSandboxTextFlag* NewTextFlag(ZelSandboxRunner& r, const std::string& name, ZelPathElement* pointed) {
  auto* flag = new ZelSandboxTextFlag(name, pointed);
  r.widgets.placed.emplace_back(flag);
  return flag;
}

ZelAsmProductIndicatorFlag* FindProductFlag(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* flag = ZelSysDynamicCast(ZelAsmProductIndicatorFlag, FindFlag(r, a.args[0]));
  if (!flag) r.Miss(a.text + ": " + a.args[0] + " is no product flag");
  return flag;
}

// The name of what the product flag points to, or "none".
std::string PointedName(ZelAsmProductIndicatorFlag* flag) {
  ZelBaseUnknown* pointed = nullptr;
  flag->GetPointedOccurrence(pointed);
  ZelOmxSR<ZelBaseUnknown> held(pointed);
  auto* object = ZelSysDynamicCast(ZelHostSceneObject, pointed);
  return object ? object->GetName() : "none";
}

ZelAsmPathElementIndicatorFlag* FindPathFlag(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* flag = ZelSysDynamicCast(ZelAsmPathElementIndicatorFlag, FindFlag(r, a.args[0]));
  if (!flag) r.Miss(a.text + ": " + a.args[0] + " is no path element flag");
  return flag;
}

// The path a PATH word names, for the caller to release: a copy of the last
// pick's (its pick record with it) or the scene's path of an element; null,
// with a miss line, when there is none.
ZelPathElement* PathOf(ZelSandboxRunner& r, const ZelSandboxAction& a, const std::string& word) {
  if (word == "pick") {
    if (r.picks.last.hit) return r.picks.last.path->Copy();
    r.Miss(a.text + ": the last pick met nothing");
    return nullptr;
  }
  ZelHostScene& scene = r.world.Scene();
  ZelPathElement* path = scene.MakePathElement(word.c_str());
  if (!path) r.Miss(a.text + ": no path of " + word + " (" + scene.LastError() + ")");
  return path;
}

// What a path element flag points to and how it follows, for "flag read":
// the path as the transcript writes it, the element type, whether it follows
// the viewpoint, and the anchor and connection point it was given last (the
// line's direction and length in flag space).
std::string PathFlagFields(ZelAsmPathElementIndicatorFlag* flag) {
  ZelPathElement* pointed = nullptr;
  flag->GetPointedPathElement(pointed);
  ZelOmxSR<ZelPathElement> held(pointed);
  const char* type = flag->GetElementType();
  ZelMathPointf anchor;
  ZelMathPoint2Df c;
  flag->GetAnchorAndConnectionPoint(anchor, c);
  return " path " + (pointed ? ZelSandboxPathText(pointed) : std::string("none")) + " type " +
         (type ? (*type ? type : "\"\"") : "none") + " follow " +
         std::to_string(flag->GetActivePositionUpdateAtEachFrame()) + " anchor " +
         ZelSandboxTriple(anchor.GetX(), anchor.GetY(), anchor.GetZ()) + " connection (" + ZelSandboxNumber(c.GetX()) +
         ", " + ZelSandboxNumber(c.GetY()) + ") length " + ZelSandboxNumber(std::hypot(c.GetX(), c.GetY()));
}

void NoteMouse(ZelSandboxPointer& pointer) {
  const ZelMathPoint2Df at = ZelHostMouse::Position();
  pointer.MoveTo(at.GetX(), at.GetY());
}

}  // namespace

void ZelSandboxRunTextFlagOn(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const std::string& object = a.args[1];
  ZelOmxSR<ZelPathElement> path(r.world.Scene().MakePathElement(object.c_str()));
  ZelAsmAnchorOperator op;
  op.SetPathElement(path.Get());
  const HRESULT hr = op.UpdateComputation();
  ZelMathPointf anchor;
  if (hr != S_OK || op.GetAnchor(anchor) != S_OK) {
    r.Miss(a.text + ": the anchor of " + object + " failed " + ZelSandboxResultName(hr));
    return;
  }
  ZelSandboxTextFlag* flag = NewTextFlag(r, a.args[0], path.Detach());
  flag->SetAnchorAndConnectionPoint(anchor, ZelMathPoint2Df(Num(a.args[2]), Num(a.args[3])));
}

void ZelSandboxRunTextFlagAt(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  NewTextFlag(r, a.args[0], nullptr)->SetPositionOnScreen(ZelMathPoint2Df(Num(a.args[1]), Num(a.args[2])));
}

void ZelSandboxRunTextFlagSet(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmTextIndicatorFlag* flag = FindTextFlag(r, a)) flag->SetText(a.args[1].c_str());
}

void ZelSandboxRunTextFlagMax(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmTextIndicatorFlag* flag = FindTextFlag(r, a)) flag->SetMaxTextLenght(static_cast<int>(Num(a.args[1])));
}

void ZelSandboxRunTextFlagCrop(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmTextIndicatorFlag* flag = FindTextFlag(r, a);
  if (!flag) return;
  const int state = static_cast<int>(std::lround(Num(a.args[1])));
  const PlacedFlag placed(r, flag);
  flag->SetCropState(state);
  if (placed.Held() && flag->GetCropState() != state) r.Miss(a.text + ": refused (cropping is off)");
}

void ZelSandboxRunProductFlagOn(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* flag = new ZelAsmProductIndicatorFlag(nullptr, a.args[0].c_str());
  r.widgets.placed.emplace_back(flag);
  const PlacedFlag placed(r, flag);
  r.Result(a, flag->SetPointedOccurrence(r.world.Scene().GetObject(a.args[1].c_str())));
  if (placed.Held()) flag->UpdatePosition();
}

void ZelSandboxRunProductFlagPoint(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmProductIndicatorFlag* flag = FindProductFlag(r, a))
    r.Result(a, flag->SetPointedOccurrence(r.world.Scene().GetObject(a.args[1].c_str())));
}

void ZelSandboxRunProductFlagUpdate(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmProductIndicatorFlag* flag = FindProductFlag(r, a)) flag->UpdatePosition();
}

void ZelSandboxRunProductFlagContent(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmProductIndicatorFlag* flag = FindProductFlag(r, a)) flag->UpdateContentFromInternalOccurrence();
}

void ZelSandboxRunPathFlagOn(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  auto* flag = new ZelAsmPathElementIndicatorFlag(nullptr, a.args[0].c_str());
  r.widgets.placed.emplace_back(flag);
  const PlacedFlag placed(r, flag);
  // The line given before pointing: its length is kept, and so is its
  // direction at a picked point.
  if (a.args.size() > 3)
    flag->SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0), ZelMathPoint2Df(Num(a.args[2]), Num(a.args[3])));
  ZelOmxSR<ZelPathElement> path(PathOf(r, a, a.args[1]));
  if (path && placed.Held()) flag->SetPointedPathElement(path.Get());
}

void ZelSandboxRunPathFlagPoint(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmPathElementIndicatorFlag* flag = FindPathFlag(r, a);
  if (!flag) return;
  if (a.args[1] == "none") return flag->SetPointedPathElement(nullptr);
  ZelOmxSR<ZelPathElement> path(PathOf(r, a, a.args[1]));
  if (path) flag->SetPointedPathElement(path.Get());
}

void ZelSandboxRunPathFlagType(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmPathElementIndicatorFlag* flag = FindPathFlag(r, a))
    flag->SetElementType(a.args[1] == "none" ? nullptr : a.args[1].c_str());
}

void ZelSandboxRunPathFlagFollow(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmPathElementIndicatorFlag* flag = FindPathFlag(r, a))
    flag->SetActivePositionUpdateAtEachFrame(a.args[1] == "1" ? 1 : 0);
}

void ZelSandboxRunPathFlagUpdate(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmPathElementIndicatorFlag* flag = FindPathFlag(r, a)) flag->UpdateView();
}

void ZelSandboxRunFlagIcon(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmIndicatorFlag* flag = FindFlag(r, a.args[0])) flag->SetIcon(a.args[1].c_str());
}

void ZelSandboxRunFlagOver(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmIndicatorFlag* flag = FindFlag(r, a.args[0]);
  if (!flag) return;
  const bool over = ZelHostFlag::MoveInto(flag, a.args.size() > 1 ? a.args[1].c_str() : nullptr);
  NoteMouse(r.pointer);
  if (!over) r.Miss(a.text + ": the part is not under the mouse");
}

void ZelSandboxRunFlagOff(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmIndicatorFlag* flag = FindFlag(r, a.args[0])) ZelHostFlag::MoveOut(flag);
  NoteMouse(r.pointer);
}

void ZelSandboxRunFlagRead(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmIndicatorFlag* flag = FindFlag(r, a.args[0]);
  if (!flag) return;
  std::string line = ZelHostFlag::Dump(flag);
  if (auto* text = ZelSysDynamicCast(ZelAsmTextIndicatorFlag, flag))
    line += " crop " + std::to_string(text->GetCropState()) + " max " + std::to_string(text->GetMaxTextLenght());
  if (auto* product = ZelSysDynamicCast(ZelAsmProductIndicatorFlag, flag))
    line += " occurrence " + PointedName(product);
  if (auto* path = ZelSysDynamicCast(ZelAsmPathElementIndicatorFlag, flag)) line += PathFlagFields(path);
  r.transcript.Add("read", line);
}

void ZelSandboxRunFlagRelease(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  std::vector<ZelOmxSR<ZelVidWidget>>& placed = r.widgets.placed;
  for (auto it = placed.begin(); it != placed.end(); ++it) {
    auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, it->Get());
    if (!flag || flag->GetName() != a.args[0].c_str()) continue;
    // Out of the list first: the request raises events (the flag takes its
    // element out of the pre-selection), whose handlers may change the list.
    ZelOmxSR<ZelVidWidget> taken(std::move(*it));
    placed.erase(it);
    // The application takes over the runner's reference.
    flag->RequestDelayedDestruction();
    (void)taken.Detach();
    return;
  }
}

void ZelSandboxDeclareFlag(ZelSandboxCheckState& s, const std::vector<std::string>& args) { s.flags.insert(args[0]); }

void ZelSandboxDeclareFlagReleased(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  s.flags.erase(args[0]);
}

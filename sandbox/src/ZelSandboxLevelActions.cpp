// The "levels ..." actions: the user picks, the level selector's widget
// lists the levels, the user hovers and selects one.
#include <cstdlib>

#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelAsmLevelSelectorPreselectionNotification.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelHostLiveLevelSelectionDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostPixelImage.h"
#include "ZelHostScene.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelIAsmLevelSelectorFactory.h"
#include "ZelPathElementAgentForLevelSelector.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

// Writes the selector's events to the transcript.
class ZelSandboxLevelListener : public ZelEventSubscriber {
  ZelDeclareClass(ZelSandboxLevelListener);

 public:
  // One handler serves the four events, with no client data: OnEvent tells them apart by the
  // notification's type and, where that says nothing, by the event itself.
  ZelSandboxLevelListener(ZelSandboxTranscript& transcript, ZelAsmLevelSelector_l* selector) : _transcript(transcript) {
    for (ZelCallbackEvent event : {ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(),
                                   ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
                                   ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(),
                                   ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED()})
      AddCallback(selector, event, &ZelSandboxLevelListener::OnEvent, nullptr);
  }

 protected:
  ~ZelSandboxLevelListener() override = default;

 private:
  void OnEvent(ZelCallbackEvent event, void*, ZelNotification* notification, ZelSubscriberData, ZelCallback) {
    ZelPathElement* path = nullptr;  // the notification hands out a reference
    int level = 0;
    std::string name;
    if (auto* p = ZelSysDynamicCast(ZelAsmLevelSelectorPreselectionNotification, notification)) {
      name = "PRESELECTION";
      p->GetPreselectedLevelPath(path);
      level = p->GetPreselectedLevel();
    } else if (auto* s = ZelSysDynamicCast(ZelAsmLevelSelectorSelectionNotification, notification)) {
      name = "SELECTION";
      s->GetSelectedLevelPath(path);
      level = s->GetSelectedLevel();
    } else {
      name = event == ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED() ? "ACTIVATED" : "DEACTIVATED";
      return _transcript.Add("level", name);
    }
    const ZelOmxSR<ZelPathElement> held(path);
    _transcript.Add("level", name + " " + std::to_string(level) + " " + ZelHostEditor::ElementText(path));
  }

  // Not owned: the transcript has to outlive the selector that can still raise events.
  // ZelSandboxPlay declares it outside the block of the world and the runner for that.
  ZelSandboxTranscript& _transcript;
};
ZelImplementClassFW(ZelSandboxLevelListener, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelSandbox")

// "levels filter OBJECT": keeps the levels whose leaf is not OBJECT.
class ZelSandboxLevelFilter : public ZelBaseUnknown {
  ZelDeclareClass(ZelSandboxLevelFilter);

 public:
  explicit ZelSandboxLevelFilter(std::string hidden) : _hidden(std::move(hidden)) {}
  // The selector's filter callback: 0 drops the level, 1 keeps it. The comparison is on the leaf's
  // text, so two objects with the same text are both dropped; a null level is kept.
  unsigned char Keep(ZelPathElement* level) {
    return level && ZelHostEditor::ElementText(level->FindLeaf()) == _hidden ? 0 : 1;
  }

 protected:
  ~ZelSandboxLevelFilter() override = default;

 private:
  std::string _hidden;
};
ZelImplementClassFW(ZelSandboxLevelFilter, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelSandbox")

namespace {
// The current selector, as a command gets it: from the factory, made by name.
// Without an editor there is none to get; a selector of the sandbox's own
// then plays the part.
ZelOmxSR<ZelAsmLevelSelector_l> CurrentSelector() {
  ZelOmxSR<ZelBaseUnknown> made(ZelCreateObjectByName("ZelAsmLevelSelectorFactoryImpl"));
  ZelIAsmLevelSelectorFactory_var factory(made.Get());
  ZelIAsmLevelSelector* current = nullptr;
  if (factory != nullptr && SUCCEEDED(factory->GetLevelSelector(current)) && current) {
    ZelOmxSR<ZelIAsmLevelSelector> held(current);
    if (auto* selector = ZelSysDynamicCast(ZelAsmLevelSelector_l, current->GetImpl())) return ZelOmxRetain(selector);
  }
  return ZelOmxSR<ZelAsmLevelSelector_l>(new ZelAsmLevelSelector_l);
}
}  // namespace

// The listener needs the selector, so _selector must stay declared before _listener: members are
// initialised in that order and destroyed in reverse, which releases the listener first.
ZelSandboxLevels::ZelSandboxLevels(ZelSandboxRunner& runner)
    : _selector(CurrentSelector()), _listener(new ZelSandboxLevelListener(runner.transcript, _selector.Get())) {}

// Defined here and not in the header because the header only forward-declares the listener and the
// agents, and releasing them needs their full types.
ZelSandboxLevels::~ZelSandboxLevels() = default;

namespace {

ZelSandboxLevels& Levels(ZelSandboxRunner& r) { return ZelSandboxLevelsOf(r); }

std::string Colour(const ZelHostLevelEntry& e) {
  // One negative component is enough to mean no colour: (255, 0, -1) gives "none", while (255, 0,
  // 0) is written in full.
  if (e.red < 0 || e.green < 0 || e.blue < 0) return "none";
  // In steps: g++ 12 release warns on a literal plus a string.
  std::string text = "(";
  text += std::to_string(e.red) + ", ";
  text += std::to_string(e.green) + ", ";
  text += std::to_string(e.blue) + ")";
  return text;
}

// The mouse onto a level's row of the active widget; false, with a miss line,
// when there is no such row.
bool OntoRow(ZelSandboxRunner& r, const ZelSandboxAction& a, int level) {
  ZelSandboxLevels& levels = Levels(r);
  const std::string what = std::string(a.kind->name) + " " + a.args[0];
  if (!ZelHostLiveLevelSelection::IsActive(levels.Selector())) {
    r.Miss(what + ": no level list is shown");
    return false;
  }
  if (level < 1 || level > static_cast<int>(ZelHostLiveLevelSelection::Entries(levels.Selector()).size())) {
    r.Miss(what + ": the list has no such level");
    return false;
  }
  double x = 0.0, y = 0.0;
  ZelSandboxLevelRowCentre(levels.pickX, levels.pickY, level, x, y);
  r.pointer.MoveTo(x, y);
  return true;
}

int LevelOf(const ZelSandboxAction& a) { return std::atoi(a.args[0].c_str()); }

}  // namespace

ZelSandboxLevels& ZelSandboxLevelsOf(ZelSandboxRunner& r) {
  // The listener subscribes when this object is made, so selector events before the first call are
  // not in the transcript.
  if (!r.levels) r.levels = std::make_unique<ZelSandboxLevels>(r);
  return *r.levels;
}

void ZelSandboxListLevels(ZelSandboxRunner& r, double x, double y) {
  // Reads r.levels directly instead of through ZelSandboxLevelsOf, so that a script without levels
  // actions does not get a selector just by asking for new entries.
  if (!r.levels) return;
  ZelSandboxLevels& levels = *r.levels;
  ZelLiveSelectionWidget3D* widget = levels.Selector()->GetWidget();
  if (!widget || !widget->IsActive()) return;
  // The same widget as last time means its entries are already written. `listed` holds the
  // reference taken from the weak one until the test is over.
  if (ZelOmxSR<ZelBaseUnknown> listed{levels.listed.GetComponent()}; listed.Get() == widget) return;
  levels.listed.Reset(widget);
  levels.picked = true;
  // Only a new list moves this pixel; after a pick that opens none, hovering and drawing go on
  // using the earlier one.
  levels.pickX = x;
  levels.pickY = y;
  for (const ZelHostLevelEntry& e : ZelHostLiveLevelSelection::Entries(levels.Selector()))
    r.transcript.Add("entry", std::to_string(e.level) + " " + e.path + " \"" + e.text + "\" icon " +
                                  (e.icon ? "yes" : "no") + " colour " + Colour(e));
}

void ZelSandboxRunLevelTypes(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmLevelSelector_l* selector = Levels(r).Selector();
  // Each line replaces the types of the one before: without this, "levels types" lines would add
  // up.
  selector->RemoveAllLevelTypes();
  for (std::size_t i = 0; i < a.args.size(); ++i) selector->AddLevelType(a.args[i].c_str());
}

void ZelSandboxRunLevelFilter(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxLevels& levels = Levels(r);
  const std::string& object = a.args[0];
  if (object == "none") {
    levels.filter.Reset();
    return levels.Selector()->SetFilter(nullptr, nullptr);
  }
  // The handle keeps the filter object alive after this action returns, since the selector calls
  // it later, whenever it builds a list.
  levels.filter.Reset(new ZelSandboxLevelFilter(object));
  // The cast compiles only while Keep has the signature of FilterMethod; change the two together.
  levels.Selector()->SetFilter(levels.filter.Get(),
                               static_cast<ZelAsmLevelSelector_l::FilterMethod>(&ZelSandboxLevelFilter::Keep));
}

void ZelSandboxRunLevelPick(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxLevels& levels = Levels(r);
  const double x = std::strtod(a.args[0].c_str(), nullptr), y = std::strtod(a.args[1].c_str(), nullptr);
  // Down to the geometric element unless the line says how deep.
  const std::string at =
      ZelSandboxPickAtPixel(r, x, y, a.args.size() > 2 ? a.args[2] : "", ZelSandboxPickDepth::Element);
  const ZelSandboxPickResult& pick = r.picks.last;
  ZelPathElement* path = pick.path.Get();
  if (!path || !pick.hit) return r.transcript.Add("pick", at + " nothing");
  const ZelMathPoint& p = pick.point;
  r.transcript.Add("pick", at + " " + pick.object + " " + ZelSandboxTriple(p.GetX(), p.GetY(), p.GetZ()));
  // As the path element agent places a pick: the CSO emptied, the path added;
  // the widget is up when AddElement returns.
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (!editor) return r.Miss("levels pick " + at + ": no editor");
  // A handler of the emptying may close the editor: held while it is used,
  // the pick goes no further once it is no longer the current one.
  ZelKeepAlive hold(editor);
  editor->GetCSO()->Empty(1);
  if (ZelFrmEditor::GetCurrentEditor() != editor) return r.Miss("levels pick " + at + ": the editor was closed");
  editor->GetCSO()->AddElement(path, 1);
  levels.listed.Reset();  // the entries of this pick's list, even when the same list stays up
  ZelSandboxListLevels(r, x, y);
}

void ZelSandboxRunLevelHover(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // OntoRow goes first: it moves the mouse and reports a missing row, and after a miss the
  // selector is not called.
  if (OntoRow(r, a, LevelOf(a))) ZelHostLiveLevelSelection::Hover(Levels(r).Selector(), LevelOf(a));
}

void ZelSandboxRunLevelLeave(ZelSandboxRunner& r, const ZelSandboxAction&) {
  ZelSandboxLevels& levels = Levels(r);
  if (!ZelHostLiveLevelSelection::IsActive(levels.Selector())) return r.Miss("levels leave: no level list is shown");
  // Back to the picked pixel, beside the list.
  r.pointer.MoveTo(levels.pickX, levels.pickY);
  if (!ZelHostLiveLevelSelection::Leave(levels.Selector())) r.Miss("levels leave: no level was under the mouse");
}

void ZelSandboxRunLevelSelect(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (OntoRow(r, a, LevelOf(a))) ZelHostLiveLevelSelection::Click(Levels(r).Selector(), LevelOf(a));
}

void ZelSandboxDrawnLevels(ZelSandboxRunner& r, ZelSandboxPicture& picture) {
  if (!r.levels || !ZelHostLiveLevelSelection::IsActive(r.levels->Selector())) return;
  ZelAsmLevelSelector_l* selector = r.levels->Selector();
  // Asked once for the whole list; the row whose level equals it is marked, and none is when no
  // entry matches.
  const int preselected = ZelHostLiveLevelSelection::PreselectedLevel(selector);
  for (const ZelHostLevelEntry& e : ZelHostLiveLevelSelection::Entries(selector)) {
    ZelSandboxLevelRow row;
    row.text = e.text;
    row.red = e.red;
    row.green = e.green;
    row.blue = e.blue;
    row.preselected = e.level == preselected;
    if (e.icon && e.icon->GetPixels()) {
      row.iconWidth = e.icon->GetWidth();
      row.iconHeight = e.icon->GetHeight();
      const unsigned char* pixels = e.icon->GetPixels();
      // Four bytes a pixel, copied so that the row does not depend on the entry's image: 16 by 16
      // makes 1024 bytes. The cast makes the whole product std::size_t, so a large icon does not
      // overflow int.
      row.iconRgba.assign(pixels, pixels + 4 * static_cast<std::size_t>(row.iconWidth) * row.iconHeight);
    }
    picture.levels.push_back(std::move(row));
  }
  picture.levelsX = r.levels->pickX;
  picture.levelsY = r.levels->pickY;
}

/*
 * Builds the small assembly and the selector that the tests share, and turns the selector's events
 * into text lines they can compare. The fixture's constructor fills the scene, then makes the
 * selector, then the listener that subscribes to it. A pick puts a path into the CSO, the selector
 * reacts, and its events arrive in OnEvent, which appends one line for each. The listener knows
 * the selector by a plain pointer, so a test that drops the selector early must call Forget first.
 */
#include "level_selector_fixture.h"

ZelImplementClassFW(LevelSelectorTestListener, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

LevelSelectorTestListener::LevelSelectorTestListener(ZelAsmLevelSelector_l* selector) : _selector(selector) {
  for (ZelCallbackEvent event :
       {ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(),
        ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
        ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(), ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED()})
    _ids.push_back(AddCallback(selector, event, &LevelSelectorTestListener::OnEvent, nullptr));
}

LevelSelectorTestListener::~LevelSelectorTestListener() = default;

// Clearing the ids makes a second call do nothing.
void LevelSelectorTestListener::Forget() {
  for (ZelCallback id : _ids) _selector->RemoveCallback(_selector, id);
  _ids.clear();
}

void LevelSelectorTestListener::OnEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                        ZelSubscriberData, ZelCallback) {
  // "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_LEVEL_SELECTIONEvt" is written "SELECTION".
  std::string name(event);
  const std::string head = "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_";
  // Cuts the common head and the three letters of "Evt", leaving "LEVEL_SELECTION" or "ACTIVATED".
  name = name.substr(head.size(), name.size() - head.size() - 3);
  // Removes the six characters of "LEVEL_" where present; "ACTIVATED" stays as it is.
  if (name.rfind("LEVEL_", 0) == 0) name = name.substr(6);
  notifications.push_back(notification);
  // These two events carry neither sender nor notification, so they must leave before the level
  // and path are read.
  if (name == "ACTIVATED" || name == "DEACTIVATED") {
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(notification, nullptr);
    lines.push_back(name);
    return;
  }
  EXPECT_EQ(sender, _selector);
  ZelPathElement* path = nullptr;
  // Stays at -1 if the notification is of neither kind, which makes the line differ from the
  // expected one.
  int level = -1;
  if (auto* p = ZelSysDynamicCast(ZelAsmLevelSelectorPreselectionNotification, notification)) {
    p->GetPreselectedLevelPath(path);
    level = p->GetPreselectedLevel();
  } else if (auto* s = ZelSysDynamicCast(ZelAsmLevelSelectorSelectionNotification, notification)) {
    s->GetSelectedLevelPath(path);
    level = s->GetSelectedLevel();
  }
  lines.push_back(name + " " + std::to_string(level) + " " + ZelHostEditor::ElementText(path));
  if (path) path->Release();
}

LevelSelectorTest::LevelSelectorTest() {
  EXPECT_TRUE(scene.AddProduct("Root"));
  EXPECT_TRUE(scene.AddProduct("Sub", "Root"));
  EXPECT_TRUE(scene.AddPart("Bracket", "Sub"));
  EXPECT_TRUE(scene.AddBox("Pad", "Bracket", -1, -1, -1, 1, 1, 1));
  selector.Reset(new ZelAsmLevelSelector_l);
  listener.Reset(new LevelSelectorTestListener(selector.Get()));
}

LevelSelectorTest::~LevelSelectorTest() {
  Manager()->EnableBalloons(1);  // the manager is process-wide: leave balloons allowed
}

void LevelSelectorTest::Pick(const char* name) {
  ZelOmxSR<ZelPathElement> path(scene.MakePathElement(name));
  // Emptied first, so that the picked path is the only element in the CSO.
  CSO()->Empty(1);
  CSO()->AddElement(path.Get(), 1);
}

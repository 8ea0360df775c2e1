// A level selector in an open editor over a small assembly, with a listener
// of its four events and the user's pick into the CSO.
#pragma once

#include <string>
#include <vector>

#include "ZelAsmBalloon.h"
#include "ZelAsmBalloonManager.h"
#include "ZelAsmLevelSelectorPreselectionNotification.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelHostLiveLevelSelectionDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelHostTesting.h"

// Writes one line per event of a selector: "PRESELECTION 2 Root/Sub",
// "SELECTION 1 Root/Sub/Bracket", "ACTIVATED", "DEACTIVATED"; checks the
// sender and the notification of each.
class LevelSelectorTestListener : public ZelEventSubscriber {
  ZelDeclareClass(LevelSelectorTestListener);

 public:
  explicit LevelSelectorTestListener(ZelAsmLevelSelector_l* selector);
  void Forget();  // removes its callbacks
  std::vector<std::string> lines;
  std::vector<ZelNotification*> notifications;  // not held: compared only

 protected:
  ~LevelSelectorTestListener() override;

 private:
  void OnEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
               ZelCallback callback);
  ZelAsmLevelSelector_l* _selector;  // the test holds it longer than this
  std::vector<ZelCallback> _ids;
};

class LevelSelectorTest : public ::testing::Test {
 protected:
  LevelSelectorTest();
  ~LevelSelectorTest() override;

  // The pick of a part's face, as the path element agent places it in the CSO.
  void Pick(const char* name = "Bracket");
  ZelCSO* CSO() const { return ZelFrmEditor::GetCurrentEditor()->GetCSO(); }
  static ZelAsmBalloonManager* Manager() { return ZelAsmBalloonManager::GetBalloonManager(); }

  ZelHostScene scene;  // Root / Sub / Bracket, opens the layout and its editor
  ZelOmxSR<ZelAsmLevelSelector_l> selector;
  ZelOmxSR<LevelSelectorTestListener> listener;
};

// A dialog agent valued by the level selector's level events: a client's
// state command waits on it for the preselection or the selection of a level,
// like for any other input.
//
//   ZelAsmLevelSelectorAgent* agent = new ZelAsmLevelSelectorAgent(selector, "SelectorAgent0");
//   cmd->AddTransition(state, agent, state);
//   ...  // in TransitionAction:
//   if (agent->HasEvent(ZelAsmLevelSelectorAgent::LevelSelection)) {
//     ZelPathElement* path = nullptr;
//     agent->GetSelectedLevelPath(path);   // ours to release
//   }
//
// Each event stores its level and path and values the agent (Accept) inside
// the selector's dispatch, also while the agent is not the activated one of
// its command. The events received accumulate, each kind once, until the
// next acquisition.
//
// Ownership: the agent holds its selector (one reference) and the last
// preselected and selected paths (one each). Threading: user-interface thread.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelAsmLevelRecord.h"
#include "ZelHostDialog.h"

class ZelAsmLevelSelector_l;

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelectorAgent : public ZelDialogAgent {
  ZelDeclareClass(ZelAsmLevelSelectorAgent);

 public:
  enum EventKind { NoEvent = 0, LevelPreselection = 1, LevelSelection = 2 };

  // Listens to selector's two level events; a null selector is reported and
  // the agent never receives an event.
  ZelAsmLevelSelectorAgent(ZelAsmLevelSelector_l* const selector, const ZelString& name);

  int GetPreselectedLevel() const { return _preselected.GetLevel(); }
  int GetSelectedLevel() const { return _selected.GetLevel(); }
  // path := null, then the stored path with one reference for the caller.
  void GetPreselectedLevelPath(ZelPathElement*& path) const { _preselected.GetPath(path); }
  void GetSelectedLevelPath(ZelPathElement*& path) const { _selected.GetPath(path); }
  // 1 when an event of that kind came since the last acquisition (NoEvent:
  // none came), else 0.
  unsigned char HasEvent(EventKind kind);
  // The kinds received, each once.
  int GetReceivedEventCount() const { return _events.Size(); }

  // Events back to {NoEvent}; paths released, levels 0.
  void InitializeAcquisition() override;

 protected:
  ~ZelAsmLevelSelectorAgent() override;

 private:
  void _OnLevelPreselectionEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                 ZelSubscriberData data, ZelCallback callback);
  void _OnLevelSelectionEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                              ZelSubscriberData data, ZelCallback callback);

  ZelCallback _preselectionCallback = 0;
  ZelCallback _selectionCallback = 0;
  ZelListValInt _events;
  ZelAsmLevelRecord _selected;
  ZelAsmLevelRecord _preselected;
  ZelOmxSR<ZelAsmLevelSelector_l> _selector;  // one reference
};

// A dialog agent for what the mouse does in empty 3D space: a command adds
// it to a state to hear a click where nothing is picked, or hovering and
// moving for its feedback. The agent is valued by every mouse notification
// it analyses and records, as bits, which kinds of interaction it saw since
// its acquisition began, with the modifier keys of the last press.
//
//   ZelOmxSR<ZelAsm3DBackgroundAgent> background(new ZelAsm3DBackgroundAgent("Background"));
//   cmd->AddTransition(waiting, background.Get(), waiting);
//   ...  // in TransitionAction, before the re-acquisition:
//   ZelAsm3DBackgroundAgent::ZelBGInteraction seen;
//   background->GetCurrentInteraction(seen);
//   if (seen & ZelAsm3DBackgroundAgent::BGClick) ... background->GetKeys() ...
//
// Sharing. The engine gives a notification to one agent; every agent of this
// kind (and every command validation agent) passes what it analysed on to
// the other activated ones through the library's agent dispatcher, so all
// the running commands see the same interaction.
//
// Lifetime. The creator holds the first reference; a state command holds its
// agents weakly. The agent stays whole through its own analysis even when
// its valuation makes the command release it.
//
// Threading: user-interface thread only.
#pragma once

#include "ExportedByZelAssemblyUIBase.h"
#include "ZelHostDialog.h"

class ZelAsmAgentDispatcherSingleton;

class ExportedByZelAssemblyUIBase ZelAsm3DBackgroundAgent : public ZelDialogAgent {
  ZelDeclareClass(ZelAsm3DBackgroundAgent);

 public:
  // Bits of the interactions seen since the acquisition began.
  enum ZelBGInteraction : int {
    BGNone = 1,             // always there
    BGActivate = 2,         // a button pressed
    BGEndManipulate = 4,    // a button released
    BGClick = 8,            // released after a press (the press perhaps in an earlier acquisition)
    BGPreactivate = 16,     // the pointer came over the view
    BGMove = 32,            // the pointer moved
    BGEndPreactivate = 64,  // the pointer left
  };

  // Behaviour 0 and command mode 3; registers with the agent dispatcher.
  explicit ZelAsm3DBackgroundAgent(const ZelString& name);

  // Records a mouse notification and values the agent; any other
  // notification changes nothing. Every notification is then passed on to
  // the other activated agents. Answers as the dialog agent does.
  ZelNotifPropagationMode AnalyseNotification(ZelCommand* command, ZelNotification* notification) override;
  // The bits back to BGNone; the keys and a press not yet released are
  // kept, so a release in the next acquisition is still a click.
  void InitializeAcquisition() override;

  void GetCurrentInteraction(ZelBGInteraction& interaction) const;
  // The key state (ZelMouseEvent::KeyState bits) of the last press.
  int GetKeys() const { return _keys; }

 protected:
  ~ZelAsm3DBackgroundAgent() override;

 private:
  void _Record(int bits);

  int _keys = 0;
  int _currentInteraction = BGNone;
  unsigned char _pressed = 0;
  ZelOmxSR<ZelAsmAgentDispatcherSingleton> _dispatcher;  // one reference
};

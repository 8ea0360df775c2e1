// A dialog agent that validates a state command by a click anywhere in the
// 3D view, or by the Enter key, and shows that a click validates: while the
// pointer moves over the view the command's cursor is the validate cursor,
// while the button is held the validate pressed cursor.
//
//   ZelOmxSR<ZelAsmCmdValidationAgent> validate(new ZelAsmCmdValidationAgent("Validate"));
//   cmd->AddTransition(editing, validate.Get(), 0);   // a click or Enter ends the command
//   validate->SetValidationByEnterPressState(0);      // only a click validates
//
// The agent is valued when a press is followed by a release; a drag in
// between cancels the click and gives the command its own cursor back. It
// shares what it analyses with the library's other agents (the 3D
// background agents) through the agent dispatcher, and hears theirs.
//
// Cursors. The two cursors are defined from the images
// "I_ZelAsm_Mouse_Validate.png" and "I_ZelAsm_Mouse_ValidatePressed.png",
// found through the resource search path, and freed with the agent; a
// command still showing one of them is given its own cursor back first. An
// image that is not found gives no cursor: the agent then leaves the
// command's cursor alone where it would have shown that one. An agent that
// belongs to no command values all the same and touches no cursor.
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

class ExportedByZelAssemblyUIBase ZelAsmCmdValidationAgent : public ZelDialogAgent {
  ZelDeclareClass(ZelAsmCmdValidationAgent);

 public:
  // Behaviour 0 and command mode 3; defines the two cursors and registers
  // with the agent dispatcher.
  explicit ZelAsmCmdValidationAgent(const ZelString& name);

  // Follows the mouse (cursors, the click) and Enter; values the agent on a
  // click or, while enabled, on Enter. Every notification is then passed on
  // to the other activated agents. Answers as the dialog agent does.
  ZelNotifPropagationMode AnalyseNotification(ZelCommand* command, ZelNotification* notification) override;

  // 1 (the default): Enter validates; 0: it does not.
  unsigned char GetValidationByEnterPressState() const { return _validationByEnterPressState; }
  void SetValidationByEnterPressState(unsigned char state) { _validationByEnterPressState = state; }

 protected:
  ~ZelAsmCmdValidationAgent() override;

 private:
  // The state command the agent belongs to, or null. No reference added.
  ZelStateCommand* _GetRelatedCommand();
  void _SetValidateIcon();
  void _SetValidatePressedIcon();
  void _ResetIcon();
  // Makes cursor the command's default unless it is already, or there is no
  // command or no such cursor (0).
  void _ShowCursor(unsigned int cursor);

  unsigned char _pressed = 0;
  unsigned int _validateCursor = 0;         // defined by the agent, 0 when its image is missing
  unsigned int _validatePressedCursor = 0;  // likewise
  unsigned char _validationByEnterPressState = 1;
  ZelOmxSR<ZelAsmAgentDispatcherSingleton> _dispatcher;  // one reference
};

/*
 * Turns the mouse notifications an agent analyses into interaction bits for a command to read.
 * Each recognised notification adds its bits and values the agent through Accept, before the
 * dispatcher passes it on to the other agents. Bits accumulate until InitializeAcquisition clears
 * them.
 */
#include "ZelAsm3DBackgroundAgent.h"

#include "ZelAsmAgentAnalysis.h"
#include "ZelAsmAgentDispatcherSingleton.h"
#include "ZelAsmClassQuestions.h"

ZelAsmImplementClass(ZelAsm3DBackgroundAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull")

ZelAsm3DBackgroundAgent::ZelAsm3DBackgroundAgent(const ZelString& name) : ZelDialogAgent(name, 0, 3) {
  _dispatcher.Reset(ZelAsmAgentDispatcherSingleton::Join(this));
}

ZelAsm3DBackgroundAgent::~ZelAsm3DBackgroundAgent() = default;

ZelNotifPropagationMode ZelAsm3DBackgroundAgent::AnalyseNotification(ZelCommand* command,
                                                                     ZelNotification* notification) {
  return ZelAsmAnalyseAndPassOn(this, _dispatcher.Get(), command, notification, [&](const ZelMetaClass* kind) {
    if (kind->IsAKindOf(ZelActivate::MetaObject())) {
      ZelOmxSR<ZelBaseUnknown> event(command->SendObject(ZelMouseEvent::ClassName(), notification));
      // Without a mouse event, the keys of the previous press stay.
      if (auto* mouse = ZelSysDynamicCast(ZelMouseEvent, event.Get())) _keys = mouse->GetKeyState();
      _pressed = 1;
      _Record(BGActivate);
    } else if (kind->IsAKindOf(ZelEndManipulate::MetaObject())) {
      // Read before the reset: a second end with no activation between gives BGEndManipulate
      // alone.
      const bool click = _pressed != 0;
      _pressed = 0;
      _Record(click ? BGEndManipulate | BGClick : BGEndManipulate);
    } else if (kind->IsAKindOf(ZelPreactivate::MetaObject())) {
      _Record(BGPreactivate);
    } else if (kind->IsAKindOf(ZelMove::MetaObject())) {
      _Record(BGMove);
    } else if (kind->IsAKindOf(ZelEndPreactivate::MetaObject())) {
      _Record(BGEndPreactivate);
    }
  });
}

void ZelAsm3DBackgroundAgent::_Record(int bits) {
  // Added before Accept, so that code run by the valuation already finds them.
  _currentInteraction |= bits;
  Accept(nullptr, 0);
}

void ZelAsm3DBackgroundAgent::InitializeAcquisition() {
  // _pressed is kept: a release after this reset still counts as a click.
  _currentInteraction = BGNone;
  ZelDialogAgent::InitializeAcquisition();
}

void ZelAsm3DBackgroundAgent::GetCurrentInteraction(ZelBGInteraction& interaction) const {
  interaction = static_cast<ZelBGInteraction>(_currentInteraction);
}

#include "ZelAsmCmdValidationAgent.h"

#include "ZelAsmAgentAnalysis.h"
#include "ZelAsmAgentDispatcherSingleton.h"
#include "ZelAsmClassQuestions.h"
#include "ZelHostPixelImage.h"

ZelAsmImplementClass(ZelAsmCmdValidationAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull")

namespace {
// A cursor drawn from the image file of that name, its point the image's
// top-left pixel; 0 when the image is not found or not read.
unsigned int DefineCursor(const char* imageName) {
  const ZelString path = ZelGetImagePathName(imageName);
  if (path.IsNull()) return 0;
  ZelOmxSR<ZelPixelImage> image(ZelPixelImage::CreateFromFile(path, 1, 0));
  return image ? ZelDlgDefCur(8, 0, image.Get()) : 0;  // the cursor holds its own reference
}
}  // namespace

ZelAsmCmdValidationAgent::ZelAsmCmdValidationAgent(const ZelString& name)
    : ZelDialogAgent(name, 0, 3),
      _validateCursor(DefineCursor("I_ZelAsm_Mouse_Validate.png")),
      _validatePressedCursor(DefineCursor("I_ZelAsm_Mouse_ValidatePressed.png")) {
  _dispatcher.Reset(ZelAsmAgentDispatcherSingleton::Join(this));
}

ZelAsmCmdValidationAgent::~ZelAsmCmdValidationAgent() {
  // A valued click leaves the pressed cursor shown: the command must not be
  // left on a cursor freed here.
  if (ZelStateCommand* command = _GetRelatedCommand()) {
    const unsigned int shown = command->GetDefaultCursor();
    if (shown != 0 && (shown == _validateCursor || shown == _validatePressedCursor)) command->ResetDefaultCursor();
  }
  if (_validateCursor) ZelDialog::FreeCursor(_validateCursor);
  if (_validatePressedCursor) ZelDialog::FreeCursor(_validatePressedCursor);
}

ZelNotifPropagationMode ZelAsmCmdValidationAgent::AnalyseNotification(ZelCommand* command,
                                                                      ZelNotification* notification) {
  return ZelAsmAnalyseAndPassOn(this, _dispatcher.Get(), command, notification, [&](const ZelMetaClass* kind) {
    if (kind->IsAKindOf(ZelActivate::MetaObject())) {
      _pressed = 1;
      _SetValidatePressedIcon();
    } else if (kind->IsAKindOf(ZelEndManipulate::MetaObject())) {
      const bool click = _pressed != 0;
      _pressed = 0;  // before the valuation, which may start the next acquisition
      if (click)
        Accept(nullptr, 0);
      else
        _SetValidateIcon();
    } else if (kind->IsAKindOf(ZelManipulate::MetaObject())) {
      _pressed = 0;  // a drag is not a click
      _ResetIcon();
    } else if (kind->IsAKindOf(ZelPreactivate::MetaObject()) || kind->IsAKindOf(ZelMove::MetaObject())) {
      _SetValidateIcon();
    } else if (kind->IsAKindOf(ZelEndPreactivate::MetaObject())) {
      _ResetIcon();
    } else if (auto* key = ZelSysDynamicCast(ZelKeybdEvent, notification)) {
      if (key->GetKeyCode() == ZelKeybdEvent::EnterKey && _validationByEnterPressState != 0) Accept(nullptr, 0);
    }
  });
}

ZelStateCommand* ZelAsmCmdValidationAgent::_GetRelatedCommand() { return GetCallingCommand(); }

void ZelAsmCmdValidationAgent::_ShowCursor(unsigned int cursor) {
  ZelStateCommand* command = _GetRelatedCommand();
  if (command && cursor != 0 && command->GetDefaultCursor() != cursor) command->SetDefaultCursor(cursor);
}

void ZelAsmCmdValidationAgent::_SetValidateIcon() { _ShowCursor(_validateCursor); }

void ZelAsmCmdValidationAgent::_SetValidatePressedIcon() { _ShowCursor(_validatePressedCursor); }

void ZelAsmCmdValidationAgent::_ResetIcon() {
  if (ZelStateCommand* command = _GetRelatedCommand()) command->ResetDefaultCursor();
}

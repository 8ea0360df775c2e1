// Text contents in scripts. A content is made by its class name through the
// toolkit's introspection, as a style file would make it, and its published
// properties are set by name; its max length, which is not published, is set
// the way its text flag sets it.
#include "ZelSandboxTextContentActions.h"

#include <cmath>
#include <cstdlib>

#include "ZelAsmFlagButton.h"
#include "ZelAsmIndicatorTextContent.h"
#include "ZelHostSYPClassRegistry.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidGPLabel.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"

// Writes "event CONTENT CloseButtonClick" (or ReplaceButtonClick) for each
// click a content raises again.
class ZelSandboxContentListener : public ZelBaseUnknown {
  ZelDeclareClass(ZelSandboxContentListener);

 public:
  ZelSandboxContentListener(const std::string& name, ZelSandboxTranscript& transcript)
      : _name(name), _transcript(&transcript) {}
  // The sender is ignored: the name given at construction says which content raised the event, and
  // the event's own name tells the two buttons apart, so one listener serves both. Add puts the
  // clock in front and escapes the line.
  void OnEvent(ZelBaseUnknown*, ZelSYPEventArgs* args) {
    _transcript->Add("event", _name + " " + args->GetEvent()->GetName());
  }

 protected:
  // Protected, so that code outside the class cannot delete a listener directly; its life is
  // governed by references.
  ~ZelSandboxContentListener() override = default;

 private:
  std::string _name;
  ZelSandboxTranscript* _transcript;  // outlives the runner that holds this
};
ZelImplementClassFW(ZelSandboxContentListener, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyUIBase")

namespace {

// Returns the first placed widget that has this name and is also a text content; a widget of
// another class with the same name is passed over. Null when there is none. The pointer is
// borrowed from the runner's list, so callers do not release it.
ZelAsmIndicatorTextContent* Find(ZelSandboxRunner& r, const std::string& name) {
  for (ZelOmxSR<ZelVidWidget>& w : r.widgets.placed)
    if (w->GetName() == name.c_str())
      if (auto* content = ZelSysDynamicCast(ZelAsmIndicatorTextContent, w.Get())) return content;
  return nullptr;
}

// Null when the control does not offer the introspection interface or its adapter is of another
// class; SetByName tests for that before it sets anything.
ZelSYPIntrospectableAdapter* AdapterOf(ZelVidCtl* control) {
  ZelISYPIntrospectable_var introspectable(control);
  return introspectable ? ZelSysDynamicCast(ZelSYPIntrospectableAdapter, introspectable->GetIntrospectableAdapter())
                        : nullptr;
}

// Sets a published property by its name, as a style file does.
template <class Value>
void SetByName(ZelSandboxRunner& r, const ZelSandboxAction& a, const char* property, const Value& value) {
  ZelAsmIndicatorTextContent* content = Find(r, a.args[0]);
  ZelSYPIntrospectableAdapter* adapter = content ? AdapterOf(content) : nullptr;
  // A name that finds no content and a content without an adapter both end here, with the same
  // message.
  if (!adapter) {
    r.Miss(a.text + ": the content has no introspection");
    return;
  }
  r.Result(a, adapter->SetProperty(property, value));
}

// Escapes the quote and the backslash so that the end of the text stays recognisable: a"b becomes
// "a\"b". Control characters are left to Add, which runs afterwards: a real line feed ends up as
// \n, while a backslash followed by n ends up as \\n.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

void ZelSandboxRunContent(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelOmxSR<ZelBaseUnknown> made(ZelSYP::CreateObject("ZelAsmIndicatorTextContent"));
  auto* content = ZelSysDynamicCast(ZelAsmIndicatorTextContent, made.Get());
  if (!content) {
    r.Miss(a.text + ": the toolkit does not know the class ZelAsmIndicatorTextContent");
    return;
  }
  // Later actions reach the content through Find, which compares this name.
  content->SetName(a.args[0].c_str());
  // A text flag shows both buttons.
  content->SetCloseButtonVisibleState(1);
  content->SetReplaceButtonVisibleState(1);
  auto* listener = new ZelSandboxContentListener(a.args[0], r.transcript);
  r.widgets.listeners.emplace_back(listener);
  for (ZelSYPEvent* event :
       {ZelAsmIndicatorTextContent::CloseButtonClick(), ZelAsmIndicatorTextContent::ReplaceButtonClick()}) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(listener, &ZelSandboxContentListener::OnEvent));
    content->AddHandler(event, handler.Get(), 0);
  }
  // The runner's widgets take a reference of their own; made's goes at the brace.
  ZelSandboxPlaceWidget(r, a.args[0], ZelOmxRetain<ZelVidWidget>(content), std::strtod(a.args[1].c_str(), nullptr),
                        std::strtod(a.args[2].c_str(), nullptr));
}

// Works on the check state alone: the name is recorded and no widget is made.
void ZelSandboxDeclareContent(ZelSandboxCheckState& s, const std::vector<std::string>& args) {
  s.contents.insert(args[0]);
}

void ZelSandboxRunContentText(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  SetByName(r, a, "Text", ZelUnicodeString(a.args[1].c_str()));
}

void ZelSandboxRunContentCrop(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  // The word is read as a double and rounded, halves away from zero: "1.5" gives 2, "-0.5" gives
  // -1. A word that does not start with a number gives 0.
  SetByName(r, a, "CropState", static_cast<int>(std::lround(std::strtod(a.args[1].c_str(), nullptr))));
}

// Converts its number as the crop action does, but calls the setter directly instead of going
// through SetByName. A name that Find does not know leaves the action without effect or message.
void ZelSandboxRunContentMax(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  if (ZelAsmIndicatorTextContent* content = Find(r, a.args[0]))
    content->SetMaxTextLength(static_cast<int>(std::lround(std::strtod(a.args[1].c_str(), nullptr))));
}

void ZelSandboxRunContentClick(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmIndicatorTextContent* content = Find(r, a.args[0]);
  // Only the exact word close picks the close button; every other word picks the replace button.
  const char* part = a.args[1] == "close" ? "CloseButton" : "ReplaceButton";
  ZelVidWidget* button = content ? ZelSysDynamicCast(ZelVidWidget, content->RetrieveSypNamedObject(part)) : nullptr;
  // The test also moves the mouse: MoveOnto runs only once the button is found, and the click
  // below relies on it having succeeded.
  if (!button || !ZelHostMouse::MoveOnto(button, "ButtonBGHandle")) {
    r.Miss(a.text + ": the button is not under the mouse");
    return;
  }
  // Read after the move, so that the runner's pointer is brought to where the mouse now is before
  // the click is sent.
  const ZelMathPoint2Df at = ZelHostMouse::Position();
  r.pointer.MoveTo(at.GetX(), at.GetY());
  ZelHostMouse::Click();
}

void ZelSandboxRunContentRead(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelAsmIndicatorTextContent* content = Find(r, a.args[0]);
  if (!content) return;
  // What the user reads: the holders shown, in their order.
  std::string shown;
  // Each pair is a holder, whose visibility decides, and the label whose text is taken. The texts
  // are joined in this order: "Ge", "ar" and "..." all shown give "Gear...", and with the second
  // holder hidden "Ge...".
  const char* const holders[][2] = {
      {"BeginTextLabelControl", "TextLabelBegin"}, {"EndTextLabelControl", "TextLabelEnd"}, {"DotsControl", "Dots"}};
  for (const auto& h : holders) {
    auto* holder = ZelSysDynamicCast(ZelVidWidget, content->RetrieveSypNamedObject(h[0]));
    auto* label = ZelSysDynamicCast(ZelVidGPLabel, content->RetrieveSypNamedObject(h[1]));
    if (holder && label && holder->GetVisibleFlag()) shown += label->GetText().ConvertToChar();
  }
  // Writes the whole text beside the shown one, so that a transcript reveals what cropping left
  // out, as in: read t1 text "Gearbox" shown "Gear..." and then the crop state and max length as
  // numbers.
  r.transcript.Add("read", a.args[0] + " text " + Quote(content->GetText().ConvertToChar()) + " shown " + Quote(shown) +
                               " crop " + std::to_string(content->GetCropState()) + " max " +
                               std::to_string(content->GetMaxTextLength()));
}

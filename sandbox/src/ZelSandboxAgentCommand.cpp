/*
 * Plays one state command through the host's dialog drivers and turns what the engine journals
 * into transcript lines. A mouse or key call first sets _event, the text that its delivery lines
 * end with, then calls the host and then Flush. Flush empties the journal through Translate, notes
 * the end of the command once, and writes the background agent's record if its text differs from
 * _written.
 */
#include "ZelSandboxAgentCommand.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ZelAsm3DBackgroundAgent.h"
#include "ZelAsmCmdValidationAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostPixelImage.h"
#include "ZelSandboxCommand.h"
#include "ZelSandboxTranscript.h"

namespace {

using BG = ZelAsm3DBackgroundAgent;

// Whether two images hold the same pixels.
bool SamePixels(ZelPixelImage* a, ZelPixelImage* b) {
  // The sizes are compared first, so memcmp reads the same number of bytes, four per pixel, from
  // both buffers. A null image matches nothing, not even another null.
  return a && b && a->GetWidth() == b->GetWidth() && a->GetHeight() == b->GetHeight() &&
         std::memcmp(a->GetPixels(), b->GetPixels(), 4ul * a->GetWidth() * a->GetHeight()) == 0;
}

bool DrawnFrom(unsigned int cursor, const char* imageName) {
  const ZelString path = ZelGetImagePathName(imageName);
  if (path.IsNull()) return false;
  ZelOmxSR<ZelPixelImage> file(ZelPixelImage::CreateFromFile(path, 1, 0));
  return SamePixels(ZelHostDialog::CursorImage(cursor), file.Get());
}

const struct {
  int bit;
  const char* name;
} kBits[] = {{BG::BGNone, "none"},
             {BG::BGActivate, "activate"},
             {BG::BGEndManipulate, "endmanipulate"},
             {BG::BGClick, "click"},
             {BG::BGPreactivate, "preactivate"},
             {BG::BGMove, "move"},
             {BG::BGEndPreactivate, "endpreactivate"}};

// Appends word to a list joined by '+' (appended piece by piece: g++ 12
// warns, in release builds, on a literal plus a temporary string).
void AddWord(std::string& text, const char* word) {
  if (!text.empty()) text += '+';
  text += word;
}

// What a delivery line adds for a mouse event: " at X Y keys KEYS".
std::string MouseText(int x, int y, int keyState) {
  return std::string(" at ")
      .append(std::to_string(x))
      .append(" ")
      .append(std::to_string(y))
      .append(" keys ")
      .append(ZelSandboxKeysText(keyState));
}

}  // namespace

ZelSandboxAgentCommand::ZelSandboxAgentCommand(const std::string& name, ZelSandboxTranscript& transcript)
    : _name(name),
      _transcript(&transcript),
      _command(new ZelStateCommand(name.c_str())),
      _background(new ZelAsm3DBackgroundAgent(kBackground)),
      _validate(new ZelAsmCmdValidationAgent(kValidate)) {
  const int editing = _command->AddState("Editing");
  _command->AddAgent(editing, _background.Get());
  // The transition goes to state 0, the end, so valuing the validation agent ends the command; the
  // background agent has no transition here and leaves it in Editing.
  _command->AddTransition(editing, _validate.Get(), 0);
  _transcript->Add("command", _name + " started");
  _running = ZelHostDialog::Run(_command.Get());
  // The record at the start is the baseline, so the Flush below finds no change and writes no
  // interaction line.
  _written = Interaction();
  Flush();
}

ZelSandboxAgentCommand::~ZelSandboxAgentCommand() {
  // No Flush follows, so whatever this stop journals stays out of the transcript.
  ZelHostDialog::Stop(_command.Get());
  // The agents go before the command, so the validation agent gives the
  // command its own cursor back.
  _validate.Reset();
  _background.Reset();
}

bool ZelSandboxAgentCommand::IsRunning() const { return _command->IsRunning() != 0; }

ZelSandboxCursorPicture ZelSandboxAgentCommand::Cursor() const { return ZelSandboxCursorOf(_command.Get()); }

void ZelSandboxAgentCommand::Stop() {
  ZelHostDialog::Stop(_command.Get());
  Flush();
}

bool ZelSandboxAgentCommand::Move(const char* agent, int x, int y) {
  // While a press is held, a move carries the keys of that press: after a press with ctrl, a move
  // to 620 460 gives " at 620 460 keys ctrl".
  _event = MouseText(x, y, _buttonDown ? _pressKeys : 0);
  const bool delivered = ZelHostDialog::Move(_command.Get(), agent, x, y);
  Flush();
  return delivered;
}

bool ZelSandboxAgentCommand::Leave() {
  // Leaving has no position; without this its deliveries would end with the text of the previous
  // call.
  _event.clear();
  const bool delivered = ZelHostDialog::Leave(_command.Get());
  Flush();
  return delivered;
}

bool ZelSandboxAgentCommand::Press(const char* agent, int keyState, int x, int y) {
  _event = MouseText(x, y, keyState);
  const bool delivered = ZelHostDialog::Press(_command.Get(), agent, keyState, x, y);
  // Only a delivered press counts as held; its keys then serve for later moves and for the
  // release.
  if (delivered) _buttonDown = true, _pressKeys = keyState;
  Flush();
  return delivered;
}

bool ZelSandboxAgentCommand::Release(const char* agent, int x, int y) {
  // Built before _buttonDown is cleared, or the keys of the press would be lost. The button counts
  // as up afterwards even when the release is not delivered.
  _event = MouseText(x, y, _buttonDown ? _pressKeys : 0);
  _buttonDown = false;
  const bool delivered = ZelHostDialog::Release(_command.Get(), agent, x, y);
  Flush();
  return delivered;
}

bool ZelSandboxAgentCommand::Key(const char* agent, int keyCode) {
  _event = std::string(" code ").append(keyCode == ZelKeybdEvent::EnterKey    ? "Enter"
                                        : keyCode == ZelKeybdEvent::EscapeKey ? "Escape"
                                                                              : std::to_string(keyCode));
  const bool delivered = ZelHostDialog::Key(_command.Get(), agent, keyCode);
  Flush();
  return delivered;
}

void ZelSandboxAgentCommand::SetEnterValidates(bool validates) {
  _validate->SetValidationByEnterPressState(validates ? 1 : 0);
}

void ZelSandboxAgentCommand::Read() {
  // This works on an ended command too: state 0 is the end, so the line says ended instead of
  // naming a state.
  const int state = _command->GetCurrentState();
  _transcript->Add("read", _name + (state ? std::string(" state ").append(StateName(state)) : std::string(" ended")) +
                               " cursor " + CursorName(ZelHostDialog::ShownCursor(_command.Get())));
  _transcript->Add("read", _name + " " + kBackground + " interaction " + Interaction() + " valuations " +
                               std::to_string(_background->GetValuationCount()));
  _transcript->Add("read", _name + " " + kValidate + " valuations " + std::to_string(_validate->GetValuationCount()) +
                               " enter " + (_validate->GetValidationByEnterPressState() ? "validates" : "ignored"));
}

void ZelSandboxAgentCommand::Flush() {
  const std::vector<std::string> entries = ZelHostDialog::Journal(_command.Get());
  ZelHostDialog::ClearJournal(_command.Get());
  for (const std::string& e : entries) Translate(e);
  // Comes after the journal's lines, so the end follows the delivery and valuation that led to it;
  // _running keeps it from being written twice.
  if (_running && !IsRunning()) {
    _running = false;
    _transcript->Add("command", _name + " ended");
  }
  const std::string now = Interaction();
  if (now != _written) {
    _written = now;
    _transcript->Add("interaction", _name + " " + now);
  }
}

// The journal's lines (ZelHostDialogDrivers.h) with the command's name and
// the names of states and cursors.
void ZelSandboxAgentCommand::Translate(const std::string& e) {
  auto startsWith = [&e](const char* prefix) { return e.rfind(prefix, 0) == 0; };
  if (startsWith("cursor ")) {
    _transcript->Add("cursor",
                     _name + " " + CursorName(static_cast<unsigned int>(std::strtoul(e.c_str() + 7, nullptr, 10))));
  } else if (startsWith("acquire ")) {
    _transcript->Add("acquire", _name + " " + e.substr(8));
  } else if (startsWith("valued ")) {
    // An entry with a transition has the form "Validate: 1 > 0"; with Editing as state 1 it is
    // written as "Validate Editing > end". One without a colon names no states and is written
    // unchanged.
    const std::string rest = e.substr(7);
    const std::size_t colon = rest.find(": ");
    if (colon == std::string::npos) return _transcript->Add("valued", _name + " " + rest);
    const std::string states = rest.substr(colon + 2);
    const std::size_t arrow = states.find(" > ");
    const int from = std::atoi(states.substr(0, arrow).c_str()), to = std::atoi(states.substr(arrow + 3).c_str());
    _transcript->Add("valued", _name + " " + rest.substr(0, colon) + " " + StateName(from) + " > " + StateName(to));
  } else {
    // An entry with no known prefix is read as a delivery: "ZelEndManipulate > Background" becomes
    // "ZelEndManipulate Background" followed by _event.
    const std::size_t arrow = e.find(" > ");
    _transcript->Add("deliver", _name + " " + e.substr(0, arrow) + " " + e.substr(arrow + 3) + _event);
  }
}

std::string ZelSandboxAgentCommand::CursorName(unsigned int cursor) {
  if (cursor == 0) return "own";
  // Recognising a cursor loads up to two image files and compares pixels, so each name is worked
  // out once and kept, numbered fallbacks such as cursor12 included.
  auto known = _cursorNames.find(cursor);
  if (known != _cursorNames.end()) return known->second;
  std::string name = DrawnFrom(cursor, "I_ZelAsm_Mouse_Validate.png") ? "validate"
                     : DrawnFrom(cursor, "I_ZelAsm_Mouse_ValidatePressed.png")
                         ? "pressed"
                         : std::string("cursor").append(std::to_string(cursor));
  _cursorNames[cursor] = name;
  return name;
}

std::string ZelSandboxAgentCommand::StateName(int state) const {
  return state == 0 ? std::string("end") : std::string(_command->GetStateName(state));
}

std::string ZelSandboxAgentCommand::Interaction() const {
  BG::ZelBGInteraction bits;
  _background->GetCurrentInteraction(bits);
  std::string text;
  for (const auto& b : kBits)
    if (bits & b.bit) AddWord(text, b.name);
  // The keys are part of the text, so a change of keys alone also makes Flush write an interaction
  // line.
  return text + " keys " + ZelSandboxKeysText(_background->GetKeys());
}

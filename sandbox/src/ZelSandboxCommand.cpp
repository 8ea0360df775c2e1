/*
 * Plays a dialog command with one waiting state and writes what the engine did to the transcript.
 * The mouse and key actions go through Drive, which flushes the engine's journal before and after
 * the call, so that each delivery is written with the position or key that caused it. Flush passes
 * the journal's entries to Translate, which puts names in place of state and cursor numbers. After
 * a call that may have ended the command, CheckEnded compares the engine's state with _running,
 * writes the end line once per run and frees the cursors.
 */
#include "ZelSandboxCommand.h"

#include <cairo.h>

#include <cstdlib>

#include "ZelHostCatalogsDrivers.h"
#include "ZelHostDialog.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostPixelImage.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelSandboxClickAgent.h"
#include "ZelSandboxTranscript.h"

namespace {

const char* const kPicking = "Picking";

// A cross-hair of 21 x 21 pixels: dark arms with a gap at the centre and a
// centre dot, each pixel of them ringed in white so that it shows on any body.
ZelOmxSR<ZelPixelImage> CrossImage() {
  constexpr int size = 21, c = size / 2;
  // With c = 10 the arms cover pixels 1 to 7 and 13 to 19, which leaves rows and columns 0 and 20
  // for the white ring.
  auto ink = [](int x, int y) {
    const int dx = std::abs(x - c), dy = std::abs(y - c);
    return (dx == 0 && dy == 0) || (y == c && dx >= 3 && dx <= 9) || (x == c && dy >= 3 && dy <= 9);
  };
  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(size, size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (ink(x, y)) {
        image->SetPixel(x, y, 20, 24, 32, 255);
        continue;
      }
      bool ringed = false;
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx)
          ringed = ringed || (nx >= 0 && ny >= 0 && nx < size && ny < size && ink(nx, ny));
      if (ringed) image->SetPixel(x, y, 255, 255, 255, 230);
    }
  return image;
}

// The pixels of a PNG file, or null when it cannot be read.
ZelOmxSR<ZelPixelImage> PngImage(const std::string& path) {
  // On failure cairo returns an error surface, not null, so the status decides below and the
  // destroy at the end is due in both cases.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ZelOmxSR<ZelPixelImage> image;
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  const cairo_format_t format = cairo_image_surface_get_format(png);
  // The loop reads 4 bytes per pixel, so only the two formats laid out that way are taken; another
  // one gives null, like a file that cannot be read.
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && w > 0 && h > 0 &&
      (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
    image.Reset(new ZelPixelImage(w, h));
    cairo_surface_flush(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A row takes stride bytes, which may be more than 4 * w. The pixel is one 32-bit word in
        // the machine's byte order, so the shifts find the channels on any machine.
        const std::uint32_t p =
            *reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride + 4 * std::size_t(x));
        // The top byte of an RGB24 pixel is unused, so such a pixel is made opaque.
        const unsigned a = format == CAIRO_FORMAT_ARGB32 ? p >> 24 : 255;
        // Cairo keeps colours premultiplied by alpha; an image's are straight.
        auto straight = [a](unsigned v) { return static_cast<unsigned char>(a ? (v * 255 + a / 2) / a : 0); };
        // At alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. Adding a / 2 rounds to the
        // nearest value, and alpha 0 gives 0 instead of a division by zero.
        image->SetPixel(x, y, straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff),
                        static_cast<unsigned char>(a));
      }
  }
  cairo_surface_destroy(png);
  return image;
}

}  // namespace

// The names come in a fixed order and other bits are left out, so the same modifiers give the same
// text. ZelSandboxParseKeys reads it back, except for "none", which it refuses.
std::string ZelSandboxKeysText(int keyState) {
  std::string text;
  for (const auto& [bit, name] :
       {std::pair{int(ZelMouseEvent::ControlKey), "ctrl"}, std::pair{int(ZelMouseEvent::ShiftKey), "shift"},
        std::pair{int(ZelMouseEvent::AltKey), "alt"}})
    if (keyState & bit) {
      if (!text.empty()) text += '+';
      text += name;
    }
  return text.empty() ? "none" : text;
}

// On failure keyState keeps the keys read so far: "ctrl+x" returns false with the control bit set,
// so callers must look at the result first.
bool ZelSandboxParseKeys(const std::string& word, int& keyState) {
  keyState = 0;
  // Running up to s == size() lets an empty key be seen: "ctrl+" gives a last key "" at s = 5 and
  // is refused, as is an empty word. "ctrl+alt" stops at s = 9, past its size of 8.
  for (std::size_t s = 0, e; s <= word.size(); s = e + 1) {
    e = word.find('+', s);
    if (e == std::string::npos) e = word.size();
    const std::string key = word.substr(s, e - s);
    const int bit = key == "ctrl"    ? ZelMouseEvent::ControlKey
                    : key == "shift" ? ZelMouseEvent::ShiftKey
                    : key == "alt"   ? ZelMouseEvent::AltKey
                                     : 0;
    // Refuses an unknown key and a repeated one, such as "ctrl+ctrl".
    if (!bit || (keyState & bit)) return false;
    keyState |= bit;
  }
  return true;
}

ZelSandboxCommand::ZelSandboxCommand(const std::string& name, ZelSandboxTranscript& transcript,
                                     ZelPathElementAgent* pick, const std::vector<ZelDialogAgent*>& listeners)
    : _name(name), _transcript(&transcript) {
  _command.Reset(new ZelStateCommand(name.c_str()));
  // A given agent is also held by its caller, so a reference is added; one made here hands over
  // the reference it was created with.
  _pick = pick ? ZelOmxRetain(pick) : ZelOmxSR<ZelPathElementAgent>(new ZelPathElementAgent(kPick));
  _pickName = _pick->GetName().ConvertToChar();
  _validate.Reset(new ZelSandboxClickAgent(kValidate));
  const int picking = _command->AddState(kPicking);
  // The pick agent first: the engine finds agents by name, and the level
  // selector gives its activation agent the pick agent's name.
  _command->AddTransition(picking, _pick.Get(), picking);
  // State 0 is the end of the command, so valuing this agent finishes it, while the other
  // transitions lead back to picking.
  _command->AddTransition(picking, _validate.Get(), 0);
  for (ZelDialogAgent* agent : listeners) {
    _listeners.push_back(ZelOmxRetain(agent));
    _command->AddTransition(picking, agent, picking);
  }
}

// Other names, and null, pass through unchanged. The result points into _pickName or is the
// caller's own pointer, so it is not to be freed.
const char* ZelSandboxCommand::Named(const char* agent) const {
  return agent && std::string(agent) == kPick ? _pickName.c_str() : agent;
}

// The command is stopped before its cursors are freed, since it may be showing one of them.
ZelSandboxCommand::~ZelSandboxCommand() {
  ZelHostDialog::Stop(_command.Get());
  FreeCursors();
}

bool ZelSandboxCommand::IsRunning() const { return _command->IsRunning() != 0; }

// Entries left in the journal are written before the started line. The command may already end
// inside Run, hence the check; if Run answers false, no end line follows.
void ZelSandboxCommand::Start() {
  Flush();
  _transcript->Add("command", _name + " started");
  _running = ZelHostDialog::Run(_command.Get());
  CheckEnded();
}

void ZelSandboxCommand::Stop() {
  ZelHostDialog::Stop(_command.Get());
  CheckEnded();
}

// Acts only when _running is set and the engine has stopped. The last entries are flushed first,
// so that the valuation that ended the command stands before its end line.
void ZelSandboxCommand::CheckEnded() {
  if (!_running || IsRunning()) return;
  Flush();
  _running = false;
  _buttonDown = false;
  FreeCursors();
  _transcript->Add("command", _name + " ended");
}

// _cursorNames is kept, so a later line about a freed cursor still gives its name. With _cursors
// empty, a new run defines its cursors again.
void ZelSandboxCommand::FreeCursors() {
  for (const auto& [key, cursor] : _cursors) ZelDialog::FreeCursor(cursor);
  _cursors.clear();
}

// _event is set only between the two flushes, so entries from before the call do not get its text.
// It is cleared before CheckEnded, whose own flush belongs to no call.
template <class Call>
bool ZelSandboxCommand::Drive(const std::string& event, Call call) {
  Flush();  // what came before is not of this call
  _event = event;
  const bool delivered = call();
  Flush();
  _event.clear();
  CheckEnded();
  return delivered;
}

namespace {
std::string MouseText(int x, int y, int keyState) {
  return "at " + ZelSandboxNumber(x) + " " + ZelSandboxNumber(y) + " keys " + ZelSandboxKeysText(keyState);
}
}  // namespace

// The driver takes no keys; a move with the button down is written with those of the press, any
// other with "none".
bool ZelSandboxCommand::Move(const char* agent, int x, int y) {
  SeePointer(x, y);
  return Drive(MouseText(x, y, _buttonDown ? _pressKeys : 0),
               [&] { return ZelHostDialog::Move(_command.Get(), Named(agent), x, y); });
}

bool ZelSandboxCommand::Press(const char* agent, int keyState, int x, int y) {
  SeePointer(x, y);
  return Drive(MouseText(x, y, keyState), [&] {
    const bool delivered = ZelHostDialog::Press(_command.Get(), Named(agent), keyState, x, y);
    // Set inside the call, before Drive reaches CheckEnded: if the press ends the command, the
    // button is cleared again. Set after Drive, it would stay down on an ended command.
    if (delivered) _buttonDown = true, _pressKeys = keyState;
    return delivered;
  });
}

bool ZelSandboxCommand::Release(const char* agent, int x, int y) {
  SeePointer(x, y);
  // Read before the button is cleared, so the release is written with the keys of its press. The
  // button then counts as up even if the release is not delivered.
  const int keyState = _buttonDown ? _pressKeys : 0;
  _buttonDown = false;
  return Drive(MouseText(x, y, keyState), [&] { return ZelHostDialog::Release(_command.Get(), Named(agent), x, y); });
}

bool ZelSandboxCommand::Key(int keyCode) {
  const std::string code = keyCode == ZelKeybdEvent::EnterKey    ? "Enter"
                           : keyCode == ZelKeybdEvent::EscapeKey ? "Escape"
                                                                 : std::to_string(keyCode);
  return Drive("code " + code, [&] { return ZelHostDialog::Key(_command.Get(), kValidate, keyCode); });
}

// Does not use Drive, as the offer line already tells the keys and the place. What the engine logs
// during the pick waits for the next flush, which CheckEnded makes at once if the pick ended the
// command.
bool ZelSandboxCommand::Pick(ZelPathElement* path, int keyState, const std::string& where) {
  Flush();
  _transcript->Add("offer", _name + " " + _pickName + " " + ZelSandboxPathText(path) + " " + where + " keys " +
                                ZelSandboxKeysText(keyState));
  const bool valued = ZelHostDialog::Pick(_command.Get(), _pickName.c_str(), path, keyState);
  CheckEnded();
  return valued;
}

bool ZelSandboxCommand::SetCursor(const std::string& name, int hotSpot, std::string& why) {
  if (name == "pointer") {
    _command->ResetDefaultCursor();
    return true;
  }
  // The hot spot is part of the key, so "cross 0" and "cross 1" are two cursors.
  const std::string key = name + " " + std::to_string(hotSpot);
  auto known = _cursors.find(key);
  unsigned int cursor = known == _cursors.end() ? 0 : known->second;
  if (!cursor) {
    ZelOmxSR<ZelPixelImage> image;
    if (name == "cross") {
      image = CrossImage();
    } else {
      const std::string file = ZelHostResources::FindFile(name + ".png");
      if (file.empty()) {
        why = "no " + name + ".png in the resource folders";
        return false;
      }
      image = PngImage(file);
      if (!image) {
        why = file + " is not a PNG image";
        return false;
      }
    }
    cursor = ZelDlgDefCur(8, hotSpot, image.Get());
    if (!cursor) {
      why = "the host refused the cursor";
      return false;
    }
    // Recorded only once the cursor is defined, so a name that failed is tried again at the next
    // call.
    _cursors[key] = cursor;
    _cursorNames[cursor] = name;
  }
  _command->SetDefaultCursor(cursor);
  return true;
}

std::string ZelSandboxCommand::CursorName(unsigned int cursor) const {
  if (cursor == 0) return "pointer";
  auto named = _cursorNames.find(cursor);
  if (named != _cursorNames.end()) return named->second;
  // A cursor that another defined (an agent of the library's): its image.
  ZelPixelImage* image = ZelHostDialog::CursorImage(cursor);
  if (!image) return "freed";
  return "image " + std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight());
}

// State 0 is the end and not a state that was added, so the command is not asked for its name.
std::string ZelSandboxCommand::StateName(int state) const { return state == 0 ? "end" : _command->GetStateName(state); }

void ZelSandboxCommand::Flush() {
  const std::vector<std::string> entries = ZelHostDialog::Journal(_command.Get());
  // Cleared before the first line is written, so that a Flush reached again while writing does not
  // repeat the same entries.
  ZelHostDialog::ClearJournal(_command.Get());
  for (const std::string& entry : entries) Translate(entry);
}

// The journal's lines (ZelHostDialogDrivers.h) as transcript lines, with
// states and cursors by name.
void ZelSandboxCommand::Translate(const std::string& entry) {
  auto starts = [&entry](const char* prefix) { return entry.rfind(prefix, 0) == 0; };
  const std::string who = _name + " ";
  // Has to come before the general " > " case below, which would write it as a delivery.
  if (starts("pick > ")) return;  // Pick wrote its offer line already
  if (starts("acquire ")) return _transcript->Add("acquire", who + entry.substr(8));
  if (starts("cursor ")) {
    const unsigned long cursor = std::strtoul(entry.c_str() + 7, nullptr, 10);
    return _transcript->Add("cursor", who + CursorName(static_cast<unsigned int>(cursor)));
  }
  if (starts("valued ")) {
    // In "valued Pick: 1 > 1" the colon is at 11, so the agent is the 4 characters from 7 and the
    // states are read at 13 and 17. The last colon is taken, so a name may hold one itself;
    // without an arrow the target is 0, the end.
    const std::size_t colon = entry.rfind(": ");
    if (colon == std::string::npos) return _transcript->Add("valued", who + entry.substr(7));
    const std::size_t arrow = entry.find(" > ", colon);
    const int from = std::atoi(entry.c_str() + colon + 2);
    const int to = arrow == std::string::npos ? 0 : std::atoi(entry.c_str() + arrow + 3);
    return _transcript->Add("valued", who + entry.substr(7, colon - 7) + " " + StateName(from) + " > " + StateName(to));
  }
  const std::size_t arrow = entry.find(" > ");
  if (arrow != std::string::npos)  // "<notification> > <agent>", with the mouse event or key of the call
    return _transcript->Add(
        "deliver", who + entry.substr(0, arrow) + " " + entry.substr(arrow + 3) + (_event.empty() ? "" : " " + _event));
  // An entry of no known form is kept whole, so nothing in the journal is lost.
  _transcript->Add("dialog", who + entry);
}

void ZelSandboxCommand::Read() {
  // Brings the transcript up to date, so that the values read below follow the events that led to
  // them.
  Flush();
  ZelDialogAgent* activated = _command->GetActivatedAgent();
  _transcript->Add("read", _name + " running " + std::to_string(_command->IsRunning()) + " state " +
                               (IsRunning() ? StateName(_command->GetCurrentState()) : "-") + " activated " +
                               (activated ? activated->GetName().ConvertToChar() : "-") + " cursor " +
                               CursorName(ZelHostDialog::ShownCursor(_command.Get())));
  std::vector<ZelDialogAgent*> agents = {_pick.Get(), _validate.Get()};
  for (const ZelOmxSR<ZelDialogAgent>& listener : _listeners) agents.push_back(listener.Get());
  for (ZelDialogAgent* agent : agents) {
    std::string line = _name + " " + agent->GetName().ConvertToChar() + " activated " +
                       std::to_string(agent->IsActivated()) + " valued " + std::to_string(agent->IsOutputSet()) +
                       " valuations " + std::to_string(agent->GetValuationCount()) + " acquisitions " +
                       std::to_string(agent->GetAcquisitionCount());
    // Only the pick agent is asked for modifier keys, so the other agents' lines end at their
    // acquisitions.
    if (agent == _pick.Get()) line += " keys " + ZelSandboxKeysText(_pick->GetModifier());
    _transcript->Add("read", line);
  }
}

ZelSandboxCursorPicture ZelSandboxCursorOf(ZelStateCommand* command) {
  ZelSandboxCursorPicture picture;
  int hotSpot = 0;
  ZelPixelImage* image = command && command->IsRunning()
                             ? ZelHostDialog::CursorImage(ZelHostDialog::ShownCursor(command), &hotSpot)
                             : nullptr;
  // A null or stopped command and a cursor without an image all give the empty picture.
  if (!image || !image->GetPixels()) return picture;
  picture.width = image->GetWidth();
  picture.height = image->GetHeight();
  picture.hotSpot = hotSpot;
  // Copies 4 bytes per pixel, 1764 for the 21 x 21 cross, so the picture outlives the cursor. The
  // cast makes the product a size_t, out of reach of int overflow.
  picture.rgba.assign(image->GetPixels(), image->GetPixels() + 4 * std::size_t(picture.width) * picture.height);
  return picture;
}

ZelSandboxCursorPicture ZelSandboxCommand::Cursor() const {
  return IsRunning() ? ZelSandboxCursorOf(_command.Get()) : ZelSandboxCursorPicture();
}

// Reads like "command Select · Picking"; a command that was not started yet also shows "ended".
std::string ZelSandboxCommand::Note() const {
  return "command " + _name + " \u00b7 " + (IsRunning() ? StateName(_command->GetCurrentState()) : "ended");
}

// The demonstration: starts the stand-in host, loads the library the way the
// host application does (by opening its modules and calling its entry point),
// shows what the load entered into the host's dictionary and which names can
// be created by name, then plays a balloon the way a command and its user
// would, printing one line per event the balloon raises, and unloads.
#include <cstdio>
#include <set>
#include <string>

#include "ZelAsmBalloon.h"
#include "ZelAsmBalloonButton.h"
#include "ZelAsmBalloonCombo.h"
#include "ZelAsmBalloonComboItem.h"
#include "ZelAsmBalloonGenericSYPEvent.h"
#include "ZelAsmBalloonSYPEvent.h"
#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostObjectModel.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// kind added later; a value outside the four ends up as "?".
const char* KindText(ZelDictionaryEntry::Kind kind) {
  switch (kind) {
    case ZelDictionaryEntry::Implementation:
      return "implements";
    case ZelDictionaryEntry::CreationByName:
      return "by name";
    case ZelDictionaryEntry::InterfaceIdentifier:
      return "interface";
    case ZelDictionaryEntry::Refused:
      return "refused";
  }
  return "?";
}

// Both arguments are list sizes taken before the load, and each list is printed from that index
// on: with 5 entries before and 8 now, entries 5, 6 and 7 are shown. The caller must therefore
// measure after the session starts and before the library is loaded.
void PrintLoad(std::size_t journalBefore, std::size_t namesBefore) {
  std::printf("dictionary entries made by the load, in order:\n");
  const auto& journal = ZelHostDictionary::Journal();
  if (journal.size() == journalBefore) std::printf("  (none)\n");
  std::set<std::string> seen;  // each entry is made once: a repeat would show here
  for (std::size_t i = journalBefore; i < journal.size(); ++i) {
    const ZelDictionaryEntry& e = journal[i];
    // insert() reports false in second when the key is already in the set. The key joins kind,
    // name and interface name, with "|" keeping "AB" + "C" apart from "A" + "BC". The extended
    // class is not part of it, so two entries that differ only there count as a repeat.
    const bool again = !seen.insert(std::to_string(e.kind) + e.name + "|" + e.interfaceName).second;
    std::string line = std::string("  ") + KindText(e.kind) + ": " + e.name;
    if (e.kind == ZelDictionaryEntry::Implementation) {
      line += " -> " + e.interfaceName;
      if (!e.extendedClass.empty()) line += " (extends " + e.extendedClass + ")";
    } else if (e.kind == ZelDictionaryEntry::InterfaceIdentifier) {
      line += " (metaclass accessor " + e.interfaceName + ")";
    }
    if (again) line += " (entered again)";
    std::printf("%s\n", line.c_str());
  }

  std::printf("\nnames that can be created by name:\n");
  const auto& names = ZelHostDictionary::NamesCreatableByName();
  if (names.size() == namesBefore) std::printf("  (none)\n");
  for (std::size_t i = namesBefore; i < names.size(); ++i) {
    ZelBaseUnknown* made = ZelCreateObjectByName(names[i].c_str());
    std::printf("  %s -> %s\n", names[i].c_str(), made ? made->IsA() : "(creation failed)");
    // The object is made only to show that creation works; without this release it would be among
    // the objects counted as left alive at the end. A failed creation is printed but does not
    // change the exit code.
    if (made) made->Release();
  }
}

}  // namespace

// What the command does with its balloon's events: print them, and close the
// balloon when the user clicks its close button.
class ZelAsmDemoCommand : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmDemoCommand);

 public:
  explicit ZelAsmDemoCommand(ZelAsmBalloon* balloon) : _balloon(balloon) {
    for (ZelSYPEvent* event :
         {ZelAsmBalloon::ButtonClick(), ZelAsmBalloon::ButtonEnter(), ZelAsmBalloon::ButtonLeave(),
          ZelAsmBalloon::ComboSelect(), ZelAsmBalloon::ComboPreselect(), ZelAsmBalloon::ComboAutohide()}) {
      // The constructor gives up its own reference as soon as the handler is added and keeps no
      // pointer to it, so the command has no means of removing a handler later.
      ZelSYPEventHandler* handler = ZelSYPMakeHandler(this, &ZelAsmDemoCommand::OnEvent);
      balloon->AddHandler(event, handler);
      handler->Release();
    }
    // These events come with another argument type, which carries a button kind instead of a
    // component id, hence the separate handler method.
    for (ZelSYPEvent* event : {ZelAsmBalloon::GenericButtonClick(), ZelAsmBalloon::GenericButtonEnter(),
                               ZelAsmBalloon::GenericButtonLeave()}) {
      ZelSYPEventHandler* handler = ZelSYPMakeHandler(this, &ZelAsmDemoCommand::OnGenericEvent);
      balloon->AddHandler(event, handler);
      handler->Release();
    }
  }

 protected:
  ~ZelAsmDemoCommand() override = default;

 private:
  // One method serves six events and tells them apart by name. Only the two combo events that
  // concern an item fill it in, so a button click prints "ButtonClick Fix", a choice prints
  // "ComboSelect Mode Flexible", and ComboAutohide prints the combo's id alone.
  void OnEvent(ZelBaseUnknown*, ZelAsmBalloonSYPEvent* args) {
    ZelUnicodeString id;
    args->GetComponentId(id);
    const std::string name = args->GetEvent()->GetName();
    ZelUnicodeString item;
    if (name == "ComboPreselect") _balloon->GetPreselectedItemCombo(id, item);
    if (name == "ComboSelect") _balloon->GetSelectedItemCombo(id, item);
    std::printf("  %s %s%s%s\n", name.c_str(), id.ConvertToChar(), item.IsNull() ? "" : " ", item.ConvertToChar());
  }
  void OnGenericEvent(ZelBaseUnknown*, ZelAsmBalloonGenericSYPEvent* args) {
    ZelAsmBalloon::ZelGenericButton kind = ZelAsmBalloon::NoGenericButton;
    args->GetGenericButton(kind);
    std::printf("  %s %d\n", args->GetEvent()->GetName(), static_cast<int>(kind));
    // Hiding the balloon here is what the "visible" value printed at the end of PlayBalloon
    // reflects.
    if (std::string(args->GetEvent()->GetName()) == "GenericButtonClick" && kind == ZelAsmBalloon::GenericCloseButton)
      _balloon->SetVisibleFlag(0);
  }
  // PlayBalloon releases the balloon before the command, so the destructor must not use this
  // pointer.
  ZelAsmBalloon* _balloon;  // not held: the demonstration owns it
};
ZelImplementClassFW(ZelAsmDemoCommand, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelAssemblyUIBase")

namespace {

ZelAsmBalloonButton Button(const char* id, int checkMode) {
  ZelAsmBalloonButton button;
  button.SetId(id);
  button.SetCheckMode(checkMode);
  return button;
}

int PlayBalloon() {
  // The application: a product with a part, seen from the front, on the real clock.
  ZelHostApplication::UseRealClock();
  ZelHostScene scene;
  // The order matters: Bracket names Root as its parent and Pad names Bracket. The chain stops at
  // the first step that fails, so LastError() speaks of that step.
  if (!scene.AddProduct("Root") || !scene.AddPart("Bracket", "Root") ||
      !scene.AddBox("Pad", "Bracket", -1, -1, -1, 1, 1, 1) || !scene.SetCamera(0, 0, 20, 0, 0, -1, 0, 1, 0, 30)) {
    std::fprintf(stderr, "scene: %s\n", scene.LastError());
    return 1;
  }
  ZelViewer* viewer = ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer();

  // The command builds its balloon.
  ZelAsmBalloon* balloon = new ZelAsmBalloon("ZelAsmDemoBalloon");
  // The command is made before the balloon gets its contents or is shown, so its handlers are in
  // place before the first event.
  ZelAsmDemoCommand* command = new ZelAsmDemoCommand(balloon);
  balloon->AppendButton(Button("Fix", 1));
  balloon->AppendButton(Button("Hide", 0));
  ZelAsmBalloonCombo mode;
  mode.SetId("Mode");
  ZelListValZelAsmBalloonComboItem items;
  for (const char* id : {"Rigid", "Flexible", "Free"}) {
    ZelAsmBalloonComboItem item;
    item.SetId(id);
    items.Append(item);
  }
  mode.AppendItems(items);
  balloon->AppendCombo(mode);
  balloon->SetGenericButtonVisibleFlag(ZelAsmBalloon::GenericCloseButton, 1);
  // The picked point (0.5, 1, 1) lies on the box Pad, on the edge where its faces y = 1 and z = 1
  // meet.
  ZelOmxSR<ZelPathElement> picked(scene.MakePickedPathElement("Bracket", 0.5, 1.0, 1.0));
  balloon->SetPointedObject(picked);
  balloon->SetVisibleFlag(1);
  ZelHostApplication::ProcessPendingWork();  // the deferred refresh draws the bar

  // The bar is fetched only after the pending work has run, since the refresh that draws it is
  // deferred.
  ZelBarView* bar = ZelHostToolkit::BarView(viewer, 1);
  std::printf("\nthe balloon as drawn:\n%s\n", ZelHostBarViewDriver::Dump(bar).c_str());

  std::printf("events raised while the user plays the balloon:\n");
  ZelHostBarViewDriver::ClickItem(bar, "Fix");
  ZelHostBarViewDriver::OpenList(bar, "Rigid");
  ZelHostBarViewDriver::MoveMouseOnto(bar, "Flexible");
  ZelHostBarViewDriver::MoveMouseOnto(bar, "Free");
  ZelHostBarViewDriver::MoveMouseOff(bar);
  ZelHostApplication::RunFor(200);  // the list closes by itself 150 ms later
  // The first opening ended without a choice, so the list is still found under "Rigid".
  ZelHostBarViewDriver::OpenList(bar, "Rigid");
  ZelHostBarViewDriver::ChooseListItem(bar, "Flexible");
  ZelHostApplication::RunFor(200);
  // The close button is found by position, as the last item of the bar; an item drawn after it
  // would be clicked instead. The temporary list of names lives until ClickItem returns, which
  // keeps the c_str() pointer valid.
  ZelHostBarViewDriver::ClickItem(bar, ZelHostBarViewDriver::ItemNames(bar).back().c_str());  // the close button

  unsigned char fix = 0;
  ZelUnicodeString selected;
  // The state is read after the balloon was hidden but must be read before the release below.
  balloon->GetButtonCheckedState("Fix", fix);
  balloon->GetSelectedItemCombo("Mode", selected);
  std::printf("\nstate read back through the balloon:\n  Fix checked: %d\n  Mode selected: %s\n  visible: %d\n", fix,
              selected.ConvertToChar(), balloon->GetVisibleFlag());

  balloon->Release();
  command->Release();
  return 0;
}

}  // namespace

constexpr const char* kUsage =
    "usage: zelasm_demo [--help]\n"
    "Starts the stand-in host, loads the library, prints what the load registered,\n"
    "then plays a balloon on a picked part and prints every event it raises.\n"
    "  --help  print this and exit\n";

int main(int argc, char** argv) {
  // Both branches return, so the first argument alone decides: "--help x" prints the usage and
  // gives 0, "x --help" gives 2. No session has been started at this point.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "zelasm_demo: unknown argument %s\n%s", argv[i], kUsage);
    return 2;
  }
  ZelHostSession session;
  std::printf("host: session started\n");

  // Whatever the session itself has entered by now is left out of the printout.
  const std::size_t before = ZelHostDictionary::Journal().size();
  const std::size_t namesBefore = ZelHostDictionary::NamesCreatableByName().size();
  if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) {
    std::fprintf(stderr, "host: the library could not be loaded\n");
    return 1;
  }
  std::printf("host: library ZelAssemblyUIBase loaded\n\n");
  PrintLoad(before, namesBefore);

  // The result is kept rather than returned at once, so that the teardown below also runs when the
  // scene could not be built.
  const int played = PlayBalloon();

  // The application closes its viewer and drops its pending work.
  ZelHostApplication::EndSession();
  ZelHostLayout::Close();
  // The library goes last, once the viewer is closed and the pending work dropped, so that neither
  // outlives it.
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
  std::printf("\nhost: library unloaded, %ld object(s) left alive\n", session.LeakedObjects());
  return played == 0 && session.LeakedObjects() == 0 ? 0 : 1;
}

/*
 * Sets up the balloon that the tests work on and records what it raises. SetUp() opens the viewer
 * before it makes the balloon, then registers one listener for the nine events. A dispatched event
 * becomes one text line and one argument class name, and only then do the test's hooks run.
 * TakeLines() hands the lines over and empties both records, so a test can check one stretch of
 * events at a time.
 */
#include "balloon_fixture.h"

#include "ZelAsmBalloonComboSYPEvent.h"

ZelImplementClassFW(ZelAsmTestBalloonListener, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyUIBase")

ZelAsmTestBalloonListener::ZelAsmTestBalloonListener(ZelAsmBalloon* b) : balloon(b) {}

void ZelAsmTestBalloonListener::Listen() {
  for (ZelSYPEvent* event :
       {ZelAsmBalloon::ButtonClick(), ZelAsmBalloon::ButtonEnter(), ZelAsmBalloon::ButtonLeave(),
        ZelAsmBalloon::ComboSelect(), ZelAsmBalloon::ComboPreselect(), ZelAsmBalloon::ComboAutohide()}) {
    ZelSYPEventHandler* handler = ZelSYPMakeHandler(this, &ZelAsmTestBalloonListener::OnComponentEvent);
    balloon->AddHandler(event, handler);
    // The local reference is given up once the balloon has the handler; a new handler is made for
    // the next event.
    handler->Release();
  }
  for (ZelSYPEvent* event : {ZelAsmBalloon::GenericButtonClick(), ZelAsmBalloon::GenericButtonEnter(),
                             ZelAsmBalloon::GenericButtonLeave()}) {
    ZelSYPEventHandler* handler = ZelSYPMakeHandler(this, &ZelAsmTestBalloonListener::OnGenericEvent);
    balloon->AddHandler(event, handler);
    handler->Release();
  }
}

void ZelAsmTestBalloonListener::OnComponentEvent(ZelBaseUnknown*, ZelAsmBalloonSYPEvent* args) {
  ZelUnicodeString id;
  args->GetComponentId(id);
  const std::string name = args->GetEvent()->GetName();
  std::string line = name + " " + id.ConvertToChar();
  ZelUnicodeString item;
  // The item is not in the argument, so it is asked of the balloon. This has to happen before the
  // hooks run, since a hook may release the balloon and set the pointer to null.
  if (name == "ComboPreselect") balloon->GetPreselectedItemCombo(id, item);
  if (name == "ComboSelect") balloon->GetSelectedItemCombo(id, item);
  // For the button events and "ComboAutohide" the item stays null, and the line ends after the
  // identifier, as in "ComboAutohide Mode".
  if (!item.IsNull()) line += std::string(" ") + item.ConvertToChar();
  lines.push_back(line);
  argumentClasses.push_back(args->IsA());
  // Comes last so that the event is already recorded when a hook destroys the balloon; nothing
  // here touches the balloon afterwards.
  RunHooks(name);
}

void ZelAsmTestBalloonListener::OnGenericEvent(ZelBaseUnknown*, ZelAsmBalloonGenericSYPEvent* args) {
  ZelAsmBalloon::ZelGenericButton kind = ZelAsmBalloon::NoGenericButton;
  args->GetGenericButton(kind);
  const std::string name = args->GetEvent()->GetName();
  lines.push_back(name + " " + std::to_string(static_cast<int>(kind)));
  argumentClasses.push_back(args->IsA());
  RunHooks(name);
}

void ZelAsmTestBalloonListener::RunHooks(const std::string& name) {
  if (auto hook = onNextEvent) {
    // Cleared before the call, so that events raised by the hook don't run it again and a hook set
    // from inside it is kept for the next event.
    onNextEvent = nullptr;
    hook(this);
  }
  if (onEvent) onEvent(this, name);
}

void BalloonTest::SetUp() {
  viewer = ZelHostLayout::Open(800, 600);
  balloon = new ZelAsmBalloon("TestBalloon");
  listener = new ZelAsmTestBalloonListener(balloon);
  listener->Listen();
}

void BalloonTest::TearDown() {
  // A test that released the balloon itself must have set the pointer to null, or it would be
  // released twice here.
  if (balloon) balloon->Release();
  balloon = nullptr;
  if (listener) listener->Release();
  listener = nullptr;
}

void BalloonTest::AddDemoContent() {
  // The order of appending is the order on the bar. A failing ASSERT leaves only this function, so
  // the calling test still goes on.
  ASSERT_EQ(balloon->AppendButton(MakeButton("Fix", 1, 0)), S_OK);
  ASSERT_EQ(balloon->AppendButton(MakeButton("Hide")), S_OK);
  ASSERT_EQ(balloon->AppendCombo(MakeCombo("Mode", {"Rigid", "Flexible", "Free"})), S_OK);
}

void BalloonTest::ShowAndDraw() {
  balloon->SetVisibleFlag(1);
  ZelHostApplication::ProcessPendingWork();
}

ZelAsmBalloon_l* BalloonTest::Widget() const { return dynamic_cast<ZelAsmBalloon_l*>(balloon->GetEmbeddedWidget()); }
// Null when the balloon has no embedded widget of the expected class. The balloon itself must
// exist, because Widget() uses it unchecked.
ZelBarView* BalloonTest::Bar() const { return Widget() ? Widget()->GetBarView() : nullptr; }

std::vector<std::string> BalloonTest::TakeLines() {
  std::vector<std::string> taken;
  taken.swap(listener->lines);
  // Emptied together with the lines, since tests pair the two vectors by index. A test that wants
  // the class names must read them before it takes the lines.
  listener->argumentClasses.clear();
  return taken;
}

ZelAsmBalloonButton MakeButton(const char* id, int checkMode, unsigned char checked) {
  ZelAsmBalloonButton button;
  button.SetId(id);
  button.SetCheckMode(checkMode);
  button.SetCheckedState(checked);
  return button;
}

ZelAsmBalloonCombo MakeCombo(const char* id, std::initializer_list<const char*> items) {
  ZelAsmBalloonCombo combo;
  combo.SetId(id);
  ZelListValZelAsmBalloonComboItem list;
  for (const char* itemId : items) {
    ZelAsmBalloonComboItem item;
    item.SetId(itemId);
    list.Append(item);
  }
  combo.AppendItems(list);
  return combo;
}

ZelPathElement* MakePickedPath(double x, double y, double z) {
  auto* path = new ZelPathElement;
  auto* element = new ZelGraphicElementIntersection(ZelMathPoint(x, y, z));
  path->AddAttachedObject(element);
  element->Release();
  return path;
}

/*
 * Checks the argument objects that balloon events hand to their handlers: a new one is empty, its
 * readers overwrite the caller's variable, and it answers for its class and its base. The last
 * test goes through a real balloon: a watcher is registered for one event, the simulated user
 * opens the combo's list and leaves it, and the handler copies what the argument says into strings
 * that the test reads after the dispatch.
 */
#include "ZelAsmBalloonComboSYPEvent.h"
#include "balloon_fixture.h"

// The argument of "ComboAutohide" carries the combo's identifier.
class ZelAsmTestAutohideWatcher : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestAutohideWatcher);

 public:
  std::string comboId;
  std::string argumentClass;
  void OnAutohide(ZelBaseUnknown*, ZelAsmBalloonSYPEvent* args) {
    ZelUnicodeString id;
    args->GetComponentId(id);
    comboId = id.ConvertToChar();
    argumentClass = args->IsA();
  }

 protected:
  ~ZelAsmTestAutohideWatcher() override = default;
};

ZelImplementClassFW(ZelAsmTestAutohideWatcher, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyUIBase")

namespace {

TEST(BalloonEventArgumentsTest, NewArgumentsAreEmptyAndReadersOverwrite) {
  auto* component = new ZelAsmBalloonSYPEvent(ZelAsmBalloon::ButtonClick());
  // Starts with text so that the first read proves that an unset identifier clears the variable
  // instead of leaving it alone.
  ZelUnicodeString id("previous content");
  component->GetComponentId(id);
  EXPECT_TRUE(id.IsNull());
  component->SetComponentId("Fix");
  component->GetComponentId(id);
  EXPECT_EQ(id, "Fix");
  EXPECT_EQ(component->GetEvent(), ZelAsmBalloon::ButtonClick());
  component->Release();

  auto* generic = new ZelAsmBalloonGenericSYPEvent(ZelAsmBalloon::GenericButtonClick());
  // Starts at a real kind for the same reason: an unset argument must write NoGenericButton over
  // it.
  ZelAsmBalloon::ZelGenericButton kind = ZelAsmBalloon::GenericReplaceButton;
  generic->GetGenericButton(kind);
  EXPECT_EQ(kind, ZelAsmBalloon::NoGenericButton);
  generic->SetGenericButton(ZelAsmBalloon::GenericCloseButton);
  generic->GetGenericButton(kind);
  EXPECT_EQ(kind, ZelAsmBalloon::GenericCloseButton);
  generic->Release();
}

TEST(BalloonEventArgumentsTest, ClassesAndKinship) {
  struct Case {
    ZelSYPEventArgs* args;
    const char* isA;
    const char* kindOf;
  } cases[] = {
      {new ZelAsmBalloonSYPEvent(nullptr), "ZelAsmBalloonSYPEvent", "ZelSYPEventArgs"},
      {new ZelAsmBalloonGenericSYPEvent(nullptr), "ZelAsmBalloonGenericSYPEvent", "ZelSYPEventArgs"},
      {new ZelAsmBalloonComboSYPEvent(nullptr), "ZelAsmBalloonComboSYPEvent", "ZelAsmBalloonSYPEvent"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.args->IsA(), c.isA);
    EXPECT_TRUE(c.args->IsAKindOf(c.kindOf)) << c.isA;
    EXPECT_STREQ(c.args->GetMetaObject()->GetFWname(), "ZelAssemblyUIBase");
    c.args->Release();
  }
  EXPECT_EQ(ZelAsmBalloonSYPEvent::CreateItself(), nullptr);
}

class BalloonAutohideArgumentTest : public BalloonTest {};

TEST_F(BalloonAutohideArgumentTest, AutohideArgumentCarriesTheComboIdentifier) {
  AddDemoContent();
  ShowAndDraw();
  auto* watcher = new ZelAsmTestAutohideWatcher;
  ZelSYPEventHandler* handler = ZelSYPMakeHandler(watcher, &ZelAsmTestAutohideWatcher::OnAutohide);
  balloon->AddHandler(ZelAsmBalloon::ComboAutohide(), handler);
  // Drops the test's own reference after the registration, the order that Listen() in the fixture
  // follows too.
  handler->Release();
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  // Leaving the item only starts the time-out. The event comes once 150 ms of the host's clock
  // have passed, so the watcher's strings are still empty until the next step.
  ZelHostBarViewDriver::MoveMouseOff(Bar());
  ZelHostApplication::AdvanceClock(150);
  EXPECT_EQ(watcher->comboId, "Mode");
  EXPECT_EQ(watcher->argumentClass, "ZelAsmBalloonComboSYPEvent");
  watcher->Release();
}

}  // namespace

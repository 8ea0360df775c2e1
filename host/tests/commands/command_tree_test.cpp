#include <cstring>

#include "ZelHostCommands.h"
#include "ZelHostTesting.h"

// A command that can give one kind of object: its own notification class.
class CommandTreeTestGiver : public ZelCommand {
  ZelDeclareClass(CommandTreeTestGiver);

 public:
  using ZelCommand::ZelCommand;
  ZelBaseUnknown* SendObject(const char* className, ZelNotification* notification) override {
    if (className && std::strcmp(className, ZelNotification::ClassName()) == 0) {
      lastAsked = notification;
      return new ZelNotification;
    }
    return ZelCommand::SendObject(className, notification);
  }
  ZelNotification* lastAsked = nullptr;

 protected:
  ~CommandTreeTestGiver() override = default;
};
ZelImplementClassFW(CommandTreeTestGiver, TypeOfClass_Implementation, ZelCommand, "ZelNull", "ZelHostTests")

namespace {
TEST(CommandTreeTest, FatherIsHeldWeakly) {
  ZelCommand* father = new ZelCommand(nullptr, "father");
  ZelCommand* child = new ZelCommand(father, "child");
  EXPECT_EQ(child->GetName(), "child");
  EXPECT_EQ(child->GetFather(), father);
  EXPECT_EQ(ZelHostRefCount(father), 1u);  // the child keeps no reference on it
  father->Release();
  EXPECT_EQ(child->GetFather(), nullptr);
  child->Release();
}

TEST(CommandTreeTest, CommandCannotBePutBelowItself) {
  ZelCommand* top = new ZelCommand;
  ZelCommand* middle = new ZelCommand(top);
  ZelCommand* bottom = new ZelCommand(middle);
  top->SetFather(bottom);
  EXPECT_EQ(top->GetFather(), nullptr);
  middle->SetFather(middle);
  EXPECT_EQ(middle->GetFather(), top);
  bottom->SetFather(top);  // moving up the tree is fine
  EXPECT_EQ(bottom->GetFather(), top);
  bottom->Release();
  middle->Release();
  top->Release();
}

TEST(CommandTreeTest, SendObjectAsksUpTheTreeUntilACommandGivesIt) {
  CommandTreeTestGiver* giver = new CommandTreeTestGiver(nullptr, "giver");
  ZelCommand* child = new ZelCommand(giver);
  ZelCommand* grandChild = new ZelCommand(child);
  ZelNotification* asked = new ZelNotification;

  ZelOmxSR<ZelBaseUnknown> given(grandChild->SendObject(ZelNotification::ClassName(), asked));
  ASSERT_TRUE(given);
  EXPECT_TRUE(given->IsAKindOf("ZelNotification"));
  EXPECT_EQ(giver->lastAsked, asked);
  EXPECT_EQ(grandChild->SendObject("ZelNoSuchClass", asked), nullptr);  // nobody has it
  // The base lets the father have what it is told.
  EXPECT_EQ(grandChild->AnalyseNotification(child, asked), ZelNotifTransmitToFather);

  asked->Release();
  grandChild->Release();
  child->Release();
  giver->Release();
}

}  // namespace

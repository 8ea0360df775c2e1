#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidCtlButton.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

using Names = std::vector<std::string>;

// Logs each mouse event it hears as "<widget>:<event><origin" (the widget the
// handler was added on, the event, the widget that raised it) and, where
// asked, the pointer in the listening widget's coordinates. A hook may run
// after the entry is logged.
class MouseLogger : public ZelBaseUnknown {
  ZelDeclareClass(MouseLogger);

 public:
  explicit MouseLogger(Names* log) : _log(log) {}
  void On(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
    auto* widget = static_cast<ZelVidWidget*>(sender);
    std::string entry = std::string(widget->GetName().ConvertToChar()) + ":" + args->GetEvent()->GetName();
    const ZelVidWidget* origin = args->GetOrigin();
    if (origin && origin != widget) entry += std::string("<") + origin->GetName().ConvertToChar();
    if (widget->GetName() == withPosition.c_str()) {
      const ZelMathPoint2Df p = args->GetMousePosition(widget);
      char text[48];
      std::snprintf(text, sizeof text, " (%g, %g)", static_cast<double>(p.GetX()), static_cast<double>(p.GetY()));
      entry += text;
    }
    _log->push_back(entry);
    if (hook) hook(entry);
  }
  std::string withPosition;
  std::function<void(const std::string&)> hook;

 protected:
  ~MouseLogger() override = default;

 private:
  Names* _log;
};
ZelImplementClassFW(MouseLogger, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {

// Root (60 x 30 at the origin, the size of Base, its first child, which is
// not logged) holds Frame at (10, 10), which holds two squares 20 x 20: P1 at
// its origin (x 10..30) and P2 30 pixels right of it (x 40..60); between them
// (x 31..39) the pointer is on Frame itself. Every other widget is logged;
// the test holds one reference on each.
class MouseEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logger.Reset(new MouseLogger(&log));
    root.Reset(new ZelVidContainer(nullptr, "Root"));
    base.Reset(new ZelVidGPSquare(root.Get(), "Base"));
    base->SetSize(ZelMathVector2Df(60, 30));
    frame.Reset(new ZelVidContainer(root.Get(), "Frame"));
    frame->SetPosition(ZelMathPoint2Df(10, 10));
    p1.Reset(Square("P1", 0));
    p2.Reset(Square("P2", 30));
    for (ZelVidWidget* w : {static_cast<ZelVidWidget*>(root.Get()), static_cast<ZelVidWidget*>(frame.Get()),
                            static_cast<ZelVidWidget*>(p1.Get()), static_cast<ZelVidWidget*>(p2.Get())})
      Watch(w);
  }
  ZelVidGPSquare* Square(const char* name, float x) {
    auto* square = new ZelVidGPSquare(frame.Get(), name);
    square->SetSize(ZelMathVector2Df(20, 20));
    square->SetPosition(ZelMathPoint2Df(x, 0));
    return square;
  }
  void Watch(ZelVidWidget* w) {
    for (ZelSYPEvent* event : {ZelVidWidget::MouseEnter(), ZelVidWidget::MouseLeave(), ZelVidGP::Entry(),
                               ZelVidGP::Leave(), ZelVidGP::Press(), ZelVidGP::ReleaseEvt()}) {
      ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(logger.Get(), &MouseLogger::On));
      w->AddHandler(event, handler.Get());
    }
  }
  Names Take() {
    Names taken;
    taken.swap(log);
    return taken;
  }

  Names log;
  ZelOmxSR<MouseLogger> logger;
  ZelOmxSR<ZelVidContainer> root;
  ZelOmxSR<ZelVidGPSquare> base;
  ZelOmxSR<ZelVidContainer> frame;
  ZelOmxSR<ZelVidGPSquare> p1;
  ZelOmxSR<ZelVidGPSquare> p2;
};

TEST_F(MouseEventsTest, EnterAndLeaveBubbleFromTheInnerPartsEachOnce) {
  logger->withPosition = "Frame";
  EXPECT_EQ(ZelHostMouse::MoveTo(root.Get(), 200, 200), nullptr);  // outside: nothing
  EXPECT_EQ(Take(), Names{});

  EXPECT_EQ(ZelHostMouse::MoveTo(root.Get(), 15, 15), p1.Get());  // from outside onto an inner part
  EXPECT_EQ(Take(), (Names{"Root:Entry", "Frame:Entry (5, 5)", "P1:Entry", "P1:MouseEnter",
                           "Frame:MouseEnter<P1 (5, 5)", "Root:MouseEnter<P1"}));
  ZelHostMouse::MoveTo(root.Get(), 16, 16);  // still on P1
  EXPECT_EQ(Take(), Names{});

  ZelHostMouse::MoveTo(root.Get(), 45, 15);  // between inner parts: Frame hears a leave inside itself
  EXPECT_EQ(Take(), (Names{"P1:MouseLeave", "Frame:MouseLeave<P1 (35, 5)", "Root:MouseLeave<P1", "P1:Leave", "P2:Entry",
                           "P2:MouseEnter", "Frame:MouseEnter<P2 (35, 5)", "Root:MouseEnter<P2"}));

  ZelHostMouse::MoveTo(root.Get(), 35, 15);  // onto Frame itself, between the parts
  EXPECT_EQ(Take(), (Names{"P2:MouseLeave", "Frame:MouseLeave<P2 (25, 5)", "Root:MouseLeave<P2", "P2:Leave",
                           "Frame:MouseEnter (25, 5)", "Root:MouseEnter<Frame"}));

  ZelHostMouse::MoveOff();  // and out again
  EXPECT_EQ(Take(), (Names{"Frame:MouseLeave (25, 5)", "Root:MouseLeave<Frame", "Frame:Leave (25, 5)", "Root:Leave"}));
  EXPECT_EQ(ZelHostMouse::UnderMouse(), nullptr);
}

TEST_F(MouseEventsTest, PressAndReleaseBubbleFromTheInnermostWidget) {
  ZelHostMouse::Click();  // the pointer is nowhere: nothing
  ASSERT_TRUE(ZelHostMouse::MoveOnto(root.Get(), "P2"));
  Take();
  ZelHostMouse::Click();
  EXPECT_EQ(Take(), (Names{"P2:Press", "Frame:Press<P2", "Root:Press<P2", "P2:ReleaseEvt", "Frame:ReleaseEvt<P2",
                           "Root:ReleaseEvt<P2"}));
}

TEST_F(MouseEventsTest, WhatChangesUnderThePointerIsReported) {
  ASSERT_TRUE(ZelHostMouse::MoveOnto(p1.Get()));
  Take();
  p1->SetVisibleFlag(0);  // hidden under the pointer: now on Frame
  EXPECT_EQ(Take(), (Names{"P1:MouseLeave", "Frame:MouseLeave<P1", "Root:MouseLeave<P1", "P1:Leave", "Frame:MouseEnter",
                           "Root:MouseEnter<Frame"}));
  p2->SetPosition(ZelMathPoint2Df(0, 0));  // moved under it
  EXPECT_EQ(ZelHostMouse::UnderMouse(), p2.Get());
  EXPECT_EQ(Take(), (Names{"Frame:MouseLeave", "Root:MouseLeave<Frame", "P2:Entry", "P2:MouseEnter",
                           "Frame:MouseEnter<P2", "Root:MouseEnter<P2"}));
  EXPECT_FALSE(ZelHostMouse::MoveOnto(p1.Get()));  // hidden: the pointer cannot be on it
  EXPECT_FALSE(ZelHostMouse::MoveOnto(root.Get(), "Nobody"));
}

TEST_F(MouseEventsTest, HandlerDestroyingTheWidgetsDuringTheReportsIsSafe) {
  ZelBaseUnknown_WR watchP1(p1.Get()), watchFrame(frame.Get()), watchP2(p2.Get());
  // Entering P1 destroys P1 and its frame; the reports still to come skip them.
  logger->hook = [this](const std::string& entry) {
    if (entry == "P1:MouseEnter") {
      p1.Reset();
      frame.Reset();
    }
  };
  // Then the pointer looks again: it is over Base, and still over Root,
  // which hears the leave of what went from inside it, then the enter.
  EXPECT_EQ(ZelHostMouse::MoveTo(root.Get(), 15, 15), base.Get());
  EXPECT_FALSE(watchP1.IsAlive());
  EXPECT_FALSE(watchFrame.IsAlive());
  EXPECT_EQ(Take(), (Names{"Root:Entry", "Frame:Entry", "P1:Entry", "P1:MouseEnter", "Root:MouseLeave",
                           "Root:MouseEnter<Base"}));
  EXPECT_EQ(ZelHostMouse::AllUnderMouse(), (std::vector<ZelVidWidget*>{root.Get(), base.Get()}));

  // A leave that destroys the part about to be entered: it is skipped; the
  // frame shrinks to P1 and the pointer, looking again, is on Base: Frame,
  // which it left, hears the leave from itself.
  frame.Reset(new ZelVidContainer(root.Get(), "Frame"));
  frame->SetPosition(ZelMathPoint2Df(10, 10));
  p1.Reset(Square("P1", 0));
  p2.Reset(Square("P2", 30));
  Watch(frame.Get());
  Watch(p1.Get());
  Watch(p2.Get());
  ZelHostMouse::MoveTo(root.Get(), 15, 15);
  Take();
  logger->hook = [this](const std::string& entry) {
    if (entry == "P1:Leave") p2.Reset();
  };
  ZelHostMouse::MoveTo(root.Get(), 45, 15);
  EXPECT_EQ(Take(), (Names{"P1:MouseLeave", "Frame:MouseLeave<P1", "Root:MouseLeave<P1", "P1:Leave", "Frame:MouseLeave",
                           "Root:MouseLeave<Frame", "Frame:Leave", "Root:MouseEnter<Base"}));
  ZelHostMouse::MoveTo(root.Get(), 15, 15);  // the pointer lives on
  EXPECT_EQ(ZelHostMouse::UnderMouse(), p1.Get());
}

// A part taken out of its frame under the pointer no longer carries the
// leave up to the frame: the frame and what holds it hear it from the frame,
// as for a move from the part onto the frame itself. The widgets under the
// pointer say so themselves, the ones laid over another taking the pointer
// from it.
TEST_F(MouseEventsTest, APartTakenOutUnderThePointerLeavesItsFramesAllTheSame) {
  ASSERT_TRUE(ZelHostMouse::MoveOnto(p1.Get()));
  EXPECT_TRUE(p1->IsUnderPointer());
  EXPECT_TRUE(frame->IsUnderPointer());
  EXPECT_TRUE(root->IsUnderPointer());
  EXPECT_FALSE(p2->IsUnderPointer());
  EXPECT_FALSE(base->IsUnderPointer());  // under Frame and P1 there
  Take();
  frame->RemoveChild(p1.Get());
  EXPECT_EQ(Take(), (Names{"Frame:MouseLeave", "Root:MouseLeave<Frame", "P1:Leave", "Frame:MouseEnter",
                           "Root:MouseEnter<Frame"}));
  EXPECT_FALSE(p1->IsUnderPointer());
  EXPECT_TRUE(frame->IsUnderPointer());
  ZelHostMouse::MoveOff();
  EXPECT_FALSE(frame->IsUnderPointer());
  EXPECT_FALSE(root->IsUnderPointer());
}

// The top of the tree going under the pointer (its window closed) leaves
// the widgets the pointer was over that live on: the leave bubbles from the
// innermost to the outermost of them, so none counts the pointer over it.
TEST_F(MouseEventsTest, WhatLivesOnOfATreeWhoseTopWentHearsTheLeave) {
  ASSERT_TRUE(ZelHostMouse::MoveOnto(p1.Get()));
  Take();
  base.Reset();
  root.Reset();  // the test held its last reference
  ZelHostMouse::MoveOff();
  EXPECT_EQ(Take(), (Names{"P1:MouseLeave", "Frame:MouseLeave<P1", "P1:Leave", "Frame:Leave"}));
  EXPECT_FALSE(p1->IsUnderPointer());
  EXPECT_FALSE(frame->IsUnderPointer());
}

TEST_F(MouseEventsTest, MoveAskedByAHandlerComesAfterTheReportsUnderWay) {
  logger->hook = [this](const std::string& entry) {
    if (entry == "P1:MouseEnter") ZelHostMouse::MoveTo(root.Get(), 45, 15);
  };
  ZelHostMouse::MoveTo(root.Get(), 15, 15);
  EXPECT_EQ(Take(), (Names{"Root:Entry", "Frame:Entry", "P1:Entry", "P1:MouseEnter", "Frame:MouseEnter<P1",
                           "Root:MouseEnter<P1", "P1:MouseLeave", "Frame:MouseLeave<P1", "Root:MouseLeave<P1",
                           "P1:Leave", "P2:Entry", "P2:MouseEnter", "Frame:MouseEnter<P2", "Root:MouseEnter<P2"}));
  EXPECT_EQ(ZelHostMouse::UnderMouse(), p2.Get());
}

}  // namespace

// ---------------------------------------------------------------- button

class ButtonLogger : public ZelBaseUnknown {
  ZelDeclareClass(ButtonLogger);

 public:
  void OnClick(ZelBaseUnknown*, ZelSYPEventArgs*) { ++clicks; }
  int clicks = 0;

 protected:
  ~ButtonLogger() override = default;
};

ZelImplementClassFW(ButtonLogger, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")
namespace {

// A button whose face is a background square with an unpickable label on it:
// the label is seen through, the presses reach the button through the
// background.
TEST(VidCtlButtonTest, PressThenReleaseWithoutLeavingIsAClick) {
  ZelOmxSR<ZelVidCtlButton> button(new ZelVidCtlButton(nullptr, "Button"));
  button->SetChildrenLifeCyclePolicy(1);
  auto* background = new ZelVidGPSquare(button.Get(), "Background");
  background->SetSize(ZelMathVector2Df(40, 20));
  background->Release();
  auto* label = new ZelVidGPLabel(button.Get(), "Text");
  label->SetText("OK");
  label->SetPickFlag(0);
  label->Release();
  ZelOmxSR<ButtonLogger> logger(new ButtonLogger);
  ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(logger.Get(), &ButtonLogger::OnClick));
  button->AddHandler(ZelVidCtlButton::Click(), handler.Get());

  ASSERT_TRUE(ZelHostMouse::MoveOnto(button.Get()));  // the label's middle
  EXPECT_STREQ(ZelHostMouse::UnderMouse()->GetName().ConvertToChar(), "Background");
  ZelHostMouse::Click();
  EXPECT_EQ(logger->clicks, 1);

  ZelHostMouse::Press();  // press, leave, release: no click
  EXPECT_EQ(button->GetPressedState(), 1);
  ZelHostMouse::MoveTo(button.Get(), 100, 100);
  EXPECT_EQ(button->GetPressedState(), 0);
  ZelHostMouse::MoveOnto(button.Get());
  ZelHostMouse::Release();
  EXPECT_EQ(logger->clicks, 1);
  ZelHostMouse::Release();  // a release alone: none either
  EXPECT_EQ(logger->clicks, 1);
}

}  // namespace

// Cursors made from pixel images, and the default cursor of a state command
// as an agent changes it while the user hovers, presses and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZelHostDialogDrivers.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPixelImage.h"
#include "dialog_test_support.h"

namespace {

using Log = std::vector<std::string>;

TEST(DialogCursorTest, ACursorHoldsItsImageUntilItIsFreed) {
  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(4, 3));
  const int defined = ZelHostDialog::DefinedCursorCount();
  const unsigned int cursor = ZelDlgDefCur(8, 1, image.Get());
  ASSERT_NE(cursor, 0u);
  EXPECT_EQ(ZelHostRefCount(image.Get()), 2u);
  EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), defined + 1);
  int hotSpot = -1;
  EXPECT_EQ(ZelHostDialog::CursorImage(cursor, &hotSpot), image.Get());
  EXPECT_EQ(hotSpot, 1);

  const unsigned int second = ZelDlgDefCur(8, 0, image.Get());
  EXPECT_NE(second, cursor);
  EXPECT_EQ(ZelHostRefCount(image.Get()), 3u);

  EXPECT_EQ(ZelDialog::FreeCursor(cursor), S_OK);
  EXPECT_EQ(ZelDialog::FreeCursor(cursor), S_FALSE);
  EXPECT_EQ(ZelDialog::FreeCursor(0), S_FALSE);
  EXPECT_EQ(ZelHostDialog::CursorImage(cursor), nullptr);
  EXPECT_EQ(ZelHostRefCount(image.Get()), 2u);
  EXPECT_EQ(ZelDialog::FreeCursor(second), S_OK);
  EXPECT_EQ(ZelHostRefCount(image.Get()), 1u);
  EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), defined);
}

TEST(DialogCursorTest, ACursorNeedsAnImageKindAndAKnownHotSpot) {
  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(2, 2)), empty(new ZelPixelImage(0, 5));
  struct Case {
    int kind, hotSpot;
    ZelPixelImage* image;
  };
  for (const Case& c :
       {Case{7, 0, image.Get()}, Case{8, 2, image.Get()}, Case{8, 0, nullptr}, Case{8, 0, empty.Get()}}) {
    EXPECT_EQ(ZelDlgDefCur(c.kind, c.hotSpot, c.image), 0u) << c.kind << " " << c.hotSpot;
  }
  EXPECT_EQ(ZelHostRefCount(image.Get()), 1u);
  EXPECT_EQ(ZelHostRefCount(empty.Get()), 1u);
}

// An agent that shows a hover cursor and a pressed cursor, and restores the
// command's own on a drag or when the pointer leaves, asking for the
// current cursor before each change.
struct CursorAgent {
  Log log;
  ZelOmxSR<ZelPixelImage> image{new ZelPixelImage(16, 16)};
  unsigned int hover = ZelDlgDefCur(8, 0, image.Get());
  unsigned int pressed = ZelDlgDefCur(8, 0, image.Get());
  ZelOmxSR<TestStateCommand> cmd{new TestStateCommand(log)};
  ZelOmxSR<TestDialogAgent> agent{new TestDialogAgent("Validate", log)};
  CursorAgent() {
    cmd->AddAgent(cmd->AddState("Waiting"), agent.Get());
    agent->onNotification = [this](ZelCommand*, ZelNotification* n) {
      ZelStateCommand* c = agent->GetCallingCommand();
      auto show = [c](unsigned int cursor) {
        if (c->GetDefaultCursor() != cursor) c->SetDefaultCursor(cursor);
      };
      if (n->IsAKindOf(ZelActivate::ClassName()))
        show(pressed);
      else if (n->IsAKindOf(ZelManipulate::ClassName()) || n->IsAKindOf(ZelEndPreactivate::ClassName()))
        c->ResetDefaultCursor();
      else if (n->IsAKindOf(ZelPreactivate::ClassName()) || n->IsAKindOf(ZelMove::ClassName()))
        show(hover);
    };
    ZelHostDialog::Run(cmd.Get());
  }
  ~CursorAgent() {
    ZelDialog::FreeCursor(hover);
    ZelDialog::FreeCursor(pressed);
  }
};

TEST(DialogCursorTest, SetResetAndReadCountsAreExact) {
  CursorAgent w;
  ZelStateCommand* cmd = w.cmd.Get();
  EXPECT_EQ(ZelHostDialog::ShownCursor(cmd), 0u);
  ZelHostDialog::Move(cmd, "Validate", 1, 1);  // hover: set
  ZelHostDialog::Move(cmd, "Validate", 2, 1);  // still hover: read only
  EXPECT_EQ(ZelHostDialog::ShownCursor(cmd), w.hover);
  ZelHostDialog::Press(cmd, "Validate", 0, 2, 1);  // pressed: set
  EXPECT_EQ(ZelHostDialog::ShownCursor(cmd), w.pressed);
  ZelHostDialog::Move(cmd, "Validate", 3, 1);  // drag: reset
  ZelHostDialog::Move(cmd, "Validate", 4, 1);  // drag again: reset, no change
  EXPECT_EQ(ZelHostDialog::ShownCursor(cmd), 0u);
  ZelHostDialog::Release(cmd, "Validate", 4, 1);
  ZelHostDialog::Move(cmd, "Validate", 5, 1);  // hover again: set
  ZelHostDialog::Leave(cmd);                   // reset

  const ZelHostCursorCalls calls = ZelHostDialog::CursorCalls(cmd);
  EXPECT_EQ(calls.gets, 4);
  EXPECT_EQ(calls.sets, 3);
  EXPECT_EQ(calls.resets, 3);
  EXPECT_EQ(calls.changes, 5);
  Log changes;
  for (const std::string& line : ZelHostDialog::Journal(cmd))
    if (line.rfind("cursor ", 0) == 0) changes.push_back(line);
  const std::string hover = "cursor " + std::to_string(w.hover), pressed = "cursor " + std::to_string(w.pressed);
  EXPECT_EQ(changes, (Log{hover, pressed, "cursor 0", hover, "cursor 0"}));
  EXPECT_EQ(cmd->GetDefaultCursor(), 0u);
}

TEST(DialogCursorTest, AFreedCursorIsNoLongerShown) {
  CursorAgent w;
  ZelHostDialog::Move(w.cmd.Get(), "Validate", 1, 1);
  ASSERT_EQ(ZelHostDialog::ShownCursor(w.cmd.Get()), w.hover);
  EXPECT_EQ(ZelDialog::FreeCursor(w.hover), S_OK);
  EXPECT_EQ(ZelHostDialog::ShownCursor(w.cmd.Get()), 0u);
  EXPECT_EQ(w.cmd->GetDefaultCursor(), w.hover);  // the command keeps what it was given
  EXPECT_EQ(ZelHostRefCount(w.image.Get()), 2u);  // the pressed cursor's reference
}

TEST(PixelImageTest, PixelsAreRowsFromTheTop) {
  const unsigned char rgba[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(2, 2, rgba));
  unsigned char pixel[4] = {};
  ASSERT_TRUE(image->GetPixel(0, 1, pixel));
  EXPECT_EQ(pixel[0], 9);
  EXPECT_EQ(pixel[3], 12);
  EXPECT_TRUE(image->SetPixel(1, 0, 255, 0, 0, 128));
  EXPECT_EQ(image->GetPixels()[4], 255);
  EXPECT_EQ(image->GetPixels()[7], 128);
  EXPECT_FALSE(image->SetPixel(2, 0, 0, 0, 0, 0));
  EXPECT_FALSE(image->GetPixel(0, -1, pixel));

  ZelOmxSR<ZelPixelImage> blank(new ZelPixelImage(3, 1)), none(new ZelPixelImage(-2, 4));
  ASSERT_TRUE(blank->GetPixel(2, 0, pixel));
  EXPECT_EQ(pixel[3], 0);
  EXPECT_EQ(none->GetWidth(), 0);
  EXPECT_EQ(none->GetHeight(), 0);
  EXPECT_EQ(none->GetPixels(), nullptr);
}

}  // namespace

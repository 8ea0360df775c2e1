/*
 * Checks that the balloon's static strings hold their values while the load table is loaded and
 * are null after Unload.
 */
#include "ZelAsmBalloonStatics.h"
#include "ZelAsmLoadTable.h"
#include "ZelHostTesting.h"

namespace {

TEST(BalloonStaticsTest, ExistWhileTheLibraryIsLoaded) {
  EXPECT_EQ(ZelAsmBalloonStatics::GenericCloseButtonId(), "ZelAsmBalloonGenericCloseButton");
  EXPECT_EQ(ZelAsmBalloonStatics::GenericReplaceButtonId(), "ZelAsmBalloonGenericReplaceButton");
  EXPECT_EQ(ZelAsmBalloonStatics::BalloonClassName(), "ZelAsmBalloon");

  ZelAsmLoadTable::Unload();
  EXPECT_TRUE(ZelAsmBalloonStatics::GenericCloseButtonId().IsNull());
  EXPECT_TRUE(ZelAsmBalloonStatics::GenericReplaceButtonId().IsNull());
  EXPECT_TRUE(ZelAsmBalloonStatics::BalloonClassName().IsNull());
  // Restores the strings, which are shared by the whole process, for tests that run later.
  ZelAsmLoadTable::Load();
  EXPECT_EQ(ZelAsmBalloonStatics::GenericCloseButtonId(), "ZelAsmBalloonGenericCloseButton");
}

}  // namespace

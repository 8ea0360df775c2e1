// The combo autohide delay a user set in the environment: the balloons made
// after the library read it wait that long before the list closes by itself,
// or never close it by themselves.
#include <ostream>

#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostSystemDrivers.h"
#include "balloon_fixture.h"

namespace {

using Lines = std::vector<std::string>;

struct DelayCase {
  const char* what;
  const char* value;  // of ZEL_ASM_BALLOON_AUTOHIDE_MS, null: not set
  int delay;          // 0: no autohide
};
// A row is shown by its name: GoogleTest would otherwise print its bytes,
// padding included, which memcheck rightly calls uninitialised.
void PrintTo(const DelayCase& row, std::ostream* out) { *out << row.what; }

// The configuration the library reads is the one made at its load; the
// fixture puts one made with the variable in its place while the balloon is
// made, as a load in that environment would.
class BalloonAutohideDelayTest : public BalloonTest, public ::testing::WithParamInterface<DelayCase> {
 protected:
  void SetUp() override {
    ZelHostScopedEnv variable(ZelAssemblyUIBaseEnvConfig::BalloonAutohideVariable, GetParam().value);
    _config = std::make_unique<ZelAssemblyUIBaseEnvConfig>();
    _loaded = ZelAssemblyUIBaseEnvConfigMng;
    ZelAssemblyUIBaseEnvConfigMng = _config.get();
    BalloonTest::SetUp();
    AddDemoContent();
    ShowAndDraw();
  }
  void TearDown() override {
    BalloonTest::TearDown();
    ZelAssemblyUIBaseEnvConfigMng = _loaded;
  }

 private:
  std::unique_ptr<ZelAssemblyUIBaseEnvConfig> _config;
  const ZelAssemblyUIBaseEnvConfig* _loaded = nullptr;
};

TEST_P(BalloonAutohideDelayTest, ListClosesAfterTheConfiguredDelayOrStaysOpen) {
  const int delay = GetParam().delay;
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  ZelHostBarViewDriver::MoveMouseOff(Bar());
  if (delay == 0) {
    ZelHostApplication::AdvanceClock(10 * ZelAssemblyUIBaseEnvConfig::MaxBalloonAutohideDelay);
    EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Free"}));
    EXPECT_EQ(balloon->IsAComboBeingPreselected(), 1);
    // The pointer comes back to the list and the user chooses: the list
    // ends as it always does.
    ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Flexible"));
    ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
    EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Flexible", "ComboSelect Mode Flexible"}));
    EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
    return;
  }
  ZelHostApplication::AdvanceClock(delay - 1);
  EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Free"}));
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 1);
  ZelHostApplication::AdvanceClock(1);
  EXPECT_EQ(TakeLines(), (Lines{"ComboAutohide Mode"}));
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Delays, BalloonAutohideDelayTest,
                         ::testing::Values(DelayCase{"Default", nullptr, 150}, DelayCase{"Longer", "400", 400},
                                           DelayCase{"None", "0", 0}, DelayCase{"Refused", "soon", 150}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.what); });

}  // namespace

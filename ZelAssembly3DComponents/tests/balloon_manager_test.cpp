// The balloon manager forbids and allows every balloon at once.
#include <type_traits>

#include "ZelAsmBalloonManager.h"
#include "ZelAsmBalloonManager_l.h"
#include "balloon_fixture.h"

namespace {

class BalloonManagerTest : public BalloonTest {
 protected:
  void TearDown() override {
    Manager()->EnableBalloons(1);  // the manager is process-wide: leave balloons allowed
    BalloonTest::TearDown();
  }
  static ZelAsmBalloonManager* Manager() { return ZelAsmBalloonManager::GetBalloonManager(); }
};

TEST_F(BalloonManagerTest, ForbiddenBalloonsStayHiddenUntilShownAgainAfterAllowing) {
  ZelAsmBalloon* second = new ZelAsmBalloon("Second");
  balloon->SetVisibleFlag(1);
  second->SetVisibleFlag(1);
  Manager()->EnableBalloons(0);
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  EXPECT_EQ(second->GetVisibleFlag(), 0);
  second->SetVisibleFlag(1);  // forbidden
  EXPECT_EQ(second->GetVisibleFlag(), 0);

  Manager()->EnableBalloons(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);  // allowing shows nothing by itself
  EXPECT_EQ(second->GetVisibleFlag(), 0);
  second->SetEnableFlag(1);
  EXPECT_EQ(second->GetVisibleFlag(), 1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  second->Release();
}

TEST_F(BalloonManagerTest, BalloonMadeAfterForbiddingCanBeShownUntilTheNextForbidding) {
  Manager()->EnableBalloons(0);
  ZelAsmBalloon* late = new ZelAsmBalloon("Late");
  late->SetVisibleFlag(1);
  EXPECT_EQ(late->GetVisibleFlag(), 1);
  Manager()->EnableBalloons(0);
  EXPECT_EQ(late->GetVisibleFlag(), 0);
  late->Release();
}

TEST_F(BalloonManagerTest, DestroyedBalloonIsDroppedWithoutACallOnIt) {
  ZelAsmBalloonManager_l* impl = Manager()->GetImplementation();
  ASSERT_NE(impl, nullptr);
  Manager()->EnableBalloons(1);  // prunes what earlier tests left
  const int before = impl->CountRegistered();
  ZelAsmBalloon* gone = new ZelAsmBalloon("Gone");
  EXPECT_EQ(impl->CountRegistered(), before + 1);
  gone->Release();
  EXPECT_EQ(impl->CountRegistered(), before + 1);  // a dead weak reference until the next pass
  Manager()->EnableBalloons(0);
  EXPECT_EQ(impl->CountRegistered(), before);
}

TEST_F(BalloonManagerTest, RegisteringABalloonDropsTheDestroyedOnes) {
  // The manager lives for the process: balloons made and destroyed while
  // nothing forbids them must not pile up in it.
  ZelAsmBalloonManager_l* impl = Manager()->GetImplementation();
  Manager()->EnableBalloons(1);
  const int before = impl->CountRegistered();
  const long dead = ZelDeadWeakReferenceCount();
  for (int i = 0; i < 3; ++i) (new ZelAsmBalloon("Gone"))->Release();
  ZelAsmBalloon* next = new ZelAsmBalloon("Next");
  EXPECT_EQ(impl->CountRegistered(), before + 1);
  EXPECT_EQ(ZelDeadWeakReferenceCount(), dead);
  next->Release();
}

// Only balloon widgets can be registered: anything else does not even compile.
using AddBalloonCall = void (ZelAsmBalloonManager_l::*)(const ZelOmxSR<ZelAsmBalloon_l>&);
static_assert(std::is_same_v<decltype(&ZelAsmBalloonManager_l::AddBalloon), AddBalloonCall>);
static_assert(!std::is_convertible_v<const ZelBaseUnknown_var&, const ZelOmxSR<ZelAsmBalloon_l>&>);
static_assert(!std::is_convertible_v<ZelBaseUnknown*, const ZelOmxSR<ZelAsmBalloon_l>&>);

TEST_F(BalloonManagerTest, OneManagerAndEachBalloonRegisteredOnce) {
  EXPECT_EQ(ZelAsmBalloonManager::GetBalloonManager(), ZelAsmBalloonManager::GetBalloonManager());
  ZelAsmBalloonManager_l* impl = Manager()->GetImplementation();
  const int before = impl->CountRegistered();
  Widget()->AddRef();                                     // the handle's reference
  impl->AddBalloon(ZelOmxSR<ZelAsmBalloon_l>(Widget()));  // already registered at its construction
  EXPECT_EQ(impl->CountRegistered(), before);
  ZelHostReportWatch reports;
  impl->AddBalloon(ZelOmxSR<ZelAsmBalloon_l>());
  EXPECT_EQ(reports.Reports(), 1u);
  EXPECT_EQ(impl->CountRegistered(), before);
}

}  // namespace

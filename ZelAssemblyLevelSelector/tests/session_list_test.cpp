/*
 * Checks that the session list lives exactly as long as the load table: present and empty after a
 * load, null after an unload, with its objects released in between. A test member runs a hook from
 * its destructor, which lets a case change the list in the middle of the unload. Weak references
 * tell whether the objects are gone. Each unload is followed by a load, so the next case or test
 * finds a fresh list.
 */
#include <functional>

#include "ZelAsmLevelSelectorSessionList.h"
#include "ZelAsmLoadTable.h"
#include "ZelHostTesting.h"
#include "ZelIAsmLevelSelectorSessionManager.h"

class ZelAsmTestSessionMember : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestSessionMember);

 public:
  std::function<void()> onDestruction;  // runs while the member is released

 protected:
  ~ZelAsmTestSessionMember() override {
    // Runs in the destructor's body, while the members of this class still exist; a member without
    // a hook simply goes.
    if (onDestruction) onDestruction();
  }
};
ZelImplementClassFW(ZelAsmTestSessionMember, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelAssemblyUIBase")

namespace {

TEST(SessionListTest, EmptyAtLoadAndReleasesItsHandlesAtUnload) {
  ZelListValZelBaseUnknown_var* sessions = ZelAsmLevelSelectorSessionList();
  ASSERT_NE(sessions, nullptr);
  EXPECT_EQ(sessions->Size(), 0);

  ZelBaseUnknown* member = new ZelAsmTestSessionMember;
  // The weak reference outlives the member and can be asked about it after the unload. It is
  // counted itself and released below.
  ZelSysWeakRef* weak = member->GetComponentWeakRef();
  sessions->Append(ZelBaseUnknown_var(member));
  member->Release();  // the list's handle keeps it

  ZelAsmLoadTable::Unload();
  EXPECT_EQ(ZelAsmLevelSelectorSessionList(), nullptr);
  EXPECT_EQ(weak->GetComponent(), nullptr);  // released by the unload
  weak->Release();
  ZelAsmLoadTable::Load();
  ASSERT_NE(ZelAsmLevelSelectorSessionList(), nullptr);
  EXPECT_EQ(ZelAsmLevelSelectorSessionList()->Size(), 0);
}

// A member released by the unload may park another object in the list or
// empty the list through the session manager: the unload releases every
// object parked, and never one twice.
TEST(SessionListTest, TheUnloadReleasesWhatADestructorParksOrEmptiesOnce) {
  ZelBaseUnknown* made = ZelCreateObjectByName("ZelAsmLevelSelectorSessionManagerImpl");
  ASSERT_NE(made, nullptr);
  ZelIAsmLevelSelectorSessionManager* manager = ZelOmxQI<ZelIAsmLevelSelectorSessionManager>(made);
  // The interface pointer holds a reference of its own, so the first one can go. The manager must
  // last until the cases are done, as one of them calls it during an unload.
  made->Release();
  ASSERT_NE(manager, nullptr);
  struct Case {
    const char* what;
    std::function<void(ZelBaseUnknown_WR& parked)> whileReleased;
  };
  const Case cases[] = {
      {"parks one more",
       [](ZelBaseUnknown_WR& parked) {
         ZelBaseUnknown* late = new ZelAsmTestSessionMember;
         // Watched weakly, so that after the release below the list's handle is the only thing
         // keeping the late object alive.
         parked.Reset(late);
         ZelAsmLevelSelectorSessionList()->Append(ZelBaseUnknown_var(late));
         late->Release();
       }},
      {"empties the list", [manager](ZelBaseUnknown_WR&) { EXPECT_EQ(manager->RemoveAllObjects(), S_OK); }},
  };
  for (const Case& c : cases) {
    ZelBaseUnknown_WR parked;
    auto* first = new ZelAsmTestSessionMember;
    auto* second = new ZelAsmTestSessionMember;
    // Only the first member has a hook. It captures the case and the watch by reference, which
    // holds because the unload runs inside this same round.
    first->onDestruction = [&] { c.whileReleased(parked); };
    ZelBaseUnknown_WR watchFirst(first), watchSecond(second);
    ZelAsmLevelSelectorSessionList()->Append(ZelBaseUnknown_var(first));
    ZelAsmLevelSelectorSessionList()->Append(ZelBaseUnknown_var(second));
    first->Release();
    second->Release();

    ZelAsmLoadTable::Unload();
    EXPECT_FALSE(watchFirst.IsAlive()) << c.what;
    EXPECT_FALSE(watchSecond.IsAlive()) << c.what;
    EXPECT_FALSE(parked.IsAlive()) << c.what;  // parked during the unload, released by it
    ZelAsmLoadTable::Load();
    ASSERT_NE(ZelAsmLevelSelectorSessionList(), nullptr);
    EXPECT_EQ(ZelAsmLevelSelectorSessionList()->Size(), 0) << c.what;
  }
  manager->Release();
}

}  // namespace

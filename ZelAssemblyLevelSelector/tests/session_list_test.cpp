#include "ZelAsmLevelSelectorSessionList.h"
#include "ZelAsmLoadTable.h"
#include "ZelHostTesting.h"

class ZelAsmTestSessionMember : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestSessionMember);

 protected:
  ~ZelAsmTestSessionMember() override = default;
};
ZelImplementClassFW(ZelAsmTestSessionMember, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelAssemblyUIBase")

namespace {

TEST(SessionListTest, EmptyAtLoadAndReleasesItsHandlesAtUnload) {
  ZelListValZelBaseUnknown_var* sessions = ZelAsmLevelSelectorSessionList();
  ASSERT_NE(sessions, nullptr);
  EXPECT_EQ(sessions->Size(), 0);

  ZelBaseUnknown* member = new ZelAsmTestSessionMember;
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

}  // namespace

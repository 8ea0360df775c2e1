/*
 * Checks the table of load steps through the journal it keeps, then the answers given by a class
 * declared with the library's macros. The load tests work on the one table of the process, so
 * those that read the journal note its size first and look at what was added since. A test that
 * unloads the library loads it again before it ends, because other tests expect it loaded. The
 * class tests use a small publisher with one event and ask for its names, its metaclass and its
 * creation by name.
 */
#include <cstring>
#include <vector>

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"
#include "ZelAsmRegistration.h"
#include "ZelHostTesting.h"

namespace {

// Copies the entries from the mark onwards, so the result is unaffected when the journal grows
// later. The mark must be a size read earlier from the same journal, not beyond its end.
std::vector<ZelAsmLoadTable::JournalEntry> JournalSince(std::size_t mark) {
  const auto& journal = ZelAsmLoadTable::Journal();
  return {journal.begin() + static_cast<long>(mark), journal.end()};
}

TEST(LoadTableTest, UnloadRunsInReverseAndLoadRunsEveryStepInOrder) {
  ASSERT_TRUE(ZelAsmLoadTable::IsLoaded());  // the test program loaded the library
  const std::size_t mark = ZelAsmLoadTable::Journal().size();
  ASSERT_TRUE(ZelHostUnloadLibrary("ZelAssemblyUIBase"));
  EXPECT_FALSE(ZelAsmLoadTable::IsLoaded());
  ASSERT_TRUE(ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"}));
  EXPECT_TRUE(ZelAsmLoadTable::IsLoaded());

  const auto entries = JournalSince(mark);
  const int n = ZelAsmLoadTable::StepCount;
  // One entry for each step unloaded, then one for each step loaded. With 30 steps that makes 60:
  // indexes 0 to 29 are the unload, 30 to 59 the load.
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    // Steps count from 1. At i = 0 the unload half must show step 30 and the load half step 1; at
    // i = 29 it is the other way round.
    EXPECT_EQ(entries[i].step, n - i);
    EXPECT_FALSE(entries[i].loading);
    EXPECT_EQ(entries[n + i].step, i + 1);
    EXPECT_TRUE(entries[n + i].loading);
    // The journal's note made during the load must agree with what the table says afterwards.
    // Entries not marked as filled are left to the test that goes through all steps.
    if (entries[n + i].filled) {
      EXPECT_TRUE(ZelAsmLoadTable::IsFilled(i + 1)) << i + 1;
    }
  }
}

TEST(LoadTableTest, SecondLoadAndUnloadWhileNotLoadedDoNothing) {
  const std::size_t mark = ZelAsmLoadTable::Journal().size();
  ZelAsmLoadTable::Load();  // already loaded
  EXPECT_EQ(ZelAsmLoadTable::Journal().size(), mark);
  ZelAsmLoadTable::Unload();
  // Taken after the first unload, which does write entries, so the comparison below measures the
  // second call alone.
  const std::size_t afterUnload = ZelAsmLoadTable::Journal().size();
  ZelAsmLoadTable::Unload();
  EXPECT_EQ(ZelAsmLoadTable::Journal().size(), afterUnload);
  // Puts the library back for the tests that follow.
  ZelAsmLoadTable::Load();
  EXPECT_TRUE(ZelAsmLoadTable::IsLoaded());
}

// A release function runs at each unload, before the first step is
// unloaded (the statics are still there), and only when the library was
// loaded; a null one is refused.
std::vector<std::size_t> g_releasedAt;  // the journal's size at each call
TEST(LoadTableTest, ReleaseFunctionsRunFirstAtEachUnload) {
  EXPECT_EQ(ZelAsmLoadTable::AtUnload(nullptr), 0);
  // The lambda captures nothing and therefore writes to a global. What it stores is the journal's
  // size, which tells when it ran relative to the steps.
  ASSERT_EQ(ZelAsmLoadTable::AtUnload([] { g_releasedAt.push_back(ZelAsmLoadTable::Journal().size()); }), 1);
  const std::size_t mark = ZelAsmLoadTable::Journal().size();
  ZelAsmLoadTable::Unload();
  ZelAsmLoadTable::Unload();  // not loaded: nothing runs
  ZelAsmLoadTable::Load();
  // One comparison proves two things. A single element means the second unload ran nothing, and
  // its being equal to the mark means no step had been journalled yet; a call after the first step
  // would have stored mark + 1.
  EXPECT_EQ(g_releasedAt, std::vector<std::size_t>{mark});
}

// Valid steps run from 1 to StepCount, so 0 and StepCount + 1 are the nearest refused values on
// either side.
TEST(LoadTableTest, StepsOutsideTheTableAreRefused) {
  EXPECT_EQ(ZelAsmLoadTable::Fill(
                0, [] {}, nullptr),
            0);
  EXPECT_EQ(ZelAsmLoadTable::Fill(
                ZelAsmLoadTable::StepCount + 1, [] {}, nullptr),
            0);
  EXPECT_EQ(ZelAsmLoadTable::Description(0), nullptr);
  EXPECT_EQ(ZelAsmLoadTable::Description(ZelAsmLoadTable::StepCount + 1), nullptr);
  EXPECT_EQ(ZelAsmLoadTable::IsFilled(-1), 0);
  for (int step = 1; step <= ZelAsmLoadTable::StepCount; ++step)
    EXPECT_NE(ZelAsmLoadTable::Description(step), nullptr) << step;
}

// Walks the list of steps itself, so a step added there without being filled fails here with its
// number and description.
TEST(LoadTableTest, EveryStepIsFilled) {
  for (const ZelAsmLoadStepInfo& info : ZelAsmLoadSteps)
    EXPECT_NE(ZelAsmLoadTable::IsFilled(info.step), 0) << info.number << ": " << info.description;
}

// One row for each of six kinds, as the wording depends on the kind. A static string, for example,
// is described by its text and not by the name of its enumerator.
TEST(LoadTableTest, DescriptionsAreMadeFromWhatEachStepRegisters) {
  struct Case {
    ZelAsmLoadStep step;
    ZelAsmLoadStepKind kind;
    const char* description;
  } cases[] = {
      {ZelAsmLoadStep::CreateBOAZelIAsmBalloonButtonZelAsmBalloonButtonImpl, ZelAsmLoadStepKind::Implementation,
       "ZelAsmBalloonButtonImpl implements ZelIAsmBalloonButton (BOA)"},
      {ZelAsmLoadStep::CreateTIEZelIBarViewControllerZelAsmBalloonController, ZelAsmLoadStepKind::TieAdapter,
       "ZelAsmBalloonController implements ZelIBarViewController (TIE)"},
      {ZelAsmLoadStep::GenericCloseButtonId, ZelAsmLoadStepKind::Static,
       "static string \"ZelAsmBalloonGenericCloseButton\""},
      {ZelAsmLoadStep::fctCreateZelAsmFlagButtonSYPMetaClassBuilder, ZelAsmLoadStepKind::CreationByName,
       "by name: ZelAsmFlagButtonSYPMetaClassBuilder"},
      {ZelAsmLoadStep::CreateBOAZelIAsmBalloonComponentZelEAsmBalloonButtonComponent, ZelAsmLoadStepKind::Extension,
       "ZelEAsmBalloonButtonComponent implements ZelIAsmBalloonComponent (BOA)"},
      {ZelAsmLoadStep::IID_ZelIAsmBalloonGenericComponent, ZelAsmLoadStepKind::InterfaceIdentifier,
       "interface identifier IID_ZelIAsmBalloonGenericComponent"},
  };
  for (const Case& c : cases) {
    const ZelAsmLoadStepInfo& info = ZelAsmLoadTable::Info(c.step);
    EXPECT_EQ(info.kind, c.kind) << info.name;
    EXPECT_STREQ(ZelAsmLoadTable::Description(info.number), c.description);
  }
  // The count is pinned together with the last enumerator, so adding or removing a step means
  // changing both lines.
  EXPECT_EQ(ZelAsmLoadTable::StepCount, 30);
  EXPECT_EQ(static_cast<int>(ZelAsmLoadStep::CreateTIEZelIModelEventsZelModelEventsSubscriber), 30);
}

TEST(LoadTableTest, HostRefusesALibraryItCannotFind) {
  // Keeps the host's messages out of the test output and makes them readable below. The capture
  // lasts until GetCapturedStderr ends it, so the two calls belong together.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ZelHostLoadLibrary("ZelNoSuchLibrary"));
  EXPECT_FALSE(ZelHostUnloadLibrary("ZelNoSuchLibrary"));
  EXPECT_FALSE(ZelHostLoadLibrary(nullptr));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ZelNoSuchLibrary"), std::string::npos);
}

// ---------------------------------------------------------------- class questions and events

class ZelAsmTestPublisher : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestPublisher);

 public:
  ZelAsmDeclareEvent(SOMETHING_HAPPENED);

 protected:
  ~ZelAsmTestPublisher() override = default;
};
// The framework name is not among the arguments here, yet the metaclass is expected to answer
// "ZelAssemblyUIBase".
ZelAsmImplementClass(ZelAsmTestPublisher, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelAsmImplementEvent(ZelAsmTestPublisher, SOMETHING_HAPPENED)
ZelAsmDefineCreateByName(ZelAsmTestPublisher)

TEST(ClassQuestionsTest, CreationByNameMakesANewObjectOfTheClass) {
  // The creation function has to be entered under the class name before the lookup by that name
  // can find it.
  ZelAsmEnterCreationByName<ZelAsmTestPublisher, &fctCreateZelAsmTestPublisher>();
  ZelBaseUnknown* made = ZelCreateObjectByName("ZelAsmTestPublisher");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->IsA(), "ZelAsmTestPublisher");
  EXPECT_EQ(ZelHostRefCount(made), 1u);  // the caller's
  made->Release();
}

TEST(ClassQuestionsTest, LibraryClassesAnswerFromTheirMetaClass) {
  // The destructor is protected, so the object cannot be a local variable; it is made with new and
  // given back with Release.
  ZelAsmTestPublisher* p = new ZelAsmTestPublisher;
  EXPECT_STREQ(ZelAsmTestPublisher::ClassName(), "ZelAsmTestPublisher");
  EXPECT_STREQ(p->IsA(), "ZelAsmTestPublisher");
  EXPECT_EQ(p->GetMetaObject(), ZelAsmTestPublisher::MetaObject());
  EXPECT_EQ(ZelAsmTestPublisher::meta_object, ZelAsmTestPublisher::MetaObject());
  EXPECT_TRUE(ZelAsmTestPublisher::ClassId() == ZelAsmTestPublisher::MetaObject()->GetClassId());
  EXPECT_TRUE(p->IsAKindOf("ZelBaseUnknown"));
  EXPECT_FALSE(p->IsAKindOf("ZelNotification"));
  EXPECT_STREQ(ZelAsmTestPublisher::MetaObject()->GetFWname(), "ZelAssemblyUIBase");
  EXPECT_EQ(ZelAsmTestPublisher::MetaObject()->GetTypeOfClass(), TypeOfClass_Implementation);
  // Null even though creation by name works for this class: that goes through the entered function
  // instead.
  EXPECT_EQ(ZelAsmTestPublisher::CreateItself(), nullptr);
  p->Release();
}

TEST(ClassQuestionsTest, EventClassNameJoinsPublisherEventAndEvt) {
  const char* name = ZelAsmTestPublisher::SOMETHING_HAPPENED();
  EXPECT_STREQ(name, "ZelAsmTestPublisherSOMETHING_HAPPENEDEvt");
  // Compares the pointers, not the text, so a second call that built an equal string elsewhere
  // would fail.
  EXPECT_EQ(ZelAsmTestPublisher::SOMETHING_HAPPENED(), name);  // made once
  ZelMetaClass* meta = ZelFindMetaObject(name);
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetTypeOfClass(), TypeOfClass_Implementation);
  EXPECT_EQ(meta->GetBaseMetaClass(), ZelNotification::MetaObject());
  EXPECT_EQ(meta->GetExtendedClassName(), nullptr);
  EXPECT_STREQ(meta->GetFWname(), "ZelAssemblyUIBase");
}

}  // namespace

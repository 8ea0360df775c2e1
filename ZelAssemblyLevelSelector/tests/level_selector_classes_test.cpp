// The class questions of the level selector's classes, its events' names and
// its creation by name.
#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelAsmLoadTable.h"
#include "level_selector_fixture.h"

namespace {

struct ClassCase {
  const char* name;
  // The address of the static MetaObject function. The metaclass is fetched when the test runs,
  // not while the table is built.
  ZelMetaClass* (*meta)();
  // The name of the direct base class. The test checks it once through the base metaclass and once
  // through the kind-of question.
  const char* base;
};

class LevelSelectorClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(LevelSelectorClassTest, AnswersItsClassQuestionsFromItsMetaclass) {
  const ClassCase& c = GetParam();
  ZelMetaClass* meta = c.meta();
  // An assertion that ends the test, since each following line dereferences the pointer.
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetClassName(), c.name);
  EXPECT_EQ(meta->GetTypeOfClass(), TypeOfClass_Implementation);
  ASSERT_NE(meta->GetBaseMetaClass(), nullptr);
  EXPECT_STREQ(meta->GetBaseMetaClass()->GetClassName(), c.base);
  EXPECT_TRUE(meta->IsAKindOf(c.base));
  EXPECT_EQ(meta->GetExtendedClassName(), nullptr);  // "0" and "ZelNull" extend nothing
  // Asking again gives the same object, so metaclasses can be compared by address.
  EXPECT_EQ(c.meta(), meta);
  EXPECT_STREQ(meta->GetFWname(), "ZelAssemblyUIBase");
}

// The class names contain only letters, digits and underscores, which GoogleTest requires of a
// parameter's name.
INSTANTIATE_TEST_SUITE_P(
    Classes, LevelSelectorClassTest,
    ::testing::Values(ClassCase{"ZelAsmLevelSelector_l", &ZelAsmLevelSelector_l::MetaObject, "ZelCommand"},
                      ClassCase{"ZelAsmLevelSelectorAgent", &ZelAsmLevelSelectorAgent::MetaObject, "ZelDialogAgent"},
                      ClassCase{"ZelAsmLevelSelectorActivationAgent", &ZelAsmLevelSelectorActivationAgent::MetaObject,
                                "ZelDialogAgent"},
                      ClassCase{"ZelAsmLevelSelectorPreselectionNotification",
                                &ZelAsmLevelSelectorPreselectionNotification::MetaObject, "ZelNotification"},
                      ClassCase{"ZelAsmLevelSelectorSelectionNotification",
                                &ZelAsmLevelSelectorSelectionNotification::MetaObject, "ZelNotification"}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// The publisher's class name, the event's name and "Evt" are joined without separators. The
// fixture's listener cuts its line names out of exactly this form, so a change here breaks it too.
TEST(LevelSelectorEventsTest, EventNamesArePublisherEventAndEvt) {
  EXPECT_STREQ(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(),
               "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_LEVEL_PRESELECTIONEvt");
  EXPECT_STREQ(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
               "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_LEVEL_SELECTIONEvt");
  EXPECT_STREQ(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(),
               "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_ACTIVATEDEvt");
  EXPECT_STREQ(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED(),
               "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_DEACTIVATEDEvt");
  // An event's name is also the name of a registered class, found by the same text that callbacks
  // use and derived directly from ZelNotification.
  ZelMetaClass* event = ZelFindMetaObject(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED());
  ASSERT_NE(event, nullptr);
  EXPECT_STREQ(event->GetBaseMetaClass()->GetClassName(), "ZelNotification");
}

TEST_F(LevelSelectorTest, TheNameOfStep26CreatesANewSelector) {
  EXPECT_TRUE(ZelAsmLoadTable::IsFilled(ZelAsmLoadStep::fctCreateZelAsmLevelSelector_l));
  // CreateItself gives null even though creation by name works, so the two must not be taken for
  // the same route.
  EXPECT_EQ(ZelAsmLevelSelector_l::CreateItself(), nullptr);
  // The smart pointer takes over the reference that comes with the new object.
  ZelOmxSR<ZelBaseUnknown> made(ZelCreateObjectByName("ZelAsmLevelSelector_l"));
  ASSERT_NE(made.Get(), nullptr);
  auto* other = ZelSysDynamicCast(ZelAsmLevelSelector_l, made.Get());
  ASSERT_NE(other, nullptr);
  // The fixture already owns a selector. Getting that one back would mean creation by name shares
  // an instance.
  EXPECT_NE(other, selector.Get());
  // A selector made by name starts with the modifier triggering state at 1, the value
  // ResetSettings also restores.
  EXPECT_EQ(other->GetModifierTriggeringState(), 1);
}

}  // namespace

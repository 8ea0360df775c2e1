// The level selector's interface and CSO container extensions, its factory
// and its session manager.
#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelAsmLevelSelectorFactoryImpl.h"
#include "ZelAsmLevelSelectorSessionList.h"
#include "ZelAsmLevelSelectorSessionManagerImpl.h"
#include "ZelAsmLoadTable.h"
#include "ZelEAsmLevelSelector.h"
#include "ZelEAsmLevelSelectorCSOContainer.h"
#include "ZelIAsmLevelSelectorCSOContainer.h"
#include "ZelIAsmLevelSelectorFactory.h"
#include "ZelIAsmLevelSelectorSessionManager.h"
#include "ZelPathElementAgentForLevelSelector.h"
#include "level_selector_fixture.h"

// A parked object whose destructor parks another one, as a client's cleanup
// may do.
class LevelSelectorTestParked : public ZelBaseUnknown {
  ZelDeclareClass(LevelSelectorTestParked);

 public:
  // With no manager given, the destructor parks nothing. That default ends the chain: a parked
  // object can add one more, and the added one adds none.
  explicit LevelSelectorTestParked(ZelIAsmLevelSelectorSessionManager* parkOnDestruction = nullptr)
      : _manager(parkOnDestruction) {}

 protected:
  ~LevelSelectorTestParked() override {
    if (!_manager) return;
    // An allocation failing in a test program ends it either way.
    ZelOmxSR<ZelBaseUnknown> late(new LevelSelectorTestParked);  // NOLINT(bugprone-unhandled-exception-at-new)
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a destructor.
    EXPECT_EQ(_manager->AddObject(late.Get()), S_OK);
  }

 private:
  ZelIAsmLevelSelectorSessionManager* _manager;  // the test holds it longer than this
};
ZelImplementClassFW(LevelSelectorTestParked, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

// The first handle owns the new object only while the interface is asked for. The returned handle
// owns the reference from the query, which keeps the object alive once the first is released on
// return.
template <class Itf>
ZelOmxSR<Itf> MadeByName(const char* name) {
  ZelOmxSR<ZelBaseUnknown> made(ZelCreateObjectByName(name));
  return ZelOmxSR<Itf>(ZelOmxQI<Itf>(made.Get()));
}

// One row of the registration table. A null extended name marks a class that is an implementation
// of its own, and it decides both the expected type of class and the expected extended name.
struct ExtensionCase {
  ZelMetaClass* (*meta)();
  const char* name;
  const char* base;
  const char* extended;
  // The load table entry that must be filled for this class once the library is loaded.
  ZelAsmLoadStep step;
};

TEST(LevelSelectorRegistrationTest, EachClassIsRegisteredAtItsStepWithItsMetaclass) {
  const ExtensionCase cases[] = {
      {&ZelEAsmLevelSelector::MetaObject, "ZelEAsmLevelSelector", "ZelIAsmLevelSelector", "ZelAsmLevelSelector_l",
       ZelAsmLoadStep::CreateBOAZelIAsmLevelSelectorZelEAsmLevelSelector},
      {&ZelEAsmLevelSelectorCSOContainer::MetaObject, "ZelEAsmLevelSelectorCSOContainer",
       "ZelIAsmLevelSelectorCSOContainer", "ZelCSO",
       ZelAsmLoadStep::CreateBOAZelIAsmLevelSelectorCSOContainerZelEAsmLevelSelectorCSOContainer},
      {&ZelAsmLevelSelectorFactoryImpl::MetaObject, "ZelAsmLevelSelectorFactoryImpl", "ZelIAsmLevelSelectorFactory",
       nullptr, ZelAsmLoadStep::CreateBOAZelIAsmLevelSelectorFactoryZelAsmLevelSelectorFactoryImpl},
      {&ZelAsmLevelSelectorSessionManagerImpl::MetaObject, "ZelAsmLevelSelectorSessionManagerImpl",
       "ZelIAsmLevelSelectorSessionManager", nullptr,
       ZelAsmLoadStep::CreateBOAZelIAsmLevelSelectorSessionManagerZelAsmLevelSelectorSessionManagerImpl},
  };
  for (const ExtensionCase& c : cases) {
    ZelMetaClass* meta = c.meta();
    // Fatal, since the checks below go through this pointer. The streamed name tells which row
    // failed.
    ASSERT_NE(meta, nullptr) << c.name;
    EXPECT_STREQ(meta->GetClassName(), c.name);
    // For example, ZelEAsmLevelSelector extends ZelAsmLevelSelector_l and must be an extension,
    // while the factory row has nullptr here and must be an implementation.
    EXPECT_EQ(meta->GetTypeOfClass(), c.extended ? TypeOfClass_Extension : TypeOfClass_Implementation) << c.name;
    EXPECT_STREQ(meta->GetBaseMetaClass()->GetClassName(), c.base);
    if (c.extended)
      EXPECT_STREQ(meta->GetExtendedClassName(), c.extended);
    else
      EXPECT_EQ(meta->GetExtendedClassName(), nullptr);
    EXPECT_STREQ(meta->GetFWname(), "ZelAssemblyUIBase");
    EXPECT_TRUE(ZelAsmLoadTable::IsFilled(c.step)) << c.name;
  }
  // The two classes made by name have a second step, for their creation function. The table above
  // holds one step per class, so these are checked apart.
  EXPECT_TRUE(ZelAsmLoadTable::IsFilled(ZelAsmLoadStep::fctCreateZelAsmLevelSelectorFactoryImpl));
  EXPECT_TRUE(ZelAsmLoadTable::IsFilled(ZelAsmLoadStep::fctCreateZelAsmLevelSelectorSessionManagerImpl));
  // CreateItself gives null even for the factory, which the next test does make by name. Creation
  // by name does not show that CreateItself works.
  EXPECT_EQ(ZelAsmLevelSelectorFactoryImpl::CreateItself(), nullptr);
  EXPECT_EQ(ZelEAsmLevelSelector::CreateItself(), nullptr);
  ZelMetaClass* agent = ZelPathElementAgentForLevelSelector::MetaObject();
  EXPECT_STREQ(agent->GetBaseMetaClass()->GetClassName(), "ZelPathElementAgent");
  EXPECT_EQ(agent->GetExtendedClassName(), nullptr);
  EXPECT_EQ(ZelCreateObjectByName("ZelPathElementAgentForLevelSelector"), nullptr);  // not made by name
}

TEST(LevelSelectorRegistrationTest, TheFactoryAndTheSessionManagerAreMadeByName) {
  ZelOmxSR<ZelBaseUnknown> first(ZelCreateObjectByName("ZelAsmLevelSelectorFactoryImpl"));
  // Both objects are held at once, so their addresses can differ only if they are two objects. Had
  // the first been released, its address could have been used again.
  ZelOmxSR<ZelBaseUnknown> second(ZelCreateObjectByName("ZelAsmLevelSelectorFactoryImpl"));
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_NE(first.Get(), second.Get());  // a new one each time
  EXPECT_STREQ(first->IsA(), "ZelAsmLevelSelectorFactoryImpl");
  EXPECT_TRUE(ZelIAsmLevelSelectorFactory_var(first.Get()) != nullptr);
  EXPECT_NE(MadeByName<ZelIAsmLevelSelectorSessionManager>("ZelAsmLevelSelectorSessionManagerImpl").Get(), nullptr);
}

TEST_F(LevelSelectorTest, TheCSOAndTheSelectorAnswerThroughTheirExtensions) {
  ZelOmxSR<ZelIAsmLevelSelectorCSOContainer> container(ZelOmxQI<ZelIAsmLevelSelectorCSOContainer>(CSO()));
  ASSERT_NE(container.Get(), nullptr);
  EXPECT_STREQ(container->IsA(), "ZelEAsmLevelSelectorCSOContainer");
  // GetImpl leads from the extension back to the object it extends, not to the extension itself.
  EXPECT_EQ(container->GetImpl(), CSO());
  ZelOmxSR<ZelIAsmLevelSelectorCSOContainer> again(ZelOmxQI<ZelIAsmLevelSelectorCSOContainer>(CSO()));
  EXPECT_EQ(again.Get(), container.Get());  // lives with the CSO

  ZelOmxSR<ZelIAsmLevelSelector> itf(ZelOmxQI<ZelIAsmLevelSelector>(selector.Get()));
  ASSERT_NE(itf.Get(), nullptr);
  EXPECT_STREQ(itf->IsA(), "ZelEAsmLevelSelector");
  EXPECT_EQ(itf->GetImpl(), selector.Get());
  // The selector's interface belongs to the selector's class only: the CSO, which has an extension
  // of its own, does not answer to it. The null result leaves nothing to release.
  EXPECT_EQ(ZelOmxQI<ZelIAsmLevelSelector>(CSO()), nullptr);
}

// Values are set through the interface and read back on the selector itself, so an extension that
// kept its own copy would fail here.
TEST_F(LevelSelectorTest, TheInterfaceForwardsToItsSelector) {
  ZelOmxSR<ZelIAsmLevelSelector> itf(ZelOmxQI<ZelIAsmLevelSelector>(selector.Get()));
  ASSERT_NE(itf.Get(), nullptr);
  EXPECT_EQ(itf->AddLevelType("ZelIPLMNavOccurrence"), S_OK);
  EXPECT_EQ(itf->AddLevelType("ZelIPLMNavRepOccurrence"), S_OK);
  EXPECT_EQ(selector->GetLevelTypes().Size(), 2);
  EXPECT_EQ(itf->RemoveAllLevelTypes(), S_OK);
  EXPECT_EQ(selector->GetLevelTypes().Size(), 0);
  // 0 differs from the default of 1, so reading 0 back on both sides shows that the call arrived.
  // It also gives ResetSettings at the end something to undo.
  EXPECT_EQ(itf->SetModifierTriggeringState(0), S_OK);
  EXPECT_EQ(itf->GetModifierTriggeringState(), 0);
  EXPECT_EQ(selector->GetModifierTriggeringState(), 0);
  EXPECT_EQ(itf->SetFilter(listener.Get(), nullptr), S_OK);
  // The getter hands over a reference, which the handle releases. The listener serves here only as
  // an object to compare with.
  ZelOmxSR<ZelBaseUnknown> filter(selector->GetFilterObject());
  EXPECT_EQ(filter.Get(), listener.Get());
  EXPECT_STREQ(itf->GetLevelPreselectionEvent(), ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION());
  EXPECT_STREQ(itf->GetLevelSelectionEvent(), ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION());

  // The pick must come before RemoveBufferedPath: it is what fills the buffer, and without it the
  // removal would have nothing to show.
  Pick();
  EXPECT_EQ(ZelHostLiveLevelSelection::BufferedPath(selector.Get()), "Root/Sub/Bracket");
  EXPECT_EQ(itf->RemoveBufferedPath(), S_OK);
  EXPECT_EQ(ZelHostLiveLevelSelection::BufferedPath(selector.Get()), "");
  EXPECT_EQ(itf->ResetSettings(), S_OK);
  EXPECT_EQ(selector->GetModifierTriggeringState(), 1);
}

TEST_F(LevelSelectorTest, EachAgentKindIsNamedByItsOwnCounter) {
  ZelOmxSR<ZelIAsmLevelSelector> itf(ZelOmxQI<ZelIAsmLevelSelector>(selector.Get()));
  ASSERT_NE(itf.Get(), nullptr);
  for (const char* name : {"SelectorAgent0", "SelectorAgent1", "SelectorAgent2"}) {
    // The pointer starts as a non-null junk address, so the call has to overwrite it without
    // reading or releasing what it held.
    ZelAsmLevelSelectorAgent* agent = reinterpret_cast<ZelAsmLevelSelectorAgent*>(&itf);
    EXPECT_EQ(itf->CreateLevelSelectorAgent(agent), S_OK);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetName(), name);
    // The caller owns each agent it is given. The next name still goes up after this release, so
    // the number counts agents made and a released one's number is not given again.
    agent->Release();
  }
  ZelAsmLevelSelectorActivationAgent* activation = nullptr;
  ZelPathElementAgentForLevelSelector* pick = nullptr;
  ASSERT_EQ(itf->CreateActivationAgent(activation), S_OK);
  ASSERT_EQ(itf->CreatePathElementAgent(pick), S_OK);
  EXPECT_EQ(activation->GetName(), "PathElementAgentFoLevelSelector0");
  // The same name as the activation agent's: the two kinds share a prefix but not a counter, and
  // the three selector agents made before moved neither. A lookup by name alone cannot tell these
  // two agents apart.
  EXPECT_EQ(pick->GetName(), "PathElementAgentFoLevelSelector0");
  activation->Release();
  pick->Release();
  // The pointer still holds the released agent's address, which is harmless only because the call
  // writes it and does not use it.
  ASSERT_EQ(itf->CreatePathElementAgent(pick), S_OK);
  EXPECT_EQ(pick->GetName(), "PathElementAgentFoLevelSelector1");
  pick->Release();

  // A new selector counts from 0 again.
  ZelOmxSR<ZelAsmLevelSelector_l> other(new ZelAsmLevelSelector_l);
  ZelOmxSR<ZelIAsmLevelSelector> otherItf(ZelOmxQI<ZelIAsmLevelSelector>(other.Get()));
  ASSERT_EQ(otherItf->CreatePathElementAgent(pick), S_OK);
  EXPECT_EQ(pick->GetName(), "PathElementAgentFoLevelSelector0");
  pick->Release();
}

TEST(LevelSelectorExtensionAloneTest, AnExtensionWithoutASelectorReportsAndFails) {
  ZelHostReportWatch reports;
  ZelOmxSR<ZelEAsmLevelSelector> alone(new ZelEAsmLevelSelector);
  // Starts non-null so that the null checked below can only come from the failing call.
  ZelAsmLevelSelectorAgent* agent = reinterpret_cast<ZelAsmLevelSelectorAgent*>(&alone);
  EXPECT_EQ(alone->CreateLevelSelectorAgent(agent), E_FAIL);
  EXPECT_EQ(agent, nullptr);
  EXPECT_EQ(alone->AddLevelType("ZelIPLMNavOccurrence"), E_FAIL);
  EXPECT_EQ(alone->ResetSettings(), E_FAIL);
  // 0 is the answer on failure here, not a setting; a selector with default settings gives 1.
  EXPECT_EQ(alone->GetModifierTriggeringState(), 0);
  EXPECT_EQ(alone->GetLevelSelectionEvent(), nullptr);
  // One report for each of the five calls above, so a call added to this test changes the number.
  EXPECT_EQ(reports.Reports(), 5u);
}

// The factory in an open editor.
class LevelSelectorFactoryTest : public ::testing::Test {
 protected:
  LevelSelectorFactoryTest() : factory(MadeByName<ZelIAsmLevelSelectorFactory>("ZelAsmLevelSelectorFactoryImpl")) {
    EXPECT_TRUE(scene.AddProduct("Root"));
  }
  // Each call hands over one reference, which the returned handle owns. Two calls therefore need
  // two resets before the selector can go. A fatal assertion could not stand here, as the function
  // returns a value.
  ZelOmxSR<ZelIAsmLevelSelector> Current() {
    ZelIAsmLevelSelector* current = nullptr;
    EXPECT_EQ(factory->GetLevelSelector(current), S_OK);
    return ZelOmxSR<ZelIAsmLevelSelector>(current);
  }
  // Declared before the factory, so the editor is open when the factory is made and the factory is
  // released before the scene goes.
  ZelHostScene scene;
  ZelOmxSR<ZelIAsmLevelSelectorFactory> factory;
};

TEST_F(LevelSelectorFactoryTest, GivesTheSameSelectorWhileHeldAndANewOneAfterwards) {
  ASSERT_NE(factory.Get(), nullptr);
  ZelOmxSR<ZelIAsmLevelSelector> first = Current();
  ZelOmxSR<ZelIAsmLevelSelector> second = Current();
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_EQ(first.Get(), second.Get());
  // Marks this selector. A new one may be given the same address after this one dies, so the empty
  // type list checked at the end, not the address, tells the two apart.
  EXPECT_EQ(first->AddLevelType("ZelIPLMNavOccurrence"), S_OK);
  ZelBaseUnknown_WR watch(first->GetImpl());
  first.Reset();
  EXPECT_TRUE(watch.IsAlive());
  second.Reset();
  EXPECT_FALSE(watch.IsAlive());  // the CSO keeps it weakly only

  ZelOmxSR<ZelIAsmLevelSelector> third = Current();
  ASSERT_NE(third.Get(), nullptr);
  auto* fresh = ZelSysDynamicCast(ZelAsmLevelSelector_l, third->GetImpl());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetLevelTypes().Size(), 0);
}

TEST_F(LevelSelectorFactoryTest, WithoutAnEditorItFailsSilently) {
  ZelHostEditor::Close();
  ZelHostReportWatch reports;
  // Any non-null value would do; the null expected below shows that the factory clears the pointer
  // on failure.
  ZelIAsmLevelSelector* current = reinterpret_cast<ZelIAsmLevelSelector*>(&current);
  EXPECT_EQ(factory->GetLevelSelector(current), E_FAIL);
  EXPECT_EQ(current, nullptr);
  // Unlike an extension without a selector, which reports each failed call, a missing editor is
  // answered by the return code alone.
  EXPECT_EQ(reports.Reports(), 0u);
}

// The session manager on the library's session list.
class LevelSelectorSessionTest : public ::testing::Test {
 protected:
  LevelSelectorSessionTest()
      : manager(MadeByName<ZelIAsmLevelSelectorSessionManager>("ZelAsmLevelSelectorSessionManagerImpl")) {}
  // The list belongs to the library and outlives the test, so it is emptied here for the next one
  // to start at 0. One pass leaves behind whatever destructors park during it.
  ~LevelSelectorSessionTest() override { manager->RemoveAllObjects(); }
  // Counts entries, not distinct objects: one object added twice gives 2.
  static int Parked() { return ZelAsmLevelSelectorSessionList()->Size(); }
  ZelOmxSR<ZelIAsmLevelSelectorSessionManager> manager;
};

TEST_F(LevelSelectorSessionTest, KeepsEachObjectAddedEvenTwiceUntilRemoveAll) {
  ASSERT_NE(manager.Get(), nullptr);
  EXPECT_EQ(manager->RemoveAllObjects(), S_OK);  // empty
  EXPECT_EQ(manager->AddObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(Parked(), 0);

  ZelOmxSR<ZelBaseUnknown> object(new LevelSelectorTestParked);
  ZelBaseUnknown_WR watch(object.Get());
  EXPECT_EQ(manager->AddObject(object.Get()), S_OK);
  EXPECT_EQ(manager->AddObject(object.Get()), S_OK);
  EXPECT_EQ(Parked(), 2);
  // From here the list's own references alone keep the object alive, and RemoveAllObjects must
  // drop both of them for the watch to see it die.
  object.Reset();
  EXPECT_TRUE(watch.IsAlive());
  EXPECT_EQ(manager->RemoveAllObjects(), S_OK);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(Parked(), 0);
}

TEST_F(LevelSelectorSessionTest, AnObjectParkedByADestructorDuringRemoveAllStaysParked) {
  ZelOmxSR<ZelBaseUnknown> first(new LevelSelectorTestParked(manager.Get()));
  ZelOmxSR<ZelBaseUnknown> second(new LevelSelectorTestParked(manager.Get()));
  ASSERT_EQ(manager->AddObject(first.Get()), S_OK);
  ASSERT_EQ(manager->AddObject(second.Get()), S_OK);
  // Without these resets the handles would keep both objects alive through RemoveAllObjects, and
  // their destructors would run only at the end of the test.
  first.Reset();
  second.Reset();
  EXPECT_EQ(manager->RemoveAllObjects(), S_OK);  // each destructor parks one more
  // The two first objects are gone and their two late ones are in the list: 2 - 2 + 2 = 2. The
  // late ones have no manager, so the next pass adds nothing and ends at 0.
  EXPECT_EQ(Parked(), 2);
  EXPECT_EQ(manager->RemoveAllObjects(), S_OK);
  EXPECT_EQ(Parked(), 0);
}

}  // namespace

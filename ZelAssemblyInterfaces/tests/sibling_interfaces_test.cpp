/*
 * Checks the module's interfaces at two levels. The first test compares each one's dictionary
 * entry, identifier and metaclass with a table. The second builds a small scene, colours some of
 * its objects and queries each through a handle, so it exercises the test extension and its
 * creation function together.
 */
#include <gtest/gtest.h>

#include "ZelHostObjectModelDrivers.h"
#include "ZelHostScene.h"
#include "ZelIAsmLevelSelector.h"
#include "ZelIAsmLevelSelectorCSOContainer.h"
#include "ZelIAsmLevelSelectorFactory.h"
#include "ZelIAsmLevelSelectorSessionManager.h"
#include "ZelICharacteristicColor.h"
#include "ZelTestSceneColors.h"

namespace {

// Each interface is on the host's object model from the moment the module is
// loaded: known by name, with its own identifier and an interface metaclass.
TEST(SiblingInterfacesTest, AreKnownByNameWithTheirIdentifiers) {
  struct Case {
    const char* name;
    const IID& iid;
    ZelMetaClass* meta;
  } const cases[] = {
      {"ZelIAsmLevelSelector", IID_ZelIAsmLevelSelector, ZelIAsmLevelSelector::MetaObject()},
      {"ZelIAsmLevelSelectorFactory", IID_ZelIAsmLevelSelectorFactory, ZelIAsmLevelSelectorFactory::MetaObject()},
      {"ZelIAsmLevelSelectorSessionManager", IID_ZelIAsmLevelSelectorSessionManager,
       ZelIAsmLevelSelectorSessionManager::MetaObject()},
      {"ZelIAsmLevelSelectorCSOContainer", IID_ZelIAsmLevelSelectorCSOContainer,
       ZelIAsmLevelSelectorCSOContainer::MetaObject()},
      {"ZelICharacteristicColor", IID_ZelICharacteristicColor, ZelICharacteristicColor::MetaObject()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IID found{};
    // Stops the test on failure, since the comparison below needs the identifier found.
    ASSERT_EQ(QueryDicoIIDNameByName(c.name, found), S_OK);
    EXPECT_EQ(found, c.iid);
    EXPECT_STREQ(c.meta->GetClassName(), c.name);
    EXPECT_EQ(c.meta->GetTypeOfClass(), TypeOfClass_Interface);
    EXPECT_EQ(c.meta->GetBaseMetaClass(), ZelBaseUnknown::MetaObject());
    EXPECT_STREQ(c.meta->GetFWname(), "ZelAssemblyInterfaces");
    EXPECT_EQ(ZelHostDictionary::InterfaceMetaClass(c.iid), c.meta);
    // Compares identifiers pairwise, skipping the entry itself by address, so two interfaces
    // sharing one identifier would fail here.
    for (const Case& other : cases) {
      EXPECT_TRUE(&other == &c || !(other.iid == c.iid)) << other.name;
    }
  }
}

// With the test support, a scene object answers the colour it was given and
// an object without one does not answer; an occurrence shows its reference's.
TEST(SiblingInterfacesTest, SceneObjectsAnswerTheColourTheyWereGiven) {
  // Comes before the queries, because the scene objects answer through the extension entered here.
  ZelTestSceneColors::Enter();
  ZelHostScene scene;
  ASSERT_TRUE(scene.AddProduct("Root"));
  ASSERT_TRUE(scene.AddPart("Bracket", "Root"));
  ASSERT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 1, 1, 1));
  ASSERT_TRUE(scene.AddReference("Bolt"));
  ASSERT_TRUE(scene.AddOccurrence("Bolt.1", "Bolt", "Root"));
  ASSERT_TRUE(scene.SetColor("Bracket", 200, 40, 0));
  // The -1 marks a component left undefined; it must come back unchanged, still with S_OK.
  ASSERT_TRUE(scene.SetColor("Pad", 10, -1, 30));
  ASSERT_TRUE(scene.SetColor("Bolt", 1, 2, 3));
  // Bolt.1 is given no colour itself and expects Bolt's 1, 2, 3. Bracket.Rep expects no answer
  // although Bracket is coloured.
  struct Case {
    const char* name;
    bool answers;
    int rgb[3];
  } const cases[] = {
      {"Bracket", true, {200, 40, 0}}, {"Pad", true, {10, -1, 30}}, {"Bolt.1", true, {1, 2, 3}}, {"Root", false, {}},
      {"Bracket.Rep", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelICharacteristicColor_var colour(scene.GetObject(c.name));
    ASSERT_EQ(bool(colour), c.answers);
    // A null handle was expected for this case, and there is nothing to call on it.
    if (!colour) continue;
    int r = 0, g = 0, b = 0;
    EXPECT_EQ(colour->GetCharacteristicColor(r, g, b), S_OK);
    EXPECT_EQ(r, c.rgb[0]);
    EXPECT_EQ(g, c.rgb[1]);
    EXPECT_EQ(b, c.rgb[2]);
  }
  // The loop's handles are already gone, so the query below is a new one and must find the colour
  // removed.
  ASSERT_TRUE(scene.RemoveColor("Bracket"));
  EXPECT_FALSE(ZelICharacteristicColor_var(scene.GetObject("Bracket")));
}

}  // namespace

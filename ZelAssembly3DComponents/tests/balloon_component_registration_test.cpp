/*
 * Checks that the balloon interfaces and classes are entered in the host's dictionary, and that
 * objects can be asked for their interfaces through those entries. The tests go from the load
 * steps to the identifiers and metaclasses, then to the pairs of class and interface, and end with
 * live objects built by the BalloonTest helpers. They read tables shared by the whole process and
 * call no load themselves, so the entries must be there before a test body runs.
 */
#include <cstring>
#include <string>

#include "TIEZelIAsmBalloonGenericComponent.h"
#include "ZelAsmBalloonButtonImpl.h"
#include "ZelAsmBalloonComboImpl.h"
#include "ZelAsmBalloonComboItemImpl.h"
#include "ZelAsmBalloonGenericButtonImpl.h"
#include "ZelAsmLoadTable.h"
#include "ZelEAsmBalloonButtonComponent.h"
#include "ZelEAsmBalloonComboComponent.h"
#include "ZelEAsmBalloonComboItemComponent.h"
#include "balloon_component_builders.h"

namespace {

// A GUID in text form takes 38 characters (32 digits, 4 hyphens, 2 braces), so 39 leaves exactly
// the room for the terminating null. Returning a std::string copies the text before the local
// buffer goes away and makes the comparisons below go by content.
std::string GuidText(const GUID& id) {
  char text[39];
  ZelGuidToString(id, text);
  return text;
}

TEST(BalloonComponentRegistrationTest, LoadFillsTheComponentSteps) {
  for (ZelAsmLoadStep step : {
           ZelAsmLoadStep::CreateBOAZelIAsmBalloonButtonZelAsmBalloonButtonImpl,
           ZelAsmLoadStep::CreateBOAZelIAsmBalloonComboZelAsmBalloonComboImpl,
           ZelAsmLoadStep::CreateBOAZelIAsmBalloonComboItemZelAsmBalloonComboItemImpl,
           ZelAsmLoadStep::CreateTIEZelIAsmBalloonGenericComponentZelAsmBalloonGenericButtonImpl,
           ZelAsmLoadStep::CreateBOAZelIAsmBalloonComponentZelEAsmBalloonButtonComponent,
           ZelAsmLoadStep::CreateBOAZelIAsmBalloonComponentZelEAsmBalloonComboComponent,
           ZelAsmLoadStep::CreateBOAZelIAsmBalloonComponentZelEAsmBalloonComboItemComponent,
           ZelAsmLoadStep::IID_ZelIAsmBalloonButton,
           ZelAsmLoadStep::IID_ZelIAsmBalloonCombo,
           ZelAsmLoadStep::IID_ZelIAsmBalloonComboItem,
           ZelAsmLoadStep::IID_ZelIAsmBalloonComponent,
           ZelAsmLoadStep::IID_ZelIAsmBalloonGenericComponent,
       }) {
    // EXPECT lets the loop go on, so one run reports every step that is not filled. The name is
    // streamed because the failed expression alone would not tell which step it was.
    EXPECT_TRUE(ZelAsmLoadTable::IsFilled(step)) << ZelAsmLoadTable::Info(step).name;
  }
}

// Follows a chain for each interface: the name gives an identifier, the identifier gives a
// metaclass, and the metaclass must give the same name back. The expected text is compared with
// both the looked-up identifier and the exported constant, so the two cannot drift apart
// unnoticed.
TEST(BalloonComponentRegistrationTest, InterfaceIdentifiersAreEnteredUnderTheirNames) {
  struct Case {
    const char* name;
    // Held by reference, so the case reads the exported constant itself and not a copy made for
    // the table.
    const IID& exported;
    // Kept as a function so that building the table creates no metaclass; for each case the
    // dictionary is searched before MetaObject is called.
    ZelMetaClass* (*meta)();
    const char* value;
  } cases[] = {
      {"ZelIAsmBalloonButton", IID_ZelIAsmBalloonButton, &ZelIAsmBalloonButton::MetaObject,
       "{35ED7E6F-EEA8-4951-B8F5-4A075C4E1485}"},
      {"ZelIAsmBalloonCombo", IID_ZelIAsmBalloonCombo, &ZelIAsmBalloonCombo::MetaObject,
       "{DB4B7473-0957-485B-A563-FDB32D5E3941}"},
      {"ZelIAsmBalloonComboItem", IID_ZelIAsmBalloonComboItem, &ZelIAsmBalloonComboItem::MetaObject,
       "{F2DAFAA0-FD69-4AEF-875B-4FD4BF19D37E}"},
      {"ZelIAsmBalloonComponent", IID_ZelIAsmBalloonComponent, &ZelIAsmBalloonComponent::MetaObject,
       "{C253392C-8C33-450E-8A41-318926764667}"},
      {"ZelIAsmBalloonGenericComponent", IID_ZelIAsmBalloonGenericComponent,
       &ZelIAsmBalloonGenericComponent::MetaObject, "{43CF57C2-2709-474A-9BBE-D05D6E77EEB8}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zeroed first, so a matching value below can only have come from the lookup.
    IID iid{};
    ASSERT_EQ(QueryDicoIIDNameByName(c.name, iid), S_OK);
    EXPECT_EQ(GuidText(iid), c.value);
    EXPECT_EQ(GuidText(c.exported), c.value);
    ZelMetaClass* meta = ZelHostDictionary::InterfaceMetaClass(iid);
    // Compared by address: the dictionary and MetaObject must lead to one and the same metaclass
    // object. A mismatch ends the whole test, since the checks below would then read a wrong or
    // null metaclass.
    ASSERT_EQ(meta, c.meta());
    EXPECT_STREQ(meta->GetClassName(), c.name);
    EXPECT_EQ(meta->GetTypeOfClass(), TypeOfClass_Interface);
    EXPECT_EQ(meta->GetBaseMetaClass(), ZelBaseUnknown::MetaObject());
    EXPECT_EQ(meta->GetExtendedClassName(), nullptr);
    EXPECT_STREQ(meta->GetFWname(), "ZelAssemblyUIBase");
    // Entered once, by whichever registration made the metaclass first, and
    // not again by the identifier's own step or by a second load.
    long entries = 0;
    // Kind and name must both match, so an entry of another kind under the same name does not
    // raise the count.
    for (const ZelDictionaryEntry& e : ZelHostDictionary::Journal())
      if (e.kind == ZelDictionaryEntry::InterfaceIdentifier && e.name == c.name) ++entries;
    EXPECT_EQ(entries, 1);
  }
}

// The generic button is the one case whose base is another implementation,
// ZelAsmBalloonButtonImpl, and not an interface. Its generic interface comes from the TIE class
// checked after the table. The three extensions share one base interface and differ in the class
// they extend.
TEST(BalloonComponentRegistrationTest, ClassesHaveTheirKindsBasesAndExtendedClasses) {
  struct Case {
    ZelMetaClass* meta;
    const char* name;
    ENUMTypeOfClass kind;
    ZelMetaClass* base;
    const char* extended;  // null: extends nothing
    ZelBaseUnknown* (*createItself)();
  } cases[] = {
      {ZelAsmBalloonButtonImpl::MetaObject(), "ZelAsmBalloonButtonImpl", TypeOfClass_Implementation,
       ZelIAsmBalloonButton::MetaObject(), nullptr, &ZelAsmBalloonButtonImpl::CreateItself},
      {ZelAsmBalloonComboImpl::MetaObject(), "ZelAsmBalloonComboImpl", TypeOfClass_Implementation,
       ZelIAsmBalloonCombo::MetaObject(), nullptr, &ZelAsmBalloonComboImpl::CreateItself},
      {ZelAsmBalloonComboItemImpl::MetaObject(), "ZelAsmBalloonComboItemImpl", TypeOfClass_Implementation,
       ZelIAsmBalloonComboItem::MetaObject(), nullptr, &ZelAsmBalloonComboItemImpl::CreateItself},
      {ZelAsmBalloonGenericButtonImpl::MetaObject(), "ZelAsmBalloonGenericButtonImpl", TypeOfClass_Implementation,
       ZelAsmBalloonButtonImpl::MetaObject(), nullptr, &ZelAsmBalloonGenericButtonImpl::CreateItself},
      {ZelEAsmBalloonButtonComponent::MetaObject(), "ZelEAsmBalloonButtonComponent", TypeOfClass_Extension,
       ZelIAsmBalloonComponent::MetaObject(), "ZelAsmBalloonButtonImpl", &ZelEAsmBalloonButtonComponent::CreateItself},
      {ZelEAsmBalloonComboComponent::MetaObject(), "ZelEAsmBalloonComboComponent", TypeOfClass_Extension,
       ZelIAsmBalloonComponent::MetaObject(), "ZelAsmBalloonComboImpl", &ZelEAsmBalloonComboComponent::CreateItself},
      {ZelEAsmBalloonComboItemComponent::MetaObject(), "ZelEAsmBalloonComboItemComponent", TypeOfClass_Extension,
       ZelIAsmBalloonComponent::MetaObject(), "ZelAsmBalloonComboItemImpl",
       &ZelEAsmBalloonComboItemComponent::CreateItself},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.meta->GetClassName(), c.name);
    EXPECT_EQ(c.meta->GetTypeOfClass(), c.kind);
    EXPECT_EQ(c.meta->GetBaseMetaClass(), c.base);
    if (c.extended) {
      EXPECT_STREQ(c.meta->GetExtendedClassName(), c.extended);
    } else {
      // An implementation must answer with a null pointer here; an empty string would fail.
      EXPECT_EQ(c.meta->GetExtendedClassName(), nullptr);
    }
    EXPECT_STREQ(c.meta->GetFWname(), "ZelAssemblyUIBase");
    // Neither CreateItself nor creation by class name makes an object for these classes; both must
    // answer null. Code that needs an instance has to get it another way, as the tests below do
    // through the builders.
    EXPECT_EQ(c.createItself(), nullptr);
    EXPECT_EQ(ZelCreateObjectByName(c.name), nullptr);
  }
  // A TIE has two links where the classes above have one: its base is the interface it offers, and
  // a separate link leads to the implementation it adapts.
  ZelMetaClass* tie = TIEZelIAsmBalloonGenericComponent<ZelAsmBalloonGenericButtonImpl>::MetaObject();
  EXPECT_EQ(tie->GetTypeOfClass(), TypeOfClass_TIE);
  EXPECT_EQ(tie->GetBaseMetaClass(), ZelIAsmBalloonGenericComponent::MetaObject());
  EXPECT_EQ(tie->GetImplementationMetaClass(), ZelAsmBalloonGenericButtonImpl::MetaObject());
}

TEST(BalloonComponentRegistrationTest, EachClassAnswersItsInterfacesThroughTheDictionary) {
  struct Case {
    const char* cls;
    const char* itf;
  } cases[] = {
      {"ZelAsmBalloonButtonImpl", "ZelIAsmBalloonButton"},
      {"ZelAsmBalloonComboImpl", "ZelIAsmBalloonCombo"},
      {"ZelAsmBalloonComboItemImpl", "ZelIAsmBalloonComboItem"},
      {"ZelAsmBalloonGenericButtonImpl", "ZelIAsmBalloonGenericComponent"},
      // Extensions are filed under the class they extend.
      {"ZelAsmBalloonButtonImpl", "ZelIAsmBalloonComponent"},
      {"ZelAsmBalloonComboImpl", "ZelIAsmBalloonComponent"},
      {"ZelAsmBalloonComboItemImpl", "ZelIAsmBalloonComponent"},
  };
  // The class name goes first and the interface name second. The fourth pair is answered by a TIE
  // and the last three by extensions, so a caller need not know which way an interface is
  // provided.
  for (const Case& c : cases) EXPECT_TRUE(ZelHostDictionary::Implements(c.cls, c.itf)) << c.cls << " " << c.itf;

  // And the objects answer by name as well as by identifier.
  ZelIAsmBalloonComponent_var button = BalloonTest::Button("B");
  void* out = nullptr;
  // Asserted because out stays null when the query fails, and the next line calls through it.
  ASSERT_EQ(button->QueryInterface("ZelIAsmBalloonButton", &out), S_OK);
  // A successful query hands the caller a counted reference. This one is in a bare pointer and not
  // in a _var handle, so it has to be released by hand.
  static_cast<ZelBaseUnknown*>(out)->Release();
  // GetImpl goes from the extension to the object it extends, so IsA names the implementation
  // there, while the same question put to the extension names the extension. IsAKindOf also
  // accepts a base, here the interface.
  EXPECT_STREQ(button->GetImpl()->IsA(), "ZelAsmBalloonButtonImpl");
  EXPECT_TRUE(button->GetImpl()->IsAKindOf("ZelIAsmBalloonButton"));
  EXPECT_STREQ(button->IsA(), "ZelEAsmBalloonButtonComponent");
}

TEST(BalloonComponentRegistrationTest, GenericInterfaceIsOneTieAdapterPerButton) {
  ZelIAsmBalloonGenericComponent_var generic = BalloonTest::Generic(2);
  ZelBaseUnknown* object = generic->GetImpl();
  // The button already has an adapter, made when the generic interface was first obtained. Asking
  // the creation function again must give that adapter back and not a second one.
  ZelBaseUnknown* again = CreateTIEZelIAsmBalloonGenericComponentZelAsmBalloonGenericButtonImpl(object, nullptr);
  EXPECT_EQ(again, static_cast<ZelBaseUnknown*>(static_cast<ZelIAsmBalloonGenericComponent*>(generic)));
  ZelIAsmBalloonGenericComponent_var second{ZelIAsmBalloonButton_var(generic)};  // asked again, of the object
  EXPECT_EQ(static_cast<ZelIAsmBalloonGenericComponent*>(second),
            static_cast<ZelIAsmBalloonGenericComponent*>(generic));
  // The adapter is an object of its own, at another address than the button, although GetImpl
  // leads from one to the other.
  EXPECT_NE(static_cast<void*>(static_cast<ZelIAsmBalloonGenericComponent*>(generic)), static_cast<void*>(object));
  EXPECT_STREQ(object->IsA(), "ZelAsmBalloonGenericButtonImpl");
  // A plain button has no generic interface to adapt.
  ZelIAsmBalloonComponent_var plain = BalloonTest::Button("P");
  // ZelAsmBalloonButtonImpl is the base of the generic button and not a kind of it, so the answer
  // must be null and not an adapter over the wrong type.
  EXPECT_EQ(CreateTIEZelIAsmBalloonGenericComponentZelAsmBalloonGenericButtonImpl(plain->GetImpl(), nullptr), nullptr);
}

}  // namespace

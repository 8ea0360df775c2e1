/*
 * Checks how controls are found, made and set up by name: classes registered through builders,
 * properties and events reached through an adapter, and parts built from the templates of style
 * files. A knob control of the tests' own serves as the class under test; its builder is looked up
 * by name when the class is first wanted. The template tests go the whole way from a file in a
 * resource folder to the finished control and compare the messages on stderr, while the last tests
 * call the parser alone and check its line and reason. The fixture sets up the search path and a
 * static of the knob that later tests would otherwise inherit.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZelHostSYPClassRegistry.h"
#include "ZelHostSYPStyleSheet.h"
#include "ZelHostTesting.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

// A control of the tests' own, made known to the introspection by a builder
// created by name, as a library does.
class ZelHostTestKnob : public ZelVidCtl {
  ZelDeclareClass(ZelHostTestKnob);

 public:
  ZelHostTestKnob() = default;
  int GetTurns() const { return turns; }
  // Announces the change itself, so a caller that sets Turns directly or through the adapter must
  // not dispatch it again. SetCaption is silent: there the caller has to announce.
  void SetTurns(int t) {
    turns = t;
    if (ZelISYPIntrospectable_var i = ZelISYPIntrospectable_var(this))
      static_cast<ZelSYPIntrospectableAdapter*>(i->GetIntrospectableAdapter())->DispatchModifyProperty("Turns");
  }
  ZelUnicodeString GetCaption() const { return caption; }
  void SetCaption(const ZelUnicodeString& c) { caption = c; }
  void OnPoke(ZelBaseUnknown*, ZelSYPEventArgs*) { ++pokes; }
  // Made at the first call and then kept, so that adding a handler, dispatching and looking the
  // event up by name all use the same pointer.
  static ZelSYPEvent* Poke() {
    static ZelSYPEvent* e = ZelVidWidget::GetEventFactory()->NewEvent("Poke", ZelSYPEvent::Direct,
                                                                      ZelSYPEventArgs::MetaObject(), MetaObject());
    return e;
  }

  int turns = 0;
  int pokes = 0;
  ZelUnicodeString caption;
  // Which template the knob builds for itself (none by default).
  static const char* ownTemplate;

 protected:
  ~ZelHostTestKnob() override = default;
};
ZelImplementClassFW(ZelHostTestKnob, TypeOfClass_Implementation, ZelVidCtl, "ZelNull", "ZelHostTests")
const char* ZelHostTestKnob::ownTemplate = nullptr;

namespace {

using namespace std::string_literals;

// Counts the runs of the builder function, to show that finding the class again does not build it
// again.
int g_builders = 0;

// Makes a plain knob unless ownTemplate is set. With it, the knob builds that template while it is
// being made; if a part of the template is a knob too, this function is entered again.
ZelBaseUnknown* NewKnob() {
  auto* knob = new ZelHostTestKnob;
  if (ZelHostTestKnob::ownTemplate) {
    knob->SetTemplateName(ZelHostTestKnob::ownTemplate);
    knob->SetCustomStyle("ZelHostStyleTest.sypstyle");
    // Called for its effect, the result is not needed: the first lookup of a part is what builds
    // the template.
    knob->RetrieveSypNamedObject("Inner");
  }
  return knob;
}

// Describes the knob to the toolkit and registers its class. The builder is returned with its
// creation reference, for the caller to release.
ZelBaseUnknown* fctCreateZelHostTestKnobSYPMetaClassBuilder() {
  ++g_builders;
  auto* builder = new ZelSYPMetaClassBuilder;
  builder->SetClassName("ZelHostTestKnob", "", "");
  using K = ZelHostTestKnob;
  const ZelSYPPropertyDescription_int ints[] = {ZelSYPIntProperty<K, &K::GetTurns, &K::SetTurns>("Turns")};
  // The count goes with the array above it and must be changed together with it, as for the
  // strings, events and handlers below.
  builder->SetProperties_int(ints, 1);
  const ZelSYPPropertyDescription_ZelUnicodeString strings[] = {
      ZelSYPStringProperty<K, &K::GetCaption, &K::SetCaption>("Caption")};
  builder->SetProperties_ZelUnicodeString(strings, 1);
  const ZelSYPEventDescription events[] = {{"Poke", &K::Poke}};
  builder->SetEvents(events, 1);
  const ZelSYPEventHandlerDescription handlers[] = {
      {"OnPoke", ZelSYPEventArgs::MetaObject(), [](ZelBaseUnknown* o) -> ZelSYPEventHandler* {
         // An object of another class gets no handler rather than one that calls into the wrong
         // type.
         K* k = ZelSysDynamicCast(K, o);
         return k ? ZelSYPMakeHandler(k, &K::OnPoke) : nullptr;
       }}};
  builder->SetEventHandlers(handlers, 1);
  // A second run would get S_FALSE here, since the class would already be known, and so fail the
  // test that caused it.
  EXPECT_EQ(builder->CreateMetaClass(&NewKnob, "ZelVidCtl"), S_OK);
  return builder;
}

const char* const kTestResources = ZEL_SOURCE_DIR "/host/tests/resources";

class SYPIntrospectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder is found under this name, the class name followed by SYPMetaClassBuilder, so the
    // two have to stay in step.
    ZelFillDictionary::RegisterFunctionCreation("ZelHostTestKnobSYPMetaClassBuilder",
                                                &fctCreateZelHostTestKnobSYPMetaClassBuilder);
    ZelHostResources::PrependSearchFolder(kTestResources);
  }
  // Runs after a failed assertion too, so neither the knob's static nor a temporary folder put on
  // the search path reaches the next test.
  void TearDown() override {
    ZelHostTestKnob::ownTemplate = nullptr;
    ZelHostResources::UseDefaultSearchPath();
  }
  // Null when the control has no introspection interface or its adapter is of another class. The
  // adapter lives with the control, so the pointer must not be used after it.
  static ZelSYPIntrospectableAdapter* AdapterOf(ZelVidCtl* control) {
    ZelISYPIntrospectable_var i(control);
    return i ? ZelSysDynamicCast(ZelSYPIntrospectableAdapter, i->GetIntrospectableAdapter()) : nullptr;
  }
};

// ---------------------------------------------------------------- classes

TEST_F(SYPIntrospectionTest, AClassIsRegisteredThroughItsBuilderOnceAndTheBuilderReleased) {
  // Another test may already have had the class registered in this process, so the count may rise
  // by one or not at all; hence the comparison with at most before + 1.
  const int before = g_builders;
  const ZelSYPClass* knob = ZelSYPClass::Find("ZelHostTestKnob");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(ZelSYPClass::Find("ZelHostTestKnob"), knob);  // made once (the session checks the builder went)
  EXPECT_LE(g_builders, before + 1);
  EXPECT_STREQ(knob->GetBase()->GetName(), "ZelVidCtl");
  EXPECT_STREQ(knob->GetBase()->GetBase()->GetName(), "ZelVidContainer");
  EXPECT_EQ(knob->PropertyNames(), (std::vector<std::string>{"Turns", "Caption"}));
  EXPECT_EQ(ZelSYPClass::Find("ZelNoSuchClass"), nullptr);
  EXPECT_EQ(ZelSYPClass::Find(nullptr), nullptr);

  // A second registration keeps the first; a base the toolkit does not know
  // or a missing creation function is refused.
  ZelOmxSR<ZelSYPMetaClassBuilder> again(new ZelSYPMetaClassBuilder);
  again->SetClassName("ZelHostTestKnob", "", "");
  // S_FALSE is no failure code: the class is there already, and the first registration stands.
  EXPECT_EQ(again->CreateMetaClass(&NewKnob, "ZelVidCtl"), S_FALSE);
  again->SetClassName("ZelHostTestOther", "", "");
  EXPECT_EQ(again->CreateMetaClass(&NewKnob, "ZelNoSuchBase"), E_INVALIDARG);
  EXPECT_EQ(again->CreateMetaClass(nullptr, "ZelVidCtl"), E_INVALIDARG);
  // The two refused attempts left no half-made class behind.
  EXPECT_EQ(ZelSYPClass::FindRegistered("ZelHostTestOther"), nullptr);

  ZelOmxSR<ZelBaseUnknown> made(ZelSYP::CreateObject("ZelHostTestKnob"));
  EXPECT_TRUE(made && made->IsAKindOf("ZelHostTestKnob"));
  // Going from an object to its class gives the same pointer as finding it by name, so classes can
  // be compared by address.
  EXPECT_EQ(ZelSYPClass::Of(made.Get()), knob);
}

TEST_F(SYPIntrospectionTest, TheAdapterSetsReadsAndAnnouncesPropertiesByName) {
  ZelOmxSR<ZelHostTestKnob> knob(static_cast<ZelHostTestKnob*>(ZelSYP::CreateObject("ZelHostTestKnob")));
  ASSERT_TRUE(knob);
  ZelSYPIntrospectableAdapter* adapter = AdapterOf(knob.Get());
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->GetIntrospectedObject(), knob.Get());
  EXPECT_EQ(AdapterOf(knob.Get()), adapter);  // one per control, living with it

  // Kept outside the listener, which only points at it.
  int heard = 0;
  struct Listener : ZelBaseUnknown {
    int* heard = nullptr;
    std::string last;
    void On(ZelBaseUnknown*, ZelSYPPropertyEventArgs* a) {
      ++*heard;
      last = a->GetPropertyName();
    }
  };
  auto* listener = new Listener;
  listener->heard = &heard;
  ZelOmxSR<ZelSYPEventHandler> h(ZelSYPMakeHandler(listener, &Listener::On));
  knob->AddHandler(ZelSYPIntrospectableAdapter::PropertyModified(), h.Get(), 0);

  // Reaches SetTurns, which does the announcing: one call gives one event.
  EXPECT_EQ(adapter->SetProperty("Turns", 7), S_OK);
  EXPECT_EQ(knob->turns, 7);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(listener->last, "Turns");
  int turns = 0;
  EXPECT_EQ(adapter->GetProperty("Turns", turns), S_OK);
  EXPECT_EQ(turns, 7);
  EXPECT_EQ(adapter->SetProperty("Caption", ZelUnicodeString("x")), S_OK);
  EXPECT_EQ(knob->caption, ZelUnicodeString("x"));
  // The property exists but takes a text; a number is refused just like an unknown name below.
  EXPECT_EQ(adapter->SetProperty("Caption", 3), E_INVALIDARG);
  EXPECT_EQ(adapter->SetProperty("Nothing", 3), E_INVALIDARG);
  EXPECT_EQ(adapter->DispatchModifyProperty("Caption"), S_OK);
  EXPECT_EQ(listener->last, "Caption");
  EXPECT_EQ(adapter->DispatchModifyProperty("Nothing"), E_INVALIDARG);
  // One event from setting Turns and one from announcing Caption by hand. Setting Caption and the
  // refused calls sent none.
  EXPECT_EQ(heard, 2);

  // Events and handlers by name.
  EXPECT_EQ(adapter->GetEvent("Poke"), ZelHostTestKnob::Poke());
  EXPECT_EQ(adapter->GetEvent("Nothing"), nullptr);
  // Goes through the description given to the builder, which makes a handler bound to this knob's
  // OnPoke.
  ZelOmxSR<ZelSYPEventHandler> poke(adapter->CreateEventHandler("OnPoke"));
  ASSERT_TRUE(poke);
  knob->AddHandler(ZelHostTestKnob::Poke(), poke.Get(), 0);
  ZelOmxSR<ZelSYPEventArgs> args(new ZelSYPEventArgs(ZelHostTestKnob::Poke()));
  knob->Dispatch(args.Get());
  EXPECT_EQ(knob->pokes, 1);
  knob.Reset();
  listener->Release();
}

TEST_F(SYPIntrospectionTest, APlainControlHasAnAdapterButNoClass) {
  auto* control = new ZelVidCtl(nullptr, "Plain");
  ZelSYPIntrospectableAdapter* adapter = AdapterOf(control);
  ASSERT_NE(adapter, nullptr);
  // A control made directly, with no builder of the tests' own, reports the toolkit's class;
  // Turns, a property of the knob only, is therefore refused below.
  EXPECT_STREQ(adapter->GetSYPClass()->GetName(), "ZelVidCtl");
  EXPECT_EQ(adapter->SetProperty("Turns", 1), E_INVALIDARG);
  EXPECT_EQ(control->RetrieveSypNamedObject("Anything"), nullptr);  // no style: no parts
  // Two kinds of failure: E_FAIL for a control that names no style to load, E_INVALIDARG for no
  // control at all.
  EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), E_FAIL);
  EXPECT_EQ(ZelSYP::LoadResources(nullptr), E_INVALIDARG);
  control->Release();
}

// ---------------------------------------------------------------- templates

TEST_F(SYPIntrospectionTest, ATemplateMakesItsNamedPartsWithTheirSettings) {
  auto* control = new ZelVidCtl(nullptr, "Panel");
  // Template name and style file are both set before anything is loaded: the first load or lookup
  // uses what is there at that moment.
  control->SetTemplateName("Default");
  control->SetCustomStyle("ZelHostStyleTest.sypstyle");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), S_OK);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // The parts stay those of the first call. It also lies outside the captured stretch, so the
  // messages compared below come from the first load alone.
  EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), S_OK);  // once

  // The cast gives null for a part of another class as well, so the assertion checks the name and
  // the class together.
  auto* back = ZelSysDynamicCast(ZelVidGPSquare, control->RetrieveSypNamedObject("Back"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDimension(), ZelMathVector2Df(20, 10));
  EXPECT_EQ(back->GetColor(), ZelVidColor(0x10, 0x20, 0x30));
  auto* holder = ZelSysDynamicCast(ZelVidCtl, control->RetrieveSypNamedObject("Holder"));
  auto* caption = ZelSysDynamicCast(ZelVidGPLabel, control->RetrieveSypNamedObject("Caption"));
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetFather(), holder);  // nested parts are named parts of the control too
  EXPECT_EQ(caption->GetText(), ZelUnicodeString("Pièce"));
  EXPECT_EQ(caption->GetPickFlag(), 0);
  auto* knob = ZelSysDynamicCast(ZelHostTestKnob, control->RetrieveSypNamedObject("Knob"));
  ASSERT_NE(knob, nullptr);
  // The settings of a part reach the knob's own properties by name, the same way as through its
  // adapter.
  EXPECT_EQ(knob->turns, 3);
  EXPECT_EQ(knob->caption, ZelUnicodeString("knob"));
  EXPECT_EQ(control->GetLayout(), ZelVidContainer::LayoutRow);
  EXPECT_EQ(control->GetSpacing(), 3.0f);
  // Back (20) + 3 + Holder (5 characters of 7 pixels) + 3 + the knob (empty) + 3 + the tail
  EXPECT_EQ(control->GetDimension().GetX(), 20 + 3 + 35 + 3 + 0 + 3 + 0);

  // What could not be made or set is named with its line; the rest is there.
  EXPECT_EQ(control->RetrieveSypNamedObject("Ghost"), nullptr);
  EXPECT_NE(control->RetrieveSypNamedObject("Tail"), nullptr);
  // 21 and 23 are places in ZelHostStyleTest.sypstyle; moving lines in that resource means
  // changing them here.
  EXPECT_NE(errors.find("ZelHostStyleTest.sypstyle:21: no class 'ZelNoSuchClass'"), std::string::npos) << errors;
  EXPECT_NE(errors.find("ZelHostStyleTest.sypstyle:23: 'Size' with this value is no setting of a ZelVidGPLabel"),
            std::string::npos)
      << errors;

  // The control owns its parts: they go with it.
  ZelBaseUnknown_WR watch(knob);
  control->Release();
  EXPECT_FALSE(watch.IsAlive());
}

TEST_F(SYPIntrospectionTest, AVariantPicksItsStyleAndFallsBackToTheStyle) {
  // Dark has a style of its own, in which the template has no Knob; Unknown has none, so the plain
  // style is used and the Knob is there.
  for (const char* variant : {"Dark", "Unknown"}) {
    auto* control = new ZelVidCtl(nullptr, "Panel");
    control->SetTemplateName("Default");
    control->SetCustomStyle("ZelHostStyleTest.sypstyle", "Default", variant);
    ::testing::internal::CaptureStderr();
    // The lookup builds the parts without a call to LoadResources. The capture around it only
    // keeps the resource's expected messages out of the test's output.
    EXPECT_NE(control->RetrieveSypNamedObject("Back"), nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(control->RetrieveSypNamedObject("Knob") != nullptr, std::string(variant) == "Unknown") << variant;
    control->Release();
  }
}

TEST_F(SYPIntrospectionTest, AMissingOrMalformedStyleFileBuildsNoPartsAndSaysWhere) {
  struct Case {
    const char* file;
    const char* templ;
    const char* message;
  } cases[] = {
      {"ZelHostStyleBroken.sypstyle", "Default", "ZelHostStyleBroken.sypstyle:4: a colour is #rrggbb or #rrggbbaa"},
      {"ZelHostStyleMissing.sypstyle", "Default", "ZelHostStyleMissing.sypstyle: not found in the resource folders"},
      {"ZelHostStyleTest.sypstyle", "NoSuchTemplate", "no template 'NoSuchTemplate' in a style 'Default'"},
  };
  for (const Case& c : cases) {
    auto* control = new ZelVidCtl(nullptr, "Panel");
    control->SetTemplateName(c.templ);
    control->SetCustomStyle(c.file);
    ::testing::internal::CaptureStderr();
    // The load fails and reports; the lookup after it finds nothing and must stay quiet, which the
    // check for a single message relies on.
    EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), E_FAIL);
    EXPECT_EQ(control->RetrieveSypNamedObject("Back"), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    // The first line break must be the last character. Empty output would pass this check as well,
    // since npos equals 0 - 1 in size_t, but the search before it has already ruled that out.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one message: " << errors;  // not repeated by the lookup
    control->Release();
  }
}

// A hostile style file is refused whole: its message names the file and the
// line, and the control keeps nothing of it, not even what came before the
// fault.
TEST_F(SYPIntrospectionTest, AHostileStyleFileIsRefusedWholeWithItsPlace) {
  // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
  // the X's.
  char pattern[] = "/tmp/zel-styles-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  ZelHostResources::PrependSearchFolder(folder.c_str());
  const std::string good = "style Default {\n template Default {\n  Layout = column\n  ZelVidGPSquare Back {}\n";
  // The texts with a NUL byte carry the s suffix, which keeps the bytes after it; made from a
  // plain literal, the string would end there.
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // after the path; "" when the file is well formed
  } cases[] = {
      {"empty", "", ""},
      {"truncated in a part", good + "  ZelVidGPLabel Tail {\n", ":5: '{' is never closed"},
      {"truncated in a text", good + "  Text = \"Pi", ":5: the text is not closed"},
      {"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, ":1: a statement starts with a name"},
      {"a NUL byte in a text", good + "  ZelVidGPLabel L {\n   Text = \"a\0b\"\n"s, ":6: a text holds no NUL byte"},
      {"a number that is not finite", good + "  Spacing = -inf\n }\n}\n", ":5: '-inf' is no finite number"},
      {"an unknown section", good + " }\n}\nstile Other {\n}\n",
       ":7: a part 'stile Other' belongs in a template or a part"},
      {"a name twice", good + "  ZelVidGPSquare Back {}\n }\n}\n",
       ":5: the part name 'Back' comes twice in the template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the control reads it. The name is the same for all cases, so a style kept from the
    // previous case would fail the next.
    std::ofstream(folder + "/ZelHostStyleHostile.sypstyle", std::ios::binary) << c.text;
    auto* control = new ZelVidCtl(nullptr, "Panel");
    control->SetTemplateName("Default");
    control->SetCustomStyle("ZelHostStyleHostile.sypstyle");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), E_FAIL);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string path = folder + "/ZelHostStyleHostile.sypstyle";
    // The whole output is compared, so a second message would fail too. An empty file is well
    // formed and gets another message: it just has no such template.
    EXPECT_EQ(errors,
              c.message.empty()
                  ? "host: " + path +
                        ": no template 'Default' in a style 'Default'; control 'Panel' built without its template\n"
                  : "host: " + path + c.message + "; control 'Panel' built without its template\n");
    EXPECT_EQ(control->RetrieveSypNamedObject("Back"), nullptr);
    EXPECT_EQ(control->GetLayout(), ZelVidContainer::LayoutFree);
    control->Release();
  }
  std::filesystem::remove_all(folder);
}

// A setting whose value does not fit what it sets is skipped with its line;
// the part is made, the value stays the widget's own.
TEST_F(SYPIntrospectionTest, ASettingOfTheWrongTypeOrOutOfRangeIsSkippedWithItsLine) {
  char pattern[] = "/tmp/zel-styles-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  ZelHostResources::PrependSearchFolder(folder.c_str());
  // The numbers probe different limits: 2.5 is not whole, 1e10 and -3000000000 do not fit a 32-bit
  // int, 1e39 is beyond the largest float of about 3.4e38, and 0.5 is neither of a flag's two
  // values.
  struct Case {
    const char* setting;
    const char* message;
  } cases[] = {
      {"Turns = \"three\"", "'Turns' takes a whole number"},
      {"Turns = 2.5", "'Turns' takes a whole number"},
      {"Turns = 1e10", "'Turns' takes a whole number"},
      {"Turns = -3000000000", "'Turns' takes a whole number"},
      {"Caption = 3", "'Caption' takes a double-quoted text"},
      {"Visible = 1e300", "'Visible' with this value is no setting of a ZelHostTestKnob"},
      {"Pickable = 0.5", "'Pickable' with this value is no setting of a ZelHostTestKnob"},
      {"Spacing = 1e39", "'Spacing' with this value is no setting of a ZelHostTestKnob"},
      {"Position = 1 -1e300", "'Position' with this value is no setting of a ZelHostTestKnob"},
      {"Layout = 1", "'Layout' with this value is no setting of a ZelHostTestKnob"},
      {"Layout = diagonal", "'Layout' is free, row or column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    const std::string path = folder + "/ZelHostStyleTypes.sypstyle";
    std::ofstream(path, std::ios::binary)
        << "style Default {\n template Default {\n  ZelHostTestKnob Knob {\n   " << c.setting << "\n  }\n }\n}\n";
    auto* control = new ZelVidCtl(nullptr, "Panel");
    control->SetTemplateName("Default");
    control->SetCustomStyle("ZelHostStyleTypes.sypstyle");
    ::testing::internal::CaptureStderr();
    auto* knob = ZelSysDynamicCast(ZelHostTestKnob, control->RetrieveSypNamedObject("Knob"));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(knob, nullptr);
    // Only the setting is dropped and reported; unlike a fault in the syntax, it does not cost the
    // control its template.
    EXPECT_EQ(errors, "host: " + path + ":4: " + c.message + "; setting skipped\n");
    // All the properties are checked in each case, not only the one set, so a value that ends up
    // in the wrong place is noticed too.
    EXPECT_EQ(knob->turns, 0);
    EXPECT_EQ(knob->caption, ZelUnicodeString(""));
    EXPECT_EQ(knob->GetVisibleFlag(), 1);
    EXPECT_EQ(knob->GetPickFlag(), 1);
    EXPECT_EQ(knob->GetSpacing(), 0.0f);
    EXPECT_EQ(knob->GetPosition(), ZelMathPoint2Df(0, 0));
    EXPECT_EQ(knob->GetLayout(), ZelVidContainer::LayoutFree);
    control->Release();
  }
  std::filesystem::remove_all(folder);
}

TEST_F(SYPIntrospectionTest, ATemplateThatMakesItselfStopsWithAMessage) {
  // Each knob builds the "Looping" template, whose part is a knob.
  ZelHostTestKnob::ownTemplate = "Looping";
  ::testing::internal::CaptureStderr();
  // The outer knob builds the template while it is made, and its Inner part, also a knob, asks for
  // the same template. That second build is refused with a message, which ends the recursion. The
  // capture has to enclose the creation, as all of this happens inside it.
  ZelOmxSR<ZelBaseUnknown> knob(ZelSYP::CreateObject("ZelHostTestKnob"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(knob);
  auto* inner =
      ZelSysDynamicCast(ZelHostTestKnob, static_cast<ZelVidCtl*>(knob.Get())->RetrieveSypNamedObject("Inner"));
  ASSERT_NE(inner, nullptr);
  // The inner knob exists but stays without parts: the chain stops one level down.
  EXPECT_EQ(inner->RetrieveSypNamedObject("Inner"), nullptr);
  EXPECT_NE(errors.find("the template 'Looping' makes a control of its own class"), std::string::npos) << errors;
}

// ---------------------------------------------------------------- the parser

TEST(SYPStyleSheetTest, MalformedTextsGiveTheirLineAndReason) {
  std::string deep = "style A {\n template T {\n";
  for (int depth = 1; depth <= 65; ++depth) deep += "  ZelVidCtl P" + std::to_string(depth) + " {\n";
  // A line of 0 marks a text that must parse. One literal is split after \x7F because the E that
  // follows would otherwise be read as a further hex digit.
  struct Case {
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {"style A {\n  template T {\n", 2, "'{' is never closed"},
      {"style A {\n template T {\n  ZelVidGPSquare P {\n   Size = 1", 3, "'{' is never closed"},
      {"style A {\n template T {\n  Text = \"trunc", 3, "the text is not closed"},
      {"style A {\n template T {\n  Text = \"" + std::string(1 << 16, 'x'), 3, "the text is not closed"},
      {"style A {\n template T {\n  Text = \"a\0b\"\n }\n}\n"s, 3, "a text holds no NUL byte"},
      {"\0style A {\n}\n"s, 1, "a statement starts with a name"},
      {"\x7F"
       "ELF\x02\x01\x01\n",
       1, "a statement starts with a name"},
      {"style A {\n template T {\n  Size = 1 -inf\n }\n}\n", 3, "'-inf' is no finite number"},
      {"style A {\n template T {\n  Size = -nan 1\n }\n}\n", 3, "'-nan' is no finite number"},
      {"style A {\n template T {\n  Size = 1e999\n }\n}\n", 3, "'1e999' is no finite number"},
      {"style A {\n template T {\n  Size = inf\n }\n}\n", 0, ""},  // a word, refused where it is applied
      {deep, 67, "parts nest at most 64 deep"},
      {"style A {\n template T {\n  ZelVidCtl P {\n   ZelVidGPSquare Q {}\n  }\n  ZelVidGPLabel Q {}\n", 6,
       "the part name 'Q' comes twice"},
      {"stile A {\n}\n", 1, "a part 'stile A' belongs in a template or a part"},
      {"}\n", 1, "'}' closes nothing"},
      {"Size = 1\n", 1, "a setting belongs in a template or a part"},
      {"style A {\n  Size = 1\n}\n", 2, "a setting belongs in a template or a part"},
      {"template T {\n}\n", 1, "a template is opened inside a style only"},
      {"style A {\n  ZelVidGPSquare P {}\n}\n", 2, "belongs in a template or a part"},
      {"style A {\n template T {\n  ZelVidGPSquare P {}\n  ZelVidGPLabel P {}\n }\n}\n", 4, "comes twice"},
      {"style A {\n template T {\n  Text = \"open\n }\n}\n", 3, "the text is not closed"},
      {"style A {\n template T {\n  Text = \"\\q\"\n }\n}\n", 3, "unknown escape"},
      {"style A {\n template T {\n  Color = #abc\n }\n}\n", 3, "a colour is #rrggbb or #rrggbbaa"},
      {"style A {\n template T {\n  Size =\n }\n}\n", 3, "needs a value"},
      {"style A {\n template T {\n  Size = 1,2\n }\n}\n", 3, "a value is a number"},
      {"style A {\n template T {\n  ZelVidGPSquare\n }\n}\n", 3, "'=' or a name was expected"},
      {"style A {\n template T {\n  ZelVidGPSquare P\n }\n}\n", 3, "'{' was expected"},
      {"style A {\n template T {\n  ZelVidGPSquare P { Size = 1 }\n }\n}\n", 3, "nothing but a comment"},
      {"style A {\n}\nstyle A {\n}\n", 3, "comes twice"},
      {"style A {\n style B {\n }\n}\n", 2, "at the top of the file only"},
      {"\xC3\xA9t\xC3\xA9 {\n", 1, "a statement starts with a name"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters because one case holds 65536 of them; PrintToString shows control bytes
    // as escapes.
    SCOPED_TRACE(::testing::PrintToString(c.text.substr(0, 80)));
    ZelHostSYPStyle::Sheet sheet;
    int line = 0;
    std::string reason;
    if (c.line == 0) {
      EXPECT_TRUE(ZelHostSYPStyle::Parse(c.text, sheet, line, reason)) << reason;
      continue;
    }
    EXPECT_FALSE(ZelHostSYPStyle::Parse(c.text, sheet, line, reason));
    EXPECT_EQ(line, c.line);
    // Only a fragment is compared, so the parser may add names or details around it.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << "gave: " << reason;
    // A refused text leaves nothing in the sheet, not even the styles read before the fault.
    EXPECT_TRUE(sheet.styles.empty());
  }
  // As deep as parts may go.
  deep.resize(deep.rfind("  ZelVidCtl P65"));
  // 66 closings: 64 parts, the template and the style.
  for (int depth = 0; depth < 66; ++depth) deep += "}\n";
  ZelHostSYPStyle::Sheet sheet;
  int line = 0;
  std::string reason;
  EXPECT_TRUE(ZelHostSYPStyle::Parse(deep, sheet, line, reason)) << line << ": " << reason;
}

TEST(SYPStyleSheetTest, AWellFormedTextKeepsItsStructureAndValues) {
  // Starts with a UTF-8 byte order mark and mixes both line endings and both kinds of comment;
  // none of them may show in the result or shift the line numbers.
  const char* text =
      "\xEF\xBB\xBF# a comment\r\n"
      "style S {\r\n"
      "  // another\n"
      "  template T {\n"
      "    Layout = row   // trailing\n"
      "    ZelVidCtl Outer {\n"
      "      ZelVidGPSquare Inner { }\n"
      "      Color = #0a0B0c80\n"
      "      Text = \"a \\\"b\\\"\\n\" word -2.5\n"
      "    }\n"
      "  }\n"
      "  template Empty {}\n"
      "}\n";
  ZelHostSYPStyle::Sheet sheet;
  int line = 0;
  std::string reason;
  // Stops the test on failure, since the templates looked up below would not be there.
  ASSERT_TRUE(ZelHostSYPStyle::Parse(text, sheet, line, reason)) << line << ": " << reason;
  const ZelHostSYPStyle::Template* t = sheet.FindTemplate("S", "T");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(sheet.FindTemplate("S", "Empty"), nullptr);
  EXPECT_EQ(sheet.FindTemplate("S", "None"), nullptr);
  ASSERT_EQ(t->settings.size(), 1u);
  EXPECT_EQ(t->settings[0].values[0].text, "row");
  ASSERT_EQ(t->parts.size(), 1u);
  const ZelHostSYPStyle::Part& outer = t->parts[0];
  EXPECT_EQ(outer.className, "ZelVidCtl");
  EXPECT_EQ(outer.line, 6);
  ASSERT_EQ(outer.parts.size(), 1u);
  EXPECT_EQ(outer.parts[0].name, "Inner");
  // Color and Text; the part Inner written before them goes into a list of its own.
  ASSERT_EQ(outer.settings.size(), 2u);
  EXPECT_EQ(outer.settings[0].values[0].kind, ZelHostSYPStyle::Value::Colour);
  // The # is dropped and the letters keep their case; turning the digits into a colour is left for
  // later.
  EXPECT_EQ(outer.settings[0].values[0].text, "0a0B0c80");
  const auto& values = outer.settings[1].values;
  // One setting may carry values of different kinds, here a text, a word and a number, kept in the
  // order written.
  ASSERT_EQ(values.size(), 3u);
  // The quotes around the text are gone, and the escapes have become the characters they stand
  // for.
  EXPECT_EQ(values[0].text, "a \"b\"\n");
  EXPECT_EQ(values[1].kind, ZelHostSYPStyle::Value::Word);
  EXPECT_EQ(values[2].kind, ZelHostSYPStyle::Value::Number);
  EXPECT_EQ(values[2].number, -2.5);
}

}  // namespace

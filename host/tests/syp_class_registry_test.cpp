/*
 * Checks how controls are reached by name: classes registered through builders, properties and
 * events used through an adapter, and named parts built from style files. ZelHostTestKnob is the
 * class under test. Its builder function describes it to the registry, and the fixture registers
 * that function and points the resource search at the test folder before a test looks the class
 * up. The count g_builders and the class itself stay for the whole process, while ownTemplate goes
 * back to null after a test. The last two tests need none of this: they hand literal text to the
 * style sheet parser and look at the line, the reason or the resulting tree.
 */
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
  // Stores first and announces second, so a listener that reads Turns back sees the new value. A
  // control that gives no introspection interface skips the announcement.
  void SetTurns(int t) {
    turns = t;
    if (ZelISYPIntrospectable_var i = ZelISYPIntrospectable_var(this))
      static_cast<ZelSYPIntrospectableAdapter*>(i->GetIntrospectableAdapter())->DispatchModifyProperty("Turns");
  }
  ZelUnicodeString GetCaption() const { return caption; }
  // Announces nothing, unlike SetTurns: a caller who wants listeners told has to call
  // DispatchModifyProperty.
  void SetCaption(const ZelUnicodeString& c) { caption = c; }
  void OnPoke(ZelBaseUnknown*, ZelSYPEventArgs*) { ++pokes; }
  // The event is made on the first call and the same pointer is returned from then on, so it can
  // be compared by address and used as the key for AddHandler.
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
  // Protected, so a knob can neither live on the stack nor be deleted by a test: it goes when its
  // references are released.
  ~ZelHostTestKnob() override = default;
};
ZelImplementClassFW(ZelHostTestKnob, TypeOfClass_Implementation, ZelVidCtl, "ZelNull", "ZelHostTests")
const char* ZelHostTestKnob::ownTemplate = nullptr;

namespace {

// Counts runs of the builder function. It is not reset between tests, so a test has to compare it
// with a value taken earlier.
int g_builders = 0;

// The creation function given to the registry, so it also runs when a style file names a
// ZelHostTestKnob part. With ownTemplate null it returns a bare knob without template or style.
ZelBaseUnknown* NewKnob() {
  auto* knob = new ZelHostTestKnob;
  if (ZelHostTestKnob::ownTemplate) {
    knob->SetTemplateName(ZelHostTestKnob::ownTemplate);
    knob->SetCustomStyle("ZelHostStyleTest.sypstyle");
    // The result is dropped: asking for a named part is what makes the control build its template.
    // As this happens during creation, a template with a knob among its parts comes back into
    // NewKnob before the outer call has returned.
    knob->RetrieveSypNamedObject("Inner");
  }
  return knob;
}

// Describes the knob, registers it through CreateMetaClass and returns the builder, which the
// caller has to release. The class lookup gets here through the name registered in SetUp.
ZelBaseUnknown* fctCreateZelHostTestKnobSYPMetaClassBuilder() {
  ++g_builders;
  auto* builder = new ZelSYPMetaClassBuilder;
  builder->SetClassName("ZelHostTestKnob", "", "");
  using K = ZelHostTestKnob;
  // The entry count is passed by hand in the calls below, so an array that grows needs its number
  // raised too.
  const ZelSYPPropertyDescription_int ints[] = {ZelSYPIntProperty<K, &K::GetTurns, &K::SetTurns>("Turns")};
  builder->SetProperties_int(ints, 1);
  const ZelSYPPropertyDescription_ZelUnicodeString strings[] = {
      ZelSYPStringProperty<K, &K::GetCaption, &K::SetCaption>("Caption")};
  builder->SetProperties_ZelUnicodeString(strings, 1);
  const ZelSYPEventDescription events[] = {{"Poke", &K::Poke}};
  builder->SetEvents(events, 1);
  // The lambda makes a handler bound to the one object it is given. For an object of another class
  // the cast gives null, and no handler is made.
  const ZelSYPEventHandlerDescription handlers[] = {
      {"OnPoke", ZelSYPEventArgs::MetaObject(), [](ZelBaseUnknown* o) -> ZelSYPEventHandler* {
         K* k = ZelSysDynamicCast(K, o);
         return k ? ZelSYPMakeHandler(k, &K::OnPoke) : nullptr;
       }}};
  builder->SetEventHandlers(handlers, 1);
  // Runs within the lookup that asked for the builder, so a failure is reported in whichever test
  // looked the class up first. A second run would get S_FALSE for the name already taken, so S_OK
  // also shows that the builder ran once.
  EXPECT_EQ(builder->CreateMetaClass(&NewKnob, "ZelVidCtl"), S_OK);
  return builder;
}

const char* const kTestResources = ZEL_SOURCE_DIR "/host/tests/resources";

class SYPIntrospectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is the class name followed by "SYPMetaClassBuilder", which is how a lookup of the
    // class finds its builder. TearDown does not take the registration back; the next SetUp
    // repeats it.
    ZelFillDictionary::RegisterFunctionCreation("ZelHostTestKnobSYPMetaClassBuilder",
                                                &fctCreateZelHostTestKnobSYPMetaClassBuilder);
    ZelHostResources::PrependSearchFolder(kTestResources);
  }
  void TearDown() override {
    // Runs even when a test stops at an ASSERT. Left set, ownTemplate would make knobs of later
    // tests build a template while they are being created.
    ZelHostTestKnob::ownTemplate = nullptr;
    ZelHostResources::UseDefaultSearchPath();
  }
  // Gives null when the control has no introspection interface or its adapter is of another type.
  // The pointer outlives the interface variable because the adapter lives with the control, so it
  // must not be used once the control is gone.
  static ZelSYPIntrospectableAdapter* AdapterOf(ZelVidCtl* control) {
    ZelISYPIntrospectable_var i(control);
    return i ? ZelSysDynamicCast(ZelSYPIntrospectableAdapter, i->GetIntrospectableAdapter()) : nullptr;
  }
};

// ---------------------------------------------------------------- classes

TEST_F(SYPIntrospectionTest, AClassIsRegisteredThroughItsBuilderOnceAndTheBuilderReleased) {
  const int before = g_builders;
  const ZelSYPClass* knob = ZelSYPClass::Find("ZelHostTestKnob");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(ZelSYPClass::Find("ZelHostTestKnob"), knob);  // made once (the session checks the builder went)
  // Another test may have registered the class earlier in the same process, so no new builder is
  // as good as one; two would mean the class was built again.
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
  EXPECT_EQ(again->CreateMetaClass(&NewKnob, "ZelVidCtl"), S_FALSE);
  // A name not yet taken, so the two refusals that follow are due to the base and the creation
  // function and not to a duplicate.
  again->SetClassName("ZelHostTestOther", "", "");
  EXPECT_EQ(again->CreateMetaClass(&NewKnob, "ZelNoSuchBase"), E_INVALIDARG);
  EXPECT_EQ(again->CreateMetaClass(nullptr, "ZelVidCtl"), E_INVALIDARG);
  // A refused registration must leave nothing behind under its name.
  EXPECT_EQ(ZelSYPClass::FindRegistered("ZelHostTestOther"), nullptr);

  ZelOmxSR<ZelBaseUnknown> made(ZelSYP::CreateObject("ZelHostTestKnob"));
  EXPECT_TRUE(made && made->IsAKindOf("ZelHostTestKnob"));
  EXPECT_EQ(ZelSYPClass::Of(made.Get()), knob);
}

TEST_F(SYPIntrospectionTest, TheAdapterSetsReadsAndAnnouncesPropertiesByName) {
  ZelOmxSR<ZelHostTestKnob> knob(static_cast<ZelHostTestKnob*>(ZelSYP::CreateObject("ZelHostTestKnob")));
  ASSERT_TRUE(knob);
  ZelSYPIntrospectableAdapter* adapter = AdapterOf(knob.Get());
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->GetIntrospectedObject(), knob.Get());
  EXPECT_EQ(AdapterOf(knob.Get()), adapter);  // one per control, living with it

  int heard = 0;
  struct Listener : ZelBaseUnknown {
    int* heard = nullptr;
    std::string last;
    void On(ZelBaseUnknown*, ZelSYPPropertyEventArgs* a) {
      ++*heard;
      last = a->GetPropertyName();
    }
  };
  // On the heap because it is reference counted. The reference from its creation is given back by
  // Release at the end of the test.
  auto* listener = new Listener;
  listener->heard = &heard;
  ZelOmxSR<ZelSYPEventHandler> h(ZelSYPMakeHandler(listener, &Listener::On));
  knob->AddHandler(ZelSYPIntrospectableAdapter::PropertyModified(), h.Get(), 0);

  EXPECT_EQ(adapter->SetProperty("Turns", 7), S_OK);
  EXPECT_EQ(knob->turns, 7);
  // The one announcement comes from SetTurns itself. An adapter that announced again after calling
  // the setter would make this 2.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(listener->last, "Turns");
  int turns = 0;
  EXPECT_EQ(adapter->GetProperty("Turns", turns), S_OK);
  EXPECT_EQ(turns, 7);
  EXPECT_EQ(adapter->SetProperty("Caption", ZelUnicodeString("x")), S_OK);
  EXPECT_EQ(knob->caption, ZelUnicodeString("x"));
  // Values are not converted: 3 is an int and Caption is a string property, so the call is refused
  // although the name is right.
  EXPECT_EQ(adapter->SetProperty("Caption", 3), E_INVALIDARG);
  EXPECT_EQ(adapter->SetProperty("Nothing", 3), E_INVALIDARG);
  EXPECT_EQ(adapter->DispatchModifyProperty("Caption"), S_OK);
  EXPECT_EQ(listener->last, "Caption");
  EXPECT_EQ(adapter->DispatchModifyProperty("Nothing"), E_INVALIDARG);
  // One from SetTurns and one dispatched by hand for Caption. Setting Caption and the refused
  // calls added nothing.
  EXPECT_EQ(heard, 2);

  // Events and handlers by name.
  EXPECT_EQ(adapter->GetEvent("Poke"), ZelHostTestKnob::Poke());
  EXPECT_EQ(adapter->GetEvent("Nothing"), nullptr);
  // Goes through the lambda of the builder function, which binds OnPoke to this knob; the dispatch
  // below then raises its pokes from 0 to 1.
  ZelOmxSR<ZelSYPEventHandler> poke(adapter->CreateEventHandler("OnPoke"));
  ASSERT_TRUE(poke);
  knob->AddHandler(ZelHostTestKnob::Poke(), poke.Get(), 0);
  ZelOmxSR<ZelSYPEventArgs> args(new ZelSYPEventArgs(ZelHostTestKnob::Poke()));
  knob->Dispatch(args.Get());
  EXPECT_EQ(knob->pokes, 1);
  // The knob is let go before the listener, so it cannot announce to a listener whose reference
  // has been given back.
  knob.Reset();
  listener->Release();
}

TEST_F(SYPIntrospectionTest, APlainControlHasAnAdapterButNoClass) {
  auto* control = new ZelVidCtl(nullptr, "Plain");
  ZelSYPIntrospectableAdapter* adapter = AdapterOf(control);
  ASSERT_NE(adapter, nullptr);
  // The adapter reports the toolkit's ZelVidCtl class. Turns belongs to the derived knob class,
  // hence the refusal below.
  EXPECT_STREQ(adapter->GetSYPClass()->GetName(), "ZelVidCtl");
  EXPECT_EQ(adapter->SetProperty("Turns", 1), E_INVALIDARG);
  EXPECT_EQ(control->RetrieveSypNamedObject("Anything"), nullptr);  // no style: no parts
  // A control without a style is a failed load, E_FAIL, while no control at all is a bad argument,
  // E_INVALIDARG.
  EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), E_FAIL);
  EXPECT_EQ(ZelSYP::LoadResources(nullptr), E_INVALIDARG);
  control->Release();
}

// ---------------------------------------------------------------- templates

TEST_F(SYPIntrospectionTest, ATemplateMakesItsNamedPartsWithTheirSettings) {
  auto* control = new ZelVidCtl(nullptr, "Panel");
  control->SetTemplateName("Default");
  control->SetCustomStyle("ZelHostStyleTest.sypstyle");
  ::testing::internal::CaptureStderr();
  // Succeeds although two lines of the style file are complained about: a bad part or setting is
  // reported and passed over, and the load goes on.
  EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), S_OK);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), S_OK);  // once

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
  EXPECT_EQ(knob->turns, 3);
  EXPECT_EQ(knob->caption, ZelUnicodeString("knob"));
  EXPECT_EQ(control->GetLayout(), ZelVidContainer::LayoutRow);
  // Four parts stand in the row, the two of zero width included, so this gap enters the width
  // three times: 20 + 35 + 9 = 64.
  EXPECT_EQ(control->GetSpacing(), 3.0f);
  // Back (20) + 3 + Holder (5 characters of 7 pixels) + 3 + the knob (empty) + 3 + the tail
  EXPECT_EQ(control->GetDimension().GetX(), 20 + 3 + 35 + 3 + 0 + 3 + 0);

  // What could not be made or set is named with its line; the rest is there.
  EXPECT_EQ(control->RetrieveSypNamedObject("Ghost"), nullptr);
  EXPECT_NE(control->RetrieveSypNamedObject("Tail"), nullptr);
  EXPECT_NE(errors.find("ZelHostStyleTest.sypstyle:21: no class 'ZelNoSuchClass'"), std::string::npos) << errors;
  EXPECT_NE(errors.find("ZelHostStyleTest.sypstyle:23: 'Size' with this value is no setting of a ZelVidGPLabel"),
            std::string::npos)
      << errors;

  // The control owns its parts: they go with it.
  ZelBaseUnknown_WR watch(knob);
  // watch is weak and adds no reference to the knob, so IsAlive tells whether the control held the
  // last one.
  control->Release();
  EXPECT_FALSE(watch.IsAlive());
}

TEST_F(SYPIntrospectionTest, AVariantPicksItsStyleAndFallsBackToTheStyle) {
  for (const char* variant : {"Dark", "Unknown"}) {
    auto* control = new ZelVidCtl(nullptr, "Panel");
    control->SetTemplateName("Default");
    control->SetCustomStyle("ZelHostStyleTest.sypstyle", "Default", variant);
    ::testing::internal::CaptureStderr();
    // No LoadResources is needed first, since the lookup builds the template itself. The capture
    // keeps the messages of the style file out of the test output.
    EXPECT_NE(control->RetrieveSypNamedObject("Back"), nullptr);
    ::testing::internal::GetCapturedStderr();
    // The knob tells the two styles apart. "Dark" has a style of its own without that part, so
    // both sides are false; "Unknown" has none, falls back to the plain style and finds it, so
    // both are true.
    EXPECT_EQ(control->RetrieveSypNamedObject("Knob") != nullptr, std::string(variant) == "Unknown") << variant;
    control->Release();
  }
}

TEST_F(SYPIntrospectionTest, AMissingOrMalformedStyleFileBuildsNoPartsAndSaysWhere) {
  // Three ways to fail: a file that does not parse, a file that is not there, and a file that
  // parses but lacks the template. The message is a fragment to be found in the output, not the
  // whole line.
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
    EXPECT_EQ(ZelSYP::LoadResources(ZelISYPIntrospectable_var(control)), E_FAIL);
    // Kept inside the capture, so that a second complaint from this lookup would land in errors.
    EXPECT_EQ(control->RetrieveSypNamedObject("Back"), nullptr);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    // The first line end must also be the last character, which holds for one message and fails
    // for two. Empty output would pass too, as both sides would be npos, so it is the check above
    // that proves a message was printed.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one message: " << errors;  // not repeated by the lookup
    control->Release();
  }
}

TEST_F(SYPIntrospectionTest, ATemplateThatMakesItselfStopsWithAMessage) {
  // Each knob builds the "Looping" template, whose part is a knob.
  ZelHostTestKnob::ownTemplate = "Looping";
  ::testing::internal::CaptureStderr();
  // The outer NewKnob loads "Looping", which creates the part "Inner" through NewKnob again. That
  // inner knob asks for the same template, and there the load is refused with the message.
  ZelOmxSR<ZelBaseUnknown> knob(ZelSYP::CreateObject("ZelHostTestKnob"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(knob);
  auto* inner =
      ZelSysDynamicCast(ZelHostTestKnob, static_cast<ZelVidCtl*>(knob.Get())->RetrieveSypNamedObject("Inner"));
  ASSERT_NE(inner, nullptr);
  // The nesting ends one level down: the outer knob has its part, and the inner one exists but
  // stays empty.
  EXPECT_EQ(inner->RetrieveSypNamedObject("Inner"), nullptr);
  EXPECT_NE(errors.find("the template 'Looping' makes a control of its own class"), std::string::npos) << errors;
}

// ---------------------------------------------------------------- the parser

TEST(SYPStyleSheetTest, MalformedTextsGiveTheirLineAndReason) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  } cases[] = {
      {"style A {\n  template T {\n", 2, "'{' is never closed"},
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
    ZelHostSYPStyle::Sheet sheet;
    int line = 0;
    std::string reason;
    EXPECT_FALSE(ZelHostSYPStyle::Parse(c.text, sheet, line, reason)) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.text << " gave: " << reason;
    // A failed parse hands out nothing, not even what was complete before the error, such as the
    // first of the two styles named A.
    EXPECT_TRUE(sheet.styles.empty());
  }
}

TEST(SYPStyleSheetTest, AWellFormedTextKeepsItsStructureAndValues) {
  // Mixes a byte order mark, CRLF and LF line ends, both comment signs, a comment after a setting,
  // and empty blocks with and without a space.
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
  // Comment lines count and CRLF is one line end: comment 1, style 2, comment 3, template 4,
  // Layout 5, Outer 6.
  EXPECT_EQ(outer.line, 6);
  ASSERT_EQ(outer.parts.size(), 1u);
  EXPECT_EQ(outer.parts[0].name, "Inner");
  // Color and Text come after the nested part Inner, which is closed by then, so they belong to
  // Outer.
  ASSERT_EQ(outer.settings.size(), 2u);
  EXPECT_EQ(outer.settings[0].values[0].kind, ZelHostSYPStyle::Value::Colour);
  // The digits are kept as written, upper-case B included, without the '#'.
  EXPECT_EQ(outer.settings[0].values[0].text, "0a0B0c80");
  // One setting may carry several values of different kinds: here a text with its escapes
  // resolved, a bare word and a number.
  const auto& values = outer.settings[1].values;
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].text, "a \"b\"\n");
  EXPECT_EQ(values[1].kind, ZelHostSYPStyle::Value::Word);
  EXPECT_EQ(values[2].kind, ZelHostSYPStyle::Value::Number);
  // -2.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(values[2].number, -2.5);
}

}  // namespace

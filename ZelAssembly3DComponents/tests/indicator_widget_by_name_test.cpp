/*
 * Exercises the flag button and the text content through their names alone: builders created by
 * name publish class descriptions, a style file places a text content in a template, and the
 * introspection adapter reads and writes its properties by name. The remaining tests drive the
 * same machinery into refusal, with null or foreign objects, an introspection of another kind and
 * a missing event factory. Refusals are observed through a ZelHostReportWatch, which counts only
 * from its creation, and announcements through ZelAsmTestEventLog, whose Take empties the log. An
 * empty result therefore speaks only for the steps since the previous Take.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZelAsmFlagButton.h"
#include "ZelAsmIndicatorTextContent.h"
#include "ZelAsmIndicatorWidgetServices.h"
#include "ZelHostVidGP.h"
#include "indicator_widget_fixture.h"

namespace {

using Names = std::vector<std::string>;

TEST(IndicatorWidgetIntrospectionTest, BuildersEnteredAtLoadPublishTheClasses) {
  struct Case {
    const char* builder;
    const char* cls;
    Names properties, events, handlers;
  } cases[] = {
      {"ZelAsmFlagButtonSYPMetaClassBuilder",
       "ZelAsmFlagButton",
       {"CheckState", "CheckMode", "LayoutWhenUnvisibleFlag", "VisibleFlag", "PickFlag", "PressedState", "Label",
        "Icon"},
       {"Press", "Click"},
       {"OnPress", "OnRelease", "OnEntry", "OnLeave"}},
      {"ZelAsmIndicatorTextContentSYPMetaClassBuilder",
       "ZelAsmIndicatorTextContent",
       {"CropState", "CloseButtonVisibleState", "ReplaceButtonVisibleState", "Text"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    // The builder is a counted object the caller releases (the test's
    // session fails on a leak).
    ZelOmxSR<ZelBaseUnknown> builder(ZelCreateObjectByName(c.builder));
    ASSERT_TRUE(builder) << c.builder;
    ASSERT_TRUE(builder->IsAKindOf("ZelSYPMetaClassBuilder"));
    EXPECT_STREQ(static_cast<ZelSYPMetaClassBuilder*>(builder.Get())->GetClassName(), c.cls);
    // The lookup uses the class name and not the builder, so it shows that the description is
    // reachable without the builder object.
    const ZelSYPClass* cls = ZelSYPClass::FindRegistered(c.cls);
    ASSERT_NE(cls, nullptr) << c.cls;
    EXPECT_STREQ(cls->GetBase()->GetName(), "ZelVidCtl");
    // The whole lists are compared, so an extra name, a missing one or a different order fails as
    // well.
    EXPECT_EQ(cls->PropertyNames(), c.properties);
    EXPECT_EQ(cls->EventNames(), c.events);
    EXPECT_EQ(cls->EventHandlerNames(), c.handlers);
  }
  const ZelSYPClass* button = ZelSYPClass::FindRegistered("ZelAsmFlagButton");
  // Comparing accessors tells an inherited event from an own one: Press is the very event of
  // ZelVidGP, while Click belongs to the flag button.
  EXPECT_EQ(button->FindEvent("Press")->accessor(), ZelVidGP::Press());
  EXPECT_EQ(button->FindEvent("Click")->accessor(), ZelAsmFlagButton::Click());
  EXPECT_EQ(button->FindIntProperty("VisibleFlag")->published, 1);
  EXPECT_STREQ(button->FindStringProperty("Icon")->typeName, "ZelUnicodeString");
}

// A control of the test's own, holding a text content in its template.
class StyleFolder {
 public:
  StyleFolder() {
    // The process id keeps test runs that share the temporary directory from writing into, or
    // removing, each other's folder.
    _folder = std::filesystem::path(::testing::TempDir()) / ("zelasm_styles_" + std::to_string(getpid()));
    std::filesystem::create_directories(_folder);
    ZelHostResources::PrependSearchFolder(_folder.c_str());
  }
  ~StyleFolder() {
    // The search path is restored before the folder goes, so no later lookup is directed at a
    // deleted folder.
    ZelHostResources::UseDefaultSearchPath();
    std::filesystem::remove_all(_folder);
  }
  void Write(const char* name, const char* text) { std::ofstream(_folder / name) << text; }

 private:
  std::filesystem::path _folder;
};

TEST(IndicatorWidgetIntrospectionTest, ATextContentMadeByClassNameFromAStyleFileHasItsFlagButtons) {
  StyleFolder styles;
  // The file has to exist before SetCustomStyle names it below. Its values differ from each other
  // in type, a string and an integer, so both kinds of property conversion are covered.
  styles.Write("ZelAsmTestPanel.sypstyle",
               "style Default {\n"
               "  template Default {\n"
               "    ZelAsmIndicatorTextContent Content {\n"
               "      Text = \"Bracket-holder\"\n"
               "      CropState = 1\n"
               "    }\n"
               "  }\n"
               "}\n");
  auto* panel = new ZelVidCtl(nullptr, "Panel");
  panel->SetTemplateName("Default");
  panel->SetCustomStyle("ZelAsmTestPanel.sypstyle");
  auto* content = PartOf<ZelAsmIndicatorTextContent>(panel, "Content");
  ASSERT_NE(content, nullptr);
  // The properties set by name in the file reached the setters.
  EXPECT_EQ(content->GetText(), ZelUnicodeString("Bracket-holder"));
  EXPECT_EQ(content->GetCropState(), 1);
  for (const char* name : {"CloseButton", "ReplaceButton"}) {
    auto* button = PartOf<ZelAsmFlagButton>(content, name);
    ASSERT_NE(button, nullptr) << name;
    // Both sides are pointers to a class description, so the parts must share the one registered
    // description and not merely carry the same name.
    EXPECT_EQ(ZelSYPClass::Of(button), ZelSYPClass::FindRegistered("ZelAsmFlagButton"));
  }

  // A property set by name through the introspection reaches the setter and
  // announces its change.
  auto* log = new ZelAsmTestEventLog;
  // Watching starts only now, so the values set while the style was applied leave no lines in the
  // log.
  log->WatchProperties(content);
  ZelISYPIntrospectable_var introspectable(content);
  auto* adapter = ZelSysDynamicCast(ZelSYPIntrospectableAdapter, introspectable->GetIntrospectableAdapter());
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->SetProperty("CropState", 0), S_OK);
  EXPECT_EQ(content->GetCropState(), 0);
  EXPECT_EQ(adapter->SetProperty("Text", ZelUnicodeString("Pin")), S_OK);
  ZelUnicodeString text;
  EXPECT_EQ(adapter->GetProperty("Text", text), S_OK);
  EXPECT_EQ(text, ZelUnicodeString("Pin"));
  // The two successful writes give one line each, in call order; the GetProperty between them and
  // this check adds none.
  EXPECT_EQ(log->Take(), (Names{"PropertyModified CropState", "PropertyModified Text"}));
  // Not published, or not with that type: refused, nothing announced.
  EXPECT_EQ(adapter->SetProperty("MaxTextLength", 4), E_INVALIDARG);
  // Text is published, but as a string, so an integer is refused although the name is right.
  EXPECT_EQ(adapter->SetProperty("Text", 4), E_INVALIDARG);
  EXPECT_EQ(adapter->DispatchModifyProperty("NoSuchProperty"), E_INVALIDARG);
  EXPECT_EQ(log->Take(), Names{});
  log->Release();
  panel->Release();
}

TEST(IndicatorWidgetIntrospectionTest, HandlerFactoriesRefuseANullOrForeignObject) {
  const ZelSYPClass* cls = ZelSYPClass::Find("ZelAsmFlagButton");
  ASSERT_NE(cls, nullptr);
  auto factory = cls->FindEventHandler("OnRelease")->factory;
  {
    // Each block has its own watch, so the report of one refusal cannot satisfy the check of the
    // next.
    ZelHostReportWatch reports;
    EXPECT_EQ(factory(nullptr), nullptr);
    EXPECT_TRUE(ReportedCheck(reports, "i_pObj"));
  }
  {
    // A real object of the wrong class gets past the null check, which is why the report expected
    // here names a different expression, pObj instead of i_pObj.
    auto* foreign = new ZelAsmIndicatorTextContent;
    ZelHostReportWatch reports;
    EXPECT_EQ(factory(foreign), nullptr);
    EXPECT_TRUE(ReportedCheck(reports, "pObj"));
    foreign->Release();
  }
  auto* button = new ZelAsmFlagButton;
  ZelHostReportWatch reports;
  ZelOmxSR<ZelSYPEventHandler> handler(factory(button));
  EXPECT_TRUE(handler);
  EXPECT_EQ(reports.Reports(), 0u);
  // The handler is released before the button it was made for, so it does not outlive its target.
  handler.Reset();
  button->Release();
}

}  // namespace

// A control whose introspection is not the toolkit's adapter.
class ZelAsmTestForeignControl : public ZelVidCtl {
  ZelDeclareClass(ZelAsmTestForeignControl);

 public:
  ZelAsmTestForeignControl() = default;

 protected:
  ~ZelAsmTestForeignControl() override = default;
};
ZelImplementClassFW(ZelAsmTestForeignControl, TypeOfClass_Implementation, ZelVidCtl, "ZelNull",
                    "ZelAssemblyUIBaseTests")

class ZelAsmTestForeignIntrospection : public ZelISYPIntrospectable {
  ZelDeclareClass(ZelAsmTestForeignIntrospection);

 public:
  ZelAsmTestForeignIntrospection() = default;
  // Answers with itself, a valid object that is not a ZelSYPIntrospectableAdapter, so a caller's
  // cast to that adapter fails although the introspection was found.
  ZelBaseUnknown* GetIntrospectableAdapter() override { return this; }

 protected:
  ~ZelAsmTestForeignIntrospection() override = default;
};
ZelImplementClassFW(ZelAsmTestForeignIntrospection, TypeOfClass_Extension, ZelISYPIntrospectable,
                    "ZelAsmTestForeignControl", "ZelAssemblyUIBaseTests")

namespace {

TEST(IndicatorWidgetIntrospectionTest, AForeignIntrospectionIsReportedAndAnnouncesNothing) {
  // Ties the interface to this extension, and must run before the control is first asked for its
  // introspection.
  ZelFillDictionary(ZelAsmTestForeignIntrospection::MetaObject(), ZelISYPIntrospectable::MetaObject(),
                    &ZelCreateBOA<ZelISYPIntrospectable, ZelAsmTestForeignIntrospection>);
  auto* control = new ZelAsmTestForeignControl;
  auto* log = new ZelAsmTestEventLog;
  log->WatchProperties(control);
  ZelHostReportWatch reports;
  ZelAsmDispatchModifyProperty(control, "CheckState");
  EXPECT_TRUE(ReportedCheck(reports, "Bad Introspectable implementation!"));
  EXPECT_EQ(log->Take(), Names{});
  log->Release();
  control->Release();
}

TEST(IndicatorWidgetIntrospectionTest, AWidgetEventWithoutTheFactoryIsReportedAndMadeOnceItIsBack) {
  ZelSYPEvent* slot = nullptr;
  // The factory is shared by the whole process, so it is put back right after the one call that
  // must fail, before anything is checked.
  ZelHostToolkit::RemoveEventFactory();
  ZelHostReportWatch reports;
  EXPECT_EQ(ZelAsmWidgetEvent(slot, "ZelAsmTestEvent", ZelAsmFlagButton::MetaObject()), nullptr);
  ZelHostToolkit::RestoreEventFactory();
  EXPECT_TRUE(ReportedCheck(reports, "pEventFactory"));
  // The same slot is used again: the failed call must not have left anything in it that stops the
  // event from being made now.
  ZelSYPEvent* event = ZelAsmWidgetEvent(slot, "ZelAsmTestEvent", ZelAsmFlagButton::MetaObject());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(slot, event);
  EXPECT_EQ(event->GetPropagation(), ZelSYPEvent::Bubble);
  EXPECT_EQ(event->GetOwnerMetaClass(), ZelAsmFlagButton::MetaObject());
}

}  // namespace

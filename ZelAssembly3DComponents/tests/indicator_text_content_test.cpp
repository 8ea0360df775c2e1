/*
 * Checks how a text content splits its text over two labels and raises the clicks of its two
 * buttons again as events of its own. The text is cut at the maximum length: the first label gets
 * the beginning, the second the rest, and a non-zero crop state shows dots in place of that rest.
 * A log subscribed to both button events and to the property changes records what is announced,
 * and Take empties it between steps. The last tests let a button outlive its content and let
 * handlers release objects while an event is being raised.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelAsmFlagButton.h"
#include "ZelAsmIndicatorTextContent.h"
#include "ZelHostVidGPLabel.h"
#include "indicator_widget_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A text content with a log of its two button events and property changes.
class TextContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = new ZelAsmIndicatorTextContent(nullptr, "FlagContent");
    log = new ZelAsmTestEventLog;
    log->Watch(content, ZelAsmIndicatorTextContent::CloseButtonClick());
    log->Watch(content, ZelAsmIndicatorTextContent::ReplaceButtonClick());
    log->WatchProperties(content);
  }
  void TearDown() override {
    ZelHostMouse::Reset();
    // Tests that release the content themselves set the pointer to null, so it is not released
    // again here.
    if (content) content->Release();
    log->Release();
  }
  std::string Begin() { return PartOf<ZelVidGPLabel>(content, "TextLabelBegin")->GetText().ConvertToChar(); }
  std::string End() { return PartOf<ZelVidGPLabel>(content, "TextLabelEnd")->GetText().ConvertToChar(); }
  bool Visible(const char* holder) { return PartOf<ZelVidCtl>(content, holder)->GetVisibleFlag() != 0; }
  // What the user reads: the visible holders, in their order.
  std::string Shown() {
    // The three holders are tested independently. If the end and the dots were visible together,
    // both would appear in the string and the comparison would fail.
    std::string shown;
    if (Visible("BeginTextLabelControl")) shown += Begin();
    if (Visible("EndTextLabelControl")) shown += End();
    if (Visible("DotsControl")) shown += "...";
    return shown;
  }
  ZelAsmFlagButton* Button(const char* name) { return PartOf<ZelAsmFlagButton>(content, name); }

  ZelAsmIndicatorTextContent* content = nullptr;
  ZelAsmTestEventLog* log = nullptr;
};

// Twelve characters, more bytes: a letter with an accent, two ideographs.
const char* const kTwelve = "Pièce-Étau漢字";

TEST_F(TextContentTest, IsBuiltFromItsStyleFileWithTenCharactersAndItsButtonsHidden) {
  for (const char* part : {"TextLabelBegin", "TextLabelEnd"}) EXPECT_NE(PartOf<ZelVidGPLabel>(content, part), nullptr);
  for (const char* part : {"BeginTextLabelControl", "EndTextLabelControl", "DotsControl"})
    EXPECT_NE(PartOf<ZelVidCtl>(content, part), nullptr) << part;
  ASSERT_NE(Button("CloseButton"), nullptr);
  ASSERT_NE(Button("ReplaceButton"), nullptr);
  EXPECT_EQ(content->GetMaxTextLength(), 10);
  // A content of its own starts uncropped, whereas the flag tests find a new flag cropped at the
  // usual level.
  EXPECT_EQ(content->GetCropState(), 0);
  EXPECT_EQ(Button("CloseButton")->GetVisibleFlag(), 0);
  // Shows the button on both levels, the widget's own flag and the button's VisibleFlag property.
  // The property is needed too, because the button keeps its icon and label hidden without it.
  content->SetCloseButtonVisibleState(1);
  EXPECT_EQ(Button("CloseButton")->GetVisibleFlag(), 1);
  EXPECT_EQ(Button("CloseButton")->GetButtonVisibleFlag(), 1);
  EXPECT_EQ(Button("ReplaceButton")->GetVisibleFlag(), 0);
  EXPECT_STREQ(content->GetResourceFilename(0), "ZelAsmIndicatorTextContent");
  EXPECT_STREQ(content->GetResourceFilename(1), "ZelVidCtl");
  EXPECT_STREQ(content->GetResourceFilename(2), "ZelVidContainer");
}

TEST_F(TextContentTest, ATwelveCharacterTextSplitsTenPlusTwoCharacters) {
  content->SetText(kTwelve);
  // The limit counts characters. In UTF-8 the two accented letters take two bytes each, so a cut
  // after ten bytes would end at "Pièce-Ét".
  EXPECT_EQ(Begin(), "Pièce-Étau");
  EXPECT_EQ(End(), "漢字");
  EXPECT_EQ(Shown(), kTwelve);  // crop state 0: the full text
  content->SetCropState(1);
  EXPECT_EQ(Shown(), "Pièce-Étau...");
  content->SetCropState(0);
  EXPECT_EQ(Shown(), kTwelve);
  // Setting the text gives one line and each change of the crop state another; the labels and
  // holders changed along the way are not announced.
  EXPECT_EQ(log->Take(), (Lines{"PropertyModified Text", "PropertyModified CropState", "PropertyModified CropState"}));
}

TEST_F(TextContentTest, ATenCharacterTextIsNeverCropped) {
  // Exactly ten characters fit the limit of ten, so nothing is left for the second label and no
  // crop state brings up the dots.
  content->SetText("Pièce-Étau");
  for (int crop : {1, 0, 2, 256}) {
    content->SetCropState(crop);
    EXPECT_EQ(Shown(), "Pièce-Étau") << crop;
  }
}

TEST_F(TextContentTest, TheDotsShowForEveryNonZeroCropState) {
  content->SetText(kTwelve);
  // 256 has a low byte of zero, so it would pass for 0 if the state were narrowed to a byte; -1
  // covers negative values.
  for (int crop : {1, 2, 256, -1}) {
    content->SetCropState(crop);
    EXPECT_EQ(Shown(), "Pièce-Étau...") << crop;
  }
}

TEST_F(TextContentTest, SettingTheSameTextNeitherSplitsAgainNorNotifies) {
  content->SetText(kTwelve);
  log->Take();
  // Written straight into the label, behind the content's back. A second split would overwrite it,
  // so finding it afterwards proves that none took place.
  PartOf<ZelVidGPLabel>(content, "TextLabelBegin")->SetText("marker");
  content->SetText(kTwelve);
  EXPECT_EQ(Begin(), "marker");
  EXPECT_EQ(log->Take(), Lines{});
  // The three states are 0 in a new content, so setting 0 changes nothing and has to stay silent.
  for (auto set : {&ZelAsmIndicatorTextContent::SetCropState, &ZelAsmIndicatorTextContent::SetCloseButtonVisibleState,
                   &ZelAsmIndicatorTextContent::SetReplaceButtonVisibleState}) {
    (content->*set)(0);
    EXPECT_EQ(log->Take(), Lines{});
  }
}

TEST_F(TextContentTest, AChangedMaxLengthSplitsTheStoredTextAgain) {
  struct Case {
    const char* text;
    int max;
    const char* begin;
    const char* cropped;
  };
  for (const Case& c :
       {Case{"Bracket8", 5, "Brack", "Brack..."}, Case{"Bracket-holder5", 12, "Bracket-hold", "Bracket-hold..."},
        Case{kTwelve, 11, "Pièce-Étau漢", "Pièce-Étau漢..."}}) {
    // Each row starts from the limit of ten and changes it after the text is set. "Bracket8" fits
    // at first and is cut to "Brack" by the limit of 5; the 15 characters of the second row go
    // from a cut at 10 to one at 12.
    content->SetMaxTextLength(10);
    content->SetCropState(1);
    content->SetText(c.text);
    content->SetMaxTextLength(c.max);
    EXPECT_EQ(Begin(), c.begin) << c.text;
    EXPECT_EQ(Shown(), c.cropped) << c.text;
    content->SetCropState(0);
    // The first label and the rest still join to the full text, so the new split lost no
    // character.
    EXPECT_EQ(Shown(), c.text);
  }
  // Raised past the text's length, the text fits and is never cropped.
  content->SetCropState(1);
  content->SetMaxTextLength(40);
  // The text is the one of the last row: its 12 characters fit the limit of 40, and it shows whole
  // although the crop state is 1.
  EXPECT_EQ(Shown(), kTwelve);
}

TEST_F(TextContentTest, ButtonClicksAreRaisedAgainByTheContent) {
  content->SetCloseButtonVisibleState(1);
  content->SetReplaceButtonVisibleState(1);
  // A separate log on the close button itself shows that its own Click is still raised, once,
  // besides the content's event.
  auto* buttonLog = new ZelAsmTestEventLog;
  buttonLog->Watch(Button("CloseButton"), ZelAsmFlagButton::Click());
  // Drops the lines of the two calls that made the buttons visible.
  log->Take();
  struct Case {
    const char* button;
    const char* event;
  };
  for (const Case& c : {Case{"CloseButton", "CloseButtonClick"}, Case{"ReplaceButton", "ReplaceButtonClick"}}) {
    ASSERT_TRUE(ZelHostMouse::MoveOnto(Button(c.button), "ButtonBGHandle")) << c.button;
    ZelHostMouse::Click();
    // The content's log gets this single line, because the changes of PressedState belong to the
    // button and not to the content.
    EXPECT_EQ(log->Take(), Lines{c.event});
  }
  EXPECT_EQ(buttonLog->Take(), Lines{"Click"});
  buttonLog->Release();
}

TEST_F(TextContentTest, AButtonThatOutlivesItsContentRaisesNothingThrough) {
  ZelAsmFlagButton* close = Button("CloseButton");
  // Keeps the button alive after the content, together with the handler through which the content
  // listened to it.
  close->AddRef();
  ZelBaseUnknown_WR watch(content);
  content->Release();
  content = nullptr;
  ASSERT_FALSE(watch.IsAlive());
  // Raises Click directly, without the mouse, so the test depends only on that remaining handler.
  ZelOmxSR<ZelSYPEventArgs> click(new ZelSYPEventArgs(ZelAsmFlagButton::Click()));
  EXPECT_EQ(close->Dispatch(click.Get()), S_OK);
  EXPECT_EQ(log->Take(), Lines{});
  close->Release();
}

// A handler of a button event of the content may release the content,
// another handler's owner, or add a handler, while the content raises it.
TEST_F(TextContentTest, AButtonEventHandlerMayReleaseTheContentOrAnotherOrAddOneDuringTheEvent) {
  // What a case may act on. The content is held through the address of the fixture's pointer so
  // that a case can set it to null; the fixture's own log plays the part of the first handler.
  struct World {
    ZelAsmIndicatorTextContent** content;
    ZelAsmTestEventLog* log;
    ZelOmxSR<ZelAsmTestEventLog> second, late;
    ZelSYPEvent* event;
  };
  struct Case {
    const char* what;
    std::function<void(World&)> duringTheFirst;
    std::size_t heardByLate;  // clicks, of two
  };
  const Case cases[] = {
      {"releases the content",
       [](World& w) {
         (*w.content)->Release();
         *w.content = nullptr;
       },
       0},
      {"releases another handler's owner", [](World& w) { w.second.Reset(); }, 0},
      {"adds a handler", [](World& w) { w.late->Watch(*w.content, w.event); }, 1},
  };
  struct Clicked {
    const char* name;
    ZelSYPEvent* event;
  };
  const Clicked buttons[] = {{"CloseButton", ZelAsmIndicatorTextContent::CloseButtonClick()},
                             {"ReplaceButton", ZelAsmIndicatorTextContent::ReplaceButtonClick()}};
  for (const Clicked& b : buttons) {
    for (const Case& c : cases) {
      const std::string what = std::string(b.name) + ": " + c.what;
      TearDown();
      // Replaces both the content and the log, so the world, which stores the log's pointer, can
      // only be built after this.
      SetUp();
      content->SetCloseButtonVisibleState(1);
      content->SetReplaceButtonVisibleState(1);
      World w{&content, log, ZelOmxSR<ZelAsmTestEventLog>(new ZelAsmTestEventLog),
              ZelOmxSR<ZelAsmTestEventLog>(new ZelAsmTestEventLog), b.event};
      w.second->Watch(content, b.event);
      ZelAsmTestEventLog* second = w.second.Get();
      ZelBaseUnknown_WR watchContent(content), watchSecond(second);
      // The log also hears property changes, and the two calls above made some; dropped here, they
      // do not count as clicks below.
      log->Take();
      log->onNext = [&](ZelAsmTestEventLog*) { c.duringTheFirst(w); };
      // The loop stops as soon as a case has set the content to null, so no button is looked up in
      // a content that is gone.
      for (int click = 0; click < 2 && content; ++click) {
        ASSERT_TRUE(ZelHostMouse::MoveOnto(Button(b.name), "ButtonBGHandle")) << what;
        ZelHostMouse::Click();
        ZelHostMouse::MoveOff();
      }
      // Two clicks, or one when the content went at the first.
      const std::size_t clicks = content ? 2u : 1u;
      EXPECT_EQ(log->Take().size(), clicks) << what;
      EXPECT_EQ(watchContent.IsAlive(), content != nullptr) << what;
      // The second hears every click unless it went.
      EXPECT_EQ(watchSecond.IsAlive(), bool(w.second)) << what;
      if (w.second) {
        // When the first handler releases the content, the second still hears that click, so one
        // is expected and not none.
        EXPECT_EQ(w.second->Take().size(), clicks) << what;
      }
      // One added during the first click hears the second only.
      EXPECT_EQ(w.late->Take().size(), c.heardByLate) << what;
    }
  }
}

}  // namespace

/*
 * Checks what the basic widgets report about themselves: the size a square takes from its texture,
 * the size of a label, the resource file names of each class level, colors, and the text dump of a
 * widget tree. Tests written on the VidPrimitivesTest fixture look textures up in the test
 * resource directory; the plain ones run without it. Widgets are held by ZelOmxSR, while children
 * made by hand are released at once and live on through the root's ownership.
 */
#include <string>

#include "ZelHostTesting.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidColor.h"
#include "ZelHostVidCtlMenuItem.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

// A control with resource files of its own, as a library control declares it.
class ResourcefulCtl : public ZelVidCtl {
  ZelDeclareClass(ResourcefulCtl);

 public:
  ResourcefulCtl() = default;
  // Level 0 is this class's own file; a higher level is handed to the base one lower. Level 3 here
  // asks ZelVidCtl for its level 2 and gives "ZelVidWidget". The shift by one is what puts this
  // class in front of the inherited names without changing their order.
  const char* GetResourceFilename(int level) const override {
    return level > 0 ? ZelVidCtl::GetResourceFilename(level - 1) : "ResourcefulCtl";
  }

 protected:
  ~ResourcefulCtl() override = default;
};
ZelImplementClassFW(ResourcefulCtl, TypeOfClass_Implementation, ZelVidCtl, "ZelNull", "ZelHostTests")

namespace {

const char* const kTestResources = ZEL_SOURCE_DIR "/host/tests/resources";

class VidPrimitivesTest : public ::testing::Test {
 protected:
  // The search path is static state that outlives a fixture object, so TearDown has to put the
  // default back or later tests would look in the test directory.
  void SetUp() override { ZelHostResources::SetSearchPath(kTestResources); }
  void TearDown() override { ZelHostResources::UseDefaultSearchPath(); }
};

TEST_F(VidPrimitivesTest, TextureIsFoundByNameAndGivesItsSize) {
  ZelOmxSR<ZelVidGPSquare> square(new ZelVidGPSquare(nullptr, "Icon"));
  square->SetTexture("normal\\ZelHostTestIcon");
  ASSERT_NE(square->GetTexture(), nullptr);
  EXPECT_EQ(square->GetTextureName(), "normal\\ZelHostTestIcon");
  EXPECT_EQ(square->GetDimension(), ZelMathVector2Df(2, 2));
  square->SetSize(ZelMathVector2Df(16, 16));  // a given size wins
  EXPECT_EQ(square->GetDimension(), ZelMathVector2Df(16, 16));
  // A size of (-1, -1) withdraws the given size, so the dimension comes from the 2 x 2 texture
  // again. The checks below depend on this: with 16 x 16 still in force they could not see the
  // texture's size.
  square->SetSize(ZelMathVector2Df(-1, -1));
  EXPECT_EQ(square->GetDimension(), ZelMathVector2Df(2, 2));

  square->SetTexture("I_NoSuchIcon");  // not found: no texture, the name kept
  EXPECT_EQ(square->GetTexture(), nullptr);
  EXPECT_EQ(square->GetTextureName(), "I_NoSuchIcon");
  // Neither a texture nor a given size is left, so the dimension is zero.
  EXPECT_EQ(square->GetDimension(), ZelMathVector2Df());
  square->SetTexture("..\\resources\\ZelHostTestImage");  // refused, though the file exists
  EXPECT_EQ(square->GetTexture(), nullptr);

  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(3, 5));
  square->SetTexture(image.Get());
  EXPECT_EQ(square->GetTexture(), image.Get());
  EXPECT_EQ(ZelHostRefCount(image.Get()), 2u);  // ours and the square's
  EXPECT_EQ(square->GetDimension(), ZelMathVector2Df(3, 5));
}

TEST_F(VidPrimitivesTest, LabelIsSizedByItsCharacters) {
  ZelOmxSR<ZelVidGPLabel> label(new ZelVidGPLabel(nullptr, "Text"));
  EXPECT_EQ(label->GetDimension(), ZelMathVector2Df());
  label->SetText("Pièce");  // five characters, six bytes
  EXPECT_EQ(label->GetText(), "Pièce");
  EXPECT_EQ(label->GetDimension(), ZelMathVector2Df(5 * ZelVidGPLabel::kCharWidth, ZelVidGPLabel::kLineHeight));
  // Empty text takes no line height either: the whole dimension is zero, as before any text was
  // set.
  label->SetText("");
  EXPECT_EQ(label->GetDimension(), ZelMathVector2Df());
}

TEST(VidResourceFilenameTest, LevelsWalkUpTheClassesThatHaveResources) {
  ZelOmxSR<ZelVidWidget> widget(new ZelVidWidget);
  ZelOmxSR<ZelVidCtl> control(new ZelVidCtl);
  ZelOmxSR<ZelVidCtlButton> button(new ZelVidCtlButton);
  ZelOmxSR<ResourcefulCtl> own(new ResourcefulCtl);
  struct Case {
    const ZelVidWidget* widget;
    int level;
    const char* expected;
  };
  // The button has no entry of its own, so its level 0 is already "ZelVidCtl". One step past the
  // last class, "ZelVidWidget", the answer is null: level 1 for a widget, 3 for a control, 4 for
  // the class above, which adds a level.
  const Case cases[] = {
      {widget.Get(), 0, "ZelVidWidget"},     {widget.Get(), 1, nullptr},
      {widget.Get(), -1, nullptr},           {control.Get(), 0, "ZelVidCtl"},
      {control.Get(), 1, "ZelVidContainer"}, {control.Get(), 2, "ZelVidWidget"},
      {control.Get(), 3, nullptr},           {button.Get(), 0, "ZelVidCtl"},
      {own.Get(), 0, "ResourcefulCtl"},      {own.Get(), 1, "ZelVidCtl"},
      {own.Get(), 3, "ZelVidWidget"},        {own.Get(), 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.widget->IsA()) + " " + std::to_string(c.level));
    const char* name = c.widget->GetResourceFilename(c.level);
    if (c.expected)
      EXPECT_STREQ(name, c.expected);
    else
      EXPECT_EQ(name, nullptr);
  }
}

TEST(VidColorTest, ComponentsAreClampedAndCompared) {
  // Being constexpr, this also requires the clamping to work at compile time: 300 becomes 255 and
  // -4 becomes 0. The alpha left out is 255, opaque.
  constexpr ZelVidColor color(300, -4, 128);
  EXPECT_EQ(color.GetRed(), 255);
  EXPECT_EQ(color.GetGreen(), 0);
  EXPECT_EQ(color.GetBlue(), 128);
  EXPECT_EQ(color.GetAlpha(), 255);
  EXPECT_EQ(color, ZelVidColor(255, 0, 128, 255));
  EXPECT_NE(color, ZelVidColor(255, 0, 128, 254));
  EXPECT_EQ(ZelVidColor(), ZelVidColor(0, 0, 0));
}

TEST(VidCtlMenuItemTest, IsAButtonWithATitle) {
  ZelOmxSR<ZelVidCtlMenuItem> item(new ZelVidCtlMenuItem(nullptr, "Hide"));
  item->SetTitle("Hide the flag");
  EXPECT_EQ(item->GetTitle(), "Hide the flag");
  EXPECT_TRUE(item->IsAKindOf("ZelVidCtlButton"));
  EXPECT_TRUE(item->IsAKindOf("ZelVidCtl"));
}

TEST_F(VidPrimitivesTest, DumpShowsTheTreeWithPositions) {
  ZelOmxSR<ZelVidCtl> root(new ZelVidCtl(nullptr, "Flag"));
  // Set before the children are made, so the root holds each one and the Release after its setup
  // does not destroy it.
  root->SetChildrenLifeCyclePolicy(1);
  root->SetLayout(ZelVidContainer::LayoutRow, 2);
  root->SetPosition(ZelMathPoint2Df(100, 50));
  auto* icon = new ZelVidGPSquare(root.Get(), "IconSquare");
  icon->SetTexture("normal\\ZelHostTestIcon");
  icon->SetSize(ZelMathVector2Df(16, 16));
  icon->Release();
  auto* label = new ZelVidGPLabel(root.Get(), "GPLabel");
  label->SetText("Bolt");
  label->SetPickFlag(0);
  label->Release();
  auto* gone = new ZelVidGPSquare(root.Get(), "Missing");
  gone->SetTexture("I_Nothing");
  gone->SetVisibleFlag(0);
  gone->Release();
  // Puts the pointer on the icon, which gives the [mouse] marks in the dump: one on the icon and
  // one on the root that contains it.
  ASSERT_TRUE(ZelHostMouse::MoveOnto(root.Get(), "IconSquare"));
  // The row starts at x 100 with a gap of 2: the icon is 16 wide, so the label is at 100 + 16 + 2
  // = 118; the label is 28 wide, so the next child is at 118 + 28 + 2 = 148. The hidden child is
  // given a place but adds neither width nor gap to the root: 16 + 2 + 28 = 46.
  EXPECT_EQ(ZelHostMouse::Dump(root.Get()),
            "ZelVidCtl \"Flag\" at (100, 50) size (46, 16) [mouse]\n"
            "  ZelVidGPSquare \"IconSquare\" at (100, 50) size (16, 16) texture \"normal\\ZelHostTestIcon\" 2x2 "
            "[mouse]\n"
            "  ZelVidGPLabel \"GPLabel\" at (118, 50) size (28, 14) unpickable text \"Bolt\"\n"
            "  ZelVidGPSquare \"Missing\" at (148, 50) size (0, 0) hidden texture \"I_Nothing\" missing\n");
  // The middle of the icon: (100 + 16 / 2, 50 + 16 / 2).
  EXPECT_EQ(ZelHostMouse::Position(), ZelMathPoint2Df(108, 58));
}

}  // namespace

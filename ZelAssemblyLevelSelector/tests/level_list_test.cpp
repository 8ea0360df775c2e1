// The level list a pick gives: which levels, and each one's text, icon and
// colour.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "ZelHostPixelImage.h"
#include "ZelTestSceneColors.h"
#include "level_selector_fixture.h"

// Keeps nothing; or, as a careless client might, empties the second level
// it is shown and keeps it.
class LevelListTestFilter : public ZelBaseUnknown {
  ZelDeclareClass(LevelListTestFilter);

 public:
  unsigned char KeepNothing(ZelPathElement*) { return 0; }
  unsigned char EmptySecond(ZelPathElement* level) {
    if (++_calls == 2)
      while (level->GetSize()) level->RemoveLeafElement();
    return 1;
  }

 protected:
  ~LevelListTestFilter() override = default;

 private:
  int _calls = 0;
};

ZelImplementClassFW(LevelListTestFilter, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

// An entry as the checks compare it; icon is the file it was read from
// ("-" for none).
struct Level {
  std::string path, text, icon;
  int red, green, blue;
  bool operator==(const Level&) const = default;
};

void PrintTo(const Level& l, std::ostream* os) {
  *os << "{" << l.path << " \"" << l.text << "\" " << l.icon << " " << l.red << "," << l.green << "," << l.blue << "}";
}

const char kRep[] = "I_AsmLevelSelector_ModelForRep.png";
const char kSubElt[] = "I_AsmLevelSelector_ModelForSubElt.png";

// Which of the images the list may show this is, by its pixels.
std::string IconFile(ZelPixelImage* icon) {
  if (!icon) return "-";
  for (const char* file : {kRep, kSubElt, "large\\I_AsmLevelSelector_ModelForRep.png", "I_LevelTestPart.png",
                           "large\\I_LevelTestLarge.png", "sub\\I_LevelTestSub.png"}) {
    ZelOmxSR<ZelPixelImage> known(ZelPixelImage::CreateFromFile(ZelGetImagePathName(ZelString(file)), 1, 0));
    if (!known || known->GetWidth() != icon->GetWidth() || known->GetHeight() != icon->GetHeight()) continue;
    const std::size_t bytes = 4 * static_cast<std::size_t>(icon->GetWidth()) * icon->GetHeight();
    if (std::equal(icon->GetPixels(), icon->GetPixels() + bytes, known->GetPixels())) return file;
  }
  return "unknown";
}

class LevelListTest : public LevelSelectorTest {
 protected:
  LevelListTest() {
    ZelTestSceneColors::Enter();
    ZelHostResources::PrependSearchFolder(ZEL_SOURCE_DIR "/ZelAssemblyLevelSelector/tests/resources");
    EXPECT_TRUE(scene.OpenViewer(200, 200));
    EXPECT_TRUE(scene.SetCamera(0, 0, 10, 0, 0, -1, 0, 1, 0, 45));
  }
  ~LevelListTest() override { ZelHostResources::UseDefaultSearchPath(); }

  // The level list of picked (released here), checked to be in step: as many
  // texts and icons as paths, three colour components each, every path with
  // a leaf; each entry written as one Level. Takes back what the lists hold.
  std::vector<Level> Levels(ZelPathElement* taken) {
    ZelOmxSR<ZelPathElement> picked(taken);
    ZelRawCollPV paths, icons;
    ZelListValZelUnicodeString texts;
    ZelListValInt colours;
    selector->ParsePickPathElementRGB(picked.Get(), paths, texts, icons, colours);
    EXPECT_EQ(texts.Size(), paths.Size());
    EXPECT_EQ(icons.Size(), paths.Size());
    EXPECT_EQ(colours.Size(), 3 * paths.Size());
    std::vector<Level> levels;
    for (int i = 1; i <= paths.Size(); ++i) {
      ZelOmxSR<ZelPathElement> path(static_cast<ZelPathElement*>(paths[i]));
      ZelOmxSR<ZelPixelImage> icon(i <= icons.Size() ? static_cast<ZelPixelImage*>(icons[i]) : nullptr);
      EXPECT_TRUE(path && path->GetSize() > 0) << "level " << i;
      if (i > texts.Size() || 3 * i > colours.Size()) continue;
      levels.push_back({ZelHostEditor::ElementText(path.Get()), texts[i].ConvertToChar(), IconFile(icon.Get()),
                        colours[3 * i - 2], colours[3 * i - 1], colours[3 * i]});
    }
    return levels;
  }
  ZelPathElement* Path(const char* name) { return scene.MakePathElement(name); }
  // The face of Pad seen at the centre of the viewer.
  ZelPathElement* Face() { return scene.Pick(100, 100, ZelHostScene::ToPrimitive); }
};

using Filter = ZelAsmLevelSelector_l::FilterMethod;

const int kOccurrence[3] = {140, 250, 250}, kRepresentation[3] = {10, 250, 50}, kOther[3] = {250, 250, 10};

Level L(std::string path, std::string text, std::string icon, const int (&rgb)[3]) {
  return {std::move(path), std::move(text), std::move(icon), rgb[0], rgb[1], rgb[2]};
}

}  // namespace

TEST_F(LevelListTest, WithoutTypesEveryPrefixIsALevelShownByItsLeaf) {
  scene.SetAlias("Sub", "Sub-assembly A");
  scene.SetIcon("Bracket", "I_LevelTestPart");
  scene.SetColor("Bracket", 200, 40, 40);
  const int bracket[3] = {200, 40, 40};
  EXPECT_EQ(Levels(Path("Bracket")),
            (std::vector<Level>{L("Root/Sub/Bracket", "ZelHostScenePart", "I_LevelTestPart.png", bracket),
                                L("Root/Sub", "Sub-assembly A", "-", kOccurrence),
                                L("Root", "ZelHostSceneProduct", "-", kOccurrence)}));
}

TEST_F(LevelListTest, TheGeometryIsShownByTheCatalogsTextsAndTheDefaultIcons) {
  // The face answers an empty alias: the catalog's text all the same.
  ZelOmxSR<ZelPathElement> face(Face());
  ASSERT_TRUE(face);
  auto* faceObject = ZelSysDynamicCast(ZelHostSceneObject, face->FindLeaf());
  ASSERT_TRUE(faceObject);
  ASSERT_STREQ(faceObject->IsA(), "ZelModelForSubElements");
  faceObject->SetAlias("");
  const std::string faceText = ZelHostEditor::ElementText(face.Get());
  const std::vector<Level> levels = Levels(face->Copy());
  ASSERT_EQ(levels.size(), 6u);
  EXPECT_EQ(levels[0], L(faceText, "Face or edge", kSubElt, kOther));
  EXPECT_EQ(levels[1], L("Root/Sub/Bracket/Bracket.Rep/Pad", "Geometric element", kRep, kOther));
  EXPECT_EQ(levels[2], L("Root/Sub/Bracket/Bracket.Rep", "ZelHostSceneRep", "-", kRepresentation));
  EXPECT_EQ(levels[3], L("Root/Sub/Bracket", "ZelHostScenePart", "-", kOccurrence));

  // A face of one cell is a primitive too.
  ASSERT_TRUE(scene.AddTriangles("Tri", "Bracket"));
  scene.AddVertex("Tri", -0.5, -0.5, 2);
  scene.AddVertex("Tri", 0.5, -0.5, 2);
  scene.AddVertex("Tri", 0, 0.5, 2);
  ASSERT_TRUE(scene.AddTriangle("Tri", 0, 1, 2));
  const std::vector<Level> one = Levels(Face());
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one[0].text, "Face or edge");
  EXPECT_EQ(one[0].icon, kSubElt);
}

TEST_F(LevelListTest, TypesCutThePathBelowEachElementThatAnswersOne) {
  scene.SetAlias("Root", "Top");
  scene.SetAlias("Sub", "Sub-assembly A");
  selector->AddLevelType("ZelIPLMNavOccurrence");
  // The leaf answers: the whole path is the first level.
  EXPECT_EQ(Levels(Path("Bracket")), (std::vector<Level>{L("Root/Sub/Bracket", "ZelHostScenePart", "-", kOccurrence),
                                                         L("Root/Sub", "Sub-assembly A", "-", kOccurrence),
                                                         L("Root", "Top", "-", kOccurrence)}));

  // Cut in the middle of four elements; every copy made on the way is gone.
  selector->RemoveAllLevelTypes();
  selector->AddLevelType("ZelIIcon");  // nothing has an icon: the second type decides
  selector->AddLevelType("ZelIAlias");
  ZelOmxSR<ZelPathElement> rep(Path("Bracket.Rep"));
  std::vector<ULONG> counts;
  for (const char* name : {"Root", "Sub", "Bracket", "Bracket.Rep"})
    counts.push_back(ZelHostRefCount(scene.GetObject(name)));
  EXPECT_EQ(Levels(rep->Copy()), (std::vector<Level>{L("Root/Sub", "Sub-assembly A", "-", kOccurrence),
                                                     L("Root", "Top", "-", kOccurrence)}));
  std::vector<ULONG> after;
  for (const char* name : {"Root", "Sub", "Bracket", "Bracket.Rep"})
    after.push_back(ZelHostRefCount(scene.GetObject(name)));
  EXPECT_EQ(after, counts);

  // Types that nothing answers: no level.
  selector->RemoveAllLevelTypes();
  selector->AddLevelType("ZelIPLMNavRepReference");
  EXPECT_TRUE(Levels(Path("Pad")).empty());
  // Nor is there any for no pick.
  EXPECT_TRUE(Levels(nullptr).empty());
}

TEST_F(LevelListTest, AColourMissingOrOutOfRangeInAnyComponentGivesWayToTheDefault) {
  struct Case {
    int red, green, blue;
    bool kept;
  };
  for (const Case& c : {Case{200, -1, 40, false}, Case{-1, -1, -1, false}, Case{300, 40, 40, false},
                        Case{20, 40, -7, false}, Case{0, 255, 0, true}}) {
    // On the objects themselves: the scene refuses what other model data may hold.
    scene.GetObject("Sub")->SetColor(c.red, c.green, c.blue);
    scene.GetObject("Pad")->SetColor(c.red, c.green, c.blue);
    const std::vector<Level> levels = Levels(Path("Pad"));
    ASSERT_EQ(levels.size(), 5u);
    const int given[3] = {c.red, c.green, c.blue};
    const Level& pad = levels[0];
    const Level& sub = levels[3];
    EXPECT_EQ((std::vector<int>{pad.red, pad.green, pad.blue}),
              (std::vector<int>(std::begin(c.kept ? given : kOther), std::end(c.kept ? given : kOther))))
        << c.red << "," << c.green << "," << c.blue;
    EXPECT_EQ((std::vector<int>{sub.red, sub.green, sub.blue}),
              (std::vector<int>(std::begin(c.kept ? given : kOccurrence), std::end(c.kept ? given : kOccurrence))));
  }
}

TEST_F(LevelListTest, OnlyAPlainIconNameIsLoadedAndOnlyTheLibraryTriesTheLargeFolder) {
  struct Case {
    const char* name;
    std::string icon;
  };
  for (const Case& c :
       {Case{"I_LevelTestPart", "I_LevelTestPart.png"},
        Case{"I_LevelTestLarge", "large\\I_LevelTestLarge.png"},  // not beside: under large
        Case{"I_NoSuchIcon", kRep}, Case{"sub\\I_LevelTestSub", kRep}, Case{"large\\I_LevelTestLarge", kRep},
        Case{"../resources/I_LevelTestPart", kRep}, Case{"./I_LevelTestPart", kRep}, Case{"", kRep}}) {
    scene.SetIcon("Pad", c.name);
    const std::vector<Level> levels = Levels(Path("Pad"));
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0].icon, c.icon) << c.name;
  }
}

TEST_F(LevelListTest, AnElementWithoutIconNameOrGeometryShowsNoIconWhateverTheFoldersHold) {
  // A resource folder holding a file named ".png" (an empty name plus the
  // extension) gives it to nobody.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "level_list_empty_icon";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(ZEL_SOURCE_DIR "/ZelAssemblyLevelSelector/tests/resources/I_LevelTestPart.png",
                             folder / ".png", std::filesystem::copy_options::overwrite_existing);
  ZelHostResources::PrependSearchFolder(folder.string().c_str());
  scene.SetIcon("Sub", "");
  const std::vector<Level> levels = Levels(Path("Sub"));
  std::filesystem::remove_all(folder);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].icon, "-");
  EXPECT_EQ(levels[1].icon, "-");
}

TEST_F(LevelListTest, AFilterThatKeepsNothingLeavesNoLevelAndReleasesTheirPaths) {
  ZelOmxSR<LevelListTestFilter> filter(new LevelListTestFilter);
  selector->SetFilter(filter.Get(), static_cast<Filter>(&LevelListTestFilter::KeepNothing));
  const ULONG before = ZelHostRefCount(scene.GetObject("Root"));
  EXPECT_TRUE(Levels(Path("Pad")).empty());
  EXPECT_EQ(ZelHostRefCount(scene.GetObject("Root")), before);

  // A method without its object filters nothing.
  selector->SetFilter(nullptr, static_cast<Filter>(&LevelListTestFilter::KeepNothing));
  EXPECT_EQ(Levels(Path("Pad")).size(), 5u);
}

TEST_F(LevelListTest, ALevelLeftWithoutElementGoesWithItsPathSoEntriesStayInStep) {
  ZelOmxSR<LevelListTestFilter> filter(new LevelListTestFilter);
  selector->SetFilter(filter.Get(), static_cast<Filter>(&LevelListTestFilter::EmptySecond));
  scene.SetAlias("Sub", "Sub-assembly A");
  ZelHostReportWatch reports;
  EXPECT_EQ(Levels(Path("Bracket")), (std::vector<Level>{L("Root/Sub/Bracket", "ZelHostScenePart", "-", kOccurrence),
                                                         L("Root", "ZelHostSceneProduct", "-", kOccurrence)}));
  EXPECT_EQ(reports.Reports(), 1u);
}

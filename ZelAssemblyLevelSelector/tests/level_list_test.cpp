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

// The calls of the two filters below, one line each: "<filter> <level path>".
static std::vector<std::string>& LevelListFilterCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Keeps every level but the root. At its first call it does one thing to the
// selector running it: resets its settings, clears its filter, sets another
// filter, or drops the last reference that anyone but the build holds on it.
class LevelListChangingFilter : public ZelBaseUnknown {
  ZelDeclareClass(LevelListChangingFilter);

 public:
  enum class Act { Reset, Clear, Switch, Release };
  // next: the filter Switch sets (the test holds it).
  LevelListChangingFilter(Act act, ZelOmxSR<ZelAsmLevelSelector_l>& selector, ZelBaseUnknown* next)
      : _act(act), _selector(selector), _next(next) {}
  unsigned char KeepAllButTheRoot(ZelPathElement* level);

 protected:
  ~LevelListChangingFilter() override = default;

 private:
  Act _act;
  ZelOmxSR<ZelAsmLevelSelector_l>& _selector;
  ZelBaseUnknown* _next;
  bool _acted = false;
};
ZelImplementClassFW(LevelListChangingFilter, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

// The filter switched to: keeps the root only. It reads and writes no member,
// so that a call on an object of another class shows in the calls alone.
class LevelListNextFilter : public ZelBaseUnknown {
  ZelDeclareClass(LevelListNextFilter);

 public:
  unsigned char KeepTheRootOnly(ZelPathElement* level) {
    LevelListFilterCalls().push_back("next " + ZelHostEditor::ElementText(level));
    return level->GetSize() == 1;
  }

 protected:
  ~LevelListNextFilter() override = default;
};
ZelImplementClassFW(LevelListNextFilter, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

unsigned char LevelListChangingFilter::KeepAllButTheRoot(ZelPathElement* level) {
  LevelListFilterCalls().push_back("changing " + ZelHostEditor::ElementText(level));
  const bool keep = level->GetSize() > 1;
  if (_acted) return keep;
  _acted = true;
  switch (_act) {
    case Act::Reset:
      _selector->ResetSettings();
      break;
    case Act::Clear:
      _selector->SetFilter(nullptr, nullptr);
      break;
    case Act::Switch:
      _selector->SetFilter(_next,
                           static_cast<ZelAsmLevelSelector_l::FilterMethod>(&LevelListNextFilter::KeepTheRootOnly));
      break;
    case Act::Release:
      _selector.Reset();
      break;
  }
  return keep;
}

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
// The image the tests put in a folder of their own as ".png", the file of the
// empty icon name.
const char kEmptyName[] = "I_LevelTestEmptyName.png";

// Which of the images the list may show this is, by its pixels.
std::string IconFile(ZelPixelImage* icon) {
  if (!icon) return "-";
  for (const char* file :
       {kRep, kSubElt, "large\\I_AsmLevelSelector_ModelForRep.png", "I_LevelTestPart.png",
        "large\\I_LevelTestLarge.png", "sub\\I_LevelTestSub.png", "sub\\deep\\I_LevelTestDeep.png", kEmptyName}) {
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
  ~LevelListTest() override {
    ZelHostResources::UseDefaultSearchPath();
    std::filesystem::remove_all(_emptyNameFolder);
  }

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
  // Puts a folder holding kEmptyName as ".png" first in the search path (the
  // fixture's end takes it out of the path).
  void AddEmptyNameImage() {
    ASSERT_TRUE(std::filesystem::create_directories(_emptyNameFolder) ||
                std::filesystem::is_directory(_emptyNameFolder));
    std::filesystem::copy_file(std::string(ZEL_SOURCE_DIR "/ZelAssemblyLevelSelector/tests/resources/") + kEmptyName,
                               _emptyNameFolder / ".png", std::filesystem::copy_options::overwrite_existing);
    ZelHostResources::PrependSearchFolder(_emptyNameFolder.string().c_str());
  }
  // The face of Pad seen at the centre of the viewer.
  ZelPathElement* Face() { return scene.Pick(100, 100, ZelHostScene::ToPrimitive); }

 private:
  const std::filesystem::path _emptyNameFolder =
      std::filesystem::path(::testing::TempDir()) /
      ("level_list_empty_name_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

TEST_F(LevelListTest, AnIconNameIsLookedUpBelowTheFoldersAsTheHostAllowsThenUnderLarge) {
  struct Case {
    const char* name;
    std::string icon;
  };
  const Case cases[] = {
      {"I_LevelTestPart", "I_LevelTestPart.png"},
      {"I_LevelTestLarge", "large\\I_LevelTestLarge.png"},  // not beside: under large
      {"I_NoSuchIcon", kRep},
      {"sub\\I_LevelTestSub", "sub\\I_LevelTestSub.png"},                // one sub-folder
      {"sub\\deep\\I_LevelTestDeep", "sub\\deep\\I_LevelTestDeep.png"},  // two
      {"large\\I_LevelTestLarge", "large\\I_LevelTestLarge.png"},
      {".\\I_LevelTestPart", "I_LevelTestPart.png"},  // "." stays in the folder: the host takes it
      {".", kRep},                                    // the file "..png"
      {"..", kRep},
      {"..\\resources\\I_LevelTestPart", kRep},
      {"../resources/I_LevelTestPart", kRep},
      {"sub/I_LevelTestSub", kRep},
      {"sub\\\\I_LevelTestSub", kRep},  // an empty segment
      {"\\I_LevelTestPart", kRep},
      {"I_LevelTest\tPart", kRep},  // a control character
      {"", kEmptyName},             // the empty name is a name too: the file ".png"
  };
  AddEmptyNameImage();
  for (const Case& c : cases) {
    scene.SetIcon("Pad", c.name);
    const std::vector<Level> levels = Levels(Path("Pad"));
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0].icon, c.icon) << c.name;
  }
}

TEST_F(LevelListTest, AnElementWithoutIconNameOrGeometryShowsTheImageOfTheEmptyNameIfAFolderHasOne) {
  // Sub's icon name is empty, Root has none.
  scene.SetIcon("Sub", "");
  std::vector<Level> levels = Levels(Path("Sub"));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].icon, "-");
  EXPECT_EQ(levels[1].icon, "-");

  AddEmptyNameImage();
  levels = Levels(Path("Sub"));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].icon, kEmptyName);
  EXPECT_EQ(levels[1].icon, kEmptyName);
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

TEST_F(LevelListTest, AFilterThatChangesOrDropsTheSelectorDuringABuildFiltersItToItsEnd) {
  using F = LevelListChangingFilter;
  struct Case {
    F::Act act;
    std::vector<std::string> next;  // the levels of the next build
    std::vector<std::string> nextCalls;
  };
  const std::vector<std::string> all{"Root/Sub/Bracket", "Root/Sub", "Root"};
  const std::vector<std::string> changing{"changing Root/Sub/Bracket", "changing Root/Sub", "changing Root"};
  listener->Forget();  // the Release rows destroy the selector
  ZelOmxSR<LevelListNextFilter> next(new LevelListNextFilter);
  for (bool throughTheHost : {true, false}) {
    // The levels of a pick of Bracket: the widget's entries after the host's
    // trigger (which holds the selector while it builds), or the lists of a
    // direct call (which holds it only through the test's handle).
    auto build = [&]() {
      std::vector<std::string> paths;
      if (throughTheHost) {
        Pick("Bracket");
        if (selector)
          for (const ZelHostLevelEntry& entry : ZelHostLiveLevelSelection::Entries(selector.Get()))
            paths.push_back(entry.path);
      } else {
        for (const Level& level : Levels(Path("Bracket"))) paths.push_back(level.path);
      }
      return paths;
    };
    for (const Case& c : {Case{F::Act::Reset, all, {}}, Case{F::Act::Clear, all, {}},
                          Case{F::Act::Switch, {"Root"}, {"next Root/Sub/Bracket", "next Root/Sub", "next Root"}},
                          Case{F::Act::Release, {}, {}}}) {
      SCOPED_TRACE(std::string(throughTheHost ? "host " : "direct ") + std::to_string(static_cast<int>(c.act)));
      if (!selector) selector.Reset(new ZelAsmLevelSelector_l);
      ZelOmxSR<F> filter(new F(c.act, selector, next.Get()));
      selector->SetFilter(filter.Get(), static_cast<Filter>(&F::KeepAllButTheRoot));
      LevelListFilterCalls().clear();
      const std::vector<std::string> built = build();
      EXPECT_EQ(LevelListFilterCalls(), changing);
      if (c.act == F::Act::Release) {
        EXPECT_FALSE(selector);  // gone once the build returned
        if (!throughTheHost) {
          EXPECT_EQ(built, (std::vector<std::string>{"Root/Sub/Bracket", "Root/Sub"}));
        }
        continue;
      }
      EXPECT_EQ(built, (std::vector<std::string>{"Root/Sub/Bracket", "Root/Sub"}));
      LevelListFilterCalls().clear();
      EXPECT_EQ(build(), c.next);
      EXPECT_EQ(LevelListFilterCalls(), c.nextCalls);
    }
  }
}

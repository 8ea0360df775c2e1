/*
 * Checks how message and resource catalogs are found, parsed and cached. A test points the search
 * path at a folder, either the checked-in test resources or a scratch folder it fills itself, then
 * asks ZelMsgCatalog or ZelRscCatalog for a key and compares the text. The search path and the
 * catalogs already read are state shared by the whole process, so the fixture restores the default
 * path after each test. Within a test the order matters: a catalog keeps the content of its first
 * lookup until the catalogs are reloaded or the path changes.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ZelHostCatalogs.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"

namespace {

namespace fs = std::filesystem;

// ZEL_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path by
// literal concatenation.
const char* const kTestResources = ZEL_SOURCE_DIR "/host/tests/resources";

// A scratch folder of catalog files, removed with the fixture; the search path
// goes back to the default afterwards.
class CatalogsTest : public ::testing::Test {
 protected:
  // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a pointer
  // to a literal. Its new folder is then the root for Folder and Write.
  void SetUp() override {
    char pattern[] = "/tmp/zel-catalogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    ZelHostResources::UseDefaultSearchPath();
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Missing parents are created and an existing folder is accepted, so "inside/below" can follow
  // "inside".
  std::string Folder(const std::string& name) {
    fs::path folder = root / name;
    fs::create_directories(folder);
    return folder.string();
  }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next lookup. An existing file is replaced, and binary mode keeps "\r\n" and the
  // byte order mark exactly as given.
  void Write(const std::string& folder, const std::string& file, const std::string& text) {
    std::ofstream(fs::path(folder) / file, std::ios::binary) << text;
  }
  fs::path root;
};

ZelUnicodeString Message(const char* catalog, const char* key) { return ZelMsgCatalog::BuildMessage(catalog, key); }

TEST_F(CatalogsTest, TextsComeFromTheCatalogFiles) {
  ZelHostResources::PrependSearchFolder(kTestResources);
  struct Case {
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Plain.Tooltip", "Close"},
      {"Escaped.Tooltip", "Say \"hi\"\tthen\nwrap \\ done"},
      {"Unicode.Tooltip", "Pièce 漢字"},
      {"Spaced.Tooltip", "spaced"},
      {"Empty.Text", ""},
      {"Twice.Text", "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Message("ZelHostCatalogsTest", c.key), c.expected);
  }
  // Characters are counted, not bytes: the text takes 13 bytes in UTF-8 but has 8 characters.
  EXPECT_EQ(Message("ZelHostCatalogsTest", "Unicode.Tooltip").GetLengthInChar(), 8);
  // Resources are a catalog of their own, in their own file.
  EXPECT_EQ(ZelRscCatalog::BuildResource("ZelHostCatalogsTest", "Plain.Icon"), "I_ZelHostTest_Plain");
  // The icon key exists only as a resource, so asking for it as a message gives the empty default.
  // "Plain.Tooltip" exists in both catalogs with different texts, which would expose a mix-up.
  EXPECT_EQ(Message("ZelHostCatalogsTest", "Plain.Icon"), "");
  EXPECT_EQ(ZelRscCatalog::BuildResource("ZelHostCatalogsTest", "Plain.Tooltip"),
            "not a message: resources are a catalog of their own");
}

TEST_F(CatalogsTest, ParametersArePutInTheirPlaces) {
  ZelHostResources::PrependSearchFolder(kTestResources);
  const ZelUnicodeString parameters[] = {"one", "two /p1"};
  // /p1 stands for parameters[0] and /p2 for parameters[1]. The "/p1" inside the second parameter
  // survives, so inserted text is not searched for places again; /p3 and /p0 match no parameter
  // and stay as written.
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostCatalogsTest", "Parameters.Text", parameters, 2),
            "two /p1 before one, not /p3, not /p0");
  // With a count of 1 the second parameter is ignored although the array holds it, and /p2 stays
  // in the text.
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostCatalogsTest", "Parameters.Text", parameters, 1),
            "/p2 before one, not /p3, not /p0");
  // A null array counts as no parameters, whatever the count says.
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostCatalogsTest", "Parameters.Text", nullptr, 2),
            "/p2 before /p1, not /p3, not /p0");
  // The default is built the same way.
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostCatalogsTest", "No.Such.Key", parameters, 1, "missing /p1"),
            "missing one");
}

TEST_F(CatalogsTest, MissingKeyOrCatalogGivesTheDefault) {
  ZelHostResources::PrependSearchFolder(kTestResources);
  EXPECT_EQ(Message("ZelHostCatalogsTest", "No.Such.Key"), "");
  EXPECT_EQ(Message("ZelHostNoSuchCatalog", "Plain.Tooltip"), "");
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostNoSuchCatalog", "Plain.Tooltip", nullptr, 0, "fallback"), "fallback");
  EXPECT_EQ(ZelRscCatalog::BuildResource("ZelHostCatalogsTest", "No.Such.Key", nullptr, 0, "fallback"), "fallback");
}

TEST_F(CatalogsTest, MalformedLinesAreSkippedWithoutLosingTheOthers) {
  std::string folder = Folder("only");
  // The good lines stand at the edges: "First" follows a byte order mark and ends in "\r\n", and
  // "Last" ends the file without a newline. Each line between them breaks the form in one way.
  Write(folder, "Rough.zelmsg",
        "\xEF\xBB\xBF"
        "First = \"first\";\r\n"
        "No equals \"x\";\n"
        "Unclosed = \"x;\n"
        "BadEscape = \"\\q\";\n"
        "Trailing = \"x\"; junk\n"
        "NoSemicolon = \"x\"\n"
        "= \"no key\";\n"
        "Last = \"last\";");
  ZelHostResources::SetSearchPath(folder.c_str());
  EXPECT_EQ(Message("Rough", "First"), "first");
  EXPECT_EQ(Message("Rough", "Last"), "last");
  // These are the keys a more lenient parser might have stored, including "No" from a line without
  // an equals sign and the empty key.
  for (const char* key : {"No", "Unclosed", "BadEscape", "Trailing", "NoSemicolon", ""}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Message("Rough", key), "");
  }
}

TEST_F(CatalogsTest, FirstFolderThatHasTheFileWins) {
  std::string first = Folder("first");
  std::string second = Folder("second");
  Write(first, "Shared.zelmsg", "Key = \"from first\";\n");
  Write(second, "Shared.zelmsg", "Key = \"from second\";\nOnlySecond = \"second only\";\n");
  Write(second, "Alone.zelmsg", "Key = \"alone in second\";\n");
  // The double colon makes an empty entry in the path, which is dropped: SearchFolders gives just
  // the two folders, in order.
  ZelHostResources::SetSearchPath((first + "::" + second).c_str());
  EXPECT_EQ(ZelHostResources::SearchFolders(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(Message("Shared", "Key"), "from first");
  EXPECT_EQ(Message("Shared", "OnlySecond"), "");  // the first file is the whole catalog
  EXPECT_EQ(Message("Alone", "Key"), "alone in second");

  // "Shared" has already been read from the first folder, so getting the other text also shows
  // that a path change discards catalogs read earlier.
  ZelHostResources::PrependSearchFolder(second.c_str());
  EXPECT_EQ(Message("Shared", "Key"), "from second");
}

TEST_F(CatalogsTest, SearchPathComesFromTheEnvironment) {
  std::string folder = Folder("env");
  Write(folder, "FromEnv.zelrsc", "Key = \"env value\";\n");
  // The variable must be set before UseDefaultSearchPath, which reads it. This local is destroyed
  // before TearDown builds the default path again.
  ZelHostScopedEnv path("ZEL_RESOURCE_PATH", folder.c_str());
  ZelHostResources::UseDefaultSearchPath();
  EXPECT_EQ(ZelHostResources::SearchFolders(), std::vector<std::string>{folder});
  EXPECT_EQ(ZelRscCatalog::BuildResource("FromEnv", "Key"), "env value");
}

TEST_F(CatalogsTest, CatalogFileIsReadOnceUntilReloaded) {
  std::string folder = Folder("cache");
  Write(folder, "Cached.zelmsg", "Key = \"old\";\n");
  ZelHostResources::SetSearchPath(folder.c_str());
  EXPECT_EQ(Message("Cached", "Key"), "old");
  // This lookup has to come before Late.zelmsg is written, so that the failure is what gets
  // remembered.
  EXPECT_EQ(Message("Late", "Key"), "");
  Write(folder, "Cached.zelmsg", "Key = \"new\";\n");
  Write(folder, "Late.zelmsg", "Key = \"late\";\n");
  EXPECT_EQ(Message("Cached", "Key"), "old");
  EXPECT_EQ(Message("Late", "Key"), "");  // a catalog not found is remembered too
  ZelHostResources::ReloadCatalogs();
  EXPECT_EQ(Message("Cached", "Key"), "new");
  EXPECT_EQ(Message("Late", "Key"), "late");
}

TEST_F(CatalogsTest, CatalogNamesThatCouldLeaveTheSearchFoldersAreRefused) {
  // A file beside the search folder, and one in a folder below it: neither may
  // be reached through a catalog name.
  std::string inside = Folder("inside");
  std::string below = Folder("inside/below");
  Write(root.string(), "Secret.zelmsg", "Key = \"secret\";\n");
  Write(below, "Deep.zelmsg", "Key = \"deep\";\n");
  Write(inside, "Fine.zelmsg", "Key = \"fine\";\n");
  ZelHostResources::SetSearchPath(inside.c_str());
  // The extension is left off because the lookup adds it to a catalog name; FindFile below takes
  // the full file name.
  const std::string absolute = root.string() + "/Secret";
  // Secret.zelmsg and Deep.zelmsg do exist, so reaching either would give its text and not
  // "refused". Two dots in a row are refused even inside a name, as in "Fi..ne".
  for (const char* name :
       {"../Secret", "..", "below/Deep", "below\\Deep", "./../Secret", absolute.c_str(), "", "Fine\x01", "Fi..ne"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ZelMsgCatalog::BuildMessage(name, "Key", nullptr, 0, "refused"), "refused");
  }
  EXPECT_EQ(Message("Fine", "Key"), "fine");
  // The explicit lengths carry the zero byte into the view: 4 letters, the zero and 10 more
  // characters make 15. Read as C strings, both names would end at "Fine", which is a good name.
  EXPECT_FALSE(ZelHostResources::IsAcceptedName(std::string_view("Fine\0/../Secret", 15)));
  EXPECT_FALSE(ZelHostResources::IsAcceptedName(std::string_view("Fine\0", 5)));
  EXPECT_EQ(ZelHostResources::FindFile("../Secret.zelmsg"), "");
  EXPECT_EQ(ZelHostResources::FindFile("Fine.zelmsg"), inside + "/Fine.zelmsg");
}

TEST_F(CatalogsTest, BalloonCatalogShipsTheGenericButtons) {
  // This test uses the shipped catalogs, not the scratch folder, so it depends on what the default
  // path leads to.
  ZelHostResources::UseDefaultSearchPath();
  struct Case {
    const char* key;
    const char* icon;
    const char* tooltip;
  };
  const Case cases[] = {
      {"ZelAsmBalloonGenericCloseButton", "I_ZelAsmBalloon_Close", "Close"},
      {"ZelAsmBalloonGenericReplaceButton", "I_ZelAsmBalloon_Replace", "Replace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The key becomes a ZelUnicodeString so that "+" can append the suffix; two plain C strings
    // cannot be added.
    ZelUnicodeString key(c.key);
    EXPECT_EQ(ZelRscCatalog::BuildResource("ZelAsmBalloon", key + ".Icon"), c.icon);
    EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelAsmBalloon", key + ".Tooltip"), c.tooltip);
  }
}

}  // namespace

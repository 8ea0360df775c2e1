/*
 * Checks how messages and resource names are read from catalog files: parsing, parameters,
 * defaults, search folders, caching and refused names. A test uses the test resources, the default
 * folders or files written to a scratch folder, and sets the search path before it asks for a key.
 * That path is shared by the process, so TearDown puts the default back. Catalogs are remembered
 * once looked up, so a test that rewrites a file on an unchanged path must call ReloadCatalogs to
 * see the new text.
 */
#include <cstdio>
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
using namespace std::string_literals;

const char* const kTestResources = ZEL_SOURCE_DIR "/host/tests/resources";

// A scratch folder of catalog files, removed with the fixture; the search path
// goes back to the default afterwards.
class CatalogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place.
    char pattern[] = "/tmp/zel-catalogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override {
    ZelHostResources::UseDefaultSearchPath();
    // With an error code remove_all reports failure instead of throwing, so a clean-up that fails
    // does not fail the test.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string Folder(const std::string& name) {
    fs::path folder = root / name;
    // Makes missing parents too and accepts a folder that exists, so "inside/below" works either
    // way.
    fs::create_directories(folder);
    return folder.string();
  }
  void Write(const std::string& folder, const std::string& file, const std::string& text) {
    // Binary mode keeps CRLF and NUL bytes as given. The stream is a temporary that closes at the
    // end of the statement, so the text is in the file before a catalog is read.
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
  // Characters are counted here, not bytes: the text is 13 bytes long in UTF-8.
  EXPECT_EQ(Message("ZelHostCatalogsTest", "Unicode.Tooltip").GetLengthInChar(), 8);
  // Resources are a catalog of their own, in their own file.
  EXPECT_EQ(ZelRscCatalog::BuildResource("ZelHostCatalogsTest", "Plain.Icon"), "I_ZelHostTest_Plain");
  EXPECT_EQ(Message("ZelHostCatalogsTest", "Plain.Icon"), "");
  EXPECT_EQ(ZelRscCatalog::BuildResource("ZelHostCatalogsTest", "Plain.Tooltip"),
            "not a message: resources are a catalog of their own");
}

TEST_F(CatalogsTest, ParametersArePutInTheirPlaces) {
  ZelHostResources::PrependSearchFolder(kTestResources);
  // Places are numbered from 1. The second parameter contains "/p1" itself and comes out
  // unchanged, so a text put in is not searched for places again.
  const ZelUnicodeString parameters[] = {"one", "two /p1"};
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostCatalogsTest", "Parameters.Text", parameters, 2),
            "two /p1 before one, not /p3, not /p0");
  // A place beyond the count stays as written, here /p2.
  EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelHostCatalogsTest", "Parameters.Text", parameters, 1),
            "/p2 before one, not /p3, not /p0");
  // A null array counts as no parameters whatever the count says, so the text comes out with its
  // places untouched.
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

// A catalog is a list of entries, one a line: a hostile line is skipped with
// its place and keeps nothing of itself, and the lines around it stay.
TEST_F(CatalogsTest, HostileLinesAreSkippedWithTheirPlaceWithoutLosingTheOthers) {
  const std::string folder = Folder("hostile");
  ZelHostResources::SetSearchPath(folder.c_str());
  // 65536 characters.
  const std::string giant(1 << 16, 'x');  // past any line buffer
  struct Case {
    const char* what;
    // A std::string because some lines hold a NUL byte: those literals carry the s suffix, and a
    // plain one would be cut at that byte.
    std::string line;     // placed between a line "Before" and a line "After"
    std::string message;  // what the reader says of it; "" when it is an entry
    // For the key with a NUL byte this is "Ke", which checks that the part before the NUL was not
    // stored as a key.
    const char* key;      // the key of the line
    // Empty for a skipped line. The byte 0xFF is not valid UTF-8, yet its entry is kept and the
    // byte reads back as the replacement character U+FFFD.
    std::string value;    // what that key gives then
  } cases[] = {
      {"an entry", "Key = \"x\";", "", "Key", "x"},
      {"the same key again: the later wins", "Before = \"again\";", "", "Before", "again"},
      {"no '='", "Key \"x\";", "'=' was expected after the key", "Key", ""},
      {"no key", "= \"x\";", "a key of letters, digits, '_', '.' or '-' was expected", "", ""},
      {"no text", "Key =", "a double-quoted text was expected after '='", "Key", ""},
      {"a text not closed", "Key = \"x;", "the text is not closed", "Key", ""},
      {"an escape at the end", "Key = \"x\\", "the text is not closed", "Key", ""},
      {"an unknown escape", "Key = \"\\q\";", "unknown escape (\\\", \\\\, \\n and \\t are known)", "Key", ""},
      {"no ';'", "Key = \"x\"", "';' was expected after the text", "Key", ""},
      {"something after ';'", "Key = \"x\"; junk", "nothing but a comment may follow ';'", "Key", ""},
      {"a NUL byte in a text", "Key = \"a\0b\";"s, "a text holds no NUL byte", "Key", ""},
      {"a NUL byte in a key", "Ke\0y = \"x\";"s, "'=' was expected after the key", "Ke", ""},
      {"binary", "\x89PNG\r\x1a\0\0\0\rIHDR"s, "a key of letters, digits, '_', '.' or '-' was expected", "", ""},
      {"a text that is not UTF-8", "Key = \"a\xFF\";", "", "Key", "a\xEF\xBF\xBD"},
      {"a giant text", "Key = \"" + giant + "\";", "", "Key", giant},
      {"a giant text not closed", "Key = \"" + giant, "the text is not closed", "Key", ""},
  };
  // Messages and resources are read alike.
  struct Kind {
    const char* file;
    ZelUnicodeString (*text)(const char* key);
  } kinds[] = {
      {"Hostile.zelmsg", [](const char* key) { return ZelMsgCatalog::BuildMessage("Hostile", key); }},
      {"Hostile.zelrsc", [](const char* key) { return ZelRscCatalog::BuildResource("Hostile", key); }},
  };
  for (const Kind& k : kinds) {
    const std::string path = folder + "/" + k.file;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.file) + ": " + c.what);
      // The line under test is the second in the file, which is why the expected messages say
      // ":2:".
      Write(folder, k.file, "Before = \"before\";\n" + c.line + "\nAfter = \"after\";\n");
      // The catalog of the previous case is still remembered under the same name and would answer
      // in place of the new file.
      ZelHostResources::ReloadCatalogs();
      ::testing::internal::CaptureStderr();
      // The first lookup after the reload reads the file, so the message appears here and the call
      // has to be inside the capture.
      const ZelUnicodeString value = k.text(c.key);
      const std::string errors = ::testing::internal::GetCapturedStderr();
      // The whole output is compared, so an extra message fails as much as a missing one.
      EXPECT_EQ(errors, c.message.empty() ? "" : "host: " + path + ":2: " + c.message + "; line skipped\n");
      EXPECT_EQ(std::string(value.ConvertToChar()), c.value);
      // In the one case that repeats the key "Before" the later entry wins; otherwise the
      // neighbour keeps its own text.
      EXPECT_EQ(k.text("Before"), c.key == std::string("Before") ? c.value.c_str() : "before");
      EXPECT_EQ(k.text("After"), "after");
    }
    // A file that holds no line, or one cut short in its last line.
    struct Whole {
      const char* what;
      std::string text;
      std::string message;
    } wholes[] = {
        {"empty", "", ""},
        {"cut in its last text", "Before = \"before\";\r\nKey = \"abc",
         "host: " + path + ":2: the text is not closed; line skipped\n"},
        {"cut after its last key", "Before = \"before\";\nKey",
         "host: " + path + ":2: '=' was expected after the key; line skipped\n"},
    };
    for (const Whole& w : wholes) {
      SCOPED_TRACE(std::string(k.file) + ": " + w.what);
      Write(folder, k.file, w.text);
      ZelHostResources::ReloadCatalogs();
      ::testing::internal::CaptureStderr();
      EXPECT_EQ(k.text("Key"), "");
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), w.message);
      EXPECT_EQ(k.text("Before"), w.text.empty() ? "" : "before");
    }
    std::remove(path.c_str());
  }
}

TEST_F(CatalogsTest, FirstFolderThatHasTheFileWins) {
  std::string first = Folder("first");
  std::string second = Folder("second");
  Write(first, "Shared.zelmsg", "Key = \"from first\";\n");
  Write(second, "Shared.zelmsg", "Key = \"from second\";\nOnlySecond = \"second only\";\n");
  Write(second, "Alone.zelmsg", "Key = \"alone in second\";\n");
  // The empty element between the two colons is dropped, so two folders are left and not three.
  ZelHostResources::SetSearchPath((first + "::" + second).c_str());
  EXPECT_EQ(ZelHostResources::SearchFolders(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(Message("Shared", "Key"), "from first");
  EXPECT_EQ(Message("Shared", "OnlySecond"), "");  // the first file is the whole catalog
  EXPECT_EQ(Message("Alone", "Key"), "alone in second");

  ZelHostResources::PrependSearchFolder(second.c_str());
  // No ReloadCatalogs was needed: changing the search path also drops the catalogs remembered
  // under the old one.
  EXPECT_EQ(Message("Shared", "Key"), "from second");
}

TEST_F(CatalogsTest, SearchPathComesFromTheEnvironment) {
  std::string folder = Folder("env");
  Write(folder, "FromEnv.zelrsc", "Key = \"env value\";\n");
  // Has to be set before UseDefaultSearchPath reads it. The variable goes out of scope before
  // TearDown runs, so the default path set there no longer follows this folder.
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
  // Asked for before the file exists, so that its absence is what gets remembered.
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
  const std::string absolute = root.string() + "/Secret";
  // The default "refused" marks a name that reached no file. Had one got through to the
  // neighbouring or the deeper folder, the text of that file would come back instead.
  for (const char* name :
       {"../Secret", "..", "below/Deep", "below\\Deep", "./../Secret", absolute.c_str(), "", "Fine\x01", "Fi..ne"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ZelMsgCatalog::BuildMessage(name, "Key", nullptr, 0, "refused"), "refused");
  }
  // Shows that the search path works, without which the loop above would pass for any name.
  EXPECT_EQ(Message("Fine", "Key"), "fine");
  // The lengths are given by hand because a view made from the bare literal would end at the NUL:
  // 4 + 1 + 4 + 6 = 15 here.
  EXPECT_FALSE(ZelHostResources::IsAcceptedName(std::string_view("Fine\0/../Secret", 15)));
  EXPECT_FALSE(ZelHostResources::IsAcceptedName(std::string_view("Fine\0", 5)));
  EXPECT_EQ(ZelHostResources::FindFile("../Secret.zelmsg"), "");
  EXPECT_EQ(ZelHostResources::FindFile("Fine.zelmsg"), inside + "/Fine.zelmsg");
}

TEST_F(CatalogsTest, BalloonCatalogShipsTheGenericButtons) {
  // The default path follows ZEL_RESOURCE_PATH, so with that variable set the catalog is looked
  // for there.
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
    // A ZelUnicodeString, so that the suffixes can be added with +, which two C strings do not
    // allow.
    ZelUnicodeString key(c.key);
    EXPECT_EQ(ZelRscCatalog::BuildResource("ZelAsmBalloon", key + ".Icon"), c.icon);
    EXPECT_EQ(ZelMsgCatalog::BuildMessage("ZelAsmBalloon", key + ".Tooltip"), c.tooltip);
  }
}

}  // namespace

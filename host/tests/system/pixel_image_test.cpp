#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZelHostPixelImage.h"
#include "ZelHostTesting.h"

namespace {

namespace fs = std::filesystem;

// ZelHostTestImage.png: 4 x 3 RGBA, rows from the top (red, green, blue,
// white / (10,20,30) opaque, (40,50,60) at opacity 128, (70,80,90)
// transparent, black / a grey ramp). normal/ZelHostTestIcon.png: 2 x 2 with a
// palette of red, blue and green, blue transparent, laid out red, blue /
// green, red.
const char* const kTestResources = ZEL_SOURCE_DIR "/host/tests/resources";

std::vector<int> Pixel(ZelPixelImage* image, int x, int y) {
  unsigned char rgba[4] = {1, 2, 3, 4};
  if (!image->GetPixel(x, y, rgba)) return {};
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

class PixelImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zel-images-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    ZelHostResources::SetSearchPath(kTestResources);
  }
  void TearDown() override {
    ZelHostResources::UseDefaultSearchPath();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = root / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root;
};

TEST_F(PixelImageFileTest, DecodesTheShippedPngImages) {
  const ZelString path = ZelGetImagePathName("ZelHostTestImage.png");
  EXPECT_EQ(path, (std::string(kTestResources) + "/ZelHostTestImage.png").c_str());
  ZelOmxSR<ZelPixelImage> image(ZelPixelImage::CreateFromFile(path, 1, 0));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 4);
  EXPECT_EQ(image->GetHeight(), 3);
  EXPECT_EQ(Pixel(image.Get(), 0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(image.Get(), 2, 0), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(Pixel(image.Get(), 1, 1), (std::vector<int>{40, 50, 60, 128}));
  EXPECT_EQ(Pixel(image.Get(), 2, 1), (std::vector<int>{70, 80, 90, 0}));  // colours kept as the file has them
  EXPECT_EQ(Pixel(image.Get(), 1, 2), (std::vector<int>{85, 85, 85, 255}));
  EXPECT_EQ(Pixel(image.Get(), 4, 0), std::vector<int>{});
  // Read-only: the pixels cannot be changed.
  EXPECT_TRUE(image->IsReadOnly());
  EXPECT_FALSE(image->SetPixel(0, 0, 1, 1, 1, 1));
  EXPECT_EQ(Pixel(image.Get(), 0, 0), (std::vector<int>{255, 0, 0, 255}));

  ZelOmxSR<ZelPixelImage> premultiplied(ZelPixelImage::CreateFromFile(path, 0, 1));
  ASSERT_TRUE(premultiplied);
  EXPECT_EQ(Pixel(premultiplied.Get(), 1, 1), (std::vector<int>{20, 25, 30, 128}));
  EXPECT_EQ(Pixel(premultiplied.Get(), 2, 1), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(premultiplied->SetPixel(0, 0, 1, 2, 3, 4));

  // A palette with transparency, found in a sub-folder.
  ZelOmxSR<ZelPixelImage> icon(ZelPixelImage::CreateFromFile(ZelGetImagePathName("normal\\ZelHostTestIcon.png"), 1, 0));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->GetWidth(), 2);
  EXPECT_EQ(Pixel(icon.Get(), 0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(icon.Get(), 1, 0), (std::vector<int>{0, 0, 255, 0}));
  EXPECT_EQ(Pixel(icon.Get(), 0, 1), (std::vector<int>{0, 255, 0, 255}));
}

// A PNG signature and header (IHDR, 33 bytes) claiming a size, with a correct
// check sum.
std::string HeaderClaiming(unsigned width, unsigned height) {
  std::string ihdr = "IHDR";
  for (unsigned v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) ihdr += static_cast<char>((v >> shift) & 0xFF);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  unsigned long crc = 0xFFFFFFFFul;
  for (unsigned char c : ihdr) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320ul & (0ul - (crc & 1ul)));
  }
  crc ^= 0xFFFFFFFFul;
  std::string out("\x89PNG\r\n\x1a\n", 8);
  out += std::string("\x00\x00\x00\x0d", 4) + ihdr;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xFF);
  return out;
}

TEST_F(PixelImageFileTest, BadFilesFailClearlyWithoutAnImage) {
  const std::string good = Read(std::string(kTestResources) + "/ZelHostTestImage.png");
  ASSERT_GT(good.size(), 60u);
  std::string damaged = good;
  damaged[damaged.size() - 20] ^= 0x5A;  // inside the compressed data: its check sum no longer matches
  struct Case {
    const char* what;
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", (root / "absent.png").string(), "no such file"},
      {"no name", "", "no file name"},
      {"a folder", root.string(), "not a readable PNG"},
      {"empty", Write("empty.png", ""), "not a readable PNG"},
      {"text", Write("text.png", "just some text, not an image\n"), "not a readable PNG"},
      {"signature only", Write("signature.png", good.substr(0, 8)), "not a readable PNG"},
      {"truncated", Write("truncated.png", good.substr(0, 60)), "damaged or truncated"},
      {"damaged", Write("damaged.png", damaged), "damaged or truncated"},
      // The header of a 5000 x 5000 image, followed by the small image's data.
      {"too large", Write("huge.png", HeaderClaiming(5000, 5000) + good.substr(33)), "empty or too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    ZelPixelImage* image = ZelPixelImage::CreateFromFile(c.path.c_str(), 1, 0);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, nullptr);
    if (image) image->Release();
    EXPECT_NE(message.find("host: image " + c.path + ": "), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

// A backslash separates sub-folders; each part is checked as a name is, so
// no name reaches outside the search folders, even where a file lies there.
TEST_F(PixelImageFileTest, ResourceNamesFindSubFoldersAndNeverLeaveTheSearchFolders) {
  const std::string inside = (root / "inside").string();
  Write("x.png", "outside");
  Write("inside/normal/x.png", "in the sub-folder");
  Write("inside/a/b/d.png", "deep");
  Write("inside/d.png", "top");
  ZelHostResources::SetSearchPath(inside.c_str());
  struct Case {
    const char* name;
    const char* found;  // below the search folder; null: refused or not found
  };
  const Case cases[] = {
      {"normal\\x.png", "normal/x.png"},
      {"a\\b\\d.png", "a/b/d.png"},
      {"d.png", "d.png"},
      {"..\\x.png", nullptr},
      {"a\\\\b\\d.png", nullptr},  // an empty part
      {"\\normal\\x.png", nullptr},
      {"normal\\", nullptr},
      {"/x.png", nullptr},
      {"normal/x.png", nullptr},
      {"a\\b\\c\\..\\d.png", nullptr},
      {"a\\b\\..\\..\\x.png", nullptr},
      {"nor..mal\\x.png", nullptr},
      {"normal\\x\x01.png", nullptr},
      {"large\\x.png", nullptr},  // accepted, but no such file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = c.found ? inside + "/" + c.found : std::string();
    EXPECT_EQ(ZelGetImagePathName(c.name), expected.c_str());
    EXPECT_EQ(ZelHostResources::FindFile(c.name), expected);
  }
  EXPECT_EQ(ZelHostResources::FindFile(std::string_view("normal\\x.png\0", 13)), "");  // a NUL
}

}  // namespace

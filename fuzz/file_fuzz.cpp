// Feeds files to the readers that take them from outside: scene files, mesh
// files (through the scene reader), style files, message catalogs and
// recordings. The first byte chooses the reader, the rest is the file. No
// input may crash or leak, and a file refused must be refused whole: a bad
// scene or style file gives a message and nothing read, a bad recording
// replays no key at all.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ZelFuzzSession.h"
#include "ZelHostCatalogs.h"
#include "ZelHostCatalogsDrivers.h"
#include "ZelHostSYPStyleSheet.h"
#include "ZelHostSystem.h"
#include "ZelHostSystemDrivers.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxWorld.h"

namespace {

// A scratch folder of the process, where the files are written.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/zel_file_fuzz.XXXXXX";
    if (!mkdtemp(name)) ZelFuzzFail("no scratch folder");
    return std::string(name);
  }();
  return folder;
}

std::string Write(const std::string& name, const std::string& text) {
  const std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

// A scene read whole is built; one refused says where and built nothing.
void Scene(const std::string& text, const std::string& path) {
  ZelSandboxScene scene;
  std::string error;
  if (!ZelSandboxParseScene(text, path, scene, error)) {
    if (error.rfind(path + ": ", 0) != 0) ZelFuzzFail("a refused scene without its file: " + error);
    return;
  }
  ZelFuzzSession session;
  {
    ZelSandboxWorld world;
    if (!world.Build(scene, error)) ZelFuzzFail("a scene read whole does not build: " + error);
  }
  ZelSandboxReleaseDrawing();
}

void Mesh(unsigned format, const std::string& bytes) {
  static const char* const extensions[] = {"obj", "stl", "gltf", "ply", "off", "glb"};
  const std::string file = std::string("mesh.") + extensions[format % 6];
  Write(file, bytes);
  for (const char* solid : {"false", "true"})
    Scene(std::string(R"({"root": [{"part": "P", "shapes": [{"name": "M", "shape": "mesh", "file": ")") + file +
              R"(", "solid": )" + solid + "}]}]}",
          Folder() + "/scene.json");
}

void Style(const std::string& text) {
  ZelHostSYPStyle::Sheet sheet;
  int line = 0;
  std::string reason;
  if (ZelHostSYPStyle::Parse(text, sheet, line, reason)) return;
  if (!sheet.styles.empty()) ZelFuzzFail("a refused style file left styles read");
  if (reason.empty() || line < 1) ZelFuzzFail("a refused style file without its line and reason");
}

void Catalog(const std::string& text) {
  Write("Fuzz.zelmsg", text);
  Write("Fuzz.zelrsc", text);
  ZelHostResources::SetSearchPath(Folder().c_str());
  const ZelUnicodeString parameter("p");
  for (const char* key : {"A", "A.Tooltip", "Key", ""}) {
    ZelMsgCatalog::BuildMessage("Fuzz", key, &parameter, 1);
    ZelRscCatalog::BuildResource("Fuzz", key);
  }
  ZelHostResources::UseDefaultSearchPath();
}

// A recording replayed whole gives every key of its lines; a bad one none.
void Recording(const std::string& text) {
  const std::string path = Write("fuzz.record", text);
  ZelHostRecord::StartReplay(path.c_str());
  ZelRecord* record = ZelRecord::GetMain();
  if (!record) ZelFuzzFail("a replay without a main record");
  int keys = 0, found = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t equal = line.find('=');
    if (equal == std::string::npos || equal == 0) continue;
    const std::string key = line.substr(0, equal);
    if (key.find('\0') != std::string::npos) continue;
    int level = 0;
    ++keys;
    found += record->GetSoftwareRecordLevel(key.c_str(), &level) == 0;
  }
  ZelHostRecord::Stop();
  if (found != 0 && found != keys)
    ZelFuzzFail("a recording replayed in part: " + std::to_string(found) + " of " + std::to_string(keys) + " keys");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelFuzzLoadLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  switch (data[0] % 5) {
    case 0:
      Scene(text, Folder() + "/scene.json");
      break;
    case 1:
      Mesh(data[1], text);
      break;
    case 2:
      Style(text);
      break;
    case 3: {
      ZelFuzzSession session;
      Catalog(text);
      break;
    }
    default: {
      ZelFuzzSession session;
      Recording(text);
      break;
    }
  }
  return 0;
}

/*
 * Plays the sandbox inside the test process, on files kept apart for each test. Play turns texts
 * into files and hands their paths to PlayFiles, which catches both output streams in strings.
 * SetUp has to come first, as the default paths start from its folder.
 */
#include "sandbox_files.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ZelSandboxMain.h"

const char* const kBoxScene = R"({
  "viewer": {"width": 800, "height": 600},
  "camera": {"eye": [0, 0, 20], "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
  "root": [{"product": "Root", "children": [
    {"part": "Bracket", "shapes": [{"name": "Pad", "shape": "box", "min": [-1, -1, -1], "max": [1, 1, 1]}]}
  ]}]
})";

void SandboxFiles::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Parameterised tests have slashes in their names, which would nest folders: "A/B.C/0" gives
  // "A-B-C/0" before this loop, "A-B-C-0" after.
  for (char& c : name)
    if (c == '/') c = '-';
  // The process id keeps test processes running at once out of each other's folders.
  folder = std::filesystem::temp_directory_path() / ("zelsandbox-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

void SandboxFiles::TearDown() {
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

std::string SandboxFiles::Write(const std::string& name, const std::string& text) {
  std::string path = Path(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

int SandboxFiles::Play(const std::string& scene, const std::string& script, const std::string& expected) {
  return PlayFiles(Write("scene.json", scene), Write("play.zelscript", script),
                   expected.empty() ? std::string() : Write("expected.transcript", expected));
}

int SandboxFiles::PlayFiles(const std::string& scenePath, const std::string& scriptPath,
                            const std::string& expectedPath) {
  ZelSandboxOptions options;
  options.scene = scenePath;
  options.script = scriptPath;
  options.outFolder = outFolder.empty() ? Path("out") : outFolder;
  options.expected = expectedPath;
  std::ostringstream o, e;
  const int status = ZelSandboxPlay(options, o, e);
  out = o.str();
  err = e.str();
  return status;
}

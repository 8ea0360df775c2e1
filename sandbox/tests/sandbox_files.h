// A scratch folder per test, with the files a test writes into it, and a run
// of the sandbox on them as the program makes it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class SandboxFiles : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes text to name in the scratch folder and returns its path.
  std::string Write(const std::string& name, const std::string& text);
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  // Runs the sandbox on the scene and script texts (written to scene.json
  // and play.zelscript), snapshots into outFolder; returns the exit status.
  int Play(const std::string& scene, const std::string& script, const std::string& expected = std::string());
  int PlayFiles(const std::string& scenePath, const std::string& scriptPath, const std::string& expectedPath);

  std::filesystem::path folder;
  std::string outFolder;  // where snapshots go (empty: out/ in the scratch folder)
  std::string out, err;   // what the last run wrote
};

// A scene of one product with a part holding a 2 x 2 x 2 box at the origin,
// seen from (0, 0, 20) down -Z in an 800 x 600 viewer.
extern const char* const kBoxScene;

// Reading a STEP assembly into a scene: a generated file of 1,000
// occurrences of 10 parts (a box and a cylinder each: 9 faces) in 10
// sub-assemblies, written by the benchmark with Open CASCADE's writer into
// a scratch folder, then read, translated and tessellated as a scene entry
// does. The baseline reads the same file's bytes and counts its entities,
// the floor of any reader; the row says its time per face of the scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "ZelBenchRatio.h"
#include "ZelSandboxStepFile.h"

namespace {

// Ten groups of 100 components give 1,000 occurrences. With 9 faces on each part, the scene should
// count 9,000 faces.
constexpr int kParts = 10, kGroups = 10, kPerGroup = 100;

// Components name their product by its index in d.products, so the push order matters: parts take
// 0 to 9, groups 10 to 19, and the root comes last. An empty path tells the caller that writing
// failed.
std::string WriteAssembly(const std::filesystem::path& folder) {
  ZelSandboxStepDocument d;
  for (int p = 0; p < kParts; ++p) {
    ZelSandboxStepProduct part{"PART_" + std::to_string(p), {}, {}, true, {40 + 20 * p, 120, 200}};
    ZelSandboxStepSolid box, pin;
    box.size = {4.0 + p, 3, 2};
    pin.kind = ZelSandboxStepSolid::Cylinder;
    pin.origin = {1, 1, 2};
    pin.radius = 0.8;
    pin.height = 3;
    part.solids = {box, pin};
    d.products.push_back(part);
  }
  ZelSandboxStepProduct root{"PLANT", {}, {}, false, {0, 0, 0}};
  for (int g = 0; g < kGroups; ++g) {
    ZelSandboxStepProduct group{"GROUP_" + std::to_string(g), {}, {}, false, {0, 0, 0}};
    for (int i = 0; i < kPerGroup; ++i) {
      ZelSandboxStepComponent c;
      // Shifts the part sequence by one for each group. Group 3, item 8 uses part 11 % 10 = 1, and
      // each group holds each part ten times.
      c.product = (g + i) % kParts;
      // Integer division picks the row of a grid ten wide: item 37 lands at x = 105, y = 24. The
      // widest box, 13, stays below the column pitch of 15.
      c.translation = {15.0 * (i % 10), 8.0 * (i / 10), 0};
      c.name = i % 2 ? "" : "Item " + std::to_string(i);
      group.components.push_back(c);
    }
    d.products.push_back(group);
    ZelSandboxStepComponent placed;
    placed.product = kParts + g;
    placed.translation = {0, 0, 10.0 * g};
    root.components.push_back(placed);
  }
  d.products.push_back(root);
  const std::string path = (folder / "plant.step").string();
  std::string error;
  if (!ZelSandboxWriteStepFile(d, path, error)) return std::string();
  return path;
}

// Recursion stops at an occurrence, which adds the count of the part it refers to, so a shared
// part counts once per placement. A reference missing from the map makes at() throw.
std::size_t Faces(const ZelSandboxNode& node, const std::map<std::string, std::size_t>& perReference) {
  if (node.kind == ZelSandboxNode::Occurrence) return perReference.at(node.reference);
  std::size_t n = 0;
  for (const ZelSandboxNode& c : node.children) n += Faces(c, perReference);
  return n;
}

void BM_ReadStepAssembly(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelbench-step-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = WriteAssembly(folder);
  if (path.empty()) {
    state.SkipWithError("the STEP writer failed");
    return;
  }
  const auto taken = [](const std::string&) { return false; };
  std::size_t faces = 0, occurrences = 0;
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelSandboxStepAssembly assembly;
    std::string error;
    if (!ZelSandboxReadStepFile(path, 0, taken, assembly, error)) {
      state.SkipWithError(error.c_str());
      // Leaves by break, not return, so that the scratch folder is still removed below.
      break;
    }
    std::map<std::string, std::size_t> perReference;
    for (const ZelSandboxNode& r : assembly.references) {
      // Face numbers start at 0, so a shape's count is its largest number plus one: 0 to 5 gives
      // 6. The empty check keeps max_element's end iterator from being dereferenced.
      std::size_t n = 0;
      for (const ZelSandboxShape& s : r.shapes)
        n += s.triangleFaces.empty() ? 0 : 1 + *std::max_element(s.triangleFaces.begin(), s.triangleFaces.end());
      perReference[r.name] = n;
    }
    // Both tallies restart in each iteration, so the counters describe one reading, not the sum of
    // three.
    faces = 0;
    for (const ZelSandboxNode& root : assembly.roots) faces += Faces(root, perReference);
    occurrences = 0;
    for (const ZelSandboxNode& root : assembly.roots)
      for (const ZelSandboxNode& group : root.children) occurrences += group.children.size();
    benchmark::DoNotOptimize(assembly);
  }
  // The baseline opens the file anew on each call, so its time includes the file access as well as
  // the scan.
  const double rowNs = ratio.Report([&] {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '#'));
  });
  state.counters["occurrences"] = static_cast<double>(occurrences);
  state.counters["faces"] = static_cast<double>(faces);
  // faces stays 0 when the first reading fails, hence the guard. A row of 90 ms over 9,000 faces
  // gives 10,000 ns.
  state.counters["ns_per_face"] = faces ? rowNs / static_cast<double>(faces) : 0;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(BM_ReadStepAssembly)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

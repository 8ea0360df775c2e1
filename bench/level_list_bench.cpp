// Cost of the level list of a picked path (ParsePickPathElementRGB, without
// level types: every prefix of the path is a level), against building the
// same prefixes as plain lists in the same run. The baseline does the list's
// quadratic part (every prefix copied), though at these depths its one
// allocation per level weighs more: a ratio that stays flat from depth 4 to
// 64 means a level list that grows no faster than it, well within quadratic.
//
//   BM_LevelListBuild/<depth>   the paths, texts, icons and colours of a path of products
//                               Root / L1 / ... / a part, of that depth, then their release
//   (depth = 4, 16 and 64; baseline: for each level, its prefix copied into a
//   vector of object pointers, its leaf's name copied and its three colour
//   components appended)
//
// Counters: ratio_to_baseline (the row's time per list over the baseline's,
// timed right after it), baseline_ns.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ZelAsmLevelSelector_l.h"
#include "ZelBenchRatio.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"

namespace {

// The levels of the plain path, nearest the leaf first.
struct PlainLevels {
  void Build(const std::vector<ZelBaseUnknown*>& path, const std::vector<std::string>& names) {
    paths.clear();
    texts.clear();
    colours.clear();
    for (std::size_t size = path.size(); size > 0; --size) {
      paths.emplace_back(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(size));
      texts.push_back(names[size - 1]);
      for (int c : {140, 250, 250}) colours.push_back(c);
    }
    benchmark::DoNotOptimize(paths.data());
  }
  std::vector<std::vector<ZelBaseUnknown*>> paths;
  std::vector<std::string> texts;
  std::vector<int> colours;
};

// Takes back what the host's lists hold.
void ReleaseLevels(ZelRawCollPV& paths, ZelRawCollPV& icons) {
  for (int i = 1; i <= paths.Size(); ++i)
    if (auto* path = static_cast<ZelPathElement*>(paths[i])) path->Release();
  for (int i = 1; i <= icons.Size(); ++i)
    if (auto* icon = static_cast<ZelBaseUnknown*>(icons[i])) icon->Release();
  paths.RemoveAll();
  icons.RemoveAll();
}

void BM_LevelListBuild(benchmark::State& state) {
  ZelHostSession session;
  if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) {
    state.SkipWithError("the library does not load");
    return;
  }
  {
    const long depth = state.range(0);
    ZelHostScene scene;
    std::vector<std::string> names;
    for (long i = 0; i < depth; ++i) {
      names.push_back(i == 0 ? std::string("Root") : std::string("L").append(std::to_string(i)));
      const char* parent = i == 0 ? nullptr : names[i - 1].c_str();
      if (!(i + 1 < depth ? scene.AddProduct(names.back().c_str(), parent)
                          : scene.AddPart(names.back().c_str(), parent)))
        state.SkipWithError(scene.LastError());
    }
    std::vector<ZelBaseUnknown*> plainPath;
    for (const std::string& name : names) plainPath.push_back(scene.GetObject(name.c_str()));
    ZelOmxSR<ZelPathElement> picked(scene.MakePathElement(names.back().c_str()));
    ZelOmxSR<ZelAsmLevelSelector_l> selector(new ZelAsmLevelSelector_l);
    if (!picked || picked->GetSize() != depth) state.SkipWithError("the path is not of the depth asked");

    ZelRawCollPV paths, icons;
    ZelListValZelUnicodeString texts;
    ZelListValInt colours;
    PlainLevels plain;
    ZelBenchRatio ratio(state);
    for (auto _ : state) {
      selector->ParsePickPathElementRGB(picked.Get(), paths, texts, icons, colours);
      if (paths.Size() != depth) state.SkipWithError("a level is missing");
      ReleaseLevels(paths, icons);
    }
    ratio.Report([&] { plain.Build(plainPath, names); });
  }
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
}

}  // namespace

BENCHMARK(BM_LevelListBuild)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

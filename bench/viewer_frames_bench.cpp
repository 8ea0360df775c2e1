// The viewer keeping up with a hand: a fixed session played in the window
// (xdotool moves the real pointer, one step after the frame of the last one
// was presented) on a scene of a 1-million-triangle sphere, written as
// binary STL into a scratch folder (never kept), and on the balloon example.
// Reported for each: the median and 95th-percentile frame time after a
// pointer move and after a camera move (an orbit step), from the viewer's own
// --frame-times (the input taken off the queue to the frame presented), in
// ms and as a ratio to one streaming pass over the 1M mesh measured in the
// same run (the anchor benchmark's baseline, ZelBenchVisitTriangles); and the
// window's renderer with the software renderer's thread count.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/viewer_frames_bench
//
// A benchmark, not a test: it asserts nothing about the times.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ZelBenchMeshes.h"
#include "ZelHostMesh.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path& Scratch() {
  static const fs::path folder = fs::temp_directory_path() / ("zelviewer-bench-" + std::to_string(getpid()));
  return folder;
}

double PassMs(const ZelHostMesh& mesh) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    volatile double sink = ZelBenchVisitTriangles(mesh);
    (void)sink;
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

std::size_t Lines(const fs::path& file) {
  std::ifstream in(file);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

// Waits until the frame file has more than count lines (a frame was
// presented), 30 s at most.
void AwaitFrame(const fs::path& file, std::size_t count) {
  for (int i = 0; i < 3000 && Lines(file) <= count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

struct Figures {
  std::map<std::string, std::vector<double>> byCause;
  std::string renderer;
};

// The fixed session: 40 pointer moves across the view, then 20 orbit steps.
Figures Play(const std::string& viewer, const std::string& scene, const fs::path& frames) {
  Figures figures;
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string times = frames.string();
    execl(viewer.c_str(), viewer.c_str(), scene.c_str(), "--frame-times", times.c_str(), "--out", Scratch().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string window;
  for (int i = 0; i < 600 && window.empty(); ++i) {
    window = Run("xdotool search --name zelasm_viewer 2>/dev/null | head -1");
    while (!window.empty() && (window.back() == '\n')) window.pop_back();
    if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (window.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return figures;
  }
  Run("xdotool windowfocus --sync " + window);
  AwaitFrame(frames, 1);  // the first frame (and the header)
  auto move = [&](int x, int y) {
    const std::size_t before = Lines(frames);
    Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    AwaitFrame(frames, before);
  };
  for (int i = 0; i < 40; ++i) move(150 + 12 * i, 200 + 5 * (i % 7));
  Run("xdotool mousedown 2");
  for (int i = 0; i < 20; ++i) move(630 - 9 * i, 235 + (i % 3));
  Run("xdotool mouseup 2");
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::ifstream in(frames);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# ", 0) == 0) {
      figures.renderer = line.substr(2);
      continue;
    }
    const std::size_t blank = line.find(' ');
    if (blank != std::string::npos)
      figures.byCause[line.substr(0, blank)].push_back(std::strtod(line.c_str() + blank + 1, nullptr));
  }
  return figures;
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  int triangles = 1000000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << "usage: viewer_frames_bench [--triangles N] [--help]\n"
                   "Plays a fixed session in zelasm_viewer under the current display (xvfb-run gives one):\n"
                   "frame times after pointer and camera moves on a sphere of N triangles (10000, 100000\n"
                   "or 1000000, the default) and on the balloon example, as ratios to one streaming pass\n"
                   "over the mesh. Needs xdotool.\n";
      return 0;
    }
    if (arg == "--triangles" && i + 1 < argc) {
      triangles = std::atoi(argv[++i]);
      if (triangles == 10000 || triangles == 100000 || triangles == 1000000) continue;
      std::cerr << "viewer_frames_bench: --triangles is 10000, 100000 or 1000000\n";
      return 2;
    }
    std::cerr << "viewer_frames_bench: unknown argument " << arg << "\n";
    return 2;
  }
  if (!std::getenv("DISPLAY")) {
    std::cerr << "viewer_frames_bench: a display is needed; xvfb-run gives one\n";
    return 2;
  }
  fs::create_directories(Scratch());
  const ZelHostMesh mesh = ZelBenchSphere(triangles);
  ZelBenchWriteBinaryStl(mesh, Scratch() / "sphere.stl");
  const fs::path big = Scratch() / "scene.json";
  std::ofstream(big) << R"({"viewer": {"width": 800, "height": 600},
  "camera": {"eye": [0, 14, 30], "sight": [0, -14, -30], "up": [0, 1, 0], "fov": 40},
  "root": [{"product": "Root", "children": [
    {"part": "Scan", "colour": "#8fb3e0", "shapes": [{"name": "Sphere", "shape": "mesh", "file": "sphere.stl", "solid": true}]}
  ]}]})";
  const double pass = PassMs(mesh);
  std::printf("one streaming pass over %zu triangles: %.3f ms\n", mesh.triangles.size(), pass);
  const std::pair<std::string, std::string> scenes[] = {
      {std::to_string(mesh.triangles.size()) + "-triangle sphere", big.string()},
      {"examples/balloon", ZEL_SOURCE_DIR "/examples/balloon/scene.json"}};
  for (const auto& [name, scene] : scenes) {
    const Figures f = Play(ZEL_VIEWER_PROGRAM, scene, Scratch() / "frames.txt");
    std::printf("%s (%s)\n", name.c_str(), f.renderer.c_str());
    for (const char* cause : {"pointer", "camera"}) {
      auto it = f.byCause.find(cause);
      if (it == f.byCause.end()) {
        std::printf("  %-8s no frames\n", cause);
        continue;
      }
      const double median = Quantile(it->second, 0.5), p95 = Quantile(it->second, 0.95);
      std::printf("  %-8s %3zu frames  median %8.3f ms (%6.2f passes)  p95 %8.3f ms (%6.2f passes)\n", cause,
                  it->second.size(), median, median / pass, p95, p95 / pass);
    }
  }
  std::error_code ec;
  fs::remove_all(Scratch(), ec);
  return 0;
}

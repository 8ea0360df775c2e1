// The viewer: a window on a sandbox scene, in which a person plays the
// library with the mouse and the keys. Every input becomes a sandbox script
// line played by the sandbox's runner (ZelViewerSession.h); the window shows
// the sandbox's own picture of the moment. See docs/viewer.md.
#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostSession.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxIcons.h"
#include "ZelSandboxMain.h"
#include "ZelSandboxRaster.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxText.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"
#include "ZelViewerOptions.h"
#include "ZelViewerSession.h"

namespace {

// The loop in Run reads this flag once a turn, after at most a short wait for events. A signal
// that comes while the script still plays is noticed when the loop is reached, which then ends
// before drawing a frame.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* const kNoDisplay =
    "zelasm_viewer: a display is needed and there is none; xvfb-run gives one (xvfb-run -a zelasm_viewer SCENE)";

// What makes the bodies' layer: the camera, the marks and the scene.
struct LayerKey {
  // Filled by KeyOf: eye at 0 to 2, sight direction at 3 to 5, up direction at 6 to 8, field of
  // view at 9. The ten is repeated in the comparison and in KeyOf, so a further value must be
  // added in all three.
  float camera[10] = {};
  std::set<std::string> selected, preselected;
  // The session's SceneGeneration number. It makes two keys differ when the scene has changed
  // though camera and marks have not.
  std::uint64_t scene = 0;
  bool operator==(const LayerKey& o) const {
    for (int i = 0; i < 10; ++i)
      if (camera[i] != o.camera[i]) return false;
    return selected == o.selected && preselected == o.preselected && scene == o.scene;
  }
};

// A world without a camera leaves the ten values at zero, so two such keys still compare by marks
// and scene alone.
LayerKey KeyOf(const ZelSandboxWorld& world, const ZelSandboxMarks& marks, std::uint64_t scene) {
  LayerKey key;
  if (Zel3DViewpoint* camera = world.Camera()) {
    const ZelMathPoint& eye = camera->GetOrigin();
    const ZelMathDirectionf sight = camera->GetSightDirection(), up = camera->GetUpDirection();
    const float values[10] = {static_cast<float>(eye.GetX()),
                              static_cast<float>(eye.GetY()),
                              static_cast<float>(eye.GetZ()),
                              sight.GetX(),
                              sight.GetY(),
                              sight.GetZ(),
                              up.GetX(),
                              up.GetY(),
                              up.GetZ(),
                              camera->GetFieldOfView()};
    std::copy(values, values + 10, key.camera);
  }
  key.selected = marks.selected;
  key.preselected = marks.preselected;
  key.scene = scene;
  return key;
}

// DrawOverlay takes the number of lines and the height of the box from this table, and draws an
// entry without any space as a heading. A one-word entry added here would therefore be coloured
// like "Keys" and "Mouse".
const char* const kHelp[] = {
    "Keys",
    "B      a balloon on the next pick (buttons Fix, Hide, combo Mode)",
    "P      a path element flag on the next pick",
    "O      a product flag on the next pick",
    "L      the level list on the next pick; hover a level, click it",
    "V      validation agents on / off (click the empty view, or Enter)",
    "Enter, Escape   to the running command",
    "F      fit all        S   snapshot (a recorded snapshot line)",
    "H, F1  this help      Ctrl+Q   quit",
    "Mouse",
    "left          the toolkit's mouse; the command's pointer while one runs",
    "middle/right drag   orbit;   with Shift: pan;   wheel: zoom",
};

// The window's own lines over the picture: the status line, and the help.
void DrawOverlay(std::uint32_t* pixels, int stride, int w, int h, const std::string& status, bool help) {
  // Cairo draws straight into the caller's pixels, nothing is copied: the texture must stay locked
  // until this function returns. RGB24 keeps 32 bits a pixel with the top byte unused, the layout
  // of the texture made in main.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  // The status strip is the bottom 18 rows: with h = 600 it covers 582 to 600, and the text's
  // baseline lies at 595.
  cairo_rectangle(cr, 0, h - 18, w, 18);
  cairo_set_source_rgba(cr, 0.12, 0.14, 0.18, 0.82);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.95, 0.96, 0.98);
  cairo_move_to(cr, 6, h - 5);
  cairo_show_text(cr, status.c_str());
  if (help) {
    const int lines = static_cast<int>(sizeof kHelp / sizeof kHelp[0]);
    // Twelve lines give a height of 18 * 12 + 16 = 232. In a view 800 wide the box starts at (800
    // - 470) / 2 = 165.
    const double bw = 470, bh = 18.0 * lines + 16, bx = (w - bw) / 2, by = (h - bh) / 2;
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_set_source_rgba(cr, 0.12, 0.14, 0.18, 0.88);
    cairo_fill(cr);
    for (int i = 0; i < lines; ++i) {
      // "Keys" has no space and is a heading; "F      fit all" has one and is an ordinary line.
      const bool title = kHelp[i][0] != ' ' && std::string(kHelp[i]).find(' ') == std::string::npos;
      cairo_set_source_rgb(cr, title ? 1.0 : 0.92, title ? 0.75 : 0.94, title ? 0.35 : 0.97);
      cairo_move_to(cr, bx + 12, by + 20 + 18.0 * i);
      cairo_show_text(cr, kHelp[i]);
    }
  }
  cairo_destroy(cr);
  // Drawing still pending in cairo has to reach the pixels before the caller unlocks the texture.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

// The names come in a fixed order whatever the order of pressing: Alt then Ctrl gives "ctrl+alt",
// and no modifier gives an empty string.
std::string KeysOf(SDL_Keymod mod) {
  std::string keys;
  if (mod & KMOD_CTRL) keys += "ctrl";
  if (mod & KMOD_SHIFT) keys += std::string(keys.empty() ? "" : "+") + "shift";
  if (mod & KMOD_ALT) keys += std::string(keys.empty() ? "" : "+") + "alt";
  return keys;
}

// Owns the three SDL handles and lets them go in the reverse order of their making, the texture
// before its renderer. Null handles are skipped, so a half-made window can be destroyed too. Pass
// it by reference: a copy would destroy the same handles twice.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~Window() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// The session in the window, from the scene built to the window closed.
int Run(const ZelViewerOptions& options, const ZelSandboxScene& scene, const std::string& scriptText, Window& win) {
  // Declared before the session, which is given a pointer to it, so that it outlives the session.
  // Opening truncates, so an earlier record is gone even if the scene then fails to build.
  std::ofstream recordFile;
  if (!options.record.empty()) {
    recordFile.open(options.record, std::ios::binary | std::ios::trunc);
    if (!recordFile) {
      std::cerr << "zelasm_viewer: " << ZelSandboxPrintable(options.record) << ": cannot write the record\n";
      return 2;
    }
  }
  std::ofstream frameTimes;
  if (!options.frameTimes.empty()) {
    frameTimes.open(options.frameTimes, std::ios::trunc);
    // What drew the frames: the window's renderer, and the threads of Mesa's
    // software renderer (its own setting, else one a processor) and of the
    // bodies' rasterizer.
    SDL_RendererInfo info;
    const char* name = SDL_GetRendererInfo(win.renderer, &info) == 0 ? info.name : "unknown";
    const char* threads = std::getenv("LP_NUM_THREADS");
    frameTimes << "# renderer " << name << ", software renderer threads "
               << (threads ? std::string(threads) : std::to_string(std::thread::hardware_concurrency()))
               << ", body raster threads " << ZelSandboxRasterThreads() << std::endl;
  }

  // Stands outside the block below because the world and the session must be gone before Finish
  // closes the transcript.
  ZelSandboxTranscript transcript(&std::cout);
  std::string error;
  {
    ZelSandboxWorld world;
    if (!world.Build(scene, error)) {
      std::cerr << "zelasm_viewer: " << ZelSandboxPrintable(ZelSandboxShortened(options.scene) + ": " + error) << "\n";
      return 1;
    }
    for (const std::string& missing : ZelSandboxMissingIcons(scene)) transcript.Add("miss", missing);
    ZelViewerSession session(world, transcript, scene, options.outFolder,
                             options.record.empty() ? nullptr : &recordFile, std::cerr);
    session.WriteHeader(options.scene);
    // The script is played in full before the first frame; a failure ends the run without entering
    // the loop.
    if (!options.script.empty() && !session.PlayScript(scriptText, options.script, error)) {
      std::cerr << "zelasm_viewer: " << ZelSandboxPrintable(error) << "\nnothing was run.\n";
      return 1;
    }
    std::cout.flush();

    const int w = static_cast<int>(scene.width), h = static_cast<int>(scene.height);
    const Uint32 wall0 = SDL_GetTicks();
    // Read after the script, so live input carries on from the session time the script reached.
    const std::int64_t clock0 = session.Now();
    // Turns SDL's millisecond ticks into session time: with wall0 = 1200 and clock0 = 500, an
    // event at tick 1450 is played at 750.
    auto timeOf = [&](Uint32 ticks) { return clock0 + static_cast<std::int64_t>(ticks - wall0); };
    // SDL counts rows from the top, the session from the bottom: with h = 600, row 0 becomes 599
    // and row 599 becomes 0.
    auto viewerY = [h](double y) { return h - 1 - y; };

    ZelSandboxBodiesLayer layer;
    LayerKey layerKey;
    // The flag rough says that the kept layer was drawn without smoothing and still owes a smooth
    // one. Starting overlayChanged as true gets the first frame drawn.
    bool haveLayer = false, help = false, quit = false, overlayChanged = true, rough = false;
    Uint32 lastCamera = 0;
    std::uint64_t drawn = ~std::uint64_t(0);
    // The button that owns the current camera drag, or 0 for none; SDL numbers its buttons from 1.
    int dragButton = 0;
    // A run of pointer moves taken off the queue at once is played as its
    // last one; a run of drags as their sum.
    bool movePending = false;
    double moveX = 0, moveY = 0, dragX = 0, dragY = 0;
    bool dragPan = false;
    Uint32 moveTime = 0;
    const char* cause = "clock";
    // Plays the waiting run, stamped with the time of its last motion. Three motions of 2, 3 and 5
    // pixels to the right during a drag become one step of 10; with no drag button held, just the
    // last position is played. Pan gets the vertical sum with its sign turned, since the window's
    // y runs downward.
    auto flushMove = [&]() {
      if (!movePending) return;
      movePending = false;
      if (dragButton) {
        if (dragPan)
          session.Pan(dragX, -dragY, timeOf(moveTime));
        else
          session.Orbit(dragX, dragY, timeOf(moveTime));
        dragX = dragY = 0;
      } else {
        session.PointerMove(moveX, viewerY(moveY), timeOf(moveTime));
      }
    };

    while (!quit) {
      SDL_Event e;
      // The timeout keeps the loop turning without input, so that the session's clock goes on and
      // a rough layer gets its smooth redraw.
      bool got = SDL_WaitEventTimeout(&e, 4) != 0;
      // Frame times start here, after the wait, so idle time is not counted.
      const auto taken = std::chrono::steady_clock::now();
      cause = "clock";
      for (; got; got = SDL_PollEvent(&e) != 0) {
        // Any other event first plays the moves that came before it. Otherwise a click would be
        // played before the pointer had arrived, and the end of a drag would be lost once its
        // button is cleared.
        if (e.type != SDL_MOUSEMOTION) flushMove();
        const std::int64_t at = timeOf(e.common.timestamp);
        switch (e.type) {
          case SDL_QUIT:
            quit = true;
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            // A window uncovered or resized needs its picture presented again though nothing in
            // the session has changed.
            overlayChanged = true;
            break;
          case SDL_MOUSEMOTION:
            movePending = true;
            moveX = e.motion.x;
            moveY = e.motion.y;
            moveTime = e.motion.timestamp;
            dragX += e.motion.xrel;
            dragY += e.motion.yrel;
            dragPan = (SDL_GetModState() & KMOD_SHIFT) != 0;
            // Motion without a drag button must not pile up, or the next drag would start with a
            // jump.
            if (!dragButton) dragX = dragY = 0;
            cause = dragButton ? "camera" : "pointer";
            break;
          case SDL_MOUSEBUTTONDOWN:
            cause = "pointer";
            // The left button belongs to the session. Of the others, the first one pressed owns
            // the drag, and a second is ignored until the owner is released.
            if (e.button.button == SDL_BUTTON_LEFT)
              session.ButtonDown(e.button.x, viewerY(e.button.y), KeysOf(SDL_GetModState()), at);
            else if (!dragButton)
              dragButton = e.button.button, dragX = dragY = 0;
            break;
          case SDL_MOUSEBUTTONUP:
            cause = "pointer";
            if (e.button.button == SDL_BUTTON_LEFT)
              session.ButtonUp(e.button.x, viewerY(e.button.y), at);
            else if (e.button.button == dragButton)
              dragButton = 0;
            break;
          case SDL_MOUSEWHEEL:
            cause = "camera";
            // A purely sideways scroll has y = 0 and does not zoom.
            if (e.wheel.y != 0) session.Zoom(e.wheel.y, at);
            break;
          case SDL_KEYDOWN: {
            // Ctrl matters for quitting alone; the other keys act with or without it. Escape first
            // drops a pending road, and goes to the running command when none is pending.
            const SDL_Keycode key = e.key.keysym.sym;
            const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            cause = "key";
            if (key == SDLK_q && ctrl)
              quit = true;
            else if (key == SDLK_h || key == SDLK_F1)
              help = !help, overlayChanged = true;
            else if (key == SDLK_s)
              session.Snapshot(at);
            else if (key == SDLK_b)
              session.StartRoad(ZelViewerSession::Road::Balloon), overlayChanged = true;
            else if (key == SDLK_p)
              session.StartRoad(ZelViewerSession::Road::PathFlag), overlayChanged = true;
            else if (key == SDLK_o)
              session.StartRoad(ZelViewerSession::Road::ProductFlag), overlayChanged = true;
            else if (key == SDLK_l)
              session.StartRoad(ZelViewerSession::Road::Levels), overlayChanged = true;
            else if (key == SDLK_v)
              session.ToggleValidation(at);
            else if (key == SDLK_f)
              session.FitAll(at), cause = "camera";
            else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
              session.Key("Enter", at);
            else if (key == SDLK_ESCAPE && session.PendingRoad() != ZelViewerSession::Road::None)
              session.StartRoad(ZelViewerSession::Road::None), overlayChanged = true;
            else if (key == SDLK_ESCAPE)
              session.Key("Escape", at);
            break;
          }
          default:
            break;
        }
        if (quit) break;
      }
      flushMove();
      if (g_stop) quit = true;
      if (quit) break;
      // Comes after the events, whose stamps are earlier than now, so that session time moves
      // forward.
      session.ClockTo(timeOf(SDL_GetTicks()));
      std::cout.flush();

      // While the camera moves the bodies are drawn without smoothing, in a
      // fraction of the time; smooth again once it has rested a moment.
      const bool cameraFrame = std::string(cause) == "camera";
      // With the last camera frame at tick 1000, the smooth redraw is due from tick 1150 on.
      const bool refine = rough && !cameraFrame && SDL_GetTicks() - lastCamera >= 150;
      // With nothing new to show, the turn ends here and the loop goes back to waiting.
      if (session.Generation() == drawn && !overlayChanged && !refine) continue;
      drawn = session.Generation();
      overlayChanged = false;
      ZelSandboxPicture picture = ZelSandboxPictureOf(session.Runner());
      const LayerKey key = KeyOf(world, picture.marks, session.SceneGeneration());
      // Frames in which just the pointer or the overlay changed reuse the kept layer. A refining
      // pass has to force the redraw, because its key equals that of the rough layer.
      if (!haveLayer || !(key == layerKey) || refine) {
        // A camera frame is drawn rough. Another frame that needs a new layer before the rest is
        // over stays rough as well, and anything else is smooth.
        const bool smooth = !cameraFrame && (!rough || refine);
        layer = ZelSandboxDrawBodiesLayer(world, picture.marks, smooth);
        rough = !smooth;
        layerKey = key;
        haveLayer = true;
        if (refine) cause = "refine";
      }
      if (cameraFrame) lastCamera = SDL_GetTicks();
      void* pixels = nullptr;
      int pitch = 0;
      // SDL does not promise the old contents in a locked texture, so the picture is drawn whole
      // each time, and the overlay after it, before the unlock.
      if (SDL_LockTexture(win.texture, nullptr, &pixels, &pitch) != 0) continue;
      ZelSandboxDrawPicture(world, picture, layer, static_cast<std::uint32_t*>(pixels), pitch);
      const std::string status = session.Status() + "   \u00b7   " + std::to_string(session.Now()) + " ms   \u00b7   " +
                                 ZelSandboxPrintable(session.LastTranscriptLine());
      DrawOverlay(static_cast<std::uint32_t*>(pixels), pitch, w, h, status, help);
      SDL_UnlockTexture(win.texture);
      SDL_RenderClear(win.renderer);
      SDL_RenderCopy(win.renderer, win.texture, nullptr, nullptr);
      SDL_RenderPresent(win.renderer);
      if (frameTimes) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - taken).count();
        frameTimes << cause << " " << ms << std::endl;  // read while the session runs
      }
    }
    session.End();
    std::cout.flush();
  }
  // The world, the session and the bodies' layer have been destroyed with the block above.
  ZelSandboxReleaseDrawing();
  transcript.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ZelViewerOptions options;
  std::string error;
  if (!ZelViewerParseArguments(argc, argv, options, error)) {
    const std::string usage = ZelViewerUsageText();
    // Shows the first line of the usage text. Were there no newline, npos + 1 would wrap to 0 and
    // nothing of it would be printed.
    std::cerr << "zelasm_viewer: " << ZelSandboxPrintable(error) << "\n"
              << usage.substr(0, usage.find('\n') + 1) << "(--help tells more)\n";
    return 2;
  }
  if (options.help) {
    std::cout << ZelViewerUsageText();
    return 0;
  }
  // Without a display the toolkit would try other back ends (a console's
  // frame buffer) or fail deep inside: said plainly instead.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::cerr << kNoDisplay << "\n";
    return 2;
  }
  // Scene and script are read before SDL starts, so an unreadable file is reported without a
  // window flashing up.
  ZelSandboxScene scene;
  if (!ZelSandboxReadScene(options.scene, scene, error)) {
    std::cerr << "zelasm_viewer: " << ZelSandboxPrintable(error) << "\nnothing was run.\n";
    return 1;
  }
  std::string scriptText;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      std::cerr << "zelasm_viewer: " << ZelSandboxPrintable(ZelSandboxShortened(options.script))
                << ": cannot read the script file\nnothing was run.\n";
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    scriptText = text.str();
  }

  // The session ends by its own loop on a signal, never inside a handler.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The hint has to be set before this call, since SDL decides on its own signal handlers while it
  // initialises.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << kNoDisplay << " (" << SDL_GetError() << ")\n";
    return 2;
  }
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  int status = 1;
  long leaked = 0;
  {
    Window win;
    const int w = static_cast<int>(scene.width), h = static_cast<int>(scene.height);
    // A width or height of 0 in the options means the scene's own. In a 1200 by 900 window on an
    // 800 by 600 scene, a pointer at (600, 450) is reported as (400, 300).
    win.window = SDL_CreateWindow("zelasm_viewer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width ? options.width : w, options.height ? options.height : h,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    // Each step is tried when the one before succeeded, so the single test of the texture below
    // covers all three.
    if (win.window) win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (win.renderer) {
      // The view keeps the scene's viewer size whatever the window's: pointer
      // positions come in its pixels, whole.
      SDL_RenderSetLogicalSize(win.renderer, w, h);
      win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    }
    if (!win.texture) {
      std::cerr << kNoDisplay << " (" << SDL_GetError() << ")\n";
      SDL_Quit();
      return 2;
    }
    ZelHostSession session;
    ZelHostSystem::SetDevelopmentStage(1);
    if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) {
      std::cerr << "zelasm_viewer: the library could not be loaded\n";
      SDL_Quit();
      return 1;
    }
    status = Run(options, scene, scriptText, win);
    // Run's failures pass through here too. The objects are counted last, after the application
    // session, the layout and the library are closed, so that what these release is not taken for
    // a leak.
    ZelHostApplication::EndSession();
    ZelHostLayout::Close();
    ZelHostUnloadLibrary("ZelAssemblyUIBase");
    leaked = session.LeakedObjects();
  }
  // The window, renderer and texture were destroyed at the end of the block, while SDL was still
  // up.
  SDL_Quit();
  // Left-over objects turn even a successful run into exit status 1.
  if (leaked != 0) {
    std::cerr << "zelasm_viewer: " << leaked << " object(s) left alive\n";
    return 1;
  }
  return status;
}

// A small depth-buffer rasterizer: triangles by edge functions over their
// box of pixels, the depth interpolated as its inverse (which is linear on
// the screen), edges and points as stamps, then one pass that draws the
// outlines.
//
// The work is split across threads by bands of rows: each thread draws every
// primitive that reaches its band, in the order of the world, clipped to its
// rows. A pixel thus sees the same primitives in the same order whatever the
// number of threads, and the image is the same, bit for bit.
//
// A large image is drawn in tiles, one after the other, each with a margin
// wide enough for everything that reaches a pixel from its neighbours (the
// outlines, the selection's outline, the glow, and the filter that shrinks
// the image), so that the working memory stays within a budget whatever the
// image's size. Every tile draws every primitive that reaches it, in the
// same order, at the same pixel coordinates, and its core is the same, bit
// for bit, as that part of the whole image.
#include "ZelSandboxRaster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "ZelHostMesh.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

namespace {

constexpr double kNearDepth = 1e-3;

// The pixels [x0, x0 + w) x [y0, y0 + h) of an image of fullW x fullH.
struct Frame {
  int x0, y0, w, h;
  int fullW, fullH;
  std::vector<float> inverseDepth;  // 0: nothing drawn
  std::vector<std::uint32_t> rgb;   // then, in place, the tile's premultiplied ARGB
  std::vector<int> id;              // > 0 the drawable of a face + 1, < 0 an edge or point, 0 nothing
  std::vector<float> normal;        // three per pixel, of the face drawn there
  Frame(int left, int top, int width, int height, int wholeWidth, int wholeHeight)
      : x0(left),
        y0(top),
        w(width),
        h(height),
        fullW(wholeWidth),
        fullH(wholeHeight),
        inverseDepth(std::size_t(width) * height, 0.0f),
        rgb(inverseDepth.size(), 0),
        id(inverseDepth.size(), 0),
        normal(3 * inverseDepth.size(), 0.0f) {}
  std::size_t At(int px, int py) const { return std::size_t(py - y0) * w + (px - x0); }
};

std::uint32_t Pack(double r, double g, double b) {
  // Rounded half away from zero as std::lround does, without its call: the
  // fraction of a number in [0, 255] is exact.
  auto c = [](double v) {
    const double x = std::clamp(v, 0.0, 1.0) * 255.0;
    const auto whole = static_cast<std::uint32_t>(x);
    return whole + static_cast<std::uint32_t>(x - whole >= 0.5);
  };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

// std::floor and std::ceil, exactly, without their call where the machine
// has no instruction for them (a call for each corner of a million
// triangles shows).
double Floor(double x) {
  if (!(std::fabs(x) < 1e15)) return std::floor(x);
  const double t = static_cast<double>(static_cast<long long>(x));
  return t > x ? t - 1.0 : t;
}

double Ceil(double x) {
  if (!(std::fabs(x) < 1e15)) return std::ceil(x);
  const double t = static_cast<double>(static_cast<long long>(x));
  return t < x ? t + 1.0 : t;
}

struct Corner {
  double x, y, w;  // pixel (rows from the top) and inverse depth
};

struct Band {
  int y0, y1;  // the rows [y0, y1) a thread draws
  int x0, x1;  // the columns [x0, x1) of its tile
};

// Runs work(begin, end) over [0, count) in at most `threads` slices at once,
// and returns when all are done.
template <typename Work>
void Slices(std::size_t count, int threads, std::size_t slices, const Work& work) {
  slices = std::max<std::size_t>(1, std::min(slices, count));
  if (threads <= 1 || slices == 1) {
    work(std::size_t{0}, count);
    return;
  }
  std::atomic<std::size_t> next{0};
  const auto run = [&] {
    for (std::size_t s; (s = next.fetch_add(1)) < slices;) work(count * s / slices, count * (s + 1) / slices);
  };
  std::vector<std::thread> pool;
  const std::size_t helpers = std::min<std::size_t>(static_cast<std::size_t>(threads), slices) - 1;
  pool.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(run);
  run();
  for (std::thread& t : pool) t.join();
}

void Triangle(Frame& f, const Corner& a, const Corner& b, const Corner& c, std::uint32_t rgb, int id,
              const ZelMathVector& n, const Band& band) {
  const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (area == 0.0 || !std::isfinite(area)) return;
  const int x0 = std::max(band.x0, static_cast<int>(Floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(band.x1 - 1, static_cast<int>(Ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(band.y0, static_cast<int>(Floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(band.y1 - 1, static_cast<int>(Ceil(std::max({a.y, b.y, c.y}))));
  const double inv = 1.0 / area;
  for (int py = y0; py <= y1; ++py) {
    const double cy = py + 0.5;
    for (int px = x0; px <= x1; ++px) {
      const double cx = px + 0.5;
      const double la = ((b.x - cx) * (c.y - cy) - (b.y - cy) * (c.x - cx)) * inv;
      const double lb = ((c.x - cx) * (a.y - cy) - (c.y - cy) * (a.x - cx)) * inv;
      const double lc = 1.0 - la - lb;
      if (la < 0.0 || lb < 0.0 || lc < 0.0) continue;
      const float depth = static_cast<float>(la * a.w + lb * b.w + lc * c.w);
      const std::size_t i = f.At(px, py);
      if (depth <= f.inverseDepth[i]) continue;
      f.inverseDepth[i] = depth;
      f.rgb[i] = rgb;
      f.id[i] = id;
      f.normal[3 * i] = static_cast<float>(n.GetX());
      f.normal[3 * i + 1] = static_cast<float>(n.GetY());
      f.normal[3 * i + 2] = static_cast<float>(n.GetZ());
    }
  }
}

// A square stamp of side 2r + 1, drawn a little in front of the depth it is
// at, so that an edge lying on a face shows.
void Stamp(Frame& f, double x, double y, double w, int r, std::uint32_t rgb, const Band& band) {
  const int cx = static_cast<int>(Floor(x)), cy = static_cast<int>(Floor(y));
  const float depth = static_cast<float>(w * 1.002);
  for (int py = std::max(band.y0, cy - r); py <= std::min(band.y1 - 1, cy + r); ++py)
    for (int px = std::max(band.x0, cx - r); px <= std::min(band.x1 - 1, cx + r); ++px) {
      const std::size_t i = f.At(px, py);
      if (depth <= f.inverseDepth[i]) continue;
      f.inverseDepth[i] = depth;
      f.rgb[i] = rgb;
      f.id[i] = -1;
    }
}

void Segment(Frame& f, const Corner& a, const Corner& b, int r, std::uint32_t rgb, const Band& band) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))));
  if (steps > 4 * (f.fullW + f.fullH)) return;  // an edge thrown far off the screen by a near end
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    Stamp(f, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.w + t * (b.w - a.w), r, rgb, band);
  }
}

// A drawable as the camera sees it: its vertices in the model and on the
// image, each once, however many triangles share it.
struct Placed {
  ZelSandboxDrawable d;
  int id = 0;
  double ambient = 0;  // the share of the light that every face gets, lit or not
  std::vector<ZelMathPoint> model;
  std::vector<Corner> corners;
  std::vector<char> inFront;
};

void Place(Placed& p, const ZelSandboxView& view, double scale, int threads) {
  const ZelHostMesh& mesh = *p.d.rep->GetGeometry();
  const std::size_t n = mesh.vertices.size();
  p.model.resize(n);
  p.corners.resize(n);
  p.inFront.resize(n);
  Slices(n, threads, n / 65536 + 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      p.model[i] = p.d.toModel * mesh.vertices[i];
      double x, y, depth;
      view.ToPixel(p.model[i], x, y, depth);
      p.inFront[i] = static_cast<char>(depth >= kNearDepth);
      p.corners[i] = {x * scale, (view.Height() - y) * scale, p.inFront[i] ? 1.0 / depth : 0.0};
    }
  });
}

// The rows of `band` that a triangle, or a stamp of radius r around a
// point, may reach: none when this is false (a NaN is kept, for the drawing
// to reject as it always has).
bool Reaches(const Band& band, double top, double bottom, int r) {
  return !(bottom + r <= band.y0 - 1.0 || top - r >= band.y1);
}

// The same for the columns of the band's tile.
bool ReachesColumns(const Band& band, double left, double right, int r) {
  return !(right + r <= band.x0 - 1.0 || left - r >= band.x1);
}

// Whether a pixel centre (a whole number and a half) lies within [lo, hi],
// or a hair outside it: the edge functions' rounding may let in a centre on
// the very edge of the box. True for a NaN, which the drawing rejects.
bool CentreWithin(double lo, double hi) {
  constexpr double kHair = 1e-3;
  return !(Floor(hi + kHair - 0.5) < Ceil(lo - kHair - 0.5));
}

void DrawPlaced(Frame& f, const Placed& p, const ZelSandboxView& view, double scale, const ZelMathVector& light,
                const Band& band) {
  const ZelSandboxDrawable& d = p.d;
  const int id = p.id;
  const double ambient = p.ambient;
  const ZelHostMesh& mesh = *d.rep->GetGeometry();
  const std::size_t n = mesh.vertices.size();
  const std::vector<ZelMathPoint>& model = p.model;
  const std::vector<Corner>& corners = p.corners;
  const std::vector<char>& inFront = p.inFront;
  auto usable = [&](int i) { return static_cast<std::size_t>(static_cast<unsigned>(i)) < n && inFront[i]; };
  const ZelSandboxColour& base = d.colour;
  const bool solid = mesh.dimension == ZelMeshSolid;
  const bool mirrored = d.toModel.Determinant() < 0;  // turns a solid's faces inside out
  for (const auto& t : mesh.triangles) {
    // A triangle reaching behind the eye is left out: the sandbox does not clip.
    if (!usable(t[0]) || !usable(t[1]) || !usable(t[2])) continue;
    const Corner &a = corners[t[0]], &b = corners[t[1]], &c = corners[t[2]];
    const double top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    if (!Reaches(band, top, bottom, 0)) continue;
    const double left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
    if (!ReachesColumns(band, left, right, 0)) continue;
    // A triangle between pixel centres covers none: most of a fine mesh's.
    if (!CentreWithin(top, bottom) || !CentreWithin(left, right)) continue;
    ZelMathVector normal = Cross(model[t[1]] - model[t[0]], model[t[2]] - model[t[0]]);
    if (mirrored) normal = -normal;
    if (solid) {
      // Most of a closed solid's back is left before the normal is made a
      // unit: only where the sign is beyond doubt, so that the faces drawn
      // are exactly those the unit normal's test below keeps.
      const ZelMathVector toEye = view.Eye() - model[t[0]];
      const double raw = Dot(normal, toEye);
      const double spread = std::fabs(normal.GetX() * toEye.GetX()) + std::fabs(normal.GetY() * toEye.GetY()) +
                            std::fabs(normal.GetZ() * toEye.GetZ());
      if (raw < -1e-9 * spread) continue;
    }
    if (normal.Normalize() == 0.0) continue;
    const double facing = Dot(normal, view.Eye() - model[t[0]]);
    if (solid && facing <= 0.0) continue;  // the back of a closed solid is behind its front
    if (facing < 0.0) normal = -normal;    // a sheet is lit on the side it is seen from
    const double lambert = std::max(0.0, Dot(normal, light));
    const double shade = ambient + (1.0 - ambient) * lambert;
    const double shine = 0.10 * lambert * lambert * lambert;
    Triangle(f, corners[t[0]], corners[t[1]], corners[t[2]],
             Pack(base.r * shade + shine, base.g * shade + shine, base.b * shade + shine), id, normal, band);
  }
  const std::uint32_t ink = Pack(base.r * 0.4, base.g * 0.4, base.b * 0.4);
  const int r = std::max(1, static_cast<int>(scale * 0.75));
  for (const auto& e : mesh.edges)
    if (usable(e[0]) && usable(e[1]) &&
        Reaches(band, std::min(corners[e[0]].y, corners[e[1]].y), std::max(corners[e[0]].y, corners[e[1]].y), r + 1) &&
        ReachesColumns(band, std::min(corners[e[0]].x, corners[e[1]].x), std::max(corners[e[0]].x, corners[e[1]].x),
                       r + 1))
      Segment(f, corners[e[0]], corners[e[1]], r, ink, band);
  if (mesh.dimension == ZelMeshPoints)
    for (std::size_t i = 0; i < n; ++i)
      if (inFront[i] && Reaches(band, corners[i].y, corners[i].y, 2 * r + 1) &&
          ReachesColumns(band, corners[i].x, corners[i].x, 2 * r + 1))
        Stamp(f, corners[i].x, corners[i].y, corners[i].w, 2 * r, ink, band);
}

// An outline where a face ends in front of something farther (or of
// nothing), and where two faces meet at a crease.
bool Outline(const Frame& f, std::size_t i, std::size_t j) {
  if (f.id[i] <= 0 || f.id[j] < 0) return false;
  if (f.id[j] == 0) return true;
  if (f.inverseDepth[i] > f.inverseDepth[j] * 1.02f) return true;
  const float* a = &f.normal[3 * i];
  const float* b = &f.normal[3 * j];
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 0.8f;
}

constexpr ZelSandboxColour kSelection{ZelSandboxMarks::kSelection[0], ZelSandboxMarks::kSelection[1],
                                      ZelSandboxMarks::kSelection[2]};
constexpr ZelSandboxColour kHighlight{ZelSandboxMarks::kHighlight[0], ZelSandboxMarks::kHighlight[1],
                                      ZelSandboxMarks::kHighlight[2]};
constexpr ZelSandboxColour kHighlightLight{0.86, 0.97, 1.0};
constexpr ZelSandboxColour kSelectionEdge{0.78, 0.30, 0.0};

ZelSandboxColour Mix(const ZelSandboxColour& a, const ZelSandboxColour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

bool Marked(const ZelSandboxDrawable& d, const std::set<std::string>& names) {
  for (const std::string& o : d.objects)
    if (names.count(o)) return true;
  return false;
}

// A band of width `reach` pixels along the edge of the marked drawables'
// pixels: outside them, fading outwards and laid over whatever is drawn
// there, background included (the pre-selection's glow); or inside them,
// solid (the selection's outline, which never covers another body). The
// distance is a two-pass chamfer distance: 3 a step along a row or a column,
// 4 across.
void Ring(const Frame& f, const std::vector<char>& marked, int reach, const ZelSandboxColour& colour, bool outside,
          std::vector<std::uint32_t>& argb) {
  // The image's edge is the frame's: a tile's core lies more than reach
  // pixels inside it, and no path shorter than far leaves reach pixels.
  const std::size_t n = f.id.size();
  const int far = 3 * reach + 1;
  std::vector<int> d(n, far);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const bool in = f.id[i] > 0 && marked[std::size_t(f.id[i] - 1)];
    any = any || in;
    if (in == outside) d[i] = 0;  // the seeds: the marked pixels for a glow, the others for an outline
  }
  if (!any) return;
  auto relax = [&](std::size_t i, int x, int y, int dx, int dy, int cost) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= f.w || ny >= f.h) return;
    d[i] = std::min(d[i], d[std::size_t(ny) * f.w + nx] + cost);
  };
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      const std::size_t i = std::size_t(y) * f.w + x;
      relax(i, x, y, -1, 0, 3), relax(i, x, y, 0, -1, 3), relax(i, x, y, -1, -1, 4), relax(i, x, y, 1, -1, 4);
    }
  for (int y = f.h - 1; y >= 0; --y)
    for (int x = f.w - 1; x >= 0; --x) {
      const std::size_t i = std::size_t(y) * f.w + x;
      relax(i, x, y, 1, 0, 3), relax(i, x, y, 0, 1, 3), relax(i, x, y, 1, 1, 4), relax(i, x, y, -1, 1, 4);
    }
  for (std::size_t i = 0; i < n; ++i) {
    if (d[i] == 0 || d[i] >= far) continue;
    const double t = 1.0 - static_cast<double>(d[i]) / far;
    const double a = outside ? std::min(1.0, 1.6 * t) : 1.0;
    // Premultiplied "over": the band in front of what is there.
    const std::uint32_t under = argb[i];
    const auto channel = [&](int shift, double over) {
      const double below = ((under >> shift) & 0xff) / 255.0;
      return static_cast<std::uint32_t>(std::lround(std::clamp(over * a + below * (1.0 - a), 0.0, 1.0) * 255.0));
    };
    argb[i] =
        (channel(24, 1.0) << 24) | (channel(16, colour.r) << 16) | (channel(8, colour.g) << 8) | channel(0, colour.b);
  }
}

// The cores of the tiles of a width x height image, row after row: each a
// whole number of scale x scale blocks (whole pixels of the shrunk picture),
// as large as a tile with its margin may be within `pixels`. Full-width
// strips or a grid, whichever needs fewer tiles: each tile walks every
// primitive once.
struct Rect {
  int x, y, w, h;
};

std::vector<Rect> Cores(int width, int height, int scale, std::size_t pixels, int margin) {
  const auto count = [](int whole, int part) { return (whole + part - 1) / part; };
  const auto down = [scale](long long n) { return static_cast<int>(std::max<long long>(scale, n / scale * scale)); };
  const auto across = [&](int coreW) {
    const long long tileW = std::min<long long>(width, coreW + 2LL * margin);
    return down(static_cast<long long>(pixels) / tileW - 2LL * margin);
  };
  int coreW = width, coreH = height;
  if (std::size_t(width) * height > pixels) {
    const int stripH = across(width);
    const bool strips = static_cast<long long>(pixels) / width - 2LL * margin >= scale;  // within the budget
    const int side = down(static_cast<long long>(std::sqrt(static_cast<double>(pixels))) - 2LL * margin);
    const int columns = count(width, side);
    const int gridW = std::min(width, (count(width, columns) + scale - 1) / scale * scale);
    const int gridH = across(gridW);
    coreH = stripH;
    if (columns > 1 &&
        (!strips || static_cast<long long>(count(width, gridW)) * count(height, gridH) < count(height, stripH))) {
      coreW = gridW;
      coreH = gridH;
    }
  }
  std::vector<Rect> cores;
  for (int y = 0; y < height; y += coreH)
    for (int x = 0; x < width; x += coreW)
      cores.push_back({x, y, std::min(coreW, width - x), std::min(coreH, height - y)});
  return cores;
}

}  // namespace

int ZelSandboxRasterThreads() {
  if (const char* set = std::getenv("ZELASM_RASTER_THREADS")) {
    const int n = std::atoi(set);
    if (n >= 1) return std::min(n, 64);
  }
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

ZelSandboxRasterImage ZelSandboxRasterize(const ZelSandboxWorld& world, const ZelSandboxView& view, int scale,
                                          const ZelSandboxMarks& marks, int threads) {
  ZelSandboxRasterImage image;
  ZelSandboxRasterizeTiles(
      world, view, scale, marks, SIZE_MAX,
      [&image](const ZelSandboxRasterTile& tile) {
        image.width = tile.width;
        image.height = tile.height;
        image.argb.assign(tile.argb, tile.argb + std::size_t(tile.width) * tile.height);
      },
      threads);
  return image;
}

void ZelSandboxRasterizeTiles(const ZelSandboxWorld& world, const ZelSandboxView& view, int scale,
                              const ZelSandboxMarks& marks, std::size_t budget, const ZelSandboxTileTaker& take,
                              int threads) {
  if (threads <= 0) threads = ZelSandboxRasterThreads();
  const int width = static_cast<int>(view.Width()) * scale, height = static_cast<int>(view.Height()) * scale;
  if (width <= 0 || height <= 0) return;
  // A key light above, to the left and in front of the bodies, fixed to the
  // camera so that every view is lit alike.
  ZelMathVector light = -view.Sight() * 0.8 + view.Up() * 0.6 - view.Right() * 0.3;
  light.Normalize();
  int id = 0;
  std::vector<char> selected, highlighted;  // by drawable
  std::vector<Placed> placed;
  for (ZelSandboxDrawable d : world.ShownGeometry()) {
    // A selected body takes the selection's colour, and stays bright in
    // the shade, so that it does not pass for a body of that colour.
    selected.push_back(static_cast<char>(Marked(d, marks.selected)));
    if (selected.back()) d.colour = kSelection;
    highlighted.push_back(static_cast<char>(Marked(d, marks.preselected)));
    if (highlighted.back()) d.colour = Mix(d.colour, kHighlightLight, 0.35);
    Placed& p = placed.emplace_back();
    p.d = d;
    p.id = ++id;
    p.ambient = selected.back() ? 0.72 : 0.38;
    Place(p, view, scale, threads);
  }
  const int selectionReach = 2 * scale, glowReach = 9 * scale;
  // What reaches a pixel from around it: the glow, one more for the
  // outlines, and the shrinking filter's few pixels.
  const int margin = glowReach + 3 * scale;
  for (const Rect& core : Cores(width, height, scale, budget / kZelSandboxRasterBytesPerPixel, margin)) {
    const int x0 = std::max(0, core.x - margin), x1 = std::min(width, core.x + core.w + margin);
    const int y0 = std::max(0, core.y - margin), y1 = std::min(height, core.y + core.h + margin);
    Frame f(x0, y0, x1 - x0, y1 - y0, width, height);
    // Bands of a few rows more than threads, taken as threads come free, so
    // that a band crowded with triangles does not hold up the others.
    const std::size_t bands = threads <= 1 ? 1 : 2 * static_cast<std::size_t>(threads);
    Slices(static_cast<std::size_t>(f.h), threads, bands, [&](std::size_t b0, std::size_t b1) {
      const Band band{y0 + static_cast<int>(b0), y0 + static_cast<int>(b1), x0, x1};
      for (const Placed& p : placed) DrawPlaced(f, p, view, scale, light, band);
    });
    // The outlines, each pixel's colour turned in place into the tile's ARGB:
    // a pixel reads its neighbours' faces, never their colours.
    Slices(static_cast<std::size_t>(f.h), threads, static_cast<std::size_t>(threads),
           [&](std::size_t r0, std::size_t r1) {
             for (int y = static_cast<int>(r0); y < static_cast<int>(r1); ++y)
               for (int x = 0; x < f.w; ++x) {
                 const std::size_t i = std::size_t(y) * f.w + x;
                 if (f.id[i] == 0) continue;
                 std::uint32_t rgb = f.rgb[i];
                 const bool edge = (x + 1 < f.w && Outline(f, i, i + 1)) || (x > 0 && Outline(f, i, i - 1)) ||
                                   (y + 1 < f.h && Outline(f, i, i + f.w)) || (y > 0 && Outline(f, i, i - f.w));
                 if (edge) {
                   const auto dim = [rgb](int shift) { return ((rgb >> shift) & 0xff) * 2 / 5; };
                   rgb = (dim(16) << 16) | (dim(8) << 8) | dim(0);
                 }
                 f.rgb[i] = 0xff000000u | rgb;
               }
           });
    // The glow last: it lies in front of the outlines of the bodies around.
    Ring(f, selected, selectionReach, kSelectionEdge, false, f.rgb);
    Ring(f, highlighted, glowReach, kHighlight, true, f.rgb);
    take(ZelSandboxRasterTile{x0, y0, f.w, f.h, core.x, core.y, core.w, core.h, f.rgb.data()});
  }
}

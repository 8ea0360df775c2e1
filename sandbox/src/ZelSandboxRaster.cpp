// A small depth-buffer rasterizer: triangles by edge functions over their
// box of pixels, the depth interpolated as its inverse (which is linear on
// the screen), edges and points as stamps, then one pass that draws the
// outlines.
#include "ZelSandboxRaster.h"

#include <algorithm>
#include <cmath>

#include "ZelHostMesh.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

namespace {

constexpr double kNearDepth = 1e-3;

struct Frame {
  int w, h;
  std::vector<float> inverseDepth;  // 0: nothing drawn
  std::vector<std::uint32_t> rgb;
  std::vector<int> id;        // > 0 the drawable of a face + 1, < 0 an edge or point, 0 nothing
  std::vector<float> normal;  // three per pixel, of the face drawn there
  Frame(int width, int height)
      : w(width),
        h(height),
        inverseDepth(std::size_t(width) * height, 0.0f),
        rgb(inverseDepth.size(), 0),
        id(inverseDepth.size(), 0),
        normal(3 * inverseDepth.size(), 0.0f) {}
};

std::uint32_t Pack(double r, double g, double b) {
  auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

struct Corner {
  double x, y, w;  // pixel (rows from the top) and inverse depth
};

void Triangle(Frame& f, const Corner& a, const Corner& b, const Corner& c, std::uint32_t rgb, int id,
              const ZelMathVector& n) {
  const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (area == 0.0 || !std::isfinite(area)) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(f.w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(f.h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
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
      const std::size_t i = std::size_t(py) * f.w + px;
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
void Stamp(Frame& f, double x, double y, double w, int r, std::uint32_t rgb) {
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  const float depth = static_cast<float>(w * 1.002);
  for (int py = std::max(0, cy - r); py <= std::min(f.h - 1, cy + r); ++py)
    for (int px = std::max(0, cx - r); px <= std::min(f.w - 1, cx + r); ++px) {
      const std::size_t i = std::size_t(py) * f.w + px;
      if (depth <= f.inverseDepth[i]) continue;
      f.inverseDepth[i] = depth;
      f.rgb[i] = rgb;
      f.id[i] = -1;
    }
}

void Segment(Frame& f, const Corner& a, const Corner& b, int r, std::uint32_t rgb) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))));
  if (steps > 4 * (f.w + f.h)) return;  // an edge thrown far off the screen by a near end
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    Stamp(f, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.w + t * (b.w - a.w), r, rgb);
  }
}

void DrawDrawable(Frame& f, const ZelSandboxDrawable& d, int id, const ZelSandboxView& view, double scale,
                  const ZelMathVector& light) {
  const ZelHostMesh& mesh = *d.rep->GetGeometry();
  const std::size_t n = mesh.vertices.size();
  std::vector<ZelMathPoint> model(n);
  std::vector<Corner> corners(n);
  std::vector<char> inFront(n);
  for (std::size_t i = 0; i < n; ++i) {
    model[i] = d.toModel * mesh.vertices[i];
    double x, y, depth;
    view.ToPixel(model[i], x, y, depth);
    inFront[i] = depth >= kNearDepth;
    corners[i] = {x * scale, (view.Height() - y) * scale, inFront[i] ? 1.0 / depth : 0.0};
  }
  auto usable = [&](int i) { return static_cast<std::size_t>(static_cast<unsigned>(i)) < n && inFront[i]; };
  const ZelSandboxColour& base = d.colour;
  const bool solid = mesh.dimension == ZelMeshSolid;
  const bool mirrored = d.toModel.Determinant() < 0;  // turns a solid's faces inside out
  for (const auto& t : mesh.triangles) {
    // A triangle reaching behind the eye is left out: the sandbox does not clip.
    if (!usable(t[0]) || !usable(t[1]) || !usable(t[2])) continue;
    ZelMathVector normal = Cross(model[t[1]] - model[t[0]], model[t[2]] - model[t[0]]);
    if (mirrored) normal = -normal;
    if (normal.Normalize() == 0.0) continue;
    const double facing = Dot(normal, view.Eye() - model[t[0]]);
    if (solid && facing <= 0.0) continue;  // the back of a closed solid is behind its front
    if (facing < 0.0) normal = -normal;    // a sheet is lit on the side it is seen from
    const double lambert = std::max(0.0, Dot(normal, light));
    const double shade = 0.38 + 0.62 * lambert;
    const double shine = 0.10 * lambert * lambert * lambert;
    Triangle(f, corners[t[0]], corners[t[1]], corners[t[2]],
             Pack(base.r * shade + shine, base.g * shade + shine, base.b * shade + shine), id, normal);
  }
  const std::uint32_t ink = Pack(base.r * 0.4, base.g * 0.4, base.b * 0.4);
  const int r = std::max(1, static_cast<int>(scale * 0.75));
  for (const auto& e : mesh.edges)
    if (usable(e[0]) && usable(e[1])) Segment(f, corners[e[0]], corners[e[1]], r, ink);
  if (mesh.dimension == ZelMeshPoints)
    for (std::size_t i = 0; i < n; ++i)
      if (inFront[i]) Stamp(f, corners[i].x, corners[i].y, corners[i].w, 2 * r, ink);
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

}  // namespace

ZelSandboxRasterImage ZelSandboxRasterize(const ZelSandboxWorld& world, const ZelSandboxView& view, int scale) {
  Frame f(static_cast<int>(view.Width()) * scale, static_cast<int>(view.Height()) * scale);
  // A key light above, to the left and in front of the bodies, fixed to the
  // camera so that every view is lit alike.
  ZelMathVector light = -view.Sight() * 0.8 + view.Up() * 0.6 - view.Right() * 0.3;
  light.Normalize();
  int id = 0;
  for (const ZelSandboxDrawable& d : world.ShownGeometry()) DrawDrawable(f, d, ++id, view, scale, light);

  ZelSandboxRasterImage image;
  image.width = f.w;
  image.height = f.h;
  image.argb.assign(f.rgb.size(), 0);
  for (int y = 0; y < f.h; ++y)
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
      image.argb[i] = 0xff000000u | rgb;
    }
  return image;
}

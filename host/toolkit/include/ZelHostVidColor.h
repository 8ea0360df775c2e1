// A colour of the widget toolkit: red, green, blue and opacity, each 0 to 255.
#pragma once

class ZelVidColor {
 public:
  // Opaque black.
  constexpr ZelVidColor() = default;
  // Each component is clamped to 0..255.
  constexpr ZelVidColor(int red, int green, int blue, int alpha = 255)
      : _red(Clamp(red)), _green(Clamp(green)), _blue(Clamp(blue)), _alpha(Clamp(alpha)) {}

  constexpr int GetRed() const { return _red; }
  constexpr int GetGreen() const { return _green; }
  constexpr int GetBlue() const { return _blue; }
  constexpr int GetAlpha() const { return _alpha; }
  constexpr bool operator==(const ZelVidColor&) const = default;

 private:
  static constexpr int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
  int _red = 0, _green = 0, _blue = 0, _alpha = 255;
};

// The host's colour table, shared by the renderer and the DXF writer.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/host/figure.h"

namespace qmp {
namespace {

struct HostColour {
  std::array<int, 3> rgb;  // as a white sheet shows it: light colours of the host's dark screen darkened
  int aci;                 // the AutoCAD colour index nearest to rgb
};

// The ACI of each row is the index of AutoCAD's 255-colour table nearest to the row's rgb (least sum
// of squared differences), but for three rows. 15: the host's white is drawn dark on the sheet, and
// ACI 7 is the one colour a CAD program shows white on a dark screen and black on a white sheet.
// 10 and 11 are nearest to the indices of 2 and 3: they take AutoCAD's own green and cyan instead,
// so that no two host colours share an index and every colour written is read back as itself.
constexpr HostColour kHostColours[16] = {
    {{0, 0, 0}, 7},          // 0 background: never drawn, never written
    {{0, 0, 255}, 5},        // 1 blue            ACI (0, 0, 255)
    {{0, 160, 0}, 92},       // 2 green           ACI (0, 165, 0)
    {{0, 160, 160}, 132},    // 3 cyan            ACI (0, 165, 165)
    {{200, 0, 0}, 12},       // 4 red             ACI (165, 0, 0)
    {{160, 0, 160}, 212},    // 5 magenta         ACI (165, 0, 165)
    {{140, 90, 0}, 44},      // 6 brown           ACI (127, 95, 0)
    {{90, 90, 90}, 251},     // 7 grey            ACI (101, 101, 101)
    {{128, 128, 128}, 8},    // 8 dark grey       ACI (128, 128, 128)
    {{80, 80, 255}, 171},    // 9 light blue      ACI (127, 127, 255)
    {{0, 200, 0}, 3},        // 10 light green    ACI (0, 255, 0)
    {{0, 190, 190}, 4},      // 11 light cyan     ACI (0, 255, 255)
    {{255, 60, 60}, 20},     // 12 light red      ACI (255, 63, 0)
    {{220, 0, 220}, 200},    // 13 light magenta  ACI (191, 0, 255)
    {{200, 170, 0}, 52},     // 14 yellow         ACI (165, 165, 0)
    {{40, 40, 40}, 7},       // 15 white          ACI 7, black on a white sheet
};

const HostColour& row_of(int32_t colour) {
  int64_t c = colour < 0 ? -static_cast<int64_t>(colour) : colour;
  return kHostColours[c % 16];
}

// AutoCAD's colour of an index 1..255: nine named colours, 24 hues of 15 degrees in five values,
// each full and half saturated (10..249), and six greys.
std::array<int, 3> aci_rgb(int aci) {
  static const int kNamed[9][3] = {{255, 0, 0},     {255, 255, 0}, {0, 255, 0},     {0, 255, 255},  {0, 0, 255},
                                   {255, 0, 255},   {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  if (aci >= 1 && aci <= 9) return {kNamed[aci - 1][0], kNamed[aci - 1][1], kNamed[aci - 1][2]};
  if (aci >= 250) {
    static const int kGreys[6] = {51, 91, 132, 173, 214, 255};
    int g = kGreys[std::min(aci, 255) - 250];
    return {g, g, g};
  }
  static const double kValues[5] = {255, 165, 127, 76, 38};
  const int k = aci - 10;
  const double hue = (k / 10) * 15.0, value = kValues[(k % 10) / 2];
  const double low = k % 2 == 1 ? value / 2 : 0;  // half saturated: the other channels at half
  // The channel of a hue sector rising or falling between low and value.
  auto channel = [&](double h) {
    h = std::fmod(h + 360.0, 360.0);
    double level = h < 60 ? h / 60 : (h < 180 ? 1 : (h < 240 ? (240 - h) / 60 : 0));
    return static_cast<int>(low + (value - low) * level);
  };
  return {channel(hue + 120), channel(hue), channel(hue - 120)};
}

}  // namespace

std::array<int, 3> colour_rgb(int32_t colour) { return row_of(colour).rgb; }

int colour_aci(int32_t colour) { return row_of(colour).aci; }

int32_t colour_of_aci(int aci) {
  if (aci < 1 || aci > 255) return 0;
  // ACI 7 is white on a dark screen and black on paper: the host's white.
  if (aci == 7) return 15;
  const std::array<int, 3> rgb = aci_rgb(aci);
  int32_t best = 1;
  long best_distance = -1;
  for (int32_t c = 1; c < 16; ++c) {
    long d = 0;
    for (int i = 0; i < 3; ++i) d += static_cast<long>(kHostColours[c].rgb[i] - rgb[i]) * (kHostColours[c].rgb[i] - rgb[i]);
    if (best_distance < 0 || d < best_distance) best = c, best_distance = d;
  }
  return best;
}

}  // namespace qmp

// The host's colour table, shared by the renderer and the DXF writer.
#include <array>
#include <cstdint>

#include "platform/host/figure.h"

namespace qmp {
namespace {

struct HostColour {
  std::array<int, 3> rgb;  // as a white sheet shows it: light colours of the host's dark screen darkened
  int aci;                 // the AutoCAD colour index nearest to rgb
};

// The ACI of each row is the index of AutoCAD's 255-colour table nearest to the row's rgb (least sum
// of squared differences), but for 15: the host's white is drawn dark on the sheet, and ACI 7 is
// the one colour a CAD program shows white on a dark screen and black on a white sheet.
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
    {{0, 200, 0}, 92},       // 10 light green    ACI (0, 165, 0)
    {{0, 190, 190}, 132},    // 11 light cyan     ACI (0, 165, 165)
    {{255, 60, 60}, 20},     // 12 light red      ACI (255, 63, 0)
    {{220, 0, 220}, 200},    // 13 light magenta  ACI (191, 0, 255)
    {{200, 170, 0}, 52},     // 14 yellow         ACI (165, 165, 0)
    {{40, 40, 40}, 7},       // 15 white          ACI 7, black on a white sheet
};

const HostColour& row_of(int32_t colour) {
  int64_t c = colour < 0 ? -static_cast<int64_t>(colour) : colour;
  return kHostColours[c % 16];
}

}  // namespace

std::array<int, 3> colour_rgb(int32_t colour) { return row_of(colour).rgb; }

int colour_aci(int32_t colour) { return row_of(colour).aci; }

}  // namespace qmp

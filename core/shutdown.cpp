// Shut-down, help, line types and the parameter commands.
#include "core/shutdown.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/pages.h"
#include "core/startup.h"
#include "dialogs/dialog_common.h"
#include "dialogs/display_dialogs.h"
#include "dialogs/prompt_dialogs.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/opengl_view.h"
#include "drawings/plan_figure.h"
#include "drawings/working_commands.h"
#include "slabfile/slab_file.h"

namespace qm {
namespace {

struct BarArea {
  int32_t diameter;
  float area;
};
// 7 and 9 mm are the areas the engineers' tables carry, not pi d^2 / 4.
constexpr BarArea kBarAreas[] = {{6, 28.3f},   {7, 33.2f},   {8, 50.3f},   {9, 52.8f},   {10, 78.5f},
                                 {12, 113.1f}, {14, 153.9f}, {16, 201.1f}, {18, 254.5f}, {20, 314.2f},
                                 {22, 380.1f}, {25, 490.9f}, {28, 615.8f}, {30, 706.9f}, {32, 804.2f},
                                 {36, 1017.9f}, {40, 1256.6f}, {50, 1964.0f}};

void reopen_host_figure() { REGET_PLANFIGURE(CFILENAMES.host_figure.text, CFILENAMES.host_figure.length); }

void scale_line_type(const char* name, int32_t first_type, float f1, float f2, float f3) {
  float pattern[10] = {};
  int32_t n = 0;
  const std::string& gbk_name = GBK(name);
  CFG_GETLINETYPE(gbk_name.c_str(), static_cast<int32_t>(gbk_name.size()), pattern, n);
  n = std::clamp(n, 0, 10);
  const float factors[3] = {f1, f2, f3};
  for (int k = 0; k < 3; ++k) {
    float scaled[10] = {};
    for (int32_t i = 0; i < n; ++i) scaled[i] = factors[k] * pattern[i];
    CFG_SETLINETYPE(first_type + 2 * k, n, scaled);
  }
}

}  // namespace

float BAR_AREA_OF_DIAMETER(int32_t diameter) {
  for (const auto& row : kBarAreas)
    if (row.diameter == diameter) return row.area;
  return 0.0f;
}

void QUILLMAR_EXIT(int32_t& choice) {
  if (CNETDATA.current_page != kPageNone && CNETDATA.page_enter_flag != 0) CNETDATA.page_enter_flag = 0;
  CLOSE_REINTABLE_WND();
  // After a start-up that the model's limits stopped there are no file names: nothing to ask or save.
  if (!slab_started()) {
    choice = 1;
    return;
  }
  // A slab data file the start-up could not read left a slab that is not the engineer's work:
  // saving it would be the wrong default (the refused file's copy is kept all the same).
  choice = slab_file_refused() ? 1 : 0;
  DLG_EXIT_SAVE(choice);
  int32_t mode = 0;
  EXIT_LOOK_OPENGL(mode);
  CFG_RESETXFORM();
  CFG_SAVEFIG();
  if (choice == 0) {
    {
      const EngineerMarkSwitch engineer_marks;
      WRITE_QUILLMARREIN_DATA();
    }
    bool written = LAST_SLAB_WRITE_OK();
    // A working drawing replaces the host figure only when the slab data were really saved.
    if (written && CNETDATA.current_page == kPageWorkingDrawing)
      CFG_COPYFIG(CFILENAMES.slab_drawing.text, kNameFieldLength, CFILENAMES.host_figure.text, kNameFieldLength);
  }
  reopen_host_figure();
}

void SHOW_HELP() {
  char folder[kNameFieldLength];
  std::memset(folder, ' ', sizeof folder);
  int32_t length = 0;
  CFG_GETKEYSTR("STAT", 4, 4, folder, kNameFieldLength, length);
  length = std::clamp(length, 0, kNameFieldLength - 1);
  std::string path(folder, static_cast<size_t>(length));
  path += "Quillmar.chm::./Quillmar.htm";
  int32_t n = static_cast<int32_t>(path.size());
  SHOW_HELP_STUB(path.c_str(), n);
}

void TYPE_LINE(float& f1, float& f2, float& f3) {
  scale_line_type("点划线", 2, f1, f2, f3);
  scale_line_type("虚线", 3, f1, f2, f3);
}

void SOLVE_DRAWREIN_PARA() {
  int32_t ok = 0;
  DLG_DRAWREIN_PARA(CLAYREIN.new_group_display_mode, CLAYREIN.representative_choice, ok);
  if (ok != 1) return;
  auto mode = static_cast<int8_t>(CLAYREIN.new_group_display_mode & 0xFF);
  int32_t bars = std::clamp(CREINSITE.count, 0, kMaxBars);
  for (int32_t i = 1; i <= bars; ++i) CREINSITE.bar(i).display_mode = mode;
  int32_t groups = std::clamp(CMOTHERREIN.count, 0, kMaxBarGroups);
  for (int32_t i = 1; i <= groups; ++i) CMOTHERREIN.group(i).display_mode = mode;
}

void GET_SECTFIGURE_PARA() {
  int32_t ok = 0;
  DLG_SECTFIGURE_PARA(CSECTION.section_word, CDRAWPARA.section_dim_word, ok);
  if (ok != 1) return;
  CDRAWPARA.section_bar_option = CSECTION.section_word / 10;
  CSECTION.formwork_only = CSECTION.section_word % 10;
  int32_t word = CDRAWPARA.section_dim_word;
  for (int i = 4; i >= 0; --i) {
    CSECTION.dim_switches[i] = word % 10;
    word /= 10;
  }
}

void SET_CHOOSEREINLIB() {
  DLG_CHOOSEREINLIB(CREINLIB.diameter_switches, CREINLIB.spacings, CREINLIB.combination_count,
                    CREINLIB.combinations);
}

void RANGEREINVALUEMINTOMAX() {
  // The areas and the order are kept in the library's two scratch lists, the areas as 4-byte reals.
  int32_t n = std::clamp(CREINLIB.combination_count, 0, kLibraryCombinationRoom);
  float areas[kLibraryCombinationRoom] = {};
  int32_t* order = CREINLIB.work_lists[1];
  for (int32_t i = 0; i < n; ++i) {
    int32_t code = CREINLIB.combinations[i];
    int32_t diameter = code / 10000;
    int32_t spacing = code - diameter * 10000;
    // A damaged or old combination can have no spacing: it carries no steel per metre.
    areas[i] = spacing > 0 ? BAR_AREA_OF_DIAMETER(diameter) * 1000.0f / static_cast<float>(spacing) : 0.0f;
    order[i] = i + 1;
  }
  SINGLEREALDATARANGE(n, areas, order);
  static_assert(sizeof areas == sizeof CREINLIB.work_lists[0]);
  std::memcpy(CREINLIB.work_lists[0], areas, sizeof areas);
}

void SINGLEREALDATARANGE(int32_t& n, float* values, int32_t* order) {
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t smallest = i;
    for (int32_t j = i + 1; j < n; ++j)
      if (values[j] < values[smallest]) smallest = j;
    if (smallest != i) {
      std::swap(values[i], values[smallest]);
      std::swap(order[i], order[smallest]);
    }
  }
}

}  // namespace qm

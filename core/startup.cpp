// Start-up of a slab, from the host's current figure to the drawn net.
#include "core/startup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/lap_tables.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/init_data.h"
#include "core/pages.h"
#include "core/slab_read.h"
#include "dialogs/prompt_dialogs.h"
#include "drawings/plan_figure.h"
#include "drawings/working_commands.h"
#include "model/component_interface.h"
#include "model/model_reader.h"
#include "model/result_file.h"
#include "net/net_display.h"
#include "net/net_forming.h"
#include "net/net_levels.h"
#include "platform/host/encoding.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"
#include "slabfile/schedule_files.h"
#include "slabfile/slab_file.h"

namespace qm {

using qmp::CPAPERPARA;
using qmp::CXY_HV_FDT;

namespace {

// Room left in a name field for the project name: the field keeps one NUL, and the longest ending
// is "-WQRAFT", five digits of a slab number and ".REI".
constexpr int32_t kLongestProjectName = kNameFieldLength - 1 - 16;

// A name field holds the name, one NUL right after it, then blanks.
void put_name(NameField& field, std::string_view name) {
  size_t n = std::min(name.size(), static_cast<size_t>(kNameFieldLength - 1));
  std::memset(field.text, ' ', sizeof field.text);
  std::memcpy(field.text, name.data(), n);
  field.text[n] = '\0';
  field.length = static_cast<int32_t>(n);
}

void put_text(char* text, int32_t size, std::string_view name) {
  size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memset(text, ' ', static_cast<size_t>(size));
  std::memcpy(text, name.data(), n);
  text[n] = '\0';
}

// The project name ends up in names of files that are deleted and overwritten: anything that could
// reach outside the project folder is no project name.
bool safe_project_name(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (qmp::gbk_lead_at(name, i)) {
      ++i;
      continue;
    }
    char c = name[i];
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  }
  return true;
}

}  // namespace

void GET_PROJECTNAME(char* project, int32_t& project_length, char* folder, int32_t& folder_length) {
  project_length = 0;
  folder_length = 0;
  char buffer[kNameFieldLength];
  std::memset(buffer, ' ', sizeof buffer);
  int32_t length = 0;
  CFG_GETWORKNAME(buffer, kNameFieldLength, length);
  length = std::clamp(length, 0, kNameFieldLength - 1);
  put_text(folder, kNameFieldLength, std::string_view(buffer, static_cast<size_t>(length)));
  folder_length = length;

  std::string path(folder, static_cast<size_t>(std::max(length - 1, 0)));
  path += "\\WORK.FNM";
  put_text(project, kNameFieldLength, "");
  if (!qmp::recio::exists(path)) return;

  int32_t unit = 0;
  CFG_GETUNIT(unit);
  qmp::recio::OpenSpec spec;
  spec.status = qmp::recio::FileStatus::Old;
  spec.action = qmp::recio::Action::Read;
  char line[kNameFieldLength];
  std::memset(line, ' ', sizeof line);
  int status = qmp::recio::open(unit, path, spec);
  // An empty file holds no project name: the same as no file.
  if (status == qmp::recio::kOk) status = qmp::recio::read_text(unit, line, sizeof line - 1);
  qmp::recio::close(unit);
  CFG_FREEUNIT(unit);
  if (status != qmp::recio::kOk) return;

  int32_t n = CFG_LENTRIM(line, kNameFieldLength - 1);
  n = std::clamp(n, 0, kNameFieldLength - 1);
  std::string_view name(line, static_cast<size_t>(n));
  if (!safe_project_name(name)) {
    qmp::MessageBoxGbk(GBK("WORK.FNM 中的工程名含有路径字符,不能作为文件名,工程名按空处理!"), GBK("Quillmar"),
                       qmp::MsgBoxStyle::Ok);
    return;
  }
  // A name field cut short would drop the end of a file name ("...-WQRAFT1.REI") and could name
  // another file, which a new slab then deletes.
  if (n > kLongestProjectName) {
    qmp::MessageBoxGbk(GBK("WORK.FNM 中的工程名过长,不能作为文件名,工程名按空处理!"), GBK("Quillmar"),
                       qmp::MsgBoxStyle::Ok);
    return;
  }
  put_text(project, kNameFieldLength, name);
  project_length = n;
}

void FORM_FILENAME() {
  char digits[16];
  int32_t n = 0;
  const int32_t digits_size = static_cast<int32_t>(sizeof digits);
  LINKNUB(CFILENAMES.slab_number, digits, digits_size, n);
  std::string number(digits, static_cast<size_t>(n));
  std::string project(CFILENAMES.project.text, static_cast<size_t>(std::max(CFILENAMES.project.length, 0)));
  put_name(CFILENAMES.slab_data, project + "-WQRAFT" + number + ".REI");
  put_name(CFILENAMES.slab_drawing, project + "-RAFT" + number + ".T");
}

void CHECK_EXIST_FILE(int32_t& flag) {
  std::string_view name(CFILENAMES.slab_data.text, static_cast<size_t>(std::max(CFILENAMES.slab_data.length, 0)));
  flag = (!name.empty() && qmp::recio::exists(name)) ? 1 : 0;
}

void DECIDE_RAFTREINDATA(int32_t& choice) {
  CFILENAMES.slab_number = 1;
  FORM_FILENAME();
  int32_t exists = 0;
  CHECK_EXIST_FILE(exists);
  choice = exists ? kChoiceOldFile : kChoiceNewFile;
  DLG_DATAFILE_CHOICE(choice);
}

void OPNWFL_SAVENOW(int32_t& figure, const char* name, int32_t& length) {
  CFG_OPENFIG(figure, name, kNameFieldLength, length);
}

void INIT_QUILLMAR_DATA(int32_t& choice) {
  set_slab_started(false);
  CNETDATA.host_figure_id = 9999;
  CFG_CURFIGURE(CNETDATA.host_figure_id);
  char figure_name[kNameFieldLength];
  std::memset(figure_name, ' ', sizeof figure_name);
  int32_t figure_length = 0;
  CFG_FIGFILENAME(CNETDATA.host_figure_id, figure_name, kNameFieldLength, figure_length);
  GET_PROJECTNAME(CFILENAMES.project.text, CFILENAMES.project.length, CFILENAMES.work_folder.text,
                  CFILENAMES.work_folder.length);
  figure_length = std::clamp(figure_length, 0, kNameFieldLength - 1);
  put_name(CFILENAMES.host_figure, std::string_view(figure_name, static_cast<size_t>(figure_length)));

  int32_t no_length = 0;
  SETEF_DATAFILENAME(CFILENAMES.work_folder.text, no_length);

  if (CPAPERPARA.drawing_scale < 1.0f) CPAPERPARA.drawing_scale = 100.0f;
  CLAYREIN.drawing_scale = CPAPERPARA.drawing_scale;

  TRANSJANDATA(CJAN.axis_nodes, CJAN.axis_index, &CXY_HV_FDT.xy[0][0]);
  int32_t status = 0;
  RDWQDAT(status);
  CPAPERPARA.drawing_scale = CLAYREIN.drawing_scale;
  CWQDAT.drawing_scale = CLAYREIN.drawing_scale;
  if (status == 1) {
    choice = kChoiceFailed;
    return;
  }
  DECIDE_RAFTREINDATA(choice);
  SOLVE_SINGLEQUILLMAR_DATA(choice);
}

void SOLVE_SINGLEQUILLMAR_DATA(int32_t& choice) {
  INITDATA();
  set_slab_started(true);
  CNETDATA.block_count = std::clamp(CIRAFT.region_count, 0, kMaxSlabBlocks);
  CNETDATA.node_count = std::clamp(CXY_HV_FDT.node_count, 0, kMaxNetNodes);
  CLAYREIN.concrete_grade = static_cast<int32_t>(std::lround(CWQDAT.concrete_grade));
  CREINPARA.seismic_class = CWQDAT.seismic_class;
  // The lap lengths depend on the seismic class; derive them from this slab's class, not from the
  // class of the slab before it.
  fill_all_lap_layers();

  if (choice == kChoiceOldFile) {
    READ_QUILLMARREIN_DATA();
    fill_all_lap_layers();
  } else {
    CREINSITE.count = 0;
    CMOTHERREIN.count = 0;
    step_prompt(GBK("正在处理数据,请稍后!\\"));
    FORM_QUILLMAR_USEDATA();
    GET_NETLINE_LEFTRIGHT_ELEVATION();
    SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    DESIDE_BEAMKIND();
    CFG_CLEARPROMPT();
    // After the forming, so that the prompt line keeps where the old slab data file went.
    DEL_REINTABLE_FILE();
  }

  for (auto& layer : CREINPARA.layers) CFG_CLEARLAYER(layer.number);
  CFG_CLEARLAYER(CLAYREIN.computed_layer);
  int32_t remove_schedule = 17;
  WORKING_CONTENT(remove_schedule);
  REOPEN_PLANFIGURE();
  DELETE_SECTION_DETAIL();
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
}

}  // namespace qm

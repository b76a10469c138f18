// Fuzzes the start-up's reading of the project name from the host's "WORK.FNM": each input is that
// file in the host's working folder. The name must end inside its field, terminated, and never hold
// anything that could reach outside the project folder (it becomes part of file names).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "blocks/net_data.h"
#include "core/startup.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmfuzz::check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("fnm");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink(nullptr);
  qmp::install_headless_graphics();
  // The host gives its working folder with the separator at the end.
  qmp::headless_graphics().set_working_folder(qmfuzz::ScratchFolder::scratch() + "/");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  qmfuzz::put_file("WORK.FNM", data, size);
  char project[qm::kNameFieldLength];
  char folder[qm::kNameFieldLength];
  std::memset(project, 'x', sizeof project);
  std::memset(folder, 'x', sizeof folder);
  int32_t project_length = -1, folder_length = -1;
  qm::GET_PROJECTNAME(project, project_length, folder, folder_length);
  check(qmp::headless_graphics().units_in_use().empty(), "a unit was not given back to the host");
  check(folder_length > 0 && folder_length < qm::kNameFieldLength, "the folder length is outside its field");
  check(project_length >= 0 && project_length < qm::kNameFieldLength, "the name length is outside its field");
  check(project[project_length] == '\0', "the name is not terminated after its length");
  const std::string_view name(project, static_cast<size_t>(project_length));
  check(name.find("..") == std::string_view::npos, "the name reaches a parent folder");
  for (size_t i = 0; i < name.size(); ++i) {
    if (qmp::gbk_lead_at(name, i)) {
      ++i;
      continue;
    }
    check(name[i] != '/' && name[i] != '\\' && name[i] != ':' && name[i] != '\0', "the name holds a path character");
  }
  return 0;
}

// Start-up of a slab: the host's figure and folder, the project name, the host model, the names of
// the slab's files, the old-or-new choice, the defaults, and then the saved slab or a new net.
#pragma once
#include <cstdint>

namespace qm {

// The choice word: 0 read the old slab data file, 1 create a new one, 2 start-up failed.
inline constexpr int32_t kChoiceOldFile = 0;
inline constexpr int32_t kChoiceNewFile = 1;
inline constexpr int32_t kChoiceFailed = 2;

void INIT_QUILLMAR_DATA(int32_t& choice);
void GET_PROJECTNAME(char* project, int32_t& project_length, char* folder, int32_t& folder_length);
void FORM_FILENAME();
void SOLVE_SINGLEQUILLMAR_DATA(int32_t& choice);
void DECIDE_RAFTREINDATA(int32_t& choice);
void CHECK_EXIST_FILE(int32_t& flag);
void OPNWFL_SAVENOW(int32_t& figure, const char* name, int32_t& length);

}  // namespace qm

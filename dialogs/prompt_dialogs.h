// Small modal dialogs that show a coded message or take one choice: the coded prompt, the pick
// mode every pick loop opens on Tab, the exit and start-up choices, and the choices of the
// computed-reinforcement workflow. Every argument is the caller's variable, by reference.
#pragma once
#include <cstdint>

namespace qm {

// Shows the text of `code` with up to five of `values`; `count` (values given) becomes 1 when the
// first button was pressed, else 0.
void DLG_PROMPT(int32_t& code, int32_t* values, int32_t& count);
// `mode` 1..4 in and out (unchanged on Cancel); `variant` 1 renames the first choice; `allowed`
// four decimal digits, thousands for mode 1 down to units for mode 4, 0 greys that choice. The
// pick loops hand it to the interaction layer's Tab step (base/interaction.h), which passes the
// two values it only reads as constants.
void DLG_PICK_MODE(int32_t& mode, const int32_t& variant, const int32_t& allowed);
// 0 save, 1 do not save. The caller's 1 presets "不存数据", any other value "保存数据"; closed
// without OK, the preset stands.
void DLG_EXIT_SAVE(int32_t& choice);
// 0 read the old slab data file, 1 create a new one; changed only by OK.
void DLG_DATAFILE_CHOICE(int32_t& choice);
// `method` 1..3; a switch of 0 hides its method.
void DLG_CALCREIN_METHOD(int32_t& method, int32_t& has_beam, int32_t& has_uniform, int32_t& has_band);
// 0 no computed results, 1 the elastic-foundation beam results, 2 the plate finite-element results.
void DLG_CALCRESULT_USE(int32_t& choice);
void DLG_AUTODRAW_CALCREIN(int32_t& edges_to_net, int32_t& expand, int32_t& ok);
// `faces` 0 both faces, 1 top, 2 bottom; all five change only on OK.
void DLG_REGIONREIN_SHOW(int32_t& show_regions, int32_t& faces, int32_t& show_supports, int32_t& show_column_bottoms,
                         int32_t& show_bands);

}  // namespace qm

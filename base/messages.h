// Message boxes chosen by a code: every subsystem reports its refusals and notices this way.
#pragma once
#include <cstdint>

namespace qm {

// The code asking whether the computed reinforcement is to be read again: a Yes/No box.
inline constexpr int32_t kMessageRereadComputed = 15;

// Shows the fixed text of `code` and returns when the user has closed the box. For the Yes/No
// message any answer but Yes sets `code` to 0. A code without a text shows nothing.
void ShowMessageByCode(int32_t& code);

// The fixed text of a code (GBK), or null when the code has none.
const char* message_text_of_code(int32_t code);

}  // namespace qm

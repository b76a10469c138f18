// The report of bars whose labels are missing from the working drawing, written before the drawing is
// saved as a drawing file of its own, so the engineer can label them first.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// Each list of the report has room for every bar and every group at once.
inline constexpr int32_t kUnlabelledListRoom = 4000;

// The rounded marks of the bars and groups in the drawing's scopes that lack labels: SIZES the support
// bars (codes 10 to 20) without size labels, CONTENTS every bar without a content label. Bars are
// judged once per rounded mark, over all bars that carry it; groups not drawn as their rows are judged
// by their own switches, each on its own.
struct UnlabelledMarks {
  std::vector<int32_t> sizes, contents;
};
UnlabelledMarks unlabelled_marks();

// "Prompt.TXT" in the current folder from the two lists, opened in Notepad without waiting; nothing
// at all when no bar lacks a label. A report that cannot be written is said in a message and not
// shown.
void CHECK_SIDEREIN_LABLESIZE();

}  // namespace qm

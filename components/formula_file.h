// The formula file: the combination formulas one a line, "ComFml.wq" in the current folder, else
// "ComFml.txt" in the host program's folder (the folder the host setting "WQ" names).
#pragma once
#include <cstdint>

namespace qm {

// Fills the formula list from "ComFml.wq", else from "ComFml.txt"; when neither gives a formula
// (".txt" missing or empty), the defaults are made and written as "ComFml.txt". A damaged or
// over-long file is named in a message and the formula list stays as it was.
void READCOMFORMULAFILE();

// Writes the formula list: mode 1 "ComFml.txt" in the host program's folder, any other mode
// "ComFml.wq" in the current folder. Each formula is a line: "*" when marked, its text, CR LF.
void WriteComFormulaFile(int32_t mode);

// Empties the formula list and, with it, the chosen list (a formula is chosen while it is there).
void ClearComFormulas();

}  // namespace qm

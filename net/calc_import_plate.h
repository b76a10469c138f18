// Method 2 of the import: the uniform reinforcement of the plate finite-element analysis, read from
// "TOSGT1.ZF" (a header, then per region a head of four packed bar values and its corners in metres)
// and turned into region records, one per bar direction that carries bars.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// LAYERS := V / 100, DIAMETER := the rest modulo 100 (sign of V), both cut toward zero; SPACING := the
// nearest integer of the fraction left times 1000. 120.2 is one layer of 20 at 200 mm. A value that
// is not a finite number, or whose layers leave 32 bits, gives 0, 0, 0.
void DIVIDE_REINDATA(const float& v, int32_t& layers, int32_t& diameter, int32_t& spacing);

// One region of the file whose bars make it need its corners (the four diameters do not add up to 0).
struct PlateRegion {
  int32_t corner_count = 0;
  float packed[4] = {};  // top X, top Y, bottom X, bottom Y
  std::vector<float> x, y;  // metres, as read
};

// "TOSGT1.ZF" as read, before anything of it reaches the blocks.
struct PlateResults {
  int32_t region_count = 0;  // N of the header: regions in the file, with or without bars
  int32_t grade = 0;
  int32_t top_cover = 0;
  int32_t bottom_cover = 0;
  int32_t concrete_grade = 0;
  std::vector<PlateRegion> regions;  // the regions with bars, in file order
  int32_t records = 0;               // region records they make
  std::string fault;                 // GBK: what was wrong, when the file was refused
};

// Reads "TOSGT1.ZF" of the current folder whole. False, with FAULT naming the statement and what was
// wrong with it, when the file cannot be opened, ends early, holds text or a real where an integer
// belongs or text where a real belongs, a negative count, a grade or a packed value that does not fit
// its 2-byte field, a corner that is no finite coordinate, a region with bars of more than 200
// corners, or more region records than the store's 100.
bool read_plate_results(PlateResults& file);

// The import of method 2: the file read whole, then every region's corners snapped onto the net and
// looked up among the computed nodes, its records appended, one column-bottom record per host column,
// "RAFTREIN.CAL" written, and the outcome shown. False, with a message, when the file is refused or the
// results do not fit the stores; the import command then puts the blocks back and no file is written.
bool CONVERTCALCRESULTDATA_ZCM1();

}  // namespace qm

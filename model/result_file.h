// The keyed analysis-result file "EF_DATA.ef": the host analysis's counts and arrays, each found by
// name through a directory of record numbers. One reader and one writer share its index state.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm {

// A count of the file: an integer or a real, as the count's name says; copied as its 4 bytes.
union EFCOUNT_WORD {
  int32_t i;
  float r;
};
static_assert(sizeof(EFCOUNT_WORD) == 4);

// The index state shared by the reader, the writer and the file-name routines.
struct CEFINDEX_BLOCK {
  int32_t E1, E2, E3;          // region starts the writer lays out (slots 46, 53 and 54)
  EFCOUNT_WORD counts[72];     // M2_ KK_ ... FSDK_, then NJJ_ KBM_ ... NKCLS_ (not count-number order)
  int32_t D;                   // directory base
  int32_t open_flag;           // 1 while the file is open through READ_EFDAT or WRITE_EFDAT
  int32_t current;             // slot (or, writing, count number) of the last request; 0 at each start
  int32_t S0;                  // counts base
  char file_name[80];          // blank-filled
};
static_assert(sizeof(CEFINDEX_BLOCK) == 4 * (3 + 72 + 4) + 80);
extern CEFINDEX_BLOCK CEFINDEX;

// The file's fixed unit.
constexpr int32_t kResultFileUnit = 914;
// A shorter file counts as empty: a file that was only created holds 187 records.
constexpr int32_t kResultFileMinimumBytes = 10240;

// Serves one request by NAME: "OPEN", "CLOSE", a count (a name ending in "_") or an array (whole,
// INDEX = 0, or row / block INDEX). DEST and DEST_BYTES are the caller's buffer; a request that
// would deliver more than DEST_BYTES is refused with a message and delivers nothing. LD >= 0 asks
// a whole array of more than one word per row in column-major form with leading dimension LD.
void READ_EFDAT(const int32_t& INDEX, std::string_view NAME, void* DEST, std::size_t DEST_BYTES, const int32_t& LD);

// The writing twin: "OPEN" with INDEX -1 creates the layout (SRC: the 20-byte result-set name),
// other INDEX opens an existing file for adding data; counts and arrays are written by name from
// SRC, SRC_BYTES long, laid out as READ_EFDAT delivers them.
void WRITE_EFDAT(const int32_t& INDEX, std::string_view NAME, const void* SRC, std::size_t SRC_BYTES, const int32_t& LD);

// The file's name: "EF_DATA.ef" of the current folder when it is there, else PATH's first NLEN
// characters followed by "EF_DATA.ef" (cut at 80), else "EF_DATA.ef".
void SETEF_DATAFILENAME(const char* PATH, const int32_t& NLEN);
// Copies the 80-character name into NAME (NAME_LEN characters: cut, or blank-filled beyond 80).
void GETEF_DATAFILENAME(char* NAME, const int32_t& NAME_LEN);
// Deletes the file of that name; nothing happens when there is none.
void DELETEEF_DATAFILE();
// The size in bytes of the file named by the NUL-ended NAME, -1 when it cannot be examined.
int32_t GET_FILESIZE(const char* NAME);

}  // namespace qm

// Fuzzes the slab data file reader over a loaded slab. A good file of the sample slab is written and
// read once; each input is then the slab data file. A file the reader refuses (it says so in a
// message box) must leave every block the file reaches byte for byte as it was; a file it takes is
// undone before the next input, so every input meets the same loaded slab.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/slab_read.h"
#include "fixtures/module_reset.h"
#include "fixtures/old_slab_files.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file.h"
#include "slabfile/slab_file_blocks.h"
#include "slabfile/slab_file_io.h"

namespace {

using qmfuzz::check;
using namespace qm;

constexpr const char* kSlabFile = "A-WQRAFT1.REI";

void name_slab_file() {
  NameField& f = CFILENAMES.slab_data;
  std::memset(f.text, ' ', sizeof f.text);
  std::memcpy(f.text, kSlabFile, std::strlen(kSlabFile));
  f.length = static_cast<int32_t>(std::strlen(kSlabFile));
}

// Every block a read reaches, in one list for the snapshot, the comparison and the undo.
struct BlockBytes {
  void* at;
  size_t size;
};
template <class... Blocks>
std::vector<BlockBytes> list(Blocks&... blocks) {
  return {BlockBytes{&blocks, sizeof blocks}...};
}
const std::vector<BlockBytes>& file_blocks() {
  static const std::vector<BlockBytes> all =
      list(CNETDATA, CREINSITE, CMOTHERREIN, CLAYREIN, CEDITSTACK, qmp::CXY_HV_FDT, CREINPARA, CLAPPARA,
           CREINLIB, CDRAWPARA, CWORKDRAW, CSECTION, CMADENG, CBANDLABEL, CCALCREIN, CRAFT, CIRAFT);
  return all;
}

std::vector<uint8_t>& loaded() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

std::vector<uint8_t> snapshot() {
  std::vector<uint8_t> all;
  for (const BlockBytes& b : file_blocks()) {
    auto* p = static_cast<const uint8_t*>(b.at);
    all.insert(all.end(), p, p + b.size);
  }
  return all;
}

bool unchanged() {
  size_t at = 0;
  for (const BlockBytes& b : file_blocks()) {
    if (std::memcmp(b.at, loaded().data() + at, b.size) != 0) return false;
    at += b.size;
  }
  return true;
}

void load_slab() {
  qmtest::reset_module_and_host();
  name_slab_file();
  size_t at = 0;
  for (const BlockBytes& b : file_blocks()) {
    std::memcpy(b.at, loaded().data() + at, b.size);
    at += b.size;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("slab");
  qmfuzz::ScratchFolder here;
  qmfuzz::count_message_boxes();
  qmtest::reset_module_and_host();
  name_slab_file();
  slab_file::commit(*qmtest::sample_slab());
  WRITE_QUILLMARREIN_DATA();
  if (!LAST_SLAB_WRITE_OK()) std::abort();
  qmtest::reset_module_and_host();
  name_slab_file();
  READ_QUILLMARREIN_DATA();
  if (qmfuzz::message_boxes != 0 || CREINSITE.count != 3) std::abort();
  // Live references to bars, which a taken file maps to its own bar numbers.
  CLAYREIN.picked_bar_count = 3;
  const int16_t picked[3] = {1, 2, 3}, kinds[3] = {0, 1, 0};
  std::copy_n(picked, 3, CEDITSTACK.picked_first);
  std::copy_n(kinds, 3, CEDITSTACK.picked_second);
  CNETDATA.prev_content_count = 2;
  CEDITSTACK.deleted_bar_count = 2;
  CEDITSTACK.deleted_bars[0] = 3;
  CEDITSTACK.deleted_bars[1] = -2;
  loaded() = snapshot();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  qmfuzz::put_file(kSlabFile, data, size);
  qmfuzz::message_boxes = 0;
  READ_QUILLMARREIN_DATA();
  // A refused file is kept beside it, under a new number while an older copy is there: the copy
  // goes, so that every input finds the folder as the first did.
  std::remove((std::string(kSlabFile) + ".BAD").c_str());
  if (qmfuzz::message_boxes != 0) {
    // Refused: nothing may have changed.
    if (!unchanged()) {
      std::fprintf(stderr, "a refused slab data file changed the loaded slab\n");
      std::abort();
    }
  } else {
    // Taken: every count the file gave is inside its store. The library's two counts may stand
    // at 0 or below (an empty list), as old files have them.
    const struct {
      const char* what;
      int32_t count, low, limit;
    } counts[] = {{"bars", CREINSITE.count, 0, kMaxBars},
                  {"net lines", CNETDATA.netline_count, 0, kMaxNetLines},
                  {"nodes", CNETDATA.node_count, 0, kMaxNetNodes},
                  {"slab blocks", CNETDATA.block_count, 0, kMaxSlabBlocks},
                  {"groups", CMOTHERREIN.count, 0, kMaxBarGroups},
                  {"sections", CSECTION.count, 0, kMaxSections},
                  {"chair areas", CMADENG.count, 0, kMaxChairAreas},
                  {"band labels", CBANDLABEL.count, 0, kMaxBandLabels},
                  {"spacings", CREINLIB.spacing_count, INT32_MIN, kMaxLibrarySpacings},
                  {"combinations", CREINLIB.combination_count, INT32_MIN, kLibraryCombinationRoom}};
    for (const auto& c : counts)
      if (c.count < c.low || c.count > c.limit) {
        std::fprintf(stderr, "a taken slab data file left %d %s (room %d)\n", c.count, c.what, c.limit);
        std::abort();
      }
    load_slab();
  }
  check(!qmfuzz::file_unit_left_open(), "the slab data file was left open");
  return 0;
}

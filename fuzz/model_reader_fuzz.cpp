// Fuzzes the whole reading of the host model at start-up: each input is "wqdat.wq" in the project
// folder, read through the record-file runtime. A file the reader refuses must leave every block it
// fills at zero and every store empty; a file it takes is undone before the next input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "blocks/model_blocks.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/model_reader.h"
#include "model/tj_section.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"

namespace {
using namespace qm;

struct BlockBytes {
  const void* at;
  size_t size;
};
template <class... Blocks>
std::vector<BlockBytes> list(const Blocks&... blocks) {
  return {BlockBytes{&blocks, sizeof blocks}...};
}
// The blocks the reader fills (CPROJECT keeps the project folder, which is empty here).
const std::vector<BlockBytes>& reader_blocks() {
  static const std::vector<BlockBytes> all =
      list(CWQDAT, CFBEAM, CISLABBAND, CRAFTLOAD, CRAFT, CIFBEAM, CIRAFT, CJAN, CCOLWALLINEPOINT, CPROJECT,
           CS_KCL_STEL, CWQMODEL, CWQREADBUF, qmp::CXY_HV_FDT, qmp::CPAPERPARA, qmp::CDAIS, qmp::CIDAIS,
           qmp::CTYPEPILE, qmp::CPILE, qmp::CPOSTCASTJOINT, qmp::CHVGJBZ, qmp::CHVGJ);
  return all;
}

// Compared through memcmp, which the coverage instrumentation does not walk byte by byte.
bool all_zero(const BlockBytes& b) {
  static const unsigned char zeros[1 << 16] = {};
  auto* p = static_cast<const unsigned char*>(b.at);
  for (size_t at = 0; at < b.size; at += sizeof zeros)
    if (std::memcmp(p + at, zeros, std::min(sizeof zeros, b.size - at)) != 0) return false;
  return true;
}

// As a fresh start-up has them: empty blocks and stores, the component store given the axis lists
// and the node block.
void reset() {
  reset_model_blocks();
  qmp::reset_host_blocks();
  Int3RecStore.clear();
  Int4RecStore.clear();
  HzComponentStore.Clear();
  TjSectionTable.Clear();
  TjPolySectionMap.Clear();
  TRANSJANDATA(CJAN.axis_nodes, CJAN.axis_index, &qmp::CXY_HV_FDT.xy[0][0]);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("wq");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  qmfuzz::put_file("wqdat.wq", data, size);
  reset();
  int32_t status = -1;
  RDWQDAT(status);
  if (status != 0 && status != 1) std::abort();
  if (status == 1) {
    for (size_t i = 0; i < reader_blocks().size(); ++i)
      if (!all_zero(reader_blocks()[i])) {
        std::fprintf(stderr, "a refused model file left block %zu of the reader's list filled\n", i);
        std::abort();
      }
    if (INT3RECNUM() != 0 || INT4RECNUM() != 0 || HzComponentStore.SequenceLength() != 0 ||
        !TjPolySectionMap.ListTjPolySecIds().empty()) {
      std::fprintf(stderr, "a refused model file left records in a store\n");
      std::abort();
    }
  }
  return 0;
}

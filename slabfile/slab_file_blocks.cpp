// Between the global blocks and the slab data file's scratch copy: the capture before a write or a
// read and the commit after a complete read, both following the bindings of the file's items.
#include "slabfile/slab_file_blocks.h"

#include <cstring>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_layout.h"

namespace qm::slab_file {

namespace {

// Each element of a binding: its offset in the scratch copy and its place in the block (null for a
// field with no block field).
template <class Each>
void for_each_element(const Binding& b, Each each) {
  auto* block = static_cast<uint8_t*>(b.block);
  const std::size_t image_stride = b.image_stride ? b.image_stride : b.size;
  const std::size_t block_stride = b.block_stride ? b.block_stride : b.size;
  for (int32_t e = 0; e < b.count; ++e)
    each(b.at + static_cast<std::size_t>(e) * image_stride,
         block ? block + static_cast<std::size_t>(e) * block_stride : nullptr);
}

}  // namespace

std::string slab_data_file_name() {
  const NameField& f = CFILENAMES.slab_data;
  return std::string(qmp::recio::trimmed_name(std::string_view(f.text, sizeof f.text)));
}

void capture(SlabImage& im) {
  auto* image = reinterpret_cast<uint8_t*>(&im);
  for (const Item& item : slab_file_items())
    for (const Binding& b : item.bindings)
      for_each_element(b, [&](std::size_t at, const uint8_t* block) {
        if (block)
          std::memcpy(image + at, block, b.size);
        else
          std::memset(image + at, 0, b.size);
      });
}

void commit(const SlabImage& im) {
  auto* image = reinterpret_cast<const uint8_t*>(&im);
  for (const Item& item : slab_file_items())
    for (const Binding& b : item.bindings)
      if (b.role == Role::Stored || b.role == Role::Kept)
        for_each_element(b, [&](std::size_t at, uint8_t* block) { std::memcpy(block, image + at, b.size); });
}

void commit_written(const SlabImage& im) {
  for (int32_t i = 0; i < kMaxNetLines; ++i) CNETDATA.lines[i].origin = im.lines[i].origin;
  for (int32_t g = 0; g < kMaxGroups; ++g) CMOTHERREIN.groups[g].in_use = im.groups[g].in_use;
}

}  // namespace qm::slab_file

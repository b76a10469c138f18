// The model blocks the module exports and the host blocks it imports: what the model reader writes
// and the other modules read lies at the byte offsets those modules address.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "fixtures/block_bytes.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/host_blocks.h"

namespace {

using qmtest::expect_fields_at_offsets;

// Pins the byte layout of blocks that separately built modules share, then checks that their
// symbols can be found by plain name. The layout tests bind a reference to one global block at a
// time and hand it to expect_fields_at_offsets with a list of offset, element type and member.
// Offsets are spelled out as start + stride * index, so a changed record size or array length
// shows up at a later element even when the first still fits. The last test works through the
// dynamic loader instead, on the running program and on the plug-in library.
class ModelBlocks : public qmtest::FreshBlocks {};

TEST_F(ModelBlocks, SummaryWordsLieAtTheirOffsets) {
  auto& b = qm::CWQDAT;
  // The offsets jump in places, for example from 76 to 104 and from 136 to 172: the words between
  // are not checked here, so a member moved within such a gap goes unnoticed unless it shifts a
  // listed one.
  expect_fields_at_offsets(b, {
      QM_AT(40, R4, b.concrete_grade), QM_AT(48, R4, b.model_integer7), QM_AT(56, R4, b.model_real_a),
      QM_AT(60, R4, b.model_real_b), QM_AT(68, R4, b.brick_parameter), QM_AT(72, I4, b.model_integer_c),
      QM_AT(76, I4, b.wall_foot_switch), QM_AT(104, I4, b.raft_integer1), QM_AT(108, I4, b.raft_integer2),
      QM_AT(112, R4, b.raft_real), QM_AT(116, R4, b.paper_parameter1), QM_AT(120, R4, b.drawing_scale),
      QM_AT(124, R4, b.paper_parameter3), QM_AT(128, R4, b.model_real1), QM_AT(132, I4, b.seismic_class),
      QM_AT(136, I4, b.model_integer_d), QM_AT(172, R4, b.model_real3),
  });
}

TEST_F(ModelBlocks, ExportedTablesLieAtTheirOffsets) {
  auto& fb = qm::CFBEAM;
  // Names are 20 bytes apart, so the last of the 500 starts at 4 + 20 * 499 = 9984. Checking both
  // ends fixes the stride as well as the start.
  expect_fields_at_offsets(fb, {QM_AT(0, I4, fb.count), QM_AT(4, Text, fb.names[0]), QM_AT(4 + 20 * 499, Text, fb.names[499])});
  auto& sb = qm::CISLABBAND;
  expect_fields_at_offsets(sb, {QM_AT(0, I4, sb.count)});
  auto& ib = qm::CIFBEAM;
  expect_fields_at_offsets(ib, {QM_AT(0, I4, ib.count)});
  auto& rl = qm::CRAFTLOAD;
  // Cap words are 16-byte records with the angle in the last four bytes. Cap kinds are 92 bytes
  // apart with the level as word 18 counted from 0, so the second kind's level lies at 193756 + 92
  // + 72 = 193920.
  expect_fields_at_offsets(rl, {
      QM_AT(1620, I4, rl.cap_words[0].kind), QM_AT(1620 + 16 * 7999 + 12, R4, rl.cap_words[7999].angle),
      QM_AT(129632, I4, rl.column_head_integer), QM_AT(129636, Text, rl.column_head_text),
      QM_AT(129644, Text, rl.column_texts[0]), QM_AT(129644 + 8 * 7999, Text, rl.column_texts[7999]),
      QM_AT(193756, I4, rl.cap_kinds[0].flags), QM_AT(193756 + 92 + 18 * 4, R4, rl.cap_kinds[1].level),
      QM_AT(357800, R4, rl.raft_real),
  });
  // zone() counts from 1, so zone(51) is 50 strides of 20 bytes after offset 4. Its last word lies
  // at 1020 and ends at 1024, exactly where the five-byte grid labels begin.
  auto& r = qm::CRAFT;
  expect_fields_at_offsets(r, {
      QM_AT(0, I4, r.zone_count), QM_AT(4, R4, r.zone(1).thickness), QM_AT(8, R4, r.zone(1).bottom_level),
      QM_AT(4 + 20 * 50 + 16, R4, r.zone(51).height2), QM_AT(1024, Text, r.grid_labels[0]),
      QM_AT(1024 + 5 * 4999, Text, r.grid_labels[4999]), QM_AT(51032, I4, r.raft_integer1),
      QM_AT(51036, I4, r.raft_integer2),
  });
  // A region takes 36016 bytes: four words (16), 3000 edges (12000) and 3000 offset pairs (24000).
  // The pairs therefore start 12016 into the region, and the last check reaches the second half of
  // the last pair in region 100.
  auto& ir = qm::CIRAFT;
  expect_fields_at_offsets(ir, {
      QM_AT(0, I4, ir.region_count), QM_AT(4, I4, ir.region(1).zone), QM_AT(8, I4, ir.region(1).edge_count),
      QM_AT(12, R4, ir.region(1).slope), QM_AT(16, I4, ir.region(1).link), QM_AT(20, I4, ir.region(1).edges[0]),
      QM_AT(4 + 12016, I4, ir.region(1).offsets[0][0]), QM_AT(4 + 12020, I4, ir.region(1).offsets[0][1]),
      QM_AT(4 + 36016 * 99 + 12016 + 8 * 2999 + 4, I4, ir.region(100).offsets[2999][1]),
  });
  // Axis nodes are two-byte integers: 32000 of them after the count end at 4 + 64000 = 64004,
  // where the four-byte axis index starts. Widening them would move everything behind.
  auto& j = qm::CJAN;
  expect_fields_at_offsets(j, {
      QM_AT(0, I4, j.axis_node_count), QM_AT(4, I2, j.axis_nodes[0]), QM_AT(4 + 2 * 31999, I2, j.axis_nodes[31999]),
      QM_AT(64004, I4, j.axis_index[0]), QM_AT(84004, I4, j.grid_line_count), QM_AT(84012, I4, j.segment_triple[0]),
      QM_AT(84020, I4, j.segment_triple[2]), QM_AT(84024, I4, j.grid_segment_count),
  });
  // The attribute records start at 128022, which is not a multiple of 4. They hold five two-byte
  // words, 10 bytes in all, so padding or a four-byte member would break the layout.
  auto& cw = qm::CCOLWALLINEPOINT;
  expect_fields_at_offsets(cw, {
      QM_AT(8, I4, cw.column_on_node[0]), QM_AT(8 + 4 * 7999, I4, cw.column_on_node[7999]),
      QM_AT(32008, I4, cw.wall_on_segment[0]), QM_AT(128022, I2, cw.attrs[0].words[0]),
      QM_AT(128022 + 10 * 7999 + 8, I2, cw.attrs[7999].words[4]),
  });
  auto& p = qm::CPROJECT;
  expect_fields_at_offsets(p, {QM_AT(0, Text, p.header), QM_AT(20, Text, p.folder), QM_AT(276, I4, p.folder_length)});
  auto& k = qm::CS_KCL_STEL;
  expect_fields_at_offsets(k, {QM_AT(0, Text, k.bar_texts[0]), QM_AT(32 * 199, Text, k.bar_texts[199]),
                               QM_AT(6400, I4, k.row_count), QM_AT(6404, I4, k.bar_row[0]),
                               QM_AT(6404 + 4 * 7999, I4, k.bar_row[7999])});
}

TEST_F(ModelBlocks, ImportedHostWordsLieAtTheirOffsets) {
  // The 8000 coordinate pairs end at 64000 but the node count lies at 64008, so the eight bytes
  // between must stay in the block.
  auto& xy = qmp::CXY_HV_FDT;
  expect_fields_at_offsets(xy, {QM_AT(0, R4, xy.xy[0][0]), QM_AT(4, R4, xy.xy[0][1]),
                                QM_AT(8 * 7999 + 4, R4, xy.xy[7999][1]), QM_AT(64008, I4, xy.node_count)});
  auto& pp = qmp::CPAPERPARA;
  expect_fields_at_offsets(pp, {QM_AT(4, R4, pp.drawing_scale)});
  // A cap record is 1224 bytes, and 128 of them after the count end at 156676, where the names
  // start. Within a record, piles are 16 bytes apart from 32, and each step has 16 x values (64
  // bytes) from 832; three steps end at 1024, where the y values start.
  auto& d = qmp::CDAIS;
  expect_fields_at_offsets(d, {
      QM_AT(0, I4, d.count), QM_AT(4, I4, d.caps[0].outline_kind), QM_AT(4 + 8, I4, d.caps[0].step_count),
      QM_AT(4 + 16, I4, d.caps[0].pile_count), QM_AT(4 + 20, I4, d.caps[0].step_integers[0]),
      QM_AT(4 + 32 + 16 * 45 + 4, R4, d.caps[0].piles[45].x), QM_AT(4 + 832 + 64 * 2 + 4 * 15, R4, d.caps[0].step_x[2][15]),
      QM_AT(4 + 1224 * 127 + 1024, R4, d.caps[127].step_y[0][0]), QM_AT(156676, Text, d.names[0]),
      QM_AT(159236, Text, d.texts[0][0]), QM_AT(159236 + 16, Text, d.texts[0][1]),
  });
  auto& id = qmp::CIDAIS;
  expect_fields_at_offsets(id, {QM_AT(0, I4, id.count), QM_AT(4, Text, id.names[0]), QM_AT(20484, R4, id.values[0])});
  auto& tp = qmp::CTYPEPILE;
  expect_fields_at_offsets(tp, {QM_AT(0, I4, tp.count), QM_AT(4 + 32 + 12, I4, tp.types[1].shape_or_code),
                                QM_AT(4 + 32 + 16, I4, tp.types[1].size_c)});
  auto& pl = qmp::CPILE;
  expect_fields_at_offsets(pl, {QM_AT(0, I4, pl.count), QM_AT(4 + 16 * 10239 + 12, R4, pl.piles[10239].angle),
                                QM_AT(163844, R4, pl.values[0]), QM_AT(204812, Text, pl.type_names[0])});
  // The reals are stored as five runs of 500, one whole run after another: run 4 starts at 2004 +
  // 4 * 2000 = 10004. Swapping the two dimensions would keep the size but move this element.
  auto& pc = qmp::CPOSTCASTJOINT;
  expect_fields_at_offsets(pc, {QM_AT(0, I4, pc.count), QM_AT(4, I4, pc.words[0]), QM_AT(2004, R4, pc.reals[0][0]),
                                QM_AT(10004 + 4 * 499, R4, pc.reals[4][499])});
  auto& dl = qmp::CDLQL;
  expect_fields_at_offsets(dl, {QM_AT(8, Text, dl.lbeam_names[0]), QM_AT(4008, Text, dl.qbeam_names[0])});
}

// The component-drawing blocks the host writes: the settings' nine words and the work block's tables.
TEST_F(ModelBlocks, ComponentDrawingBlocksLieAtTheirOffsets) {
  auto& p = qm::CCMPNTDRAWPARA;
  expect_fields_at_offsets(p, {
      QM_AT(0, I4, p.state), QM_AT(4, I4, p.fbeam_names), QM_AT(8, I4, p.tj_names), QM_AT(12, I4, p.lbeam_names),
      QM_AT(16, I4, p.qbeam_names), QM_AT(20, I4, p.pile_lengths), QM_AT(24, R4, p.label_scale),
      QM_AT(28, R4, p.label_size1), QM_AT(32, R4, p.label_size2),
  });
  // The elevation table has 32001 entries, index 0 included, so its last one at 64000 + 4 * 32000
  // = 192000 is followed directly by column_start at 192004.
  auto& v = qm::CVTDRAW;
  expect_fields_at_offsets(v, {
      QM_AT(0, I4, v.tj_kinds[0]), QM_AT(4 * 7999, I4, v.tj_kinds[7999]), QM_AT(32000, I4, v.dj_kinds[0]),
      QM_AT(32000 + 4 * 7999, I4, v.dj_kinds[7999]), QM_AT(64000, R4, v.vtelv[0]),
      QM_AT(64000 + 4 * 32000, R4, v.vtelv[32000]), QM_AT(192004, I4, v.column_start), QM_AT(192008, I4, v.wall_start),
      QM_AT(192012, I4, v.fwa_start), QM_AT(192016, I4, v.cap_start), QM_AT(192020, I4, v.total),
      QM_AT(192024, R4, v.upelv),
  });
}

// The plug-in names its exported blocks plainly, and the host library holds the one copy of its own.
TEST_F(ModelBlocks, BlocksCarryTheirPlainNames) {
  // A null path gives a handle on the running program and the libraries loaded with it. Equal
  // addresses below show that a lookup by name reaches the same object this test was linked
  // against, not a second copy.
  void* self = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(dlsym(self, "CXY_HV_FDT"), static_cast<void*>(&qmp::CXY_HV_FDT));
  EXPECT_EQ(dlsym(self, "CHVGJBZ"), static_cast<void*>(&qmp::CHVGJBZ));
  dlclose(self);

  const auto plugin = (qmtest::qmhost_path().parent_path() / "libquillmar.so").string();
  // RTLD_NOW resolves every undefined symbol at load, so a function the plug-in lacks fails here
  // rather than at its first call. RTLD_LOCAL keeps its symbols out of the global scope, hence the
  // lookups through this handle.
  void* module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  // EXPECT rather than ASSERT lets the loop report each absent name and still reach the dlclose.
  for (const char* name : {"CWQDAT", "CIFBEAMINRAFT", "CFBEAM", "CISLABBAND", "CRAFTLOAD", "CRAFT", "CIFBEAM", "CIRAFT",
                           "CJAN", "CPLASH", "CCOLWALLINEPOINT", "CPROJECT", "CS_KCL_STEL", "CCMPNTDRAWPARA", "CVTDRAW"})
    EXPECT_NE(dlsym(module, name), nullptr) << name;
  dlclose(module);
}

}  // namespace

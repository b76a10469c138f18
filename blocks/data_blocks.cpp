// One list of the blocks and one table of the rest, so that state added to the module is reset in one
// obvious place.
#include "blocks/data_blocks.h"

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "blocks/steel_stat_block.h"

namespace qm {
namespace {

struct Piece {
  const char* name;
  void (*reset)();
};

bool started = false;

const Piece kBlocks[] = {
    {"CNETDATA", reset_CNETDATA},
    {"CEDITSTACK", reset_CEDITSTACK},
    {"CFILENAMES", reset_CFILENAMES},
    {"CREINSITE", reset_CREINSITE},
    {"CMOTHERREIN", reset_CMOTHERREIN},
    {"CLAYREIN", reset_CLAYREIN},
    {"parameter blocks", reset_param_blocks},
    {"CCALCREIN", reset_CCALCREIN},
    {"CCALCUNIT", reset_CCALCUNIT},
    {"CREINTABLE", reset_CREINTABLE},
    {"CSTEELSTAT", reset_CSTEELSTAT},
    {"model blocks", reset_model_blocks},
    {"component-drawing blocks", reset_component_blocks},
    {"started flag", [] { started = false; }},
};

// Built on first use: pieces join from other files' static initialisers, in no fixed order.
std::vector<Piece>& joined() {
  static std::vector<Piece> pieces;
  return pieces;
}

}  // namespace

ModuleStatePiece::ModuleStatePiece(const char* name, void (*reset)()) { joined().push_back({name, reset}); }

void reset_module_state() {
  for (const Piece& p : kBlocks) p.reset();
  for (const Piece& p : joined()) p.reset();
}

std::vector<std::string> module_state_names() {
  std::vector<std::string> names;
  for (const Piece& p : kBlocks) names.emplace_back(p.name);
  for (const Piece& p : joined()) names.emplace_back(p.name);
  return names;
}

bool slab_started() { return started; }
void set_slab_started(bool s) { started = s; }

}  // namespace qm

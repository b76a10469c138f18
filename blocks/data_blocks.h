// The table of every piece of the module's state: the data blocks, and the stores and flags that live
// beside their own code (the component store, the integer-record stores, the section maps, the
// started and last-write flags, the forming limits, the dispatch observer). One reset empties all of
// it, as if the library had just been loaded, so no store can be forgotten by a second start-up.
#pragma once
#include <string>
#include <vector>

namespace qm {

// Empties every piece in the table. The library's load and unload and the tests call it and nothing
// else; the host's own blocks are the host's to reset, not the module's.
void reset_module_state();

// A piece of state kept outside the data blocks joins the table from its own file, at namespace
// scope, so that the table never has to include a folder above this one:
//   const ModuleStatePiece kStore("component store", [] { HzComponentStore.Clear(); });
class ModuleStatePiece {
 public:
  ModuleStatePiece(const char* name, void (*reset)());
};

// What the table holds, in the order the reset empties it (the data blocks first).
std::vector<std::string> module_state_names();

// True once a start-up has given the slab its file names and defaults; false before the first load
// and after a start-up that the model's limits stopped. The shut-down saves nothing without it, so
// no file is ever written under an empty name, and no figure is opened under one.
bool slab_started();
void set_slab_started(bool started);

}  // namespace qm

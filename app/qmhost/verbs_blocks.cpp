// Verbs with which the host does what it does outside the module's calls: `poke` writes values into
// a data block that the plug-in or the host exports (the host fills the blocks the module only reads,
// such as the component-drawing settings), and `model-3d` starts and ends a 3-D model, as the host's
// own view does around the drawing routines it calls in the 3-D state.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/qmhost/host.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/transcript.h"

namespace qmhost {
namespace {

// The block's address and size from the dynamic symbol table: the plug-in's blocks through its
// handle (which also reaches the host library it links), the host's own through the process.
bool find_block(Host& host, const std::string& name, unsigned char*& base, size_t& size) {
  for (void* handle : {host.plugin, RTLD_DEFAULT}) {
    if (!handle) continue;
    void* address = dlsym(handle, name.c_str());
    if (!address) continue;
    Dl_info info;
    void* entry = nullptr;
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) continue;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    // Only a data object is a block: a routine's name is no place to write to.
    if (ELF64_ST_TYPE(symbol->st_info) != STT_OBJECT || symbol->st_size == 0) return false;
    base = static_cast<unsigned char*>(address);
    size = symbol->st_size;
    return true;
  }
  return false;
}

constexpr const char* kPokeUsage = "usage: poke BLOCK OFFSET i2|i4|r4|text VALUE ...";

std::string poke(Host& host, const ScriptLine& line) {
  if (line.args.size() < 4) return kPokeUsage;
  const std::string& name = line.args[0];
  const std::string& kind = line.args[2];
  long long offset = 0;
  if (!to_whole(line.args[1], offset) || offset < 0) return "the offset takes a byte count from 0, not \"" + line.args[1] + "\"";
  if (kind != "i2" && kind != "i4" && kind != "r4" && kind != "text") return kPokeUsage;
  unsigned char* base = nullptr;
  size_t size = 0;
  if (!find_block(host, name, base, size)) return "\"" + name + "\" is not a data block the plug-in or the host exports";

  // Every value is checked before the first is written: a line either writes all of it or nothing.
  std::vector<unsigned char> bytes;
  for (size_t k = 3; k < line.args.size(); ++k) {
    const std::string& word = line.args[k];
    if (kind == "text") {
      const std::string gbk = qmp::utf8_to_gbk(word);
      bytes.insert(bytes.end(), gbk.begin(), gbk.end());
      continue;
    }
    if (kind == "r4") {
      float v = 0.0f;
      if (!to_real(word, v)) return "r4 takes a number, not \"" + word + "\"";
      unsigned char b[4];
      std::memcpy(b, &v, 4);
      bytes.insert(bytes.end(), b, b + 4);
      continue;
    }
    long long v = 0;
    const long long low = kind == "i2" ? -32768 : -2147483648LL, high = kind == "i2" ? 32767 : 2147483647LL;
    if (!to_whole(word, v) || v < low || v > high) return kind + " takes an integer of its size, not \"" + word + "\"";
    if (kind == "i2") {
      const int16_t w = static_cast<int16_t>(v);
      unsigned char b[2];
      std::memcpy(b, &w, 2);
      bytes.insert(bytes.end(), b, b + 2);
    } else {
      const int32_t w = static_cast<int32_t>(v);
      unsigned char b[4];
      std::memcpy(b, &w, 4);
      bytes.insert(bytes.end(), b, b + 4);
    }
  }
  if (static_cast<unsigned long long>(offset) > size || bytes.size() > size - static_cast<size_t>(offset))
    return "poke " + name + " would write past its end (" + std::to_string(size) + " bytes)";
  std::memcpy(base + offset, bytes.data(), bytes.size());
  qmp::transcript("poked " + name + " at " + std::to_string(offset) + ": " + std::to_string(bytes.size()) + " bytes");
  return {};
}

VerbRegistrar poke_verb("poke", VerbKind::Action,
                        "poke BLOCK OFFSET i2|i4|r4|text VALUE ...  writes values into an exported data block",
                        poke);

std::string model_3d(Host&, const ScriptLine& line) {
  if (line.args.size() != 1 || (line.args[0] != "begin" && line.args[0] != "end")) return "usage: model-3d begin|end";
  if (!m_pCfg) return "no graphics object";
  if (line.args[0] == "begin") {
    int32_t figure = 9999;
    m_pCfg->op_CURFIGURE(figure);
    m_pCfg->op_3DFIGURE(figure);
    qmp::transcript("3-D model begun");
    return {};
  }
  m_pCfg->op_3DBEGIN();
  if (!m_pCfg->op_IS3DOPEN()) m_pCfg->op_CLOSE3D();
  return {};
}

VerbRegistrar model_3d_verb("model-3d", VerbKind::Action,
                            "model-3d begin|end       starts a 3-D model; ends it and opens the view on it", model_3d);

}  // namespace
}  // namespace qmhost

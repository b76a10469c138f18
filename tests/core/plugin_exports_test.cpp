// The plug-in exports exactly what the host may call: EntryPoint and every row of the carried
// routines' list, under its plain name; nothing of the module's C++ is visible.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "components/carried_exports.h"
#include "fixtures/test_paths.h"

namespace {

TEST(PluginExports, EveryCarriedRoutineIsExportedUnderItsName) {
  const std::string plugin = (qmtest::binary_dir() / "bin" / "libquillmar.so").string();
  void* handle = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  EXPECT_NE(dlsym(handle, "EntryPoint"), nullptr);
  int rows = 0;
#define QM_CHECK_ROW(name, result, params, args) \
  ++rows;                                        \
  EXPECT_NE(dlsym(handle, #name), nullptr) << #name;
  QM_CARRIED_ROUTINES(QM_CHECK_ROW)
#undef QM_CHECK_ROW
  EXPECT_GE(rows, 40);
  // The C++ routines behind them stay hidden.
  EXPECT_EQ(dlsym(handle, "_ZN2qm15UPDATALOADSDATAERiS0_RfS1_S1_S1_S1_S0_"), nullptr);
  dlclose(handle);
}

}  // namespace

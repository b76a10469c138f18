// The readers work in the current folder, as the module does in the project folder. Each target reads
// its inputs in a scratch folder of its own and goes back afterwards, so that the paths given to the
// fuzzer (a corpus, a crashing input to run again) stay relative to the folder it was started in.
#pragma once
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qmfuzz {

// Makes a new folder "qm-fuzz-TAG-......" in the system's folder for temporary files; its path.
inline std::string make_temp_folder(const char* tag) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) std::abort();
  std::string pattern = (base / (std::string("qm-fuzz-") + tag + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

class ScratchFolder {
 public:
  // Makes the folder, removed again when the fuzzer ends; TAG names it for whoever finds it.
  static void make(const char* tag) {
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) std::abort();
    home() = here;
    scratch() = make_temp_folder(tag);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch(), ignored);
    });
  }
  ScratchFolder() {
    if (chdir(scratch().c_str()) != 0) std::abort();
  }
  ~ScratchFolder() {
    if (chdir(home().c_str()) != 0) std::abort();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  static std::string& scratch() {
    static std::string path;
    return path;
  }

 private:
  static std::string& home() {
    static std::string path;
    return path;
  }
};

}  // namespace qmfuzz

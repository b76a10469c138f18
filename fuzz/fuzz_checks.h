// What the fuzz targets share besides their scratch folder: the check that stops the fuzzer with the
// broken promise, the input laid down as the file its reader opens, a file's bytes to compare, an
// answer queued for the stand-in host, the count of message boxes a reader showed, and the test that
// a reader gave its file unit back closed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "base/replacing_write.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace qmfuzz {

// Stops the fuzzer, which keeps the input, with WHAT on the error stream.
inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

// Writes NAME with the SIZE bytes at DATA (an empty file for none).
inline void put_file(const char* name, const void* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// The bytes of NAME; empty when there is no such file.
inline std::string file_bytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Queues the stand-in host's answer WORD to the next VERB the module asks.
inline void answer(const char* verb, const char* word) {
  qmp::ScriptAnswer a;
  a.verb = verb;
  a.args = {word};
  qmp::ScriptQueue::instance().push(a);
}

// The message boxes the module showed since a target last set this to 0; counted once
// count_message_boxes has taken the transcript.
inline size_t message_boxes = 0;
inline void count_message_boxes() {
  qmp::set_transcript_sink([](std::string_view line) {
    if (line.rfind("message box", 0) == 0) ++message_boxes;
  });
}

// True when the unit the module's files are read through is still open after the reader ended.
inline bool file_unit_left_open() {
  const int32_t unit = qm::take_file_unit();
  const bool open = qmp::recio::inquire_unit(unit).opened;
  qm::give_back_file_unit(unit);
  return open;
}

}  // namespace qmfuzz

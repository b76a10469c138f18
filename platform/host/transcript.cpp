// The transcript sink: standard output for qmhost, a capture buffer for tests.
#include "platform/host/transcript.h"

#include <cstdio>

#include "platform/host/encoding.h"

namespace qmp {
namespace {
// Holds the one current sink, through which every line passes; replacing it hands back the
// previous one. A capture installs itself on construction and restores that previous sink on
// destruction, so nested captures must end in reverse order.
TranscriptSink& sink() {
  static TranscriptSink s = [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  };
  return s;
}
}  // namespace

void transcript(std::string_view utf8_line) {
  // An empty sink drops the line; calling an empty std::function would throw.
  if (sink()) sink()(utf8_line);
}

void transcript_gbk(std::string_view prefix_utf8, std::string_view gbk_text) {
  std::string line(prefix_utf8);
  line += gbk_to_utf8(gbk_text);
  transcript(line);
}

TranscriptSink set_transcript_sink(TranscriptSink s) {
  TranscriptSink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

TranscriptCapture::TranscriptCapture() {
  // The sink keeps a pointer to this object, so the capture must stay at its address while
  // installed.
  previous_ = set_transcript_sink([this](std::string_view line) { lines_.emplace_back(line); });
}

TranscriptCapture::~TranscriptCapture() { set_transcript_sink(std::move(previous_)); }

bool TranscriptCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, so a fragment occurring twice in one line adds one.
size_t TranscriptCapture::count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

std::string TranscriptCapture::text() const {
  std::string all;
  for (const auto& line : lines_) {
    all += line;
    all += '\n';
  }
  return all;
}

}  // namespace qmp

// The stand-in host's transcript: what a person at the real host would see (prompts, messages,
// dialogs, figure switches, files written, programs launched), one UTF-8 line at a time.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qmp {

using TranscriptSink = std::function<void(std::string_view utf8_line)>;

// Writes one line. The default sink prints to standard output.
void transcript(std::string_view utf8_line);
// The module's texts are GBK; this converts before writing.
void transcript_gbk(std::string_view prefix_utf8, std::string_view gbk_text);

// Replaces the sink; returns the previous one so a caller can restore it.
TranscriptSink set_transcript_sink(TranscriptSink sink);

// Collects the transcript for a test while it lives, then restores the previous sink.
class TranscriptCapture {
 public:
  TranscriptCapture();
  ~TranscriptCapture();
  TranscriptCapture(const TranscriptCapture&) = delete;
  TranscriptCapture& operator=(const TranscriptCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  std::string text() const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  TranscriptSink previous_;
};

}  // namespace qmp

// The host's pen read back when a drawing routine starts and set again when it ends, so that what a
// routine draws leaves the caller's pen as it found it; and the drawing modes of a drag, likewise.
#pragma once
#include <cstdint>

#include "base/cfg.h"
#include "platform/host/graphics.h"

namespace qm {

class SavedPen {
 public:
  SavedPen() { CFG_PEN(layer_, line_type_, width_, colour_, tag_); }
  ~SavedPen() { restore(); }
  SavedPen(const SavedPen&) = delete;
  SavedPen& operator=(const SavedPen&) = delete;

  void restore() const {
    if (layer_ != qmp::kReadBack) CFG_PEN(layer_, line_type_, width_, colour_, tag_);
  }
  int32_t layer() const { return layer_; }
  int32_t line_type() const { return line_type_; }
  int32_t colour() const { return colour_; }
  int32_t tag() const { return tag_; }

 private:
  int32_t layer_ = qmp::kReadBack, line_type_ = 0, width_ = 0, colour_ = 0, tag_ = 0;
};

// The exclusive-or and store modes a drag changes, set back as the drag found them however it ends.
class DragModes {
 public:
  DragModes() {
    CFG_XORMODE(xor_);
    CFG_STOREMODE(store_);
  }
  ~DragModes() {
    if (xor_ != qmp::kReadBack) CFG_XORMODE(xor_);
    if (store_ != qmp::kReadBack) CFG_STOREMODE(store_);
  }
  DragModes(const DragModes&) = delete;
  DragModes& operator=(const DragModes&) = delete;

 private:
  int32_t xor_ = qmp::kReadBack, store_ = qmp::kReadBack;
};

}  // namespace qm

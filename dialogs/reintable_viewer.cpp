// The schedule viewer: a modeless window with a picture that the schedule's painter fills and a
// vertical scroll bar whose position is the painter's vertical offset.
#include "dialogs/reintable_viewer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/gbk.h"
#include "blocks/data_blocks.h"
#include "blocks/reintable_block.h"
#include "dialogs/dialog_preview.h"
#include "platform/host/transcript.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_driver.h"

namespace qm {
namespace {

constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 400;
constexpr int32_t kLineStep = 1;
constexpr int32_t kPageStep = 40;
constexpr int32_t kRangePerRow = 10;
constexpr int32_t kSmallestRange = 40;
constexpr float kKeptOffset = 10.0f;  // a re-show keeps the vertical offset only up to this

class CQMReinTableDlg : public qmp::ModelessWindow {
 public:
  CQMReinTableDlg() : ModelessWindow(GBK("查看: 钢筋明细表")) { add_picture("reintable", kPictureWidth, kPictureHeight); }

  // Opening: both offsets 0.
  void open() {
    create();
    x_offset = 0;
    y_offset = 0.0f;
  }

  // The rows the viewer shows from now on: those of the schedule store as it stands.
  void take_rows() {
    const int32_t n = std::clamp(CREINTABLE.row_count, 0, kMaxReinTableRows);
    rows.assign(CREINTABLE.rows, CREINTABLE.rows + n);
  }

  ReinTablePainter painter = nullptr;
  int32_t x_offset = 0;
  float y_offset = 0.0f;
  std::vector<REINTABLE_ROW> rows;

 protected:
  // The painter reads the schedule store; the viewer's rows stand in it for the time of the paint.
  void on_paint_picture() override {
    if (!painter) return;
    const int32_t kept_count = CREINTABLE.row_count;
    const std::vector<REINTABLE_ROW> kept(CREINTABLE.rows, CREINTABLE.rows + rows.size());
    std::copy(rows.begin(), rows.end(), CREINTABLE.rows);
    CREINTABLE.row_count = static_cast<int32_t>(rows.size());
    paint_picture_preview(surface(), [this](int32_t& width, int32_t& height) {
      const float x = static_cast<float>(x_offset);
      painter(width, height, x, y_offset);
    });
    std::copy(kept.begin(), kept.end(), CREINTABLE.rows);
    CREINTABLE.row_count = kept_count;
  }

  void on_vscroll(qmp::ScrollAction action, int32_t thumb) override {
    int32_t pos = scroll_pos();
    switch (action) {
      case qmp::ScrollAction::LineUp: pos -= kLineStep; break;
      case qmp::ScrollAction::LineDown: pos += kLineStep; break;
      case qmp::ScrollAction::PageUp: pos -= kPageStep; break;
      case qmp::ScrollAction::PageDown: pos += kPageStep; break;
      case qmp::ScrollAction::Top: pos = scroll_min(); break;
      case qmp::ScrollAction::Bottom: pos = scroll_max(); break;
      case qmp::ScrollAction::Thumb: pos = thumb; break;
    }
    set_scroll_pos(pos);
    y_offset = static_cast<float>(scroll_pos());
    repaint();
  }
};

std::unique_ptr<CQMReinTableDlg>& viewer() {
  // A viewer still open when the process ends tells the driver it goes: the driver and the
  // transcript it writes to are made first, so that they are gone only after it.
  static const bool driver_first = [] {
    qmp::set_transcript_sink(qmp::set_transcript_sink(nullptr));
    qmp::ui_driver();
    return true;
  }();
  static std::unique_ptr<CQMReinTableDlg> v;
  (void)driver_first;
  return v;
}

// A new slab in the same run starts without a viewer.
const ModuleStatePiece kViewerPiece("schedule viewer", [] { viewer().reset(); });

}  // namespace

void SHOW_REINTABLE_WND(const int32_t& rows, ReinTablePainter painter) {
  std::unique_ptr<CQMReinTableDlg>& v = viewer();
  if (!v) {
    v = std::make_unique<CQMReinTableDlg>();
    v->open();
  }
  v->painter = painter;
  v->take_rows();
  v->set_scroll_range(1, std::max((rows + 2) * kRangePerRow, kSmallestRange));
  v->set_scroll_pos(1);
  v->y_offset = std::min(v->y_offset, kKeptOffset);
  v->show();
  v->repaint();
}

void HIDE_REINTABLE_WND() {
  if (viewer()) viewer()->hide();
}

void CLOSE_REINTABLE_WND() {
  if (!viewer()) return;
  viewer()->destroy();
  viewer().reset();
}

bool reintable_viewer_exists() { return viewer() != nullptr; }
bool reintable_viewer_shown() { return viewer() && viewer()->visible(); }
float reintable_viewer_offset() { return viewer() ? viewer()->y_offset : 0.0f; }

}  // namespace qm

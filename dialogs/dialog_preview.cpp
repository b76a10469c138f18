// The preview protocol shared by every dialog with a picture.
#include "dialogs/dialog_preview.h"

#include "base/cfg.h"

namespace qm {

void PAINT_DIALOG_PREVIEW(qmp::Dialog& dialog, std::string_view picture_id, const PreviewDrawing& draw) {
  const qmp::PictureSurface* picture = dialog.surface(picture_id);
  if (!picture) return;
  // The client rectangle of the picture control starts at its own origin.
  const int32_t left = 0, top = 0, right = picture->width, bottom = picture->height;
  int32_t width = right - left, height = bottom - top;
  int32_t device = picture->device, on = 1;
  int32_t previous = CFG_DRAWTODC(device, left, top, right, bottom, on);
  draw(width, height);
  int32_t off = 0;
  CFG_DRAWTODC(previous, left, top, right, bottom, off);
}

}  // namespace qm

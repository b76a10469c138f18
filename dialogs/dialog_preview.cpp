// The preview protocol shared by every dialog with a picture.
#include "dialogs/dialog_preview.h"

#include "base/cfg.h"

namespace qm {

void PAINT_DIALOG_PREVIEW(qmp::Dialog& dialog, std::string_view picture_id, const PreviewDrawing& draw) {
  paint_picture_preview(dialog.surface(picture_id), draw);
}

void paint_picture_preview(const qmp::PictureSurface* picture, const PreviewDrawing& draw) {
  if (!picture) return;
  // The client rectangle of the picture control starts at its own origin.
  const int32_t left = 0, top = 0, right = picture->width, bottom = picture->height;
  const int32_t previous = CFG_DRAWTODC(picture->device, left, top, right, bottom, 1);
  int32_t width = right - left, height = bottom - top;
  draw(width, height);
  CFG_DRAWTODC(previous, left, top, right, bottom, 0);
}

}  // namespace qm

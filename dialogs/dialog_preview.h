// The live preview of a dialog: the host's drawing is sent into the dialog's picture control, the
// dialog's drawing routine draws the figure at the picture's size, and drawing goes back to the plan.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/ui/dialog.h"

namespace qm {

// `draw` receives the picture's width and height (pixels, the client rectangle) and calls the
// drawing routine of its subsystem with them and the dialog's values. A dialog that reads its
// controls first does so before calling this.
using PreviewDrawing = std::function<void(int32_t& width, int32_t& height)>;
void PAINT_DIALOG_PREVIEW(qmp::Dialog& dialog, std::string_view picture_id, const PreviewDrawing& draw);
// The same into a picture that is not a dialog's (the schedule viewer's); nothing without one.
void paint_picture_preview(const qmp::PictureSurface* picture, const PreviewDrawing& draw);

}  // namespace qm

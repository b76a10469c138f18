// The last preview a dialog painted, as a picture file or a text dump: what the headless graphics
// object drew into that picture control (a picture rendered at about the control's width).
#pragma once
#include <string>

namespace qmp {

// A .txt file gets the text dump of the preview's entities, any other the rendered picture. False
// with a reason when no preview has been painted yet or the file cannot be written.
// With a control id, the preview that a picture control of that id painted last.
bool export_last_preview(const std::string& path, std::string& error, const std::string& control_id = {});

}  // namespace qmp

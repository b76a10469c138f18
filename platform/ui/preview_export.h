// The last preview a dialog painted, as a picture file: what the headless graphics object drew into
// that picture control, rendered at about the control's width.
#pragma once
#include <string>

namespace qmp {

// False with a reason when no preview has been painted yet or the file cannot be written.
bool export_last_preview(const std::string& path, std::string& error);

}  // namespace qmp

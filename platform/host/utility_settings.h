// The host utility library's own settings dialogs: text styles and layers. What the user changes
// there is the host's business; the stand-in records that the dialog was shown.
#pragma once
#include <string>
#include <vector>

namespace qmp {

// The host's text-style settings.
void znSetText();
// The host's layer settings for the named layers (GBK names); the result is the host's and unused.
int znSetLayer(const std::vector<std::string>& gbk_layer_names);

}  // namespace qmp

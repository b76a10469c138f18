// Verbs that set up the stand-in host itself rather than answer the module.
#include <cstdlib>

#include "app/qmhost/host.h"
#include "platform/host/program_launcher.h"

namespace qmhost {
namespace {

VerbRegistrar launch_verb("launch-result", VerbKind::Action,
                          "launch-result N          what starting a program answers from now on (below 32: it fails)",
                          [](Host&, const ScriptLine& line) -> std::string {
                            char* end = nullptr;
                            if (line.args.size() != 1) return "usage: launch-result N";
                            long v = std::strtol(line.args[0].c_str(), &end, 10);
                            if (*end != '\0') return "usage: launch-result N";
                            qmp::set_launch_result(static_cast<int>(v));
                            return {};
                          });

}  // namespace
}  // namespace qmhost

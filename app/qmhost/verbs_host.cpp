// Verbs that set up the stand-in host itself rather than answer the module.
#include "app/qmhost/host.h"
#include "platform/host/program_launcher.h"

namespace qmhost {
namespace {

VerbRegistrar launch_verb("launch-result", VerbKind::Action,
                          "launch-result N          what starting a program answers from now on (below 32: it fails)",
                          [](Host&, const ScriptLine& line) -> std::string {
                            int v = 0;
                            if (line.args.size() != 1 || !to_whole(line.args[0], v)) return "usage: launch-result N";
                            qmp::set_launch_result(v);
                            return {};
                          });

}  // namespace
}  // namespace qmhost

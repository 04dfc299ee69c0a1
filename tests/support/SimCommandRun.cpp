/*
 * Calls the simulator's command with two string streams in place of standard output and error, and
 * hands back its exit code and both texts.
 */
#include "support/SimCommandRun.h"

#include <sstream>

#include "harness/SimCommand.h"

CommandResult runSim(const std::vector<std::string>& args) {
    static const std::vector<std::string> searchPaths = {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res",
                                                         QZ_ASSET_DIR, QZ_ASSET_DIR "/res"};
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    result.code = runSimCommand(args, searchPaths, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

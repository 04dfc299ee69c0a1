/*
 * Passes the command line, without the program's name, and the resource folders fixed at build
 * time to the simulator's command runner.
 */
#include <iostream>
#include <string>
#include <vector>

#include "harness/SimCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::vector<std::string> searchPaths = {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res",
                                                  QZ_ASSET_DIR, QZ_ASSET_DIR "/res"};
    return runSimCommand(args, searchPaths, std::cout, std::cerr);
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// This process's own folder for the files that loaders read by name: under $QZ_FUZZ_SCRATCH
// when set, else in /dev/shm when there is one (no disk writes per input), else in /tmp.
// It is removed when the process exits, or after a crash by the next run that makes one.
const std::string& scratchFolder();
// Writes the bytes as `name` inside the scratch folder and returns the file's full path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);
// Removes everything inside the scratch folder, so the next input finds it empty.
void clearScratchFolder();

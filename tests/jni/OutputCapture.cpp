/*
 * Captures at the level of file descriptors, so output that bypasses C stdio, such as the VM's, is
 * caught too. A null _file marks a capture that is over, which lets the destructor follow an
 * earlier finish.
 */
#include "OutputCapture.h"

#include <unistd.h>

OutputCapture::OutputCapture()
    : _file(std::tmpfile()), _stdout(dup(STDOUT_FILENO)), _stderr(dup(STDERR_FILENO)) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (_file != nullptr) {
        dup2(fileno(_file), STDOUT_FILENO);
        dup2(fileno(_file), STDERR_FILENO);
    }
}

OutputCapture::~OutputCapture() {
    finish();
}

std::string OutputCapture::text() const {
    std::string text;
    if (_file == nullptr) {
        return text;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    char buffer[4096];
    ssize_t n = 0;
    // pread leaves the shared file position alone, so later output still lands at the end.
    for (off_t at = 0; (n = pread(fileno(_file), buffer, sizeof buffer, at)) > 0; at += n) {
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

std::string OutputCapture::finish() {
    if (_file == nullptr) {
        return {};
    }
    std::string written = text();
    dup2(_stdout, STDOUT_FILENO);
    dup2(_stderr, STDERR_FILENO);
    close(_stdout);
    close(_stderr);
    std::fclose(_file);
    _file = nullptr;
    return written;
}

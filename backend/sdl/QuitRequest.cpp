/*
 * Keeps a quit request as a flag that a signal or the game raises and the run loop polls with
 * take(), which clears it.
 */
#include "backend/sdl/QuitRequest.h"

#include <csignal>

namespace qz {

namespace {

volatile std::sig_atomic_t g_requested = 0;
volatile std::sig_atomic_t g_signals = 0;

void onQuitSignal(int signalNumber) {
    if (g_signals != 0) {
        // The default action comes back first, so the raise cannot enter this handler again.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    g_signals = 1;
    g_requested = 1;
}

}  // namespace

void QuitRequest::handleSignals() {
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGTERM, onQuitSignal);
}

void QuitRequest::request() {
    g_requested = 1;
}

bool QuitRequest::take() {
    if (g_requested == 0) {
        return false;
    }
    g_requested = 0;
    return true;
}

}  // namespace qz

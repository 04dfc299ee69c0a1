/*
 * Keeps the global pointer through which the program reaches its application delegate, set by the
 * delegate's constructor and cleared by its destructor.
 */
#include "engine/core/Application.h"

#include <cstdio>

namespace qz {

namespace {

Application* g_instance = nullptr;

}  // namespace

Application* Application::getInstance() {
    return g_instance;
}

Application::Application() {
    if (g_instance != nullptr) {
        std::fprintf(stderr,
                     "qz::Application: a second application delegate replaces the first; "
                     "create only one\n");
    }
    g_instance = this;
}

Application::~Application() {
    // A delegate that has been replaced must not clear its successor's pointer.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

}  // namespace qz

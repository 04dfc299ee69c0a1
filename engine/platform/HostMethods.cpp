/*
 * Owns the one installed host; installing another destroys the one before it.
 */
#include "engine/platform/HostMethods.h"

#include <utility>

namespace qz {

std::unique_ptr<HostMethods> HostMethods::_host;

HostMethods* HostMethods::get() {
    return _host.get();
}

void HostMethods::install(std::unique_ptr<HostMethods> host) {
    _host = std::move(host);
}

}  // namespace qz

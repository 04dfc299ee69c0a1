#include "engine/core/Event.h"

namespace qz {

Event::~Event() = default;

}  // namespace qz

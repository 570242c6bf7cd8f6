/*
 * Stores the text of the first non-empty error Recast logs and ignores every other message.
 */
#include "engine/nav/RecastContext.h"

namespace engine {

void RecastContext::doLog(const rcLogCategory category, const char* message, const int length) {
    if (category == RC_LOG_ERROR && _firstError.empty() && length > 0) {
        _firstError.assign(message, static_cast<std::size_t>(length));
    }
}

}  // namespace engine

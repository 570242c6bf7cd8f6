/*
 * Stores a copy of each line in order of writing, unless set to fail.
 */
#include "engine/services/MemoryAnalyticsJournal.h"

namespace engine {

Status MemoryAnalyticsJournal::WriteLine(std::string_view line) {
    if (_failing) {
        return Failure("the memory analytics journal was told to fail");
    }
    _lines.emplace_back(line);
    return Success();
}

}  // namespace engine

#include "game/services/analytics/AnalitycData.h"

namespace Korvan::Analytics {

int AnalitycData::CompareTo(const AnalitycData& other) const {
    // Only "equal" or "different" is asked for; there is no order between two records.
    return LastReportedMinutes == other.LastReportedMinutes &&
                   TotalTimeStorage == other.TotalTimeStorage
               ? 0
               : 1;
}

}  // namespace Korvan::Analytics

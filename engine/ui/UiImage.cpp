/*
 * Keeps NaN out of the fill, since std::clamp would pass it through.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiImage::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine

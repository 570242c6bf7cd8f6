/*
 * Makes a new panel fill its parent from the moment it is constructed.
 */
#include "engine/ui/UiPanel.h"

namespace engine {

UiPanel::UiPanel() {
    Stretch();
}

}  // namespace engine

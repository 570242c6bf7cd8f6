/*
 * Turns the engine's destroy callback into a call to ReleaseReferences.
 */
#include "game/core/DestroyedComponent.h"

void DestroyedComponent::OnDestroy() {
    ReleaseReferences();
}

/*
 * Hands destruction on to the derived component's own ReleaseReferences.
 */
#include "game/base/utils/DestroyedComponent.h"

void DestroyedComponent::OnDestroy() {
    ReleaseReferences();
}

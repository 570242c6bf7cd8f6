#pragma once

#include "engine/object/Behaviour.h"

// A component that lets go of what it refers to as soon as it is destroyed, instead of when
// its memory is finally freed at the end of the frame. Derived components say what to let
// go of in ReleaseReferences: clear their containers and null their pointers and handles.
// Derive through engine::Cloneable<Derived, DestroyedComponent>.
class DestroyedComponent : public engine::Behaviour {
public:
    // Final so a derived component cannot skip the release; put any other destroy-time
    // work in ReleaseReferences too.
    void OnDestroy() final;

protected:
    virtual void ReleaseReferences() = 0;
};

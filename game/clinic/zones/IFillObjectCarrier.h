#pragma once

#include "game/clinic/zones/FilledType.h"

// A person who carries supplies on the belt: the player character, and only it. Supply
// shelves serve exactly the people who are carriers and hand them their supply when a
// pick-up completes. The zones know the carrier through this contract rather than through
// the player's class, which is built on top of the zones.
class IFillObjectCarrier {
public:
    virtual ~IFillObjectCarrier() = default;

    // Carries this supply kind from now on, replacing whatever was carried; None carries
    // nothing.
    virtual void SetFillObject(FilledType filledType) = 0;

protected:
    IFillObjectCarrier() = default;
    IFillObjectCarrier(const IFillObjectCarrier&) = default;
    IFillObjectCarrier& operator=(const IFillObjectCarrier&) = default;
};

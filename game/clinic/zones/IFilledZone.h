#pragma once

#include "game/clinic/zones/FilledType.h"

// A station that takes supplies: the wash and healing stations and the pens. The player
// offers what it carries on entering the station's trigger volume.
class IFilledZone {
public:
    virtual ~IFilledZone() = default;

    // The station's stock is at its maximum.
    virtual bool IsFull() const = 0;
    // Offers the supply kind the player carries (None when empty-handed). True means the
    // station took it: its stock is back at the maximum and the player's supply is used up.
    // A station takes exactly its own kind, even when it is full already; for anything else
    // it answers false and the player keeps what it carries.
    virtual bool TryFill(FilledType playerFillObject) = 0;

protected:
    IFilledZone() = default;
    IFilledZone(const IFilledZone&) = default;
    IFilledZone& operator=(const IFilledZone&) = default;
};

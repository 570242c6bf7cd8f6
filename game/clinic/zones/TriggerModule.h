#pragma once

#include "engine/object/Cloneable.h"

// A marker the scene puts on a zone's trigger objects. It has no settings and no behaviour
// of its own; it only lets scene data and tools recognise such an object.
class TriggerModule final : public engine::Cloneable<TriggerModule> {};

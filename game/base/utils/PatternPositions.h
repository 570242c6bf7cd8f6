#pragma once

#include "engine/object/Cloneable.h"

// A marker component the scene places on objects; it has no settings and no behaviour.
class PatternPositions final : public engine::Cloneable<PatternPositions> {};

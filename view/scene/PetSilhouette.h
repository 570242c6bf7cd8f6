#pragma once

#include "view/scene/PetKind.h"

namespace frontend {

// How a kind of pet reads at a glance, in what the renderer adds to its model and how it
// moves it. The model itself (body, head, ears, tail) comes from the pet's template; the
// silhouette picks the details that tell the kinds apart when they are a few pixels tall.
enum class EarStyle { Pointed, Floppy, Small, Long };
enum class TailStyle { Upright, Wagging, Curly, Puff };
// What the renderer draws on the face: whiskers, a dark nose on a muzzle, nostrils on a
// flat snout, buck teeth.
enum class MuzzleStyle { Whiskers, DarkNose, Nostrils, BuckTeeth };
enum class Gait { Trot, Hop };

struct PetSilhouette {
    PetKind kind = PetKind::Cat;
    EarStyle ears = EarStyle::Pointed;
    TailStyle tail = TailStyle::Upright;
    MuzzleStyle muzzle = MuzzleStyle::Whiskers;
    Gait gait = Gait::Trot;
    // The tail's swing while awake: degrees either way and swings per second.
    float tailSwing = 10.0f;
    float tailRate = 0.6f;
    // Metres the pet sinks when it lies down when its template has no legs to tuck.
    float lieDrop = 0.04f;
};

// The silhouette of the kind; an unknown value gets the cat's.
const PetSilhouette& SilhouetteFor(PetKind kind);

}  // namespace frontend

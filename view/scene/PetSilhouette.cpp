#include "view/scene/PetSilhouette.h"

namespace frontend {

const PetSilhouette& SilhouetteFor(PetKind kind) {
    // Cats: pointed ears, an upright tail that sways slowly, whiskers.
    static constexpr PetSilhouette kCat{PetKind::Cat,
                                        EarStyle::Pointed,
                                        TailStyle::Upright,
                                        MuzzleStyle::Whiskers,
                                        Gait::Trot,
                                        12.0f,
                                        0.6f,
                                        0.04f};
    // Dogs: floppy ears, a tail that never stops wagging, a dark nose on the muzzle.
    static constexpr PetSilhouette kDog{PetKind::Dog,
                                        EarStyle::Floppy,
                                        TailStyle::Wagging,
                                        MuzzleStyle::DarkNose,
                                        Gait::Trot,
                                        28.0f,
                                        3.0f,
                                        0.05f};
    // Pigs: small ears, a curly tail with a wiggle, nostrils on the flat snout.
    static constexpr PetSilhouette kPig{PetKind::Pig,
                                        EarStyle::Small,
                                        TailStyle::Curly,
                                        MuzzleStyle::Nostrils,
                                        Gait::Trot,
                                        16.0f,
                                        1.6f,
                                        0.06f};
    // Rabbits: long ears, a puff of a tail, buck teeth, and they hop.
    static constexpr PetSilhouette kRabbit{PetKind::Rabbit,
                                           EarStyle::Long,
                                           TailStyle::Puff,
                                           MuzzleStyle::BuckTeeth,
                                           Gait::Hop,
                                           8.0f,
                                           2.2f,
                                           0.05f};
    switch (kind) {
        case PetKind::Cat:
            return kCat;
        case PetKind::Dog:
            return kDog;
        case PetKind::Pig:
            return kPig;
        case PetKind::Rabbit:
            return kRabbit;
    }
    return kCat;
}

}  // namespace frontend

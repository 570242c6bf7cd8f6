#pragma once

// The kind of a pet. The values are the ones scene data and the zones' settings use.
enum class AnimalType : int {
    Cat = 0,
    Dog = 1,
    Pig = 2,
    Rabbit = 3,
};

#pragma once

// A pet kind as spawn settings name it. Pigs and rabbits come in the other order than in
// AnimalType, so the two are mapped by name, never by value.
//
// It lives with the visitor, the first to read it; the spawner and the tutorial's spawn
// settings build on the visitor and use it from here.
enum class QueueSpawn : int {
    Cat = 0,
    Dog = 1,
    Rabbit = 2,
    Pig = 3,
};

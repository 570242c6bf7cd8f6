#pragma once

// The care a pet still needs. A pet holds exactly one of Nothing, Washing and Healing, and
// every test on it is an equality test; no combination of cares is ever formed.
enum class CareId : int {
    // A spawn setting only, meaning "washing or healing, picked per visitor"; a pet never
    // holds it.
    All = -1,
    Nothing = 0,
    Washing = 1,
    Healing = 2,
};

#pragma once

// Which work animation a person plays; the value is the animator's "workId".
enum class WorkId : int {
    Nothing = -1,
    Washing = 0,
    Healing = 1,
};

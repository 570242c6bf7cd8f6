#pragma once

#include <string>

// The kind of a service zone. The numbers are scene data (the progress timer's icon table
// names them), so they stay fixed.
enum class ActionID : int {
    Money = 0,      // cash desk, purchase area
    Reception = 1,  // reception desk
    Wash = 2,       // wash station
    Healing = 3,    // healing station
    Sleep = 4,      // sleep zone, animal action zone
    GetHeal = 5,    // shelf of healing supplies
    GetWash = 6,    // shelf of washing supplies
    GetEat = 7,     // shelf of food, and of any other supply
};

// The kind's name as the zones' log lines show it ("Reception"); a value outside the list
// reads as its number, so bad scene data still leaves a readable line.
std::string ActionIDName(ActionID actionID);

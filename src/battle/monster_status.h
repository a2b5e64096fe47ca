#pragma once
// Life state of the monster a monster view shows.

enum class MonsterStatus : int {
    Alive = 0,          // rolled or rebuilt and standing on the floor
    Eeten = 1,          // devoured since the run was loaded
    Dead = 2,           // the view was cleared: killed and left, swept away, or passed
    BeEatenBefore = 3,  // the save record says this floor's monster was already devoured
};

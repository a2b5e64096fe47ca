/*
 * Builds a display monster through the constructor that skips the save write.
 */
#include "battle/monster_view_obj.h"

MonsterViewObj::MonsterViewObj(const MonsterConfig& m, int _listOrder)
    : MonsterObj(m, _listOrder, NoSave{}) {}

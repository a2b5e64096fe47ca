/*
 * Wraps text in a colour tag by grade, checking the grade before it becomes an index; 3 picks
 * #009DFF.
 */
#include "config/the_utils.h"

#include <stdexcept>

std::string TheUtils::GetColStr(const std::string& str, int lvl) {
    if (lvl < 0 || lvl >= static_cast<int>(COLOR_BY_LVL.size()))
        throw std::out_of_range("no colour for grade " + std::to_string(lvl));
    return "<color=" + std::string(COLOR_BY_LVL[static_cast<std::size_t>(lvl)]) + ">" + str +
           "</color>";
}

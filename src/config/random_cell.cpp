/*
 * Fills a draw cell from its table row field by field; later weight changes touch only the cell.
 */
#include "config/random_cell.h"

RandomCell::RandomCell(const RandomConfig& row) {
    CopyFieldObjToObj(row, *this);
}

void CopyFieldObjToObj(const RandomConfig& from, RandomCell& to) {
    to.Id = from.Id;
    to.randomId = from.randomId;
    to.randomType = from.randomType;
    to.randomRes = from.randomRes;
    to.probility = from.probility;
}

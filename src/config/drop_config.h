#pragma once
// A row of the "Drop" table: what a floor's first kill drops; Id = the floor's stepNum.

#include <string>

#include "config/record_reader.h"

struct DropConfig {
    static constexpr const char* CLASS_NAME = "DropConfig";

    int Id = 0;
    std::string dName;
    int gold = 0;  // before the hero's gold bonus

    static DropConfig Read(RecordReader& r) {
        DropConfig c;
        c.Id = r.Id();
        c.dName = r.Text("dName");
        c.gold = r.Int("gold");
        return c;
    }
};

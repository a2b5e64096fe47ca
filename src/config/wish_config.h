#pragma once
// A row of the "Wish" table. The Id picks what the wish favours (1..5: a
// monster family, 6: the kinds already devoured, 7: the star-up monster).

#include <string>

#include "config/record_reader.h"

struct WishConfig {
    static constexpr const char* CLASS_NAME = "WishConfig";

    int Id = 0;
    std::string wName;
    int lvl = 0;  // colour level of the name, 1..5
    std::string tip;
    float probility = 0;  // share of the floor's draw given to the favoured kinds

    static WishConfig Read(RecordReader& r) {
        WishConfig c;
        c.Id = r.Id();
        c.wName = r.Text("wName");
        c.lvl = r.Int("lvl");
        c.tip = r.Text("tip");
        c.probility = r.Float("probility");
        return c;
    }
};

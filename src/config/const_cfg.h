#pragma once
// Fixed numbers of the game.

struct ConstCfg {
    static constexpr int DROP_RAN_ID = 1000;  // kept with the table set; nothing reads it
    static constexpr int CMN_MNSTR_ID = 100;  // the star-up monster: devouring it gives a star
    static constexpr int CLEAN_COST = 10;     // gold for a sweep
    static constexpr int EAT_COST = 30;       // gold for a devour
    static constexpr int WISH_GOLD = 50;      // gold for trading a wish away; also a new run's gold
};

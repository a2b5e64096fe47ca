/*
 * Leaves the choice bar at once; the run record stays unused.
 */
#include "bot/naive_policy.h"

void NaivePolicy::OnBar(Bot& bot, Bot::RunRecord& /*r*/) {
    bot.NextFloor();
}

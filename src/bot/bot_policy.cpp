/*
 * Builds the chosen policy as a new object that the caller owns.
 */
#include "bot/bot_policy.h"

#include "bot/careful_policy.h"
#include "bot/frugal_policy.h"
#include "bot/naive_policy.h"

std::unique_ptr<BotPolicy> BotPolicy::Make(Bot::Policy policy) {
    switch (policy) {
        case Bot::Policy::Careful:
            return std::make_unique<CarefulPolicy>();
        case Bot::Policy::Frugal:
            return std::make_unique<FrugalPolicy>();
        case Bot::Policy::Naive:
            break;
    }
    // Naive breaks to here, and so would a value outside the enum.
    return std::make_unique<NaivePolicy>();
}

#pragma once
// The floating text tip through which the game reports refusals and results:
// a pooled "TipWord" rises from the centre of the screen and goes back to the
// pool when it arrives.

#include <string>

#include "platform/component.h"

class TipWordSc : public vl::ComponentOf<TipWordSc> {
public:
    static constexpr const char* TIP_WORD_NM = "TipWord";
    static constexpr float RISE_TO = 300;

    static void Show(const std::string& str, float _time = 2.2f);
};

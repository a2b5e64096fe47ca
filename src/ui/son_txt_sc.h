#pragma once
// A button with a label: the first text label among its children.

#include <string>

#include "platform/component.h"
#include "platform/text.h"

class SonTxtSc : public vl::ComponentOf<SonTxtSc> {
public:
    SonTxtSc() = default;
    SonTxtSc(const SonTxtSc& o) : vl::ComponentOf<SonTxtSc>(o) {}
    void OnCreate() override;
    void SetTxt(const std::string& s);

    vl::Text* Txt = nullptr;
};

#pragma once
// A tab: a toggle whose label comes from its group (SwitchBtnGroupSc on the
// parent, by sibling index) and changes colour with its state.

#include <functional>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/text.h"

class ToggleBtnSc;
using ToggleCallback = std::function<void(ToggleBtnSc*)>;

class ToggleBtnSc : public vl::ComponentOf<ToggleBtnSc> {
public:
    static constexpr const char* kProps[] = {"onTxtColor", "offTxtColor"};

    void OnCreate() override;
    void OnActivate() override;
    void OnValueChanged(bool value);
    void UpdateView();
    void Load(const nlohmann::json& props) override;

    vl::Text* mText = nullptr;
    vl::Color onTxtColor = vl::Color::White();
    vl::Color offTxtColor = vl::Color(0.66f, 0.64f, 0.6f);
    ToggleCallback onUpdateView;
    ToggleCallback onIsOn;
    ToggleCallback onIsOff;
};

/*
 * Gives a tab its label and keeps its text colour and callbacks in step with its toggle. OnCreate
 * hooks the toggle; each activation takes the label from the parent's group and, a short wait
 * later, passes the present state to OnValueChanged. So onIsOn or onIsOff also runs after a
 * showing without any tap, and handlers must bear repeated calls for the same state.
 */
#include "ui/toggle_btn_sc.h"

#include <nlohmann/json.hpp>

#include "platform/node.h"
#include "platform/prop_reader.h"
#include "platform/toggle.h"
#include "shell/some_utils.h"
#include "ui/switch_btn_group_sc.h"

void ToggleBtnSc::Load(const nlohmann::json& props) {
    onTxtColor = vl::PropReader::ColorOf(props, "onTxtColor", onTxtColor);
    offTxtColor = vl::PropReader::ColorOf(props, "offTxtColor", offTxtColor);
}

void ToggleBtnSc::OnCreate() {
    if (auto* t = node()->GetComponent<vl::Toggle>()) t->AddValueChanged([this](bool v) { OnValueChanged(v); });
}

void ToggleBtnSc::OnActivate() {
    mText = node()->GetComponentInChildren<vl::Text>(true);
    if (vl::Node* p = node()->parent())
        if (auto* group = p->GetComponent<SwitchBtnGroupSc>()) {
            size_t i = static_cast<size_t>(node()->siblingIndex());
            // Sibling index 2 takes btnNames[2]; a tab beyond the end of the list keeps the text
            // it has.
            if (mText && i < group->btnNames.size()) mText->SetText(group->btnNames[i]);
        }
    // Match the colour and the callbacks to the state the toggle is shown in,
    // once its group has settled.
    SomeUtils::WaitOneFrame(node(), [this] {
        if (auto* t = node()->GetComponent<vl::Toggle>()) OnValueChanged(t->isOn());
    });
}

void ToggleBtnSc::OnValueChanged(bool value) {
    if (value) {
        if (onIsOn) onIsOn(this);
        if (mText) mText->SetColor(onTxtColor);
    } else {
        if (onIsOff) onIsOff(this);
        if (mText) mText->SetColor(offTxtColor);
    }
}

void ToggleBtnSc::UpdateView() {
    if (onUpdateView) onUpdateView(this);
}

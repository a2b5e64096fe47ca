/*
 * Replaces the tab labels from the btnNames property; a missing property leaves them alone, and
 * anything but an array of strings throws PropError.
 */
#include "ui/switch_btn_group_sc.h"

#include <nlohmann/json.hpp>

#include "platform/prop_reader.h"

void SwitchBtnGroupSc::Load(const nlohmann::json& props) {
    if (!props.contains("btnNames")) return;
    const auto& names = props["btnNames"];
    if (!names.is_array()) throw vl::PropError("btnNames", "btnNames must be an array of strings");
    btnNames.clear();
    for (const auto& n : names) {
        if (!n.is_string()) throw vl::PropError("btnNames", "btnNames must be an array of strings");
        btnNames.push_back(n.get<std::string>());
    }
}

#pragma once
// The parent of a row of tabs: the tabs' labels, in sibling order.

#include <string>
#include <vector>

#include "platform/component.h"

class SwitchBtnGroupSc : public vl::ComponentOf<SwitchBtnGroupSc> {
public:
    static constexpr const char* kProps[] = {"btnNames"};
    void Load(const nlohmann::json& props) override;

    std::vector<std::string> btnNames;
};

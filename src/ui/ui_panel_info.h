#pragma once
// A panel type name and its resource path; kept for tools that list panels.

#include <string>

class UIPanelInfo {
public:
    const std::string& PanelType() const { return panelType_; }
    void SetPanelType(std::string s) { panelType_ = std::move(s); }
    const std::string& Path() const { return path_; }
    void SetPath(std::string s) { path_ = std::move(s); }

private:
    std::string panelType_;
    std::string path_;
};

#pragma once
// Display-type descriptor of a panel. Carried with every panel for layouts
// that want it; the panel manager itself never reads it.

enum class UIFormsType : int { Normal = 0, Fixed = 1, PopUp = 2 };
enum class UIFormsShowMode : int { Normal = 0, ReverseChange = 1, HideOther = 2 };
enum class UIFormsLucenyType : int { Lucency = 0, Translucence = 1, ImPenetrable = 2, Pentrate = 3 };

class UIType {
public:
    bool IsClearReverseChange = false;
    UIFormsType uiFormsType = UIFormsType::Normal;
    UIFormsShowMode uiFormsShowMode = UIFormsShowMode::Normal;
    UIFormsLucenyType uiFormsLucencyType = UIFormsLucenyType::Lucency;
};

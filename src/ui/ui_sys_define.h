/*
 * Plain string constants, node names and one resource path, which code can read without an
 * instance; being constexpr static members, they are ready before start-up code runs and cannot be
 * changed.
 */
#pragma once
// Names of the canvas nodes the UI is built on.

class UISysDefine {
public:
    static constexpr const char* SYS_CANVAS_NODE_NAME = "Canvas";
    static constexpr const char* SYS_CANVAS_NORMAL_NODE_NAME = "UINormal";
    static constexpr const char* SYS_CANVAS_UICAMERA_NODE_NAME = "MainUICamera";
    static constexpr const char* SYS_CANVAS_UIMASK_NODE_NAME = "UIMaskPanel";
    static constexpr const char* SYS_CANVAS_FIXED_NODE_NAME = "UIFixed";
    static constexpr const char* SYS_CANVAS_POPUP_NODE_NAME = "UIPopUp";
    static constexpr const char* UI_JSON_PATH = "Qorin/JsonCfg/UIPanelType";
};

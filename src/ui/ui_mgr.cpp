/*
 * Binds the UI to an engine's scene and builds panels from their prefabs on demand. Attach must
 * run first: it finds the canvas and its layers and gives SomeUtils the engine its waits need.
 * loadUIPanelToCachDic hands back a cached panel or turns to loadUIPanel, which instantiates the
 * panel, sorts it into a layer, hides it and caches it. Showing it is left to the caller.
 */
#include "ui/ui_mgr.h"

#include "platform/engine.h"
#include "platform/pool_manager.h"
#include "platform/prefab.h"
#include "shell/q_resource.h"
#include "shell/some_utils.h"
#include "ui/dialog_panel.h"
#include "ui/ui_sys_define.h"

namespace {
// Replaces only the first {0}; a text without one comes back unchanged.
std::string Format(const char* fmt, const std::string& arg) {
    std::string s = fmt;
    auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, arg);
    return s;
}
}  // namespace

UIMgr::~UIMgr() {
    // Cleared only while it is still this manager's engine, so one set later by another manager
    // stays in place.
    if (engine_ && SomeUtils::engine() == engine_) SomeUtils::SetEngine(nullptr);
}

void UIMgr::Attach(vl::Engine& engine) {
    engine_ = &engine;
    SomeUtils::SetEngine(&engine);
    canvasTf = engine.root()->Find(UISysDefine::SYS_CANVAS_NODE_NAME);
    NormalTf = canvasTf ? canvasTf->Find(UISysDefine::SYS_CANVAS_NORMAL_NODE_NAME) : nullptr;
    dialogUI = canvasTf ? canvasTf->Find("DialogUI") : nullptr;
    uiPool = engine.pools().Get(UI_POOL_NAME);
}

BasePanel* UIMgr::loadUIPanelToCachDic(const std::string& typeName) {
    auto it = uiCacheDics.find(typeName);
    if (it != uiCacheDics.end() && it->second && vl::Node::FromId(it->second->node()->id())) return it->second;
    return loadUIPanel(typeName);
}

// Makes a fresh copy on each call and overwrites the cache entry of that name. A failure is logged
// and gives null, with the cache left as it was.
BasePanel* UIMgr::loadUIPanel(const std::string& tName) {
    vl::Node* copy = nullptr;
    if (canvasTf)
        if (const vl::Prefab* res = QResource::LoadRes(tName, QResource::MatchMode::UIPanel)) copy = res->Instantiate(canvasTf);
    if (!canvasTf || !copy) {
        vl::Log::Error(Format(
            "UIMgr/LoadUIPanel()/‘_CanvasTransform’ Or ‘goCloneUIPrefab’==NULL!  , 方法参数 uIPanelType={0}，请检查！",
            tName));
        vl::Log::Error(Format("UIMgr/LoadUIPanel()/ 出现不可预知错误，请检查！ 方法参数 uIPanelType={0} ", tName));
        return nullptr;
    }
    BasePanel* panel = copy->GetComponent<BasePanel>();
    if (!panel) {
        vl::Log::Error(Format(
            "UIMgr/LoadUIPanel()/ basePanel==null！,请先确认克隆对象上是否加载了BasePanel的子类。参数 uIPanelType='{0}' ",
            tName));
        return nullptr;
    }
    // If the wanted layer is missing, the panel stays directly under the canvas, where it was
    // instantiated.
    if (dynamic_cast<DialogPanel*>(panel)) {
        if (dialogUI) copy->SetParent(dialogUI, true);
    } else if (NormalTf) {
        copy->SetParent(NormalTf, false);
    }
    copy->SetActive(false);
    uiCacheDics[tName] = panel;
    return panel;
}

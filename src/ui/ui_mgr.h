#pragma once
// The panel manager: one instance of every panel class, made on first use
// from the layout named after the class, kept for the life of the game.
//
//     UIMgr::Ins().ShowPanel<StartPanel>();      // a full screen
//     UIMgr::GU<HeroPanel>()->PopUp();           // a slide panel
//     UIMgr::GU<MonsterDlg>()->PopUp(monster);   // a dialog
//
// Full screens and slide panels live under "Canvas/UINormal", dialogs under
// "Canvas/DialogUI". The manager also hands out the shared UI pool.

#include <map>
#include <string>

#include "platform/log.h"
#include "platform/node.h"
#include "shell/q_singleton.h"
#include "ui/screen_curtain.h"
#include "ui/base_panel.h"
#include "ui/game_links.h"

namespace vl {
class Engine;
class Pool;
}

class UIMgr : public QSingleton<UIMgr> {
public:
    static constexpr const char* UI_POOL_NAME = "UI_POOL_NAME";

    UIMgr() = default;
    ~UIMgr();
    // Binds the manager to the scene of `engine`: its canvas nodes (when
    // there is a "Canvas") and its UI pool. The game's scene does this when
    // it is built; until then no panel can be made and nothing waits.
    void Attach(vl::Engine& engine);
    // The engine of the scene the manager is bound to, or null.
    vl::Engine* engine() const { return engine_; }
    // How the screens reach each other (see GameLinks); they go with the manager.
    GameLinks& links() { return links_; }

    template <class T>
    T* GetUI() {
        try {
            const std::string key = T::kPanelName;
            if (!uiCacheDics.count(key)) loadUIPanel(key);
            auto it = uiCacheDics.find(key);
            if (it == uiCacheDics.end()) return nullptr;
            return dynamic_cast<T*>(it->second);
        } catch (const std::exception& e) {
            vl::Log::Error(std::string("UIMgr/GetUI(): ") + e.what());
            return nullptr;
        }
    }
    template <class T>
    static T* GU() {
        return Ins().GetUI<T>();
    }
    template <class T>
    void ShowPanel() {
        T* p = GetUI<T>();
        if (!p) {
            vl::Log::Info("面板为空！！");
            return;
        }
        p->OnEnter();
        // A dialog still shrinking away finishes closing before the new
        // screen shows.
        if (ScreenCurtain* c = ScreenCurtain::Current()) c->CoverWhileDialogsClose();
    }
    template <class T>
    void ClosePanel() {
        if (T* p = GetUI<T>()) p->OnExit();
    }
    template <class T>
    void Destroy() {
        if (T* p = GetUI<T>()) p->DestoryPanel();
        uiCacheDics.erase(T::kPanelName);
    }

    BasePanel* loadUIPanelToCachDic(const std::string& typeName);
    BasePanel* loadUIPanel(const std::string& tName);

    vl::Node* canvasTf = nullptr;
    vl::Node* NormalTf = nullptr;
    vl::Node* dialogUI = nullptr;
    std::map<std::string, BasePanel*> uiCacheDics;
    vl::Pool* uiPool = nullptr;

  private:
    vl::Engine* engine_ = nullptr;
    GameLinks links_;
};

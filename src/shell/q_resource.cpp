/*
 * Turns a short path and a mode into a resource path, which the two loaders hand on to the
 * platform.
 */
#include "shell/q_resource.h"

#include "platform/prefab.h"
#include "platform/resources.h"

std::string QResource::ResPath(std::string_view path, MatchMode mode) {
    switch (mode) {
        // The prefixes end in a slash, so path should not begin with one: "a/b" becomes
        // "Qorin/a/b" here and "Qorin/Prefab/UIPanel/a/b" for UIPanel.
        case MatchMode::AutoMatch:
            return "Qorin/" + std::string(path);
        case MatchMode::UIPanel:
            return "Qorin/Prefab/UIPanel/" + std::string(path);
        default:
            return std::string(path);
    }
}

const vl::Prefab* QResource::LoadRes(std::string_view path, MatchMode mode) {
    return vl::Prefab::TryLoad(ResPath(path, mode));
}

std::optional<std::string> QResource::LoadText(std::string_view path, MatchMode mode) {
    return vl::Resources::ReadText(ResPath(path, mode));
}

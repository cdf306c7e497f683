#pragma once

#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"

/// A manifest entry and whatever has been loaded from it.
struct ResourceSlot {
    ResourceEntry entry;
    bool loadTried = false;
    /// Why the last try to load it failed.
    std::string failure;
    std::unique_ptr<Asset> asset;
    Ref<SceneObject> root;
    std::vector<std::unique_ptr<Object>> inlineAssets;
    std::optional<Json> json;

    /// The one that hides the others, or else the one from `from`.
    static ResourceSlot* Find(std::string_view kind, std::string_view name, const ContentSource* from = nullptr);

    /// The file as JSON; null, after an error has been logged, if it does not parse.
    const Json& Parsed();
    /// The last part of the resource name.
    std::string ShortName() const { return entry.name.substr(entry.name.rfind('/') + 1); }
};

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"

/// Downloaded content: a zip of baked files with a manifest of their own. While it is mounted, `Resources` finds its
/// entries too, but the game's own of the same name come first: content from outside cannot take the place of the
/// game's. `LoadAsset` gives the bundle's own. Dropping it unloads it. Main thread only.
class AssetBundle {
public:
    /// Null if there is no content, or it has no readable manifest.
    static std::shared_ptr<AssetBundle> Mount(std::shared_ptr<const ContentSource> content);
    ~AssetBundle() { Unload(); }
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// Destroys everything that was loaded from it.
    void Unload();

    bool Contains(std::string_view kind, std::string_view name) const;
    std::vector<std::string> Names(std::string_view kind) const;
    /// Nothing unless this bundle has the resource.
    template <class T>
    Ref<T> LoadAsset(std::string_view name) const {
        const std::string_view kind = RefTargetOf<T>().resourceKind;
        return dynamic_cast<T*>(Resources::LoadObject(name, RefTargetOf<T>(), m_content.get()));
    }

private:
    explicit AssetBundle(std::shared_ptr<const ContentSource> content) : m_content(std::move(content)) {}

    std::shared_ptr<const ContentSource> m_content;
};

/*
 * Ties one content source to Resources for as long as the bundle holds it: Mount registers it,
 * lookups name it and Unload withdraws it.
 */
#include "platform/bundles/AssetBundle.h"

std::shared_ptr<AssetBundle> AssetBundle::Mount(std::shared_ptr<const ContentSource> content) {
    if (!content || !Resources::Mount(content, true)) return nullptr;
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(content)));
}

void AssetBundle::Unload() {
    if (m_content) Resources::Unmount(m_content.get());
    m_content.reset();
}

bool AssetBundle::Contains(std::string_view kind, std::string_view name) const {
    return m_content && Resources::Find(kind, name, m_content.get());
}

std::vector<std::string> AssetBundle::Names(std::string_view kind) const {
    std::vector<std::string> names = Resources::Names(kind);
    // Resources can list names from other content, so only those found in this bundle stay; after
    // Unload none do.
    std::erase_if(names, [&](const std::string& name) { return !Contains(kind, name); });
    return names;
}

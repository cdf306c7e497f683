#pragma once

#include "engine/assets/Resources.h"

namespace ResourceLoader {

/// Nothing, quietly, when there is no such resource.
template <class T = Asset>
Ref<T> Load(std::string_view path) {
    return Resources::Load<T>(path);
}

}  // namespace ResourceLoader

namespace ExtensionsStringBuilder {

/// Like `ResourceLoader::Load`, but a missing resource is logged.
template <class T>
Ref<T> ResourceLoad(std::string_view path) {
    const Ref<T> resource = ResourceLoader::Load<T>(path);
    if (!resource) Log::Error("Resource: '{}' not found.", path);
    return resource;
}

}  // namespace ExtensionsStringBuilder

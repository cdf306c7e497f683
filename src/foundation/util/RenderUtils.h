#pragma once

#include "engine/render/RenderTexture.h"

namespace RenderUtils {

/// Copies what has been drawn into a plain texture. It waits for the GPU.
inline void RenderTexToTex(Ref<RenderTexture> renderTexture, Ref<Texture> texture) {
    if (renderTexture) texture->SetPixels(renderTexture->ReadPixels());
}

}  // namespace RenderUtils

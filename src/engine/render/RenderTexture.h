#pragma once

#include "engine/render/Texture.h"

/// A texture that a camera draws into or a compute kernel writes as an rgba8 image. Its four bytes a pixel are kept
/// exactly as written, with no gamma, so they can carry data as well as colours. One made `RGBA16F` keeps what is
/// drawn into it as half floats, for data that a byte would round to too few steps.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    ~RenderTexture() override;

    /// Whether the GPU draws into `RGBA16F` textures, blending included. Needs a context.
    static bool CanDrawFineValues();

    /// Makes it on the GPU now rather than at first use. False when that is not possible.
    bool Create() const;
    /// Frees the GPU's memory; the next use starts from transparent black.
    void Release();

    /// Transparent black when there is no context. Half floats come as bytes, rounded and clamped to 0..1.
    Bitmap ReadPixels() const override;

    // For the scene renderer.

    void Bind() const;
    /// Gives the bound texture a stencil buffer, which only one that shows sprite masks needs.
    void AttachStencil() const;

private:
    mutable unsigned m_framebuffer = 0;
    mutable unsigned m_stencil = 0;
};

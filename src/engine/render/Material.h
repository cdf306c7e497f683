#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

class GpuProgram;
class Shader;
class Sprite;
class Texture;

/// How what a shader returns (premultiplied) meets what is already there.
enum class BlendMode {
    NORMAL,
    ADDITIVE,  ///< Adds light, and leaves the target's alpha alone.
    MULTIPLY,
    SCREEN,
    REPLACE,  ///< Writes all four channels as they are, for targets that hold data.
    MAXIMUM,  ///< Keeps the larger value of each channel.
};

/// A shader with a blend mode and values for its uniforms. Sprites, images and text bring their own texture; meshes,
/// lines and trails show the material's, which in content is a sprite.
///
///     {"type": "Material", "m_shader": "planet", "m_blend": "ADDITIVE", "m_sprite": "fx/ribbon",
///      "m_floats": {"_Speed": 2}, "m_colors": {"_Color2": "#ff8800"}}
///
/// The stock ones are "materials/normal", "materials/additive", "materials/multiply" and "materials/special".
class Material : public Asset {
public:
    void Describe(Fields& fields) override;

    static const Material& Default();
    std::unique_ptr<Material> Copy() const;

    Ref<::Shader> Shader() const { return m_shader; }
    void SetShader(Ref<::Shader> shader) { m_shader = shader; }
    /// Inline, since the scene renderer asks it of every renderer in sight.
    const ::Shader& ActiveShader() const {
        const ::Shader* shader = m_shader.Get();
        return shader ? *shader : DefaultShader();
    }
    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }
    /// Its picture changes so gradually that a tall screen may show it drawn at fewer rows and stretched.
    bool IsSmooth() const { return m_smooth; }
    void SetSmooth(bool smooth) { m_smooth = smooth; }

    // Values go by the uniform's name. One that was never set is zero, except "_Color", which is white.

    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value) { m_colors[name] = value; }
    Vec4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const Vec4& value) { m_vectors[name] = value; }
    /// A texture set as "_MainTex" takes the place of the sprite.
    Ref<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, Ref<Texture> texture) { m_textures[name] = texture; }

    /// Scrolling and tiling need a sprite that was drawn with data-wrap="repeat".
    Vec2 TextureOffset() const { return m_offset; }
    void SetTextureOffset(Vec2 offset) { m_offset = offset; }
    Vec2 TextureScale() const { return m_tiling; }
    void SetTextureScale(Vec2 tiling) { m_tiling = tiling; }
    /// Where a mesh's 0..1 coordinates land in the main texture, after tiling, offset and the sprite's place.
    Rect MainUv() const;

    /// Sets the blend mode, program and values for a draw call. Null when the shader is broken.
    const GpuProgram* Apply(const Texture* mainTexture) const;
    /// Whether applying the other one would set all the same: such materials can share a draw call, as the copies
    /// of a material written in place in a template do.
    bool AppliesAlike(const Material& other) const;

private:
    static const ::Shader& DefaultShader();

    Ref<::Shader> m_shader;
    BlendMode m_blend = BlendMode::NORMAL;
    bool m_smooth = false;
    Ref<Sprite> m_sprite;
    Vec2 m_tiling{1.0f, 1.0f};
    Vec2 m_offset;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, Ref<Sprite>> m_sprites;  ///< Further samplers; each needs data-atlas="none".
    std::map<std::string, Ref<Texture>> m_textures;
};

/*
 * Looks up a material's values by uniform name and turns them into GL state for a draw call. Apply
 * walks the inputs that the program declares and asks GetVector or GetTexture for each, so the
 * order of lookup in those two decides what is drawn. AppliesAlike compares the same state without
 * touching GL; whatever else Apply comes to read has to be compared there too, or unlike materials
 * would share a draw call.
 */
#include "engine/render/Material.h"

#include <epoxy/gl.h>

#include "engine/core/Fields.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/gpu/GpuProgram.h"

REGISTER_TYPE(Material);

namespace {

const std::string MAIN_TEXTURE = "_MainTex";
const std::string MAIN_COLOR = "_Color";

template <class Map>
const typename Map::mapped_type* Find(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    return found != map.end() ? &found->second : nullptr;
}

// Colours arrive already multiplied by their alpha, hence the source factor of one in NORMAL:
// half-transparent red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1).
void ApplyBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    glBlendEquation(blend == BlendMode::MAXIMUM ? GL_MAX : GL_FUNC_ADD);
    switch (blend) {
        case BlendMode::NORMAL: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::ADDITIVE: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        // Adds source times target to what the source's alpha lets through, so a transparent
        // source changes nothing. A source of 0.1 with alpha 0.5 over 0.8 gives 0.08 + 0.4 = 0.48.
        case BlendMode::MULTIPLY: return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Approaches one without passing it: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        case BlendMode::SCREEN: return glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
        case BlendMode::REPLACE: return glDisable(GL_BLEND);
        // GL_MAX ignores the factors.
        case BlendMode::MAXIMUM: return glBlendFunc(GL_ONE, GL_ONE);
    }
}

}  // namespace

void Material::Describe(Fields& fields) {
    fields("m_shader", m_shader);
    fields("m_blend", m_blend);
    fields("m_smooth", m_smooth);
    fields("m_sprite", m_sprite);
    fields("m_tiling", m_tiling);
    fields("m_offset", m_offset);
    fields("m_floats", m_floats);
    fields("m_colors", m_colors);
    fields("m_vectors", m_vectors);
    fields("m_sprites", m_sprites);
    fields("m_textures", m_textures);
}

const Material& Material::Default() {
    static const Material material;
    return material;
}

std::unique_ptr<Material> Material::Copy() const { return std::make_unique<Material>(*this); }

const Shader& Material::DefaultShader() { return ::Shader::Default(); }

bool Material::HasProperty(const std::string& name) const {
    // The main texture counts only when there is one to show. Other names depend on the shader's
    // text, whether or not a value was set.
    if (name == MAIN_TEXTURE) return GetTexture(name) != nullptr;
    return name == MAIN_COLOR || ActiveShader().Mentions(name);
}

float Material::GetFloat(const std::string& name) const { return GetVector(name).x; }

Color Material::GetColor(const std::string& name) const {
    const Vec4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

// When a name is in several maps, a colour wins over a vector and a vector over a float. A float
// fills all four components, which is why GetFloat can read x.
Vec4 Material::GetVector(const std::string& name) const {
    if (const Color* color = Find(m_colors, name)) return color->ToVec4();
    if (const Vec4* vector = Find(m_vectors, name)) return *vector;
    if (const float* number = Find(m_floats, name)) return Vec4(*number);
    return Vec4(name == MAIN_COLOR ? 1.0f : 0.0f);
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
    // An entry set to null still ends the search, and so hides the sprite.
    if (const Ref<Texture>* texture = Find(m_textures, name)) return *texture;
    const Ref<Sprite>* sprite = name == MAIN_TEXTURE ? &m_sprite : Find(m_sprites, name);
    return sprite && *sprite ? (*sprite)->Texture() : nullptr;
}

Rect Material::MainUv() const {
    const Rect place = m_sprite && !m_textures.contains(MAIN_TEXTURE) ? m_sprite->Uv() : Rect{0, 0, 1, 1};
    // Offset and tiling count in sizes of the sprite's place. With a place from 0.5 of size 0.25,
    // offset 0.5 and tiling 2, the result runs from 0.625 to 1.125.
    const Vec2 origin = place.Min() + m_offset * place.Size();
    return Rect::FromMinMax(origin, origin + m_tiling * place.Size());
}

const GpuProgram* Material::Apply(const Texture* mainTexture) const {
    const GpuProgram* program = ActiveShader().Program();
    // Leaves before any GL state has changed.
    if (!program) return nullptr;
    program->Use();
    ApplyBlend(m_blend);

    for (const GpuProgram::Input& input : program->Inputs()) {
        if (input.kind == GpuProgram::Kind::VALUE) {
            GpuProgram::Set(input, GetVector(input.name));
        } else if (input.kind == GpuProgram::Kind::SAMPLER) {
            const Texture* texture =
                mainTexture && input.name == MAIN_TEXTURE ? mainTexture : GetTexture(input.name).Get();
            // White is neutral when multiplied, so a sampler without a texture leaves the shader's
            // other colours as they are.
            const unsigned handle = (texture ? *texture : Texture::White()).Handle();
            // For a sampler, the location serves as the number of its texture unit.
            glActiveTexture(GL_TEXTURE0 + input.location);
            glBindTexture(GL_TEXTURE_2D, handle);
        }
    }
    return program;
}

// The sprite is compared through the texture it yields, so two sprites with one texture can match.
// The maps are compared whole: even a value that the shader ignores keeps two materials apart.
bool Material::AppliesAlike(const Material& other) const {
    if (&other == this) return true;
    // Tiling and offset only move a mesh's coordinates, which the renderer has already worked out.
    return &ActiveShader() == &other.ActiveShader() && m_blend == other.m_blend && m_smooth == other.m_smooth &&
           GetTexture(MAIN_TEXTURE) == other.GetTexture(MAIN_TEXTURE) && m_floats == other.m_floats &&
           m_colors == other.m_colors && m_vectors == other.m_vectors && m_sprites == other.m_sprites &&
           m_textures == other.m_textures;
}

#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

class GpuProgram;

/// How a material colours its pixels: a GLSL ES 3.1 file under content/shaders, without a version line.
///
///     uniform float _WaveTime;                     // Before any section: seen by both.
///     #pragma vertex                               // Optional. The position is in world space.
///     void Vertex(inout vec3 position) { position.x += sin(_WaveTime) * vUv.y; }
///     #pragma fragment                             // Returns a premultiplied colour.
///     vec4 Fragment() { return texture(_MainTex, vUv) * Premultiply(vColor * _Color); }
///
/// Declared already: the members of Vertex as vUv, vColor, vColor2 and vParams; sampler2D _MainTex; vec4 _Color;
/// float _Time (scaled seconds); vec2 _TargetSize (pixels); mat4 _ObjectToWorld (the renderer's own, which each
/// vertex brings; a draw call holds up to Batcher::MAX_OBJECTS renderers of a shader that reads it); Premultiply();
/// and, in the fragment section, MainTexel(), the usual sample of _MainTex.
class Shader : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "shader";

    /// The label stands for the shader in error messages.
    Shader(std::string label, std::string source);
    ~Shader() override;

    /// The texture, tinted by the vertex colour and _Color.
    static const Shader& Default();

    bool UsesObjectMatrix() const { return m_usesObjectMatrix; }
    /// Whether its vertex section may put a vertex elsewhere than the renderer did, so that it may draw outside the
    /// renderer's bounds. Any use of the position but taking it counts.
    bool MovesVertices() const { return m_movesVertices; }
    /// Whether it reads _MainTex only through MainTexel(), where the renderer's corners put it: then how small the
    /// texture is drawn follows from the renderer's geometry alone.
    bool ReadsMainTexelAsLaid() const { return m_readsMainTexelAsLaid; }
    /// Whether the shader's own text names a value.
    bool Mentions(std::string_view name) const { return m_source.find(name) != std::string::npos; }

    /// Compiled at first use. Null, after one logged error, when that fails. Needs a context.
    const GpuProgram* Program() const;

private:
    std::string m_label;
    std::string m_source;
    bool m_usesObjectMatrix;
    bool m_movesVertices;
    bool m_readsMainTexelAsLaid;
    mutable bool m_compiled = false;
    mutable std::unique_ptr<GpuProgram> m_program;
};

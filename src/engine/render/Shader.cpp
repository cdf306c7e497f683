/*
 * Turns a shader's short GLSL source into a complete program by wrapping its sections in fixed
 * preludes and main functions. The constructor only searches the text to learn what the shader
 * reads or moves, so those answers need no compile. Program() compiles at its first call and keeps
 * the outcome. Object matrices are declared just for the shaders whose text names them.
 */
#include "engine/render/Shader.h"

#include <regex>

#include "engine/render/Batcher.h"
#include "engine/render/gpu/GpuProgram.h"
#include "engine/render/gpu/ShaderSource.h"

namespace {

constexpr const char* COMMON_PRELUDE = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Time;
uniform vec2 _TargetSize;
vec4 Premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

constexpr const char* VERTEX_PRELUDE = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec4 aParams;
uniform mat4 _ViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec4 vParams;
)";

// Alike objects share a draw call, each vertex naming the matrix of its own.
constexpr const char* OBJECT_VERTEX_PRELUDE = R"(
#define OBJECT_MATRICES
layout(location = 5) in float aObject;
uniform mat4 _ObjectToWorlds[{0}];
flat out int vObject;
#define _ObjectToWorld _ObjectToWorlds[int(aObject)]
)";

// Passes through fmt, which puts Batcher::MAX_OBJECTS in place of {0}, so any other brace added
// here would have to be doubled. The index is flat because GLSL does not interpolate integers.
constexpr const char* OBJECT_FRAGMENT_PRELUDE = R"(
uniform mat4 _ObjectToWorlds[{0}];
flat in int vObject;
#define _ObjectToWorld _ObjectToWorlds[vObject]
)";

// The outputs are filled before Vertex() runs, so that a shader's own section can change them, as
// the default shader does with vColor. The projection comes last and takes whatever position
// Vertex() leaves.
constexpr const char* VERTEX_MAIN = R"(
void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vParams = aParams;
#ifdef OBJECT_MATRICES
    vObject = int(aObject);
#endif
    vec3 position = aPosition;
    Vertex(position);
    gl_Position = _ViewProjection * vec4(position, 1.0);
}
)";

// The bias holds a smaller mip level back until the picture is shown at about that size, which keeps it crisp. The
// batcher counts on it to tell which calls read no smaller level at all.
constexpr const char* FRAGMENT_PRELUDE = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vParams;
out vec4 fragmentColor;
vec4 MainTexel() { return texture(_MainTex, vUv, -0.55); }
// A lightness of 0 to 1 along three colours: the shadows' up to the middle, then on to the highlights'.
vec3 ThreeToneRamp(float lightness, vec3 shadows, vec3 middle, vec3 highlights) {
    // One blend between the two colours of the half that the lightness falls in, rather than a blend of each half.
    bool dark = lightness < 0.5;
    return mix(dark ? shadows : middle, dark ? middle : highlights, dark ? lightness * 2.0 : lightness * 2.0 - 1.0);
}
)";

constexpr const char* FRAGMENT_MAIN = "void main() { fragmentColor = Fragment(); }\n";

constexpr const char* DEFAULT_SHADER = R"(
#pragma vertex
void Vertex(inout vec3 position) { vColor *= _Color; }
#pragma fragment
vec4 Fragment() { return MainTexel() * Premultiply(vColor); }
)";

// A test of the text that leans towards true: gl_Position, or a signature that the pattern does
// not match, is enough. Otherwise it counts the parameter's name, and the signature itself is one
// use. The default shader's section names position once and gives false; adding "position.x +=
// 1.0;" makes it two and gives true.
bool MovesVertices(std::string_view file) {
    for (const ShaderSource::Section& section : ShaderSource::Parse(file).sections) {
        if (section.kind != "vertex") continue;
        if (section.text.find("gl_Position") != std::string::npos) return true;
        std::smatch signature;
        if (!std::regex_search(section.text, signature, std::regex(R"(\binout\s+vec3\s+(\w+)\s*\))"))) return true;
        const std::regex name("\\b" + signature[1].str() + "\\b");
        const auto uses = std::distance(std::sregex_iterator(section.text.begin(), section.text.end(), name), {});
        if (uses > 1) return true;
    }
    return false;
}

}  // namespace

// The members are initialised in the order the class declares them, which matters here: Mentions
// searches m_source, and the last flag reads the two before it. Mentions matches any substring, so
// a longer name that contains one of these counts as well. The leading :: picks the free function
// over the member of the same name.
Shader::Shader(std::string label, std::string source)
    : m_label(std::move(label)),
      m_source(std::move(source)),
      m_usesObjectMatrix(Mentions("_ObjectToWorld")),
      m_movesVertices(::MovesVertices(m_source)),
      m_readsMainTexelAsLaid(!m_usesObjectMatrix && !m_movesVertices && !Mentions("_MainTex") && !Mentions("vUv")) {}

// Defined here, where GpuProgram is a complete type, as the unique_ptr needs in order to delete
// it.
Shader::~Shader() = default;

const Shader& Shader::Default() {
    static const Shader shader("default", DEFAULT_SHADER);
    return shader;
}

const GpuProgram* Shader::Program() const {
    if (m_compiled) return m_program.get();
    // Set before the attempt, so that a failed compile is remembered too: later calls return null
    // without trying again.
    m_compiled = true;

    const ShaderSource source = ShaderSource::Parse(m_source);
    // Stands in when the source has no vertex section, because VERTEX_MAIN calls Vertex()
    // regardless. A section of any kind but "vertex" is taken as the fragment one, and a later
    // section of a kind replaces an earlier one.
    std::string vertex = "void Vertex(inout vec3 position) {}\n";
    std::string fragment;
    for (const ShaderSource::Section& section : source.sections) {
        (section.kind == "vertex" ? vertex : fragment) = section.text;
    }
    const std::string common = COMMON_PRELUDE;
    const auto objects = [&](const char* prelude) {
        return m_usesObjectMatrix ? fmt::format(fmt::runtime(prelude), Batcher::MAX_OBJECTS) : std::string();
    };
    // GLSL wants names declared before use, so the preludes come first, then the shared text, the
    // shader's section, and last the main function that calls it.
    m_program = GpuProgram::ForDrawing(
        m_label, common + VERTEX_PRELUDE + objects(OBJECT_VERTEX_PRELUDE) + source.shared + vertex + VERTEX_MAIN,
        common + FRAGMENT_PRELUDE + objects(OBJECT_FRAGMENT_PRELUDE) + source.shared + fragment + FRAGMENT_MAIN);
    return m_program.get();
}

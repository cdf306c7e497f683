/*
 * Builds GL programs from GLSL text and lists the inputs that the linked result uses. A factory
 * compiles each stage, links, and then asks GL for uniforms and storage blocks, so the list is
 * complete before a caller gets the program. Setting a value by name searches that list first.
 * Samplers get their units here once, after linking, whereas images and storage buffers keep the
 * bindings that the shader declares.
 */
#include "engine/render/gpu/GpuProgram.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace {

// Goes in front of each stage's source, because GLSL wants the version line before all else. ES
// gives floats in fragment shaders, and images and buffer samplers in any stage, no default
// precision, so a shader would not compile without these lines. The extension is merely enabled,
// not required, and the #ifdef keeps samplerBuffer away from drivers that lack it.
constexpr const char* HEADER = R"(#version 310 es
#extension GL_OES_texture_buffer : enable
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp image2D;
#ifdef GL_OES_texture_buffer
precision highp samplerBuffer;
#endif
)";

constexpr int MAX_MESSAGE = 2048;
// GL cuts longer names to 127 characters and a terminating zero.
constexpr int MAX_NAME = 128;

}  // namespace

GpuProgram::GpuProgram() : m_handle(glCreateProgram()) {}

GpuProgram::~GpuProgram() {
    // Once graphics is gone there may be no context to call into, so a program that outlives it
    // skips the GL call.
    if (Graphics::IsAvailable()) glDeleteProgram(m_handle);
}

std::unique_ptr<GpuProgram> GpuProgram::ForDrawing(std::string_view label, const std::string& vertex,
                                                   const std::string& fragment) {
    std::unique_ptr<GpuProgram> program(new GpuProgram);
    // The chain stops at the first failure, so a broken vertex stage is logged and the fragment
    // stage is not compiled. The unfinished program is then deleted as the pointer goes out of
    // scope.
    const bool built = program->Attach(label, GL_VERTEX_SHADER, vertex) &&
                       program->Attach(label, GL_FRAGMENT_SHADER, fragment) && program->Link(label);
    return built ? std::move(program) : nullptr;
}

std::unique_ptr<GpuProgram> GpuProgram::ForCompute(std::string_view label, const std::string& kernel) {
    std::unique_ptr<GpuProgram> program(new GpuProgram);
    const bool built = program->Attach(label, GL_COMPUTE_SHADER, kernel) && program->Link(label);
    return built ? std::move(program) : nullptr;
}

bool GpuProgram::Attach(std::string_view label, unsigned stage, const std::string& source) {
    const unsigned shader = glCreateShader(stage);
    const char* texts[] = {HEADER, source.c_str()};
    glShaderSource(shader, 2, texts, nullptr);
    glCompileShader(shader);

    int compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) {
        glAttachShader(m_handle, shader);
    } else {
        char message[MAX_MESSAGE] = {};
        glGetShaderInfoLog(shader, MAX_MESSAGE, nullptr, message);
        Log::Error("Shader {} does not compile: {}", label, message);
    }
    // For an attached shader this just marks it: GL keeps it until the program is deleted. A
    // shader that failed goes at once.
    glDeleteShader(shader);
    return compiled;
}

bool GpuProgram::Link(std::string_view label) {
    glLinkProgram(m_handle);
    int linked = 0;
    glGetProgramiv(m_handle, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[MAX_MESSAGE] = {};
        glGetProgramInfoLog(m_handle, MAX_MESSAGE, nullptr, message);
        Log::Error("Shader {} does not link: {}", label, message);
        return false;
    }
    FindUniforms();
    FindBuffers();
    return true;
}

// Must run after a successful link, since GL drops uniforms that the code does not use and settles
// locations only then.
void GpuProgram::FindUniforms() {
    int count = 0;
    // One counter serves both sampler types, as GL refuses to draw when samplers of different
    // types share a unit. Two textures and a buffer sampler take units 0, 1 and 2, in the order GL
    // lists them.
    int samplers = 0;
    glGetProgramiv(m_handle, GL_ACTIVE_UNIFORMS, &count);
    for (int i = 0; i < count; ++i) {
        char name[MAX_NAME] = {};
        int length = 0;
        Input input;
        glGetActiveUniform(m_handle, i, MAX_NAME, nullptr, &length, &input.type, name);
        input.name = name;
        const int location = input.location = glGetUniformLocation(m_handle, name);
        if (input.type == GL_FLOAT_MAT4) {
            input.kind = Kind::MATRIX;
        } else if (input.type == GL_SAMPLER_2D) {
            input.kind = Kind::SAMPLER;
            // From here on the input holds the unit and no longer the uniform's location, which is
            // needed just once, to tell GL the unit.
            input.location = samplers++;
            glProgramUniform1i(m_handle, location, input.location);
        } else if (input.type == GL_SAMPLER_BUFFER) {
            input.kind = Kind::BUFFER_SAMPLER;
            input.location = samplers++;
            glProgramUniform1i(m_handle, location, input.location);
        } else if (input.type == GL_IMAGE_2D) {
            input.kind = Kind::IMAGE;
            // ES does not let a program set an image's unit. It comes from the layout's binding,
            // and reading the uniform gives it back.
            glGetUniformiv(m_handle, location, &input.location);
        }
        m_inputs.push_back(std::move(input));
    }
}

void GpuProgram::FindBuffers() {
    int count = 0;
    glGetProgramInterfaceiv(m_handle, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (int i = 0; i < count; ++i) {
        char name[MAX_NAME] = {};
        const unsigned property = GL_BUFFER_BINDING;
        int binding = 0;
        glGetProgramResourceName(m_handle, GL_SHADER_STORAGE_BLOCK, i, MAX_NAME, nullptr, name);
        // Asks for one property, the binding number from the block's layout, which becomes the
        // input's location.
        glGetProgramResourceiv(m_handle, GL_SHADER_STORAGE_BLOCK, i, 1, &property, 1, nullptr, &binding);
        m_inputs.push_back({.name = name, .kind = Kind::BUFFER, .location = binding});
    }
}

void GpuProgram::Use() const { glUseProgram(m_handle); }

const GpuProgram::Input* GpuProgram::Find(std::string_view name) const {
    // The pointer stays good for the program's lifetime, because the list does not grow after
    // linking.
    const auto found = std::ranges::find(m_inputs, name, &Input::name);
    return found != m_inputs.end() ? &*found : nullptr;
}

void GpuProgram::Set(const Input& input, const glm::dvec4& value) {
    const Vec4 floats(value);
    // Integers are taken from the doubles and not from the floats, which are exact only up to
    // 2^24: 16777217 would arrive as 16777216.
    const auto whole = [&](int i) { return Math::TruncateToInt(value[i]); };
    switch (input.type) {
        case GL_FLOAT: return glUniform1fv(input.location, 1, &floats.x);
        case GL_FLOAT_VEC2: return glUniform2fv(input.location, 1, &floats.x);
        case GL_FLOAT_VEC3: return glUniform3fv(input.location, 1, &floats.x);
        case GL_FLOAT_VEC4: return glUniform4fv(input.location, 1, &floats.x);
        case GL_BOOL:
        case GL_INT: return glUniform1i(input.location, whole(0));
        case GL_INT_VEC2: return glUniform2i(input.location, whole(0), whole(1));
        // Matrices, samplers and the wider integer vectors end up here and are left unchanged.
        default: Log::Error("Uniform {} has a type that cannot be set", input.name);
    }
}

void GpuProgram::Set(std::string_view name, const Vec4& value) const {
    if (const Input* input = Find(name)) Set(*input, value);
}

void GpuProgram::Set(std::string_view name, const Mat4& value) const {
    if (const Input* input = Find(name)) glUniformMatrix4fv(input->location, 1, GL_FALSE, &value[0].x);
}

void GpuProgram::Set(std::string_view name, std::span<const Mat4> values) const {
    // GL names an array by its first element.
    const auto found = std::ranges::find_if(m_inputs, [&](const Input& input) {
        const std::string_view known = input.name;
        // For "bones" this matches "bones[0]", 5 + 3 characters long. The length check keeps out
        // "bonesOld[0]", which also begins and ends rightly.
        return known.size() == name.size() + 3 && known.starts_with(name) && known.ends_with("[0]");
    });
    if (found != m_inputs.end() && !values.empty()) {
        glUniformMatrix4fv(found->location, int(values.size()), GL_FALSE, &values.front()[0].x);
    }
}

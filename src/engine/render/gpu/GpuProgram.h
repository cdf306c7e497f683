#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// A linked GL program, and the uniforms and storage buffers that it really uses.
class GpuProgram {
public:
    enum class Kind { VALUE, MATRIX, SAMPLER, IMAGE, BUFFER, BUFFER_SAMPLER };

    struct Input {
        std::string name;
        Kind kind = Kind::VALUE;
        unsigned type = 0;
        int location = -1;  ///< For a sampler, image or buffer: the unit to bind it to.
    };

    // Both take GLSL without a version line. They log what the compiler says and give null when it fails.
    static std::unique_ptr<GpuProgram> ForDrawing(std::string_view label, const std::string& vertex,
                                                  const std::string& fragment);
    static std::unique_ptr<GpuProgram> ForCompute(std::string_view label, const std::string& kernel);

    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    ~GpuProgram();

    void Use() const;
    const std::vector<Input>& Inputs() const { return m_inputs; }

    // These need the program in use. A name that it does not use is ignored.

    /// Takes as many components as the uniform has, as floats or integers.
    static void Set(const Input& input, const glm::dvec4& value);
    void Set(std::string_view name, const Vec4& value) const;
    void Set(std::string_view name, const Mat4& value) const;
    /// The first elements of an array of matrices.
    void Set(std::string_view name, std::span<const Mat4> values) const;

private:
    GpuProgram();
    bool Attach(std::string_view label, unsigned stage, const std::string& source);
    bool Link(std::string_view label);
    void FindUniforms();
    void FindBuffers();
    const Input* Find(std::string_view name) const;

    unsigned m_handle;
    std::vector<Input> m_inputs;
};

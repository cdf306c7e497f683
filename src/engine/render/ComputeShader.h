#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

class ComputeBuffer;
class GpuProgram;
class Texture;

/// Named GPU kernels that share their uniforms: a GLSL ES 3.1 file under content/shaders, without a version line.
///
///     uniform ivec2 _Size;                         // Before any kernel: seen by all.
///     #pragma kernel Fade 8 8                      // The name, and the size of a group in x and y.
///     layout(std430, binding = 0) buffer _Cells { float cells[]; };
///     layout(rgba8, binding = 0) writeonly uniform image2D _Picture;
///     void main() { ... }
///
/// A buffer goes by the name of its block. A kernel may have four of them, and 128 threads in a group. Every dispatch
/// takes the values and bindings as they are at that moment, and sees what earlier ones wrote.
///
/// A kernel that only reads a buffer may declare it as a samplerBuffer of the same name instead, whose texels are the
/// buffer's elements (see ComputeBuffer::TexelHandle): a software rasteriser fetches texels for all the threads of a
/// step at once, where it reads a block's elements thread by thread, so a kernel that reads much goes several times
/// faster that way.
class ComputeShader : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "shader";

    /// The label stands for the shader in error messages.
    ComputeShader(std::string label, std::string_view source);
    ~ComputeShader() override;

    static bool IsSupported();

    /// Throws when there is no such kernel.
    int FindKernel(std::string_view name) const;
    Vec2Int KernelGroupSize(int kernel) const { return m_kernels.at(kernel).groupSize; }

    void SetFloat(const std::string& name, float value) { m_values[name] = glm::dvec4(value); }
    void SetFloats(const std::string& name, Vec2 value) { m_values[name] = glm::dvec4(value, 0, 0); }
    void SetVector(const std::string& name, Vec4 value) { m_values[name] = value; }
    void SetInt(const std::string& name, int value) { m_values[name] = glm::dvec4(value); }
    void SetInts(const std::string& name, Vec2Int value) { m_values[name] = glm::dvec4(value, 0, 0); }

    // Bindings belong to one kernel. One that the kernel does not use is ignored.
    void SetBuffer(int kernel, const std::string& name, Ref<ComputeBuffer> buffer);
    /// For a sampler2D, or for an image2D that the kernel writes.
    void SetTexture(int kernel, const std::string& name, Ref<Texture> texture);

    /// Logs an error and does nothing when something that the kernel uses is not bound. Whether the kernel ran: it
    /// does not without a GPU, while nothing is drawn, or with an input missing.
    bool Dispatch(int kernel, int groupsX, int groupsY, int groupsZ = 1);

    /// Compiles now what would otherwise be compiled at first use. False, with errors logged, when that fails.
    bool CompileAll();

private:
    struct Kernel {
        std::string name;
        Vec2Int groupSize{1, 1};
        std::string source;  ///< Emptied once it has been compiled.
        std::unique_ptr<GpuProgram> program;
        std::map<std::string, Ref<ComputeBuffer>> buffers;
        std::map<std::string, Ref<Texture>> textures;
    };

    bool Compile(Kernel& kernel);
    bool BindInputs(Kernel& kernel);

    std::string m_label;
    std::vector<Kernel> m_kernels;
    std::map<std::string, glm::dvec4> m_values;  ///< Doubles hold both floats and integers exactly.
};

#include "engine/render/ComputeShader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/gpu/GpuProgram.h"
#include "engine/render/gpu/ShaderSource.h"

namespace {

/// A section that holds nothing but the line number it starts at.
bool IsBare(const ShaderSource::Section& section) { return section.text.find('\n') + 1 == section.text.size(); }

}  // namespace

// Kernels named on lines one after another share the code that follows the last of them. The words after a kernel's
// group size are macros defined for it alone, so that one body can leave out of its usual kernel work that only a
// rarer case needs: a branch on a value that is the same for every cell still costs its work where the cells run side
// by side on one processor.
ComputeShader::ComputeShader(std::string label, std::string_view source) : m_label(std::move(label)) {
    const ShaderSource parsed = ShaderSource::Parse(source);
    const std::vector<ShaderSource::Section>& sections = parsed.sections;
    for (size_t at = 0; at < sections.size(); ++at) {
        size_t body = at;
        while (IsBare(sections[body]) && body + 1 < sections.size()) ++body;
        Kernel& kernel = m_kernels.emplace_back();
        std::istringstream words(sections[at].arguments);
        words >> kernel.name >> kernel.groupSize.x >> kernel.groupSize.y;
        std::string macros;
        for (std::string macro; words >> macro;) macros += fmt::format("#define {}\n", macro);
        kernel.source = fmt::format("layout(local_size_x = {}, local_size_y = {}) in;\n{}{}{}", kernel.groupSize.x,
                                    kernel.groupSize.y, macros, parsed.shared, sections[body].text);
    }
}

ComputeShader::~ComputeShader() = default;

// The window accepts no context older than ES 3.1, which always has compute.
bool ComputeShader::IsSupported() { return Graphics::IsAvailable(); }

int ComputeShader::FindKernel(std::string_view name) const {
    const auto found = std::ranges::find(m_kernels, name, &Kernel::name);
    if (found == m_kernels.end()) throw std::invalid_argument(fmt::format("{} has no kernel {}", m_label, name));
    return int(found - m_kernels.begin());
}

void ComputeShader::SetBuffer(int kernel, const std::string& name, Ref<ComputeBuffer> buffer) {
    m_kernels.at(kernel).buffers[name] = buffer;
}

void ComputeShader::SetTexture(int kernel, const std::string& name, Ref<Texture> texture) {
    m_kernels.at(kernel).textures[name] = texture;
}

bool ComputeShader::Compile(Kernel& kernel) {
    if (!kernel.source.empty()) {
        kernel.program = GpuProgram::ForCompute(m_label + ":" + kernel.name, kernel.source);
        kernel.source.clear();
    }
    return kernel.program != nullptr;
}

bool ComputeShader::CompileAll() {
    return size_t(std::ranges::count_if(m_kernels, [&](Kernel& each) { return Compile(each); })) == m_kernels.size();
}

bool ComputeShader::BindInputs(Kernel& kernel) {
    using enum GpuProgram::Kind;
    for (const GpuProgram::Input& input : kernel.program->Inputs()) {
        if (input.kind == VALUE) {
            GpuProgram::Set(input, m_values[input.name]);
        } else if (input.kind == BUFFER && kernel.buffers[input.name]) {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, input.location, kernel.buffers[input.name]->Handle());
        } else if (input.kind == IMAGE && kernel.textures[input.name]) {
            const unsigned handle = kernel.textures[input.name]->Handle();
            glBindImageTexture(input.location, handle, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
        } else if (input.kind == BUFFER_SAMPLER && kernel.buffers[input.name]) {
            const unsigned handle = kernel.buffers[input.name]->TexelHandle();
            if (!handle) {
                Log::Error("Kernel {}:{} cannot read {} as texels", m_label, kernel.name, input.name);
                return false;
            }
            glActiveTexture(GL_TEXTURE0 + input.location);
            glBindTexture(GL_TEXTURE_BUFFER, handle);
        } else if (input.kind == SAMPLER && kernel.textures[input.name]) {
            const unsigned handle = kernel.textures[input.name]->Handle();
            glActiveTexture(GL_TEXTURE0 + input.location);
            glBindTexture(GL_TEXTURE_2D, handle);
        } else {
            Log::Error("Kernel {}:{} has nothing bound to {}", m_label, kernel.name, input.name);
            return false;
        }
    }
    return true;
}

bool ComputeShader::Dispatch(int kernelIndex, int groupsX, int groupsY, int groupsZ) {
    Kernel& kernel = m_kernels.at(kernelIndex);
    if (!IsSupported() || Graphics::CurrentWork() == Graphics::Work::NONE) return false;
    if (std::min({groupsX, groupsY, groupsZ}) <= 0 || !Compile(kernel)) return false;

    kernel.program->Use();
    if (!BindInputs(kernel)) return false;
    glDispatchCompute(groupsX, groupsY, groupsZ);
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    return true;
}

// How textures, sprites and shaders come out of baked content.

#include <map>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

/// An atlas page lasts for as long as one of its sprites does.
std::map<std::pair<const ContentSource*, std::string>, std::weak_ptr<Texture>> s_pages;
const ResetHook s_reset([] { s_pages.clear(); }, ResetScope::SHUTDOWN);

/// Only the file's size is read now, and its pixels when it is first drawn, so that a page which is loaded but never
/// shown holds no memory.
std::unique_ptr<Texture> ReadTexture(const ResourceEntry& entry, bool isPremultiplied) {
    // The first bytes of the PNG are enough for its size.
    const std::optional<std::string> header = entry.source->ReadStart(entry.file, Texture::PNG_HEADER_SIZE);
    if (!header) throw std::runtime_error("cannot read " + entry.file);
    // The reader holds its own copies of the source and file name, since it may run long after the
    // entry is gone.
    auto texture = std::make_unique<Texture>(
        *header,
        [source = entry.source, file = entry.file] { return ResourceEntry{.file = file, .source = source}.Read(); },
        isPremultiplied);
    texture->SetName(entry.file);
    if (entry.details["wrap"].AsString() == "repeat") texture->SetWrap(TextureWrap::REPEAT);
    // Smaller copies are on unless the entry says otherwise.
    texture->SetSmallerCopies(entry.details["mips"].AsBool(true));
    return texture;
}

// Sprites of one file share one texture. The source is part of the key, so files of the same name
// in two sources stay apart. While a page lives, its wrap and mips are those of the sprite that
// loaded it.
std::shared_ptr<Texture> PageOf(const ResourceEntry& sprite) {
    // A new key yields an empty pointer, which then goes the same way as one whose page has
    // expired.
    std::weak_ptr<Texture>& known = s_pages[{sprite.source.get(), sprite.file}];
    std::shared_ptr<Texture> page = known.lock();
    // The assignment runs from right to left: page takes ownership first, and the map then only
    // watches it. Assigned the other way round, nothing would hold the texture.
    if (!page) known = page = ReadTexture(sprite, true);
    return page;
}

// Replaces only as many components as the list has: two numbers over (0, 0, 64, 32) leave 64 and
// 32 standing. Numbers after the fourth are ignored.
Vec4 Numbers(const Json& list, Vec4 numbers = {}) {
    for (int i = 0; i < 4 && size_t(i) < list.Items().size(); ++i) numbers[i] = list.At(i).AsFloat();
    return numbers;
}

std::unique_ptr<Asset> LoadTexture(const ResourceEntry& entry) {
    return ReadTexture(entry, entry.details["premultiplied"].AsBool());
}

std::unique_ptr<Asset> LoadSprite(const ResourceEntry& entry) {
    std::shared_ptr<Texture> page = PageOf(entry);
    const Vec4 pixels = Numbers(entry.details["rect"], {0.0f, 0.0f, page->Size()});
    // Rectangles count pixels from the top left, texture coordinates from the bottom left, so the
    // vertical start is turned over. On a page of 100 by 200, the rectangle (10, 20, 30, 40)
    // becomes (0.1, 0.1, 0.3, 0.2) from the top, and its v starts at 1 - 0.1 - 0.2 = 0.7.
    const Vec4 fromTop = pixels / Vec4(page->Size(), page->Size());
    Sprite::Layout layout{.uv = {fromTop.x, 1.0f - fromTop.y - fromTop.w, fromTop.z, fromTop.w},
                          .size = Numbers(entry.details["size"], {pixels.z, pixels.w, 0.0f, 0.0f}),
                          .pivot = Numbers(entry.details["pivot"], Vec4(0.5f)),
                          .border = Numbers(entry.details["border"]),
                          .pixelsPerUnit = entry.details["ppu"].AsFloat(100.0f)};
    if (std::min({layout.size.x, layout.size.y, layout.pixelsPerUnit}) <= 0.0f) throw std::runtime_error("has no size");
    for (const Json& column : entry.details["columns"].Items()) {
        const Vec4 span = Numbers(column);
        // Written as a negated whole so that NaN, for which every comparison is false, is refused
        // too.
        if (!(span.x >= 0.0f && span.x <= span.y && span.y <= 1.0f)) {
            throw std::runtime_error("has a column out of order");
        }
        layout.columns.emplace_back(span.x, span.y);
    }
    const Json& mesh = entry.details["mesh"];
    const std::vector<Json>& points = mesh["points"].Items();
    // Takes x and y in pairs and stops before a lone last number, which the parity test further
    // down refuses.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        // The fallback of -1 lies outside the picture, so a coordinate that comes out as the
        // fallback fails the test below.
        const Vec2 point(points[i].AsFloat(-1.0f), points[i + 1].AsFloat(-1.0f));
        if (!(point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f)) {
            throw std::runtime_error("has a mesh point outside the picture");
        }
        layout.mesh.points.push_back(point);
    }
    for (const Json& corner : mesh["triangles"].Items()) layout.mesh.triangles.push_back(corner.AsInt(-1));
    // Waits until both lists are complete, since a corner may name any point. With four points the
    // corners 0, 1, 2 pass, while 0, 1, 4 fail; a fallback of -1 fails as well.
    if (points.size() % 2 != 0 || layout.mesh.triangles.size() % 3 != 0 ||
        std::ranges::any_of(layout.mesh.triangles,
                            [&](int corner) { return corner < 0 || size_t(corner) >= layout.mesh.points.size(); })) {
        throw std::runtime_error("has a mesh whose points or triangles do not add up");
    }
    // The sprite takes over the share in the page, which keeps the map's weak pointer alive for
    // the next sprite.
    return std::make_unique<Sprite>(std::move(page), layout);
}

std::unique_ptr<Asset> LoadShader(const ResourceEntry& entry) {
    std::string source = entry.Read();
    // Both sorts of shader come under one resource kind, and a kernel line anywhere in the text
    // decides which this is.
    if (source.find("#pragma kernel") != std::string::npos) return std::make_unique<ComputeShader>(entry.file, source);
    return std::make_unique<Shader>(entry.file, std::move(source));
}

// Compiles ahead of first use, so that errors show up when content is checked. Without a GL
// context it passes over everything.
void CompileEveryShader() {
    if (!Graphics::IsAvailable()) return;
    // Program is called for its effect, and the result is dropped.
    for (const Ref<Shader>& shader : Resources::LoadAll<Shader>("")) shader->Program();
    for (const Ref<ComputeShader>& shader : Resources::LoadAll<ComputeShader>("")) shader->CompileAll();
}

// These objects are built during static initialisation, before main, so nothing has to call into
// this code to make its loaders known.
const ResourceKind s_textures(Texture::RESOURCE_KIND, LoadTexture);
const ResourceKind s_sprites(Sprite::RESOURCE_KIND, LoadSprite);
const ResourceKind s_shaders(Shader::RESOURCE_KIND, LoadShader);
const ContentRule s_shadersCompile(CompileEveryShader);

}  // namespace

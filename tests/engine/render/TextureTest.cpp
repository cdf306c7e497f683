#include <epoxy/gl.h>

#include <array>
#include <random>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "support/Shots.h"

namespace {

/// One level of a texture, bottom row first, through a framebuffer, as ES reads no texture directly.
std::vector<uint8_t> ReadLevel(unsigned handle, int level, Vec2Int size) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, level);
    std::vector<uint8_t> pixels(size_t(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

/// Noise, premultiplied, so that a pixel taken from the wrong place shows.
Bitmap Noise(int width, int height) {
    std::mt19937 random(uint32_t(width * 7919 + height));
    Bitmap noise(width, height);
    for (uint8_t& byte : noise.Bytes()) byte = uint8_t(random());
    noise.Premultiply();
    return noise;
}

using TextureTest = EngineTest;

}  // namespace

// A baked picture's smaller copies are made by the game, so that no driver compiles anything to make them; they must
// look as the driver's own would.
TEST_F(TextureTest, TheSmallerCopiesOfABakedPictureAreThoseTheDriverWouldMake) {
    Shots::StartGraphics();
    for (const Vec2Int& size : {Vec2Int(64, 32), Vec2Int(63, 33), Vec2Int(90, 160), Vec2Int(8, 1)}) {
        const Bitmap picture = Noise(size.x, size.y);
        const std::vector<uint8_t> png = picture.EncodePng();
        const Texture texture(std::string(png.begin(), png.end()), true);

        Bitmap upright = picture;
        upright.FlipRows();
        GLuint driver = 0;
        glGenTextures(1, &driver);
        glBindTexture(GL_TEXTURE_2D, driver);
        glTexStorage2D(GL_TEXTURE_2D, 3, GL_RGBA8, size.x, size.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, upright.Bytes().data());
        glGenerateMipmap(GL_TEXTURE_2D);

        for (int level = 1; level < 3; ++level) {
            const Vec2Int levelSize = glm::max(size / (1 << level), 1);
            const std::vector<uint8_t> ours = ReadLevel(texture.Handle(), level, levelSize);
            const std::vector<uint8_t> theirs = ReadLevel(driver, level, levelSize);
            int worst = 0;
            for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(int(ours[i]) - int(theirs[i])));
            EXPECT_EQ(worst, 0) << size.x << "x" << size.y << " at level " << level;
        }
        glDeleteTextures(1, &driver);
    }
}

// A picture baked without smaller copies is always sampled from its own pixels, which costs the rasteriser less;
// others keep theirs.
TEST_F(TextureTest, APictureBakedWithoutSmallerCopiesIsSampledFromItsOwnPixels) {
    Shots::StartGraphics();
    const auto sampling = [](const char* sprite) {
        glBindTexture(GL_TEXTURE_2D, Resources::Require<Sprite>(sprite)->Texture()->Handle());
        GLint levels = 0, smaller = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &smaller);
        return std::pair(levels, smaller);
    };
    EXPECT_EQ(sampling("render/shapes/corner"), std::pair(3, GL_LINEAR_MIPMAP_NEAREST));
    EXPECT_EQ(sampling("render/shapes/sharp"), std::pair(1, GL_LINEAR));
    EXPECT_NE(Resources::Require<Sprite>("render/shapes/sharp")->Texture().Get(),
              Resources::Require<Sprite>("render/shapes/corner")->Texture().Get());
}

// A page of baked art holds no bytes until it is drawn, and reads its file again whenever its pixels are asked for.
TEST_F(TextureTest, ABakedPageIsReadOnlyWhenItsPixelsAreWanted) {
    Shots::StartGraphics();
    Bitmap picture = Noise(16, 8);
    const std::vector<uint8_t> bytes = picture.EncodePng();
    const std::string png(bytes.begin(), bytes.end());
    int reads = 0;
    const Texture page(
        std::string_view(png).substr(0, Texture::PNG_HEADER_SIZE),
        [&] {
            ++reads;
            return std::string(png);
        },
        true);
    EXPECT_EQ(page.Size(), Vec2(16, 8));
    EXPECT_EQ(reads, 0);

    page.Handle();
    EXPECT_EQ(reads, 1);
    const Bitmap seen = page.ReadPixels();
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(std::ranges::equal(seen.Bytes(), picture.Bytes()));

    EXPECT_THROW(
        Texture("not a picture at all, or long enough", [] { return std::string(); }, true), std::runtime_error);

    // A file that is gone by the time it is drawn is said, and shows nothing.
    const Texture gone(
        std::string_view(png).substr(0, Texture::PNG_HEADER_SIZE),
        []() -> std::string { throw std::runtime_error("cannot read art/gone.png"); }, true);
    EXPECT_TRUE(std::ranges::all_of(gone.ReadPixels().Bytes(), [](uint8_t byte) { return byte == 0; }));
    EXPECT_TRUE(TookError("art/gone.png"));
}

// A page is uploaded whole once any sprite on it is drawn, so the sprites of one sheet, which are mostly shown
// together, are packed together, ahead of taller sprites from other sheets.
TEST_F(TextureTest, TheSpritesOfOneSheetShareAnAtlasPage) {
    const auto pageOf = [](const char* sprite) { return Resources::Require<Sprite>(sprite)->Texture().Get(); };
    EXPECT_EQ(pageOf("pack/first/tall"), pageOf("pack/first/short"));
    EXPECT_EQ(pageOf("pack/second/one"), pageOf("pack/second/two"));
}

// A drawing that asks for a tight mesh is cut into columns about 32 pixels wide, each reaching a little beyond the
// rows that it draws, or nothing where the drawing is clear; others are drawn whole.
TEST_F(TextureTest, ATightMeshCoversWhatItsDrawingDrawsInColumns) {
    // The disc is 60 of the 150 pixels across, 7.5 to 67.5 from the left and from the bottom.
    const std::vector<Vec2>& columns = Resources::Require<Sprite>("render/shapes/corner")->Columns();
    ASSERT_EQ(columns.size(), 5U);
    for (size_t column = 0; column < 3; ++column) {
        EXPECT_GE(columns[column].y, 67.5f / 150) << column;
        EXPECT_LE(columns[column].y, 77.0f / 150) << column;
    }
    // The third sees the disc from 8 pixels left of its own, at 52, where its foot is 11 pixels up.
    EXPECT_EQ(columns[0].x, 0.0f);
    EXPECT_EQ(columns[1].x, 0.0f);
    EXPECT_GT(columns[2].x, 1.0f / 150);
    EXPECT_LT(columns[2].x, 6.0f / 150);
    EXPECT_EQ(columns[3], Vec2(0.0f)) << "beyond the disc and the reach of its filtering";
    EXPECT_EQ(columns[4], Vec2(0.0f));
    EXPECT_TRUE(Resources::Require<Sprite>("render/shapes/disc")->Columns().empty());
}

// A drawing that asks for a ring mesh is covered, every pixel that it draws and a little round it, by triangles that
// leave out its clear middle and its clear corners; round a frame, the corners of its clear middle too.
TEST_F(TextureTest, ARingMeshCoversWhatItsDrawingDrawsAndLeavesOutItsClearMiddleAndCorners) {
    Shots::StartGraphics();
    struct Case {
        const char* sprite;
        float leastArea, mostArea;
        std::vector<Vec2> clear;
    };
    const Case cases[] = {
        // The ring is a fifth of the picture; its reach for the smaller copies' filter, 8 pixels of the 150, widens it.
        {"render/shapes/ring", 0.22f, 0.6f, {{0.5f, 0.5f}, {0.02f, 0.02f}, {0.98f, 0.98f}, {0.02f, 0.98f}}},
        // The frame's sides are 27 pixels of its 180 by 306, so that the reach leaves ±0.30 by ±0.38 clear.
        {"render/shapes/rim",
         0.4f,
         0.6f,
         {{0.5f, 0.5f}, {0.23f, 0.15f}, {0.77f, 0.85f}, {0.23f, 0.85f}, {0.77f, 0.15f}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sprite);
        const Ref<Sprite> ring = Resources::Require<Sprite>(each.sprite);
        const Sprite::Layout::Mesh& mesh = ring->Mesh();
        ASSERT_FALSE(mesh.triangles.empty());
        const auto corners = [&](size_t i) {
            return std::array{mesh.points[size_t(mesh.triangles[i])], mesh.points[size_t(mesh.triangles[i + 1])],
                              mesh.points[size_t(mesh.triangles[i + 2])]};
        };
        const auto covered = [&](Vec2 at) {
            for (size_t i = 0; i + 3 <= mesh.triangles.size(); i += 3) {
                const auto [a, b, c] = corners(i);
                const auto side = [](Vec2 from, Vec2 to, Vec2 p) {
                    return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
                };
                const float ab = side(a, b, at), bc = side(b, c, at), ca = side(c, a, at);
                if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
            }
            return false;
        };
        float area = 0;
        for (size_t i = 0; i + 3 <= mesh.triangles.size(); i += 3) {
            const auto [a, b, c] = corners(i);
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        EXPECT_LT(area, each.mostArea);
        EXPECT_GT(area, each.leastArea);
        for (const Vec2& clear : each.clear) EXPECT_FALSE(covered(clear)) << clear.x << ", " << clear.y;

        // Every pixel that the drawing draws, and those next to it within the picture, which its filter takes in.
        const Bitmap page = ring->Texture()->ReadPixels();
        const Rect& uv = ring->Uv();
        const Vec2 size(page.Width(), page.Height());
        const Vec2Int from = glm::round(Vec2(uv.x, 1 - uv.Max().y) * size),
                      to = glm::round(Vec2(uv.Max().x, 1 - uv.y) * size);
        int drawn = 0, missed = 0;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                if (page.Pixel(x, y).a <= 0) continue;
                ++drawn;
                for (const Vec2& next : {Vec2(0), Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
                    const Vec2 at = (Vec2(x + 0.5f, y + 0.5f) + next - Vec2(from)) / Vec2(to - from);
                    const bool within = at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
                    if (within && !covered({at.x, 1 - at.y})) ++missed;
                }
            }
        }
        EXPECT_GT(drawn, 1000);
        EXPECT_EQ(missed, 0);
    }
}

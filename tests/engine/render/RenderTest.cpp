#include <algorithm>
#include <functional>
#include <random>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/MeshEffect.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/pointer/EventSystem.h"
#include "engine/render/Batcher.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/QuadMesh.h"
#include "support/EngineTest.h"
#include "support/Shots.h"

namespace {

struct Probe {
    const char* what;
    Vec2 world;
    Color color;
};

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        Shots::StartGraphics();
        m_scene = Instantiate(Resources::Require<SceneObject>("render/pixels"));
    }

    /// Only what the test itself spawns is drawn.
    void HideExhibits() const {
        for (const Ref<SceneObject> exhibit :
             std::vector<Ref<SceneObject>>(m_scene->Children().begin(), m_scene->Children().end())) {
            if (exhibit->Name() != "camera") exhibit->SetActive(false);
        }
    }

    template <class T>
    Ref<T> Get(const char* path) const {
        return m_scene->Find(path)->GetComponent<T>();
    }

    /// Works out the pixels by itself, so that the camera's projection is on trial too.
    static void ExpectPixels(const std::vector<Probe>& probes) {
        const Bitmap shot = Shots::Draw();
        Shots::Save(shot, fmt::format("render/{}", testing::UnitTest::GetInstance()->current_test_info()->name()));
        for (const Probe& probe : probes) {
            const Vec2 size(shot.Width(), shot.Height());
            const Vec2Int pixel = size / 2.0f + probe.world * Vec2(1, -1) * (size.y / 16);
            const Color found = shot.Pixel(pixel.x, pixel.y);
            EXPECT_LT(glm::length((found - probe.color).ToVec4()), 0.03f) << probe.what << " is #" << found.ToHex();
        }
    }

    /// A picture of coloured noise, premultiplied, with smaller copies once it is a texture.
    static std::vector<uint8_t> NoisePng() {
        Bitmap noise(128, 128);
        std::mt19937 random(5);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                noise.SetPixel(x, y,
                               Color{float(random() % 256) / 255, float(random() % 256) / 255,
                                     float(random() % 256) / 255, float(random() % 192 + 64) / 255});
            }
        }
        noise.Premultiply();
        return noise.EncodePng();
    }

    /// Samples its picture as MainTexel() does, but the renderer cannot see into it, so it always keeps the copies.
    static constexpr const char* SAMPLED_AS_MAIN_TEXEL_IS =
        "#pragma vertex\nvoid Vertex(inout vec3 position) { vColor *= _Color; }\n"
        "#pragma fragment\nvec4 Fragment() { return texture(_MainTex, vUv, -0.55) * Premultiply(vColor); }\n";

    /// A floor's picture, 12 units wide at 4 texels a unit: clear at its top and bottom, half clear in the row at
    /// either end of its opaque middle, so that a floor that hid a row too many shows.
    static Bitmap FloorPicture() {
        Bitmap picture(48, 24);
        for (int y = 0; y < picture.Height(); ++y) {
            const float alpha = y < 4 || y >= 20 ? 0.0f : y == 4 || y == 19 ? 0.5f : 1.0f;
            for (int x = 0; x < picture.Width(); ++x) {
                picture.SetPixel(x, y, Color(0.2f + 0.015f * float(x), 0.3f, 0.1f + 0.03f * float(y), alpha));
            }
        }
        picture.Premultiply();
        return picture;
    }

    static int PixelsThatDiffer(const Bitmap& one, const Bitmap& other) {
        int differ = 0;
        for (int y = 0; y < one.Height(); ++y) {
            for (int x = 0; x < one.Width(); ++x) differ += one.Pixel(x, y) != other.Pixel(x, y);
        }
        return differ;
    }

    /// The pixels that differ between the scene drawn as it is and drawn once `keepCopies` has had its pictures
    /// sampled through m_sampled, which the renderer cannot see into and so always reads with their smaller copies.
    int PixelsThatDifferKeepingTheCopies(const std::function<void(Shader&)>& keepCopies) {
        const Bitmap seen = Shots::Draw();
        EXPECT_FALSE(m_sampled.ReadsMainTexelAsLaid());
        keepCopies(m_sampled);
        return PixelsThatDiffer(seen, Shots::Draw());
    }
    /// The scene looks the same to the pixel with its pictures read with their smaller copies.
    void ExpectTheSameKeepingTheCopies(const std::function<void(Shader&)>& keepCopies) {
        EXPECT_EQ(PixelsThatDifferKeepingTheCopies(keepCopies), 0)
            << "pixels differ from the picture read with its smaller copies";
    }
    /// A page of noise with its smaller copies: a page of its own is a draw call of its own.
    static std::shared_ptr<Texture> NoisePage() {
        static const std::vector<uint8_t> png = NoisePng();
        auto page = std::make_shared<Texture>(std::string(png.begin(), png.end()), true);
        EXPECT_TRUE(page->HasSmallerCopies());
        return page;
    }

    static long long DrawCallsOfAShot() {
        const long long before = Graphics::DrawCalls();
        Shots::Draw();
        return Graphics::DrawCalls() - before;
    }

    Ref<SceneObject> m_scene;
    Shader m_sampled{"sampled.glsl", SAMPLED_AS_MAIN_TEXEL_IS};
};

}  // namespace

TEST_F(RenderTest, SortsByLayerThenOrderThenDepthAndKeepsGroupsTogether) {
    m_scene->Find("byCulling/red")->SetLayer(4);
    Camera::Main()->SetCullingMask(LayerMask::Of(0));
    ExpectPixels({{"layer", {-3, 6}, Color::GREEN},
                  {"order", {-1.5f, 6}, Color::GREEN},
                  {"depth", {0, 6}, Color::GREEN},
                  {"group", {1.5f, 6}, Color::GREEN},
                  {"hidden layer", {3, 6}, Color::GREEN}});

    Get<SpriteRenderer>("byLayer/red")->SetSortingLayerName("PlayerFront");
    Get<SpriteRenderer>("byOrder/green")->SetEnabled(false);
    Destroy(m_scene->Find("byDepth/green"));
    m_scene->Find("byGroup/group/red")->SetParent(m_scene);
    ExpectPixels({{"moved layer", {-3, 6}, Color::RED},
                  {"disabled", {-1.5f, 6}, Color::RED},
                  {"destroyed", {0, 6}, Color::RED},
                  {"out of its group", {1.5f, 6}, Color::RED}});
}

TEST_F(RenderTest, MasksCutOnlyWithinTheirGroupAndRange) {
    ExpectPixels({{"inside, with a stranger in front", {-3, 4}, Color::GREEN},
                  {"outside", {-3.9f, 4.9f}, Color::RED},
                  {"within the range", {0, 4}, Color::GREEN},
                  {"cut away", {0.45f, 4.45f}, Color::BLACK}});
}

TEST_F(RenderTest, SpritesMeshesAndLinesAreTheRightWayUpAndBlend) {
    ExpectPixels({{"top left", {-3.25f, 2.25f}, Color::RED},
                  {"bottom left", {-3.25f, 1.75f}, Color::BLUE},
                  {"flipped", {-1.25f, 2.25f}, Color::RED},
                  {"negative and zero scale", {-0.25f, 1.75f}, Color::RED},
                  {"border", {1.1f, 2}, Color::RED},
                  {"just inside the border", {1.3f, 2}, Color::GREEN},
                  {"additive", {-3, 0}, {1, 1, 0}},
                  {"half alpha", {-1.5f, 0}, {0.5f, 0.5f, 0}},
                  {"half brightness", {0, 0}, Color::GRAY},
                  {"mesh", {-3.25f, -1.75f}, Color::RED},
                  {"line", {0, -1.85f}, Color::BLUE},
                  {"beside the line", {0, -1.7f}, Color::BLACK},
                  {"mitre", {1.15f, -2.15f}, Color::BLUE}});
}

TEST_F(RenderTest, AnOwnMaterialChangesOnlyItsRenderer) {
    Get<SpriteRenderer>("byLayer/green")->OwnMaterial()->SetColor("_Color", Color::GRAY);
    ExpectPixels({{"own", {-3, 6}, {0, 0.5f, 0}}, {"shared", {-1.5f, 6}, Color::GREEN}});
}

TEST_F(RenderTest, ATrailFollowsItsObjectAndRunsOut) {
    for (int frame = 0; frame <= 60; ++frame) {
        m_scene->Find("comet")->SetPosition2D({-3 + 0.1f * float(frame), -4});
        RunFrames();
    }
    ExpectPixels({{"fresh", {0.4f, -4}, Color::GREEN}, {"too old", {-0.2f, -4}, Color::BLACK}});
    RunSeconds(0.6);
    ExpectPixels({{"at rest", {2.99f, -4}, Color::BLACK}});
}

TEST_F(RenderTest, ACameraDrawsIntoATextureThatAKernelReadsAndAMeshShows) {
    RenderTexture seen(48, 48), painted(48, 48);
    Get<Camera>("spy")->SetTargetTexture(&seen);
    Get<Camera>("spy")->SetEnabled(true);
    Get<MeshRenderer>("monitor")->OwnMaterial()->SetTexture("_MainTex", &seen);
    ExpectPixels({{"seen top left", {-0.4f, -5.6f}, Color::RED}, {"seen bottom left", {-0.4f, -6.4f}, Color::BLUE}});

    const Ref<ComputeShader> shader = Resources::Require<ComputeShader>("render/kernels");
    const int paint = shader->FindKernel("Paint");
    shader->SetInts("_Size", {48, 48});
    shader->SetTexture(paint, "_Source", &seen);
    shader->SetTexture(paint, "_Picture", &painted);
    shader->Dispatch(paint, 6, 6);
    Get<MeshRenderer>("monitor")->OwnMaterial()->SetTexture("_MainTex", &painted);
    ExpectPixels({{"upper half", {0, -5.6f}, {1, 1, 0}}, {"the background's alpha", {0, -6.95f}, {0.25f, 0, 0}}});
}

TEST_F(RenderTest, EachDispatchTakesTheValuesOfItsMoment) {
    const Ref<ComputeShader> shader = Resources::Require<ComputeShader>("render/kernels");
    const int add = shader->FindKernel("Add");
    shader->Dispatch(add, 1, 1);
    EXPECT_TRUE(TookError("nothing bound to _Cells"));

    std::vector<float> cells(16, 1.0f);
    ComputeBuffer buffer(16, sizeof(float));
    buffer.SetData(cells);
    shader->SetBuffer(add, "_Cells", &buffer);
    for (const float amount : {2.0f, 3.0f}) {
        shader->SetFloat("_Amount", amount);
        shader->Dispatch(add, 16 / shader->KernelGroupSize(add).x, 1);
    }
    buffer.GetData(cells);
    EXPECT_THAT(cells, testing::Each(123.0f));
    EXPECT_THROW(buffer.SetData(std::vector<float>(17)), std::out_of_range);
}

TEST_F(RenderTest, AKernelReadsBuffersAsTexelsOfTheirElementsAndSeesWhatAnEarlierDispatchWrote) {
    const Ref<ComputeShader> shader = Resources::Require<ComputeShader>("render/kernels");
    const int add = shader->FindKernel("Add");
    const int take = shader->FindKernel("Take");
    constexpr int COUNT = 8;

    ComputeBuffer cells(COUNT, sizeof(float));
    cells.SetData(std::vector<float>(COUNT, 1.0f));
    shader->SetBuffer(add, "_Cells", &cells);
    shader->SetFloat("_Amount", 2.0f);
    shader->Dispatch(add, 1, 1);

    // Each float of the others tells where it lies.
    std::vector<std::unique_ptr<ComputeBuffer>> others;
    for (const auto& [name, floats] : {std::pair("_Pairs", 2), {"_Triples", 3}, {"_Quads", 4}}) {
        std::vector<float> values(size_t(COUNT * floats));
        for (size_t i = 0; i < values.size(); ++i) values[i] = float(floats * 100 + int(i));
        others.push_back(std::make_unique<ComputeBuffer>(COUNT, floats * int(sizeof(float))));
        others.back()->SetData(values);
        shader->SetBuffer(take, name, others.back().get());
    }
    ComputeBuffer taken(COUNT, sizeof(Vec4));
    shader->SetBuffer(take, "_Taken", &taken);
    shader->Dispatch(take, 1, 1);
    EXPECT_TRUE(TookError("nothing bound to _Cells"));

    shader->SetBuffer(take, "_Cells", &cells);
    ASSERT_TRUE(shader->Dispatch(take, 1, 1));
    std::vector<Vec4> values(COUNT);
    taken.GetData(values);
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_EQ(values[size_t(i)], Vec4(12.0f, 201 + 2 * i, 302 + 3 * i, 403 + 4 * i)) << "element " << i;
    }
}

TEST_F(RenderTest, KernelsNamedOneAfterAnotherShareTheBodyThatFollowsEachWithItsOwnMacros) {
    const Ref<ComputeShader> shader = Resources::Require<ComputeShader>("render/kernels");
    ComputeBuffer marks(8, sizeof(float));
    for (const auto& [name, mark] : {std::pair("Mark", 1.0f), {"MarkTens", 11.0f}, {"MarkTensAndHundreds", 111.0f}}) {
        const int kernel = shader->FindKernel(name);
        EXPECT_EQ(shader->KernelGroupSize(kernel), Vec2Int(8, 1)) << name;
        marks.SetData(std::vector<float>(8, 0.0f));
        shader->SetBuffer(kernel, "_Marks", &marks);
        ASSERT_TRUE(shader->Dispatch(kernel, 1, 1)) << name;
        std::vector<float> values(8);
        marks.GetData(values);
        EXPECT_THAT(values, testing::Each(mark)) << name;
    }
}

TEST_F(RenderTest, ABrokenShaderIsReportedWithItsLineAndTheRestIsDrawn) {
    Shader broken("broken.glsl", "#pragma fragment\nvec4 Fragment() {\n  return nonsense;\n}\n");
    Get<SpriteRenderer>("byLayer/green")->OwnMaterial()->SetShader(&broken);
    ExpectPixels({{"behind it", {-3, 6}, Color::RED}});
    EXPECT_TRUE(TookError("broken.glsl does not compile: 0:3"));
}

TEST_F(RenderTest, TheRenderResolutionKeepsItsProportionToTheWindow) {
    Screen::SetResolution(270, 480);
    Screen::SetDisplay({.width = 1200, .height = 1600});
    ASSERT_EQ(Screen::Size(), Vec2(600, 800));
    ExpectPixels({{"top left", {-3.25f, 2.25f}, Color::RED}});

    const Vec3 screen = Camera::Main()->WorldToScreenPoint({3, 4, 0});
    EXPECT_LT(Math::Length(screen - Vec3(450, 600, 8)), 0.01f);
    EXPECT_LT(Math::Length(Camera::Main()->ScreenToWorldPoint(screen) - Vec3(3, 4, 0)), 0.001f);
}

TEST_F(RenderTest, AnUnknownSortingLayerIsAContentError) {
    Spawn(R"({"SpriteRenderer": {"sortingLayer": "Nowhere"}})");
    EXPECT_TRUE(TookError("\"Nowhere\" is not a sorting layer"));
}

TEST(BitmapTest, SurvivesPngAndRefusesADamagedOne) {
    Bitmap bitmap(3, 2);
    bitmap.SetPixel(2, 0, {1, 0.2f, 0, 0.4f});
    std::vector<uint8_t> png = bitmap.EncodePng();
    EXPECT_TRUE(std::ranges::equal(Bitmap::DecodePng(png).value().Bytes(), bitmap.Bytes()));
    png.resize(png.size() / 2);
    EXPECT_FALSE(Bitmap::DecodePng(png));
    EXPECT_FALSE(Bitmap::DecodePng({}));
}

namespace {

/// Paints every corner of its graphic one colour.
class Dye : public MeshEffect {
public:
    void ModifyMesh(QuadMesh& mesh) override {
        for (QuadMesh::Quad& quad : mesh.quads) {
            for (QuadMesh::Corner& corner : quad.corners) corner.color = color;
        }
    }
    Color color = Color::GREEN;
};

}  // namespace

TEST_F(RenderTest, AWorldSpaceCanvasShowsAPartOfAPictureDyedByAnEffectAndTellsTheTagsOfItsHits) {
    Bitmap picture(2, 1);
    picture.SetPixel(0, 0, Color::WHITE);
    picture.SetPixel(1, 0, Color::RED);
    Texture texture(picture);
    const Ref<SceneObject> board = Spawn(R"({"pos": [3, -4], "scale": 0.01, "tag": "Finish",
        "RectTransform": {"size": [100, 100]}, "Canvas": {"renderMode": "WORLD_SPACE"},
        "children": {"picture": {"tag": "IgnoreClicks", "RectTransform": {"anchor": "stretch"},
            "RawImage": {"uvRect": [0, 0, 0.5, 1]}}}})");
    const Ref<RawImage> image = board->Find("picture")->GetComponent<RawImage>();
    image->SetTexture(&texture);
    ExpectPixels({{"the left half of the picture", {3, -4}, Color::WHITE}});

    image->SetUvRect({0.5f, 0, 0.5f, 1});
    ExpectPixels({{"the right half", {3, -4}, Color::RED}, {"beside the board", {3.6f, -4}, Color::BLACK}});

    const Ref<Dye> dye = image->Owner()->AddComponent<Dye>();
    image->SetUvRect({0, 0, 0.5f, 1});
    ExpectPixels({{"dyed", {3, -4}, Color::GREEN}});
    dye->SetEnabled(false);
    ExpectPixels({{"no longer dyed", {3, -4}, Color::WHITE}});

    // Screen positions run upwards, in pixels; the screen is 16 units high.
    const auto tagsAt = [](Vec2 world) {
        std::string tags;
        for (const RaycastResult& hit :
             EventSystem::RaycastAll(Screen::Size() / 2.0f + world * (Screen::Size().y / 16))) {
            tags += hit.tag + " ";
        }
        return tags;
    };
    EXPECT_EQ(tagsAt({3, -4}), "IgnoreClicks ");
    image->SetRaycastTarget(false);
    EXPECT_EQ(tagsAt({3, -4}), "");
    board->AddComponent<RawImage>();
    EXPECT_EQ(tagsAt({3.4f, -4.4f}), "Finish ");
    EXPECT_EQ(tagsAt({3.6f, -4}), "");
}

TEST_F(RenderTest, GroupsApartShareDrawCallsAndOverlappingOnesKeepTheirOrder) {
    const long long without = DrawCallsOfAShot();

    // A row of alike groups that touch nothing: a green square under an additive red one, which together show yellow.
    for (int i = 0; i < 4; ++i) {
        Spawn(fmt::format(R"({{"pos": [{}, -6], "SortingGroup": {{}}, "children": {{
            "under": {{"extends": "render/green"}},
            "over": {{"extends": "render/red", "SpriteRenderer": {{"material": "materials/additive", "sortingOrder": 1}}}}
        }}}})",
                          -3.5f + 2 * i));
    }
    // Two groups on one spot: the later one's single green square stays over both red ones of the earlier.
    Spawn(R"({"pos": [3.5, -4], "SortingGroup": {}, "children": {
        "first": {"extends": "render/red"}, "second": {"extends": "render/red", "SpriteRenderer": {"sortingOrder": 1}}
    }})");
    Spawn(R"({"pos": [3.5, -4], "SortingGroup": {}, "children": {"only": {"extends": "render/green"}}})");

    // The row takes one call for its squares beneath and one for those above; the pair at most two more.
    EXPECT_LE(DrawCallsOfAShot() - without, 4);
    ExpectPixels({{"first of the row", {-3.5f, -6}, {1, 1, 0}},
                  {"last of the row", {2.5f, -6}, {1, 1, 0}},
                  {"later group on top", {3.5f, -4}, Color::GREEN}});
}

TEST_F(RenderTest, ACanvasDrawsAlikeGraphicsApartInOneCallAndOverlappingOnesInTheirOrder) {
    const long long without = DrawCallsOfAShot();
    const auto solid = [](Color color) {
        Bitmap picture(1, 1);
        picture.SetPixel(0, 0, color);
        return std::make_unique<Texture>(picture);
    };
    const std::unique_ptr<Texture> white = solid(Color::WHITE), green = solid(Color::GREEN);
    const auto image = [](const Ref<SceneObject>& board, const char* path, Texture& texture) {
        board->Find(path)->GetComponent<RawImage>()->SetTexture(&texture);
    };

    // A row of buttons, each a red frame with a green icon on it, in tree order frame, icon, frame, icon...
    const Ref<SceneObject> row = Spawn(R"({"pos": [0, 4], "scale": 0.01, "RectTransform": {"size": [800, 200]},
        "Canvas": {"renderMode": "WORLD_SPACE"}, "children": {
        "a": {"RectTransform": {"pos": [-300, 0], "size": [160, 160]}, "RawImage": {"color": "#ff0000"}, "children": {
            "icon": {"RectTransform": {"size": [80, 80]}, "RawImage": {}}}},
        "b": {"RectTransform": {"pos": [-100, 0], "size": [160, 160]}, "RawImage": {"color": "#ff0000"}, "children": {
            "icon": {"RectTransform": {"size": [80, 80]}, "RawImage": {}}}},
        "c": {"RectTransform": {"pos": [100, 0], "size": [160, 160]}, "RawImage": {"color": "#ff0000"}, "children": {
            "icon": {"RectTransform": {"size": [80, 80]}, "RawImage": {}}}},
        "d": {"RectTransform": {"pos": [300, 0], "size": [160, 160]}, "RawImage": {"color": "#ff0000"}, "children": {
            "icon": {"RectTransform": {"size": [80, 80]}, "RawImage": {}}}}}})");
    for (const char* button : {"a", "b", "c", "d"}) {
        image(row, button, *white);
        image(row, fmt::format("{}/icon", button).c_str(), *green);
    }
    // Three on one spot: a red backing, a green panel over it, and a blue badge over the panel that draws with what
    // the backing does, yet must stay over the panel.
    const Ref<SceneObject> stack = Spawn(R"({"pos": [0, -4], "scale": 0.01, "RectTransform": {"size": [800, 200]},
        "Canvas": {"renderMode": "WORLD_SPACE"}, "children": {
        "backing": {"RectTransform": {"pos": [-100, 0], "size": [300, 200]}, "RawImage": {"color": "#ff0000"}},
        "panel": {"RectTransform": {"pos": [0, 0], "size": [200, 100]}, "RawImage": {}},
        "badge": {"RectTransform": {"pos": [50, 0], "size": [100, 100]}, "RawImage": {"color": "#0000ff"}}}})");
    image(stack, "backing", *white);
    image(stack, "panel", *green);
    image(stack, "badge", *white);

    // The row takes one call for its frames and one for its icons; the stack three.
    EXPECT_LE(DrawCallsOfAShot() - without, 5);
    ExpectPixels({{"first icon", {-3, 4}, Color::GREEN},
                  {"first frame", {-3.6f, 4}, Color::RED},
                  {"last icon", {3, 4}, Color::GREEN},
                  {"last frame", {3.6f, 4}, Color::RED},
                  {"backing", {-2, -4}, Color::RED},
                  {"panel over the backing", {-0.5f, -4}, Color::GREEN},
                  {"badge over the panel", {0.5f, -4}, Color::BLUE}});
}

// A graphic whose shader moves it out of its box may land on what lies between it and an alike graphic before it, so it
// keeps its place in the order rather than join that one's call.
TEST_F(RenderTest, ACanvasGraphicThatAShaderMovesOutOfItsBoxKeepsItsPlaceInTheOrder) {
    HideExhibits();
    Bitmap pixel(1, 1);
    pixel.SetPixel(0, 0, Color::WHITE);
    Texture white(pixel);
    // Both moved two units right by their shader: the second from beside the panel onto it.
    Shader moving("moving.glsl",
                  "#pragma vertex\nvoid Vertex(inout vec3 p) { p.x += 2.0; }\n"
                  "#pragma fragment\nvec4 Fragment() { return MainTexel() * Premultiply(vColor); }\n");
    Material moved;
    moved.SetShader(&moving);
    const Ref<SceneObject> board = Spawn(R"({"pos": [0, -2], "scale": 0.01, "RectTransform": {"size": [800, 200]},
        "Canvas": {"renderMode": "WORLD_SPACE"}, "children": {
        "first": {"RectTransform": {"pos": [-300, 0], "size": [100, 100]}, "RawImage": {"color": "#ff0000"}},
        "panel": {"RectTransform": {"pos": [100, 0], "size": [100, 100]}, "RawImage": {"color": "#00ff00"}},
        "second": {"RectTransform": {"pos": [-100, 0], "size": [100, 100]}, "RawImage": {"color": "#0000ff"}}}})");
    for (const char* name : {"first", "panel", "second"}) {
        const Ref<RawImage> image = board->Find(name)->GetComponent<RawImage>();
        image->SetTexture(&white);
        if (std::string_view(name) != "panel") image->SetMaterial(&moved);
    }
    ExpectPixels(
        {{"the first where it was moved", {-1, -2}, Color::RED}, {"the second over the panel", {1, -2}, Color::BLUE}});
}

TEST_F(RenderTest, AGroupThatAShaderDrawsBeyondItsBoundsKeepsItsPlaceInTheOrder) {
    // The earlier group's second square is moved two units right by its shader, under the later group's green one.
    const Ref<SceneObject> earlier = Spawn(R"({"pos": [-3.5, -7.5], "SortingGroup": {}, "children": {
        "still": {"extends": "render/red"}, "moved": {"extends": "render/red", "SpriteRenderer": {"sortingOrder": 1}}
    }})");
    Spawn(R"({"pos": [-1.5, -7.5], "SortingGroup": {}, "children": {"only": {"extends": "render/green"}}})");
    Shader moving("moving.glsl",
                  "#pragma vertex\nvoid Vertex(inout vec3 p) { p.x += 2.0; }\n"
                  "#pragma fragment\nvec4 Fragment() { return MainTexel() * Premultiply(vColor); }\n");
    earlier->Find("moved")->GetComponent<SpriteRenderer>()->OwnMaterial()->SetShader(&moving);
    ExpectPixels({{"where it was", {-3.5f, -7.5f}, Color::RED}, {"later group on top", {-1.5f, -7.5f}, Color::GREEN}});
}

TEST_F(RenderTest, SpritesAndMeshesOutOfSightCostNoDrawCallAndOneAtTheEdgeStillShows) {
    const long long without = DrawCallsOfAShot();
    // Squares that take turns with two materials, so that each one seen would cost a call: all beyond the top.
    for (int i = 0; i < 6; ++i) {
        const char* material = i % 2 ? "materials/additive" : "materials/normal";
        Spawn(i % 3
                  ? fmt::format(
                        R"({{"pos": [{}, 9.5], "extends": "render/red", "SpriteRenderer": {{"material": "{}"}}}})",
                        -3 + i, material)
                  : fmt::format(R"({{"pos": [{}, 9.5], "MeshRenderer": {{"mesh": "meshes/quad", "material": "{}"}}}})",
                                -3 + i, material));
    }
    EXPECT_EQ(DrawCallsOfAShot(), without);

    // One that reaches a quarter of a unit into the screen at its right.
    Spawn(R"({"pos": [4.75, 7], "extends": "render/green", "SpriteRenderer": {"material": "materials/additive"}})");
    EXPECT_GT(DrawCallsOfAShot(), without);
    const Bitmap shot = Shots::Draw();
    const float unit = float(shot.Height()) / 16;
    const Color edge = shot.Pixel(shot.Width() - 1, int(shot.Height() / 2.0f - 7 * unit));
    EXPECT_GT(edge.g, 0.9f) << "#" << edge.ToHex();
}

TEST_F(RenderTest, CopiesOfAMaterialShareADrawCallUntilTheirValuesDiffer) {
    const long long without = DrawCallsOfAShot();
    // Each written in place, and so each its own material.
    for (int i = 0; i < 3; ++i) {
        Spawn(fmt::format(R"({{"pos": [{}, -7.5], "MeshRenderer": {{"mesh": "meshes/quad",
            "material": {{"type": "Material", "blend": "ADDITIVE", "sprite": "render/shapes/square"}}}}}})",
                          -3.5f + 2 * i));
    }
    EXPECT_EQ(DrawCallsOfAShot() - without, 1);

    const Ref<SceneObject> dimmed = Spawn(R"({"pos": [3.5, -7.5], "MeshRenderer": {"mesh": "meshes/quad",
        "material": {"type": "Material", "blend": "ADDITIVE", "sprite": "render/shapes/square"}}})");
    dimmed->GetComponent<MeshRenderer>()->SharedMaterial()->SetColor("_Color", Color::GRAY);
    EXPECT_EQ(DrawCallsOfAShot() - without, 2);
    ExpectPixels({{"a copy", {-1.5f, -7.5f}, Color::WHITE}, {"the one that differs", {3.5f, -7.5f}, Color::GRAY}});
}

TEST_F(RenderTest, MasksApartAreWrittenTogetherAndEachSpriteStillShowsOnlyWithinItsOwn) {
    const long long without = DrawCallsOfAShot();
    // A row of eyes outside any group: every mask there cuts every masked sprite there.
    for (int i = 0; i < 4; ++i) {
        Spawn(fmt::format(R"({{"pos": [{}, -7.5], "SpriteMask": {{"sprite": "render/shapes/disc"}}, "children": {{
            "pupil": {{"extends": "render/green", "SpriteRenderer": {{"maskInteraction": "VISIBLE_INSIDE_MASK"}}}}
        }}}})",
                          -3.5f + 2 * i));
    }
    // One stencil for the four, and one call for the pupils.
    EXPECT_EQ(DrawCallsOfAShot() - without, 2);

    // A mask that only cuts what sorts at 1 lies over the first pupil, which must not show through it.
    Spawn(R"({"pos": [-3.5, -7], "SpriteMask": {"sprite": "render/shapes/disc", "customRange": true, "frontOrder": 1},
        "children": {"later": {"extends": "render/red", "pos": [0, 0.3], "scale": 0.4, "SpriteRenderer": {
            "sortingOrder": 1, "maskInteraction": "VISIBLE_INSIDE_MASK"
        }}}
    })");
    ExpectPixels({{"an eye", {-3.5f, -7.5f}, Color::GREEN},
                  {"the last eye", {2.5f, -7.5f}, Color::GREEN},
                  {"beside an eye", {2.95f, -7.05f}, Color::BLACK},
                  {"beside an eye, within a mask it does not meet", {-3.9f, -7.1f}, Color::BLACK},
                  {"the later sprite within its mask", {-3.5f, -6.7f}, Color::RED}});
}

TEST_F(RenderTest, RenderersOfAShaderThatReadsTheirMatrixShareADrawCallAndEachGetsItsOwn) {
    const long long without = DrawCallsOfAShot();
    Shader shader("matrix.glsl",
                  "#pragma vertex\n"
                  "void Vertex(inout vec3 position) { vColor2 = _ObjectToWorld[0].x > 0.0 ? vec4(0, 1, 0, 1) : "
                  "vec4(1, 0, 0, 1); }\n"
                  "#pragma fragment\nvec4 Fragment() { return vColor2; }\n");
    Material material;
    material.SetShader(&shader);
    // More than one call can carry, in rows of 25: those mirrored show red, the others green.
    const int count = Batcher::MAX_OBJECTS + 2;
    const auto place = [](int i) {
        const int row = i / 25;
        return Vec2(-4.3f + 0.35f * float(i % 25), -7.8f + 0.4f * float(row));
    };
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> quad = Spawn(
            fmt::format(R"({{"pos": [{}, {}], "scale": [{}, 0.25, 1], "MeshRenderer": {{"mesh": "meshes/quad"}}}})",
                        place(i).x, place(i).y, i % 3 ? 0.25f : -0.25f));
        quad->GetComponent<MeshRenderer>()->SetSharedMaterial(&material);
    }
    EXPECT_EQ(DrawCallsOfAShot() - without, 2);
    const auto probe = [&](int i) { return Probe{"a quad", place(i), i % 3 ? Color::GREEN : Color::RED}; };
    ExpectPixels({probe(0), probe(1), probe(Batcher::MAX_OBJECTS - 1), probe(Batcher::MAX_OBJECTS), probe(count - 1)});
}

TEST_F(RenderTest, SpritesBeyondWhatOneDrawCallHoldsAndAMeshLargerThanOneAllShowInTheirPlaces) {
    const long long without = DrawCallsOfAShot();
    // A material that nothing else in the scene draws with, so that the calls counted are these renderers' own.
    Material material;
    material.SetColor("_Color", Color::WHITE);
    // One call holds as many quads as a short index reaches. All but the last four lie under the first; those four,
    // which a second call draws, each in a place and colour of its own.
    const Ref<Sprite> square =
        Spawn(R"({"extends": "render/red", "active": false})")->GetComponent<SpriteRenderer>()->Sprite();
    const int count = int(Batcher::MAX_BATCH_VERTICES / 4) + 4;
    const Color lastColors[] = {Color::GREEN, Color::BLUE, Color::WHITE, {1, 1, 0}};
    std::vector<Probe> probes{{"the first", {-3.5f, -7.5f}, Color::RED}};
    for (int i = 0; i < count; ++i) {
        const int last = i - (count - 4);
        const Ref<SceneObject> object = SceneObject::Create("square");
        object->SetPosition2D(last < 0 ? Vec2(-3.5f, -7.5f) : Vec2(-2.0f + 1.5f * float(last), -7.5f));
        object->SetLocalScale(0.5f);
        const Ref<SpriteRenderer> renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(square);
        renderer->SetSharedMaterial(&material);
        renderer->SetColor(last < 0 ? Color::RED : lastColors[last]);
        if (last >= 0) probes.push_back({"one of the last", object->Position2D(), lastColors[last]});
    }
    EXPECT_EQ(DrawCallsOfAShot() - without, 2);

    // A grid of more vertices than one call holds, whose last triangles name vertices past what a short index reaches.
    const Ref<SceneObject> grid = Spawn(R"({"pos": [0, -5.5], "MeshRenderer": {"mesh": {"type": "Mesh",
        "m_shape": "GRID", "m_size": [8, 1], "m_segments": [400, 200]}}})");
    grid->GetComponent<MeshRenderer>()->SetSharedMaterial(&material);
    EXPECT_EQ(DrawCallsOfAShot() - without, 3);
    probes.insert(probes.end(), {{"the grid's first cells", {-3.95f, -5.95f}, Color::WHITE},
                                 {"the grid's last cells", {3.95f, -5.05f}, Color::WHITE},
                                 {"above the grid", {3.95f, -4.9f}, Color::BLACK}});
    ExpectPixels(probes);
}

// A long row of sprites that each draw one quad is written on another thread, a call at a time, while the calls before
// it are drawn. Tens of thousands of small squares, overlapping, each of its own colour, with some in the row that are
// not such sprites, look and cost as they do drawn one by one, as renderers that meet masks are.
TEST_F(RenderTest, ALongRowOfSpritesLooksAndCostsAsTheyDoDrawnOneByOne) {
    Material material;
    material.SetColor("_Color", Color::WHITE);
    const Ref<Sprite> square =
        Spawn(R"({"extends": "render/red", "active": false})")->GetComponent<SpriteRenderer>()->Sprite();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit;
    std::vector<Ref<SpriteRenderer>> renderers;
    const int count = 2 * int(Batcher::MAX_BATCH_VERTICES / 4) + 7000;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("square");
        object->SetPosition2D({unit(random) * 9 - 4.5f, unit(random) * 16 - 8});
        object->SetLocalScale(0.15f);
        const Ref<SpriteRenderer> renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(square);
        renderer->SetSharedMaterial(&material);
        renderer->SetColor({unit(random), unit(random), unit(random), 0.5f + unit(random) / 2});
        // Mirrored and resized ones are still one quad each; one with a copy of the material of its own and one that
        // does not show break the row, which starts again after each.
        if (i % 7 == 0) renderer->SetFlipX(true);
        if (i == 9000) renderer->SetSize(Vec2(2.0f));
        if (i == 20000) renderer->OwnMaterial()->SetColor("_Color", {1, 0.5f, 1});
        if (i == 30000) renderer->SetColor(Color::CLEAR);
        renderers.push_back(renderer);
    }
    const long long before = Graphics::DrawCalls();
    const Bitmap inRows = Shots::Draw();
    const long long callsInRows = Graphics::DrawCalls() - before;

    for (const Ref<SpriteRenderer>& renderer : renderers) {
        renderer->SetMaskInteraction(MaskInteraction::VISIBLE_OUTSIDE_MASK);
    }
    EXPECT_EQ(DrawCallsOfAShot(), callsInRows);
    EXPECT_EQ(PixelsThatDiffer(inRows, Shots::Draw()), 0) << "pixels differ from the sprites drawn one by one";
}

TEST_F(RenderTest, WithoutPerspectiveWhatLiesBesideTheViewCostsNoDrawCallAndWhatReachesInShows) {
    Camera::Main()->SetOrthographic(true);
    Camera::Main()->SetOrthographicSize(8);
    const long long without = DrawCallsOfAShot();
    // Squares that take turns with two materials, so that each one seen would cost a call: beyond every side.
    const Vec2 beyond[] = {{0, 9.5f}, {0, -9.5f}, {-6.5f, 0}, {6.5f, 0}, {6.5f, 9.5f}};
    for (size_t i = 0; i < std::size(beyond); ++i) {
        Spawn(fmt::format(R"({{"pos": [{}, {}], "extends": "render/red", "SpriteRenderer": {{"material": "{}"}}}})",
                          beyond[i].x, beyond[i].y, i % 2 ? "materials/additive" : "materials/normal"));
    }
    EXPECT_EQ(DrawCallsOfAShot(), without);

    // A turned one whose corner reaches a fifth of a unit into the screen at its right, its centre beyond it.
    const float right = Screen::Size().x / 2 / (Screen::Size().y / 16);
    Spawn(fmt::format(
        R"({{"pos": [{}, 7], "rot": 45, "extends": "render/green", "SpriteRenderer": {{"material": "materials/additive"}}}})",
        right + 0.5f));
    EXPECT_GT(DrawCallsOfAShot(), without);
    const Bitmap shot = Shots::Draw();
    const Color edge = shot.Pixel(shot.Width() - 1, int(shot.Height() / 2.0f - 7 * (float(shot.Height()) / 16)));
    EXPECT_GT(edge.g, 0.9f) << "#" << edge.ToHex();
}

// The drawing order starts each frame from the last one's: whatever changes between frames, it is as a whole sort.
TEST_F(RenderTest, TheOrderFollowsEveryChangeBetweenFrames) {
    // The squares alone are drawn, so that the renderers can come to the sort in its order as they stand.
    HideExhibits();
    std::vector<Ref<SpriteRenderer>> squares;
    const auto add = [&](const char* colour) {
        squares.push_back(
            Spawn(fmt::format(
                      R"({{"pos": [0, -3], "SpriteRenderer": {{"sprite": "render/shapes/square", "color": "{}"}}}})",
                      colour))
                ->GetComponent<SpriteRenderer>());
    };
    for (const char* colour : {"#f00", "#0f0", "#00f", "#ff0"}) add(colour);
    const Color colours[] = {Color::RED, Color::GREEN, Color::BLUE, {1, 1, 0}, Color::WHITE};
    struct Change {
        const char* what;
        std::vector<int> orders;  ///< Of each square; a negative one is disabled.
        int shown;
    };
    const Change changes[] = {
        {"alike: the last made on top", {0, 0, 0, 0}, 3},
        {"the first raised", {5, 0, 0, 0}, 0},
        // In order as they were made, which is not the order that they were last drawn in.
        {"each above the one made before it", {1, 2, 3, 4}, 3},
        {"one lowered below the rest", {5, 0, 0, -9}, 0},
        {"the top one disabled", {-1, 0, 7, 2}, 2},
        {"enabled again, still below", {1, 0, 7, 2}, 2},
        {"all shuffled", {3, 9, 1, 4}, 1},
        {"reversed", {9, 4, 3, 1}, 0},
        {"a new one on top of equals", {9, 4, 3, 1, 9}, 4},
    };
    for (const Change& change : changes) {
        if (change.orders.size() > squares.size()) add("#fff");
        for (size_t i = 0; i < squares.size(); ++i) {
            squares[i]->SetEnabled(change.orders[i] >= 0);
            squares[i]->SetSortingOrder(change.orders[i]);
        }
        ExpectPixels({{change.what, {0, -3}, colours[change.shown]}});
    }
}

// A large picture can be drawn in columns that leave out where it is clear, and what shows is what the whole quad
// shows: here under perspective, turned and mirrored, with a column that draws nothing and neighbours of other
// heights, in faint noise that a pixel drawn twice or missed along a seam would change.
TEST_F(RenderTest, ASpriteDrawnInColumnsOfWhatItDrawsLooksAsItsWholeQuadDoes) {
    // Faint noise in three shapes of 24 pixels a column, with clear pixels all round each.
    Bitmap picture(96, 64);
    std::mt19937 random(7);
    for (int y = 0; y < 64; ++y) {
        const int row = 63 - y;  // From the bottom.
        for (int x = 0; x < 96; ++x) {
            const bool drawn =
                (x < 21) || (x >= 27 && x < 45 && row < 24) || (x >= 75 && x < 93 && row >= 40 && row < 56);
            if (drawn) picture.SetPixel(x, y, {float(random() % 256) / 255, 0.5f, 1, float(random() % 128 + 32) / 255});
        }
    }
    picture.Premultiply();
    const std::vector<uint8_t> png = picture.EncodePng();
    const auto page = std::make_shared<Texture>(std::string(png.begin(), png.end()), true);
    Sprite::Layout layout{.size = {96, 64}};
    Sprite whole(page, layout);
    layout.columns = {{0, 1}, {0, 26.0f / 64}, {0, 0}, {38.0f / 64, 58.0f / 64}};
    Sprite columns(page, layout);

    const Ref<SceneObject> shown = Spawn(R"({"pos": [0.5, -5, 1], "rot": 30, "scale": 2.5, "SpriteRenderer": {}})");
    const Ref<SpriteRenderer> renderer = shown->GetComponent<SpriteRenderer>();
    for (const bool mirrored : {false, true}) {
        renderer->SetFlipX(mirrored);
        renderer->SetSprite(&whole);
        const Bitmap expected = Shots::Draw();
        renderer->SetSprite(&columns);
        const Bitmap seen = Shots::Draw();
        int worst = 0;
        for (size_t i = 0; i < seen.Bytes().size(); ++i) {
            worst = std::max(worst, std::abs(int(seen.Bytes()[i]) - int(expected.Bytes()[i])));
        }
        EXPECT_LE(worst, 1) << (mirrored ? "mirrored" : "as drawn");
    }
}

// A ring can be drawn in a mesh that leaves out its clear middle and corners: what shows is what the whole quad shows,
// here under perspective, turned and mirrored, in faint noise that a pixel drawn twice or missed along a seam would
// change; and far fewer pixels are filled, as the same meshes over an opaque picture show.
TEST_F(RenderTest, ARingDrawnInItsMeshLooksAsItsWholeQuadDoesAndFillsFarLess) {
    const auto page = [](bool ring) {
        Bitmap picture(96, 96);
        std::mt19937 random(11);
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const float distance = std::hypot(float(x) + 0.5f - 48, float(y) + 0.5f - 48);
                if (ring && (distance < 29 || distance > 38)) continue;
                picture.SetPixel(x, y,
                                 ring ? Color{float(random() % 256) / 255, 0.5f, 1, float(random() % 128 + 32) / 255}
                                      : Color::WHITE);
            }
        }
        picture.Premultiply();
        const std::vector<uint8_t> png = picture.EncodePng();
        return std::make_shared<Texture>(std::string(png.begin(), png.end()), true);
    };
    const auto ring = page(true), opaque = page(false);
    Sprite::Layout layout{.size = {96, 96}};
    Sprite whole(ring, layout), wholeOpaque(opaque, layout);
    layout.mesh = Resources::Require<Sprite>("render/shapes/ring")->Mesh();
    Sprite meshed(ring, layout), meshedOpaque(opaque, layout);

    const Ref<SceneObject> shown = Spawn(R"({"pos": [0.5, -4, 1], "rot": 30, "scale": 4, "SpriteRenderer": {}})");
    const Ref<SpriteRenderer> renderer = shown->GetComponent<SpriteRenderer>();
    const auto drawn = [&](Sprite* sprite) {
        renderer->SetSprite(sprite);
        return Shots::Draw();
    };
    for (const bool mirrored : {false, true}) {
        renderer->SetFlipX(mirrored);
        const Bitmap expected = drawn(&whole), seen = drawn(&meshed);
        int worst = 0;
        for (size_t i = 0; i < seen.Bytes().size(); ++i) {
            worst = std::max(worst, std::abs(int(seen.Bytes()[i]) - int(expected.Bytes()[i])));
        }
        EXPECT_LE(worst, 1) << (mirrored ? "mirrored" : "as drawn");
    }
    renderer->SetFlipX(false);
    const Bitmap background = drawn(nullptr);
    const auto filled = [&](Sprite* sprite) {
        const Bitmap shot = drawn(sprite);
        int count = 0;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) count += shot.Pixel(x, y) != background.Pixel(x, y);
        }
        return count;
    };
    const int all = filled(&wholeOpaque), some = filled(&meshedOpaque);
    EXPECT_GT(all, 10000);
    EXPECT_LT(float(some), 0.6f * float(all)) << some << " of " << all;
}

// A camera that draws into a texture notes which cells of its texture, a row by a few columns, it may have drawn on, so
// that a kernel that reads the texture can pass over the others. Every cell that holds anything but transparent black
// is among them, many that it left clear are not, also in the rows that it drew on, and a background of any other
// colour counts as drawn on everywhere.
TEST_F(RenderTest, ACameraNotesTheCellsOfItsTextureThatItMayHaveDrawnOn) {
    RenderTexture seen(48, 48);
    EXPECT_THAT(seen.DrawnCells(), testing::Each(1)) << "nothing is known of a texture no camera has drawn into";
    const Ref<Camera> spy = Get<Camera>("spy");
    spy->SetTargetTexture(&seen);
    spy->SetEnabled(true);
    spy->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // A line or a trail may reach beyond its bounds, and counts as drawn on every row.
    for (const char* loose : {"line", "comet"}) m_scene->Find(loose)->SetActive(false);
    // Over the flag's top edge, between the flag and the shapes above it, and beside the flag's left edge.
    struct Spot {
        Vec2 at;
        bool rowsClear, columnsClear;
    };
    for (const Spot& spot :
         {Spot{{-3.0f, 2.6f}, true, false}, Spot{{-3.0f, 3.0f}, true, false}, Spot{{-3.9f, 2.0f}, false, true}}) {
        const std::string y = std::to_string(spot.at.x) + ", " + std::to_string(spot.at.y);
        spy->Owner()->SetPosition({spot.at, -1.0f});
        Shots::Draw();
        const Bitmap pixels = seen.ReadPixels();
        const std::span<const uint8_t> rows = seen.DrawnRows();
        const std::span<const uint8_t> cells = seen.DrawnCells();
        const int columns = seen.DrawnColumns();
        ASSERT_EQ(rows.size(), 48u);
        ASSERT_EQ(cells.size(), 48u * size_t(columns));
        int drawnOn = 0, clear = 0, clearBeside = 0;
        for (int row = 0; row < 48; ++row) {
            // The bitmap's rows run from the top, the texture's from the bottom.
            bool holdsPaint = false;
            for (int x = 0; x < 48; ++x) {
                const bool painted = pixels.Pixel(x, 47 - row) != Color(0, 0, 0, 0);
                const uint8_t cell = cells[size_t(row * columns + x / RenderTexture::DRAWN_COLUMN)];
                if (painted) EXPECT_EQ(cell, 1) << "pixel " << x << " of row " << row << " at " << y << " is drawn on";
                holdsPaint = holdsPaint || painted;
            }
            if (holdsPaint) EXPECT_EQ(rows[size_t(row)], 1) << "row " << row << " at " << y << " is drawn on";
            drawnOn += holdsPaint;
            clear += rows[size_t(row)] == 0;
            if (rows[size_t(row)] == 1)
                clearBeside +=
                    int(std::ranges::count(cells.subspan(size_t(row * columns), size_t(columns)), uint8_t(0)));
        }
        EXPECT_GT(drawnOn, 0) << "the camera at " << y << " sees something";
        if (spot.rowsClear) EXPECT_GT(clear, 12) << "the camera at " << y << " leaves rows clear";
        if (spot.columnsClear) EXPECT_GT(clearBeside, 48) << "the camera at " << y << " leaves cells clear beside it";
    }
    m_scene->Find("line")->SetActive(true);
    Shots::Draw();
    EXPECT_THAT(seen.DrawnCells(), testing::Each(1)) << "a line may be drawn anywhere";
    m_scene->Find("line")->SetActive(false);
    Shots::Draw();
    ASSERT_THAT(seen.DrawnRows(), testing::Contains(0));
    spy->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.25f));
    Shots::Draw();
    EXPECT_THAT(seen.DrawnCells(), testing::Each(1)) << "a background that is not transparent black lies everywhere";
}

// A picture drawn everywhere at a size where MainTexel() reads no smaller copy of it is read without them, which costs
// a software rasteriser less; drawn smaller, squeezed along one side, or in a call with a piece drawn smaller, it keeps
// them. Either way it looks exactly as it does through a shader that samples it as MainTexel() does but that the
// renderer cannot see into, which always keeps the copies.
TEST_F(RenderTest, APictureDrawnAtFullSizeLooksTheSameReadWithoutItsSmallerCopies) {
    // Scale, turn and place: a texel over 0.8 pixels, then spans of 1.5, 1.85, 2, 2.3 and 3 texels a pixel, squeezed
    // to 3.3 along one side only, and turned by 30 degrees at 1.25; each a call of its own. The last two share a call,
    // the one drawn small first.
    const struct {
        Vec2 scale;
        float turn;
        Vec2 at;
        bool sharesTexture;
    } shown[] = {{{1.25f, 1.25f}, 0, {-3, 5}, false},      {{0.66f, 0.66f}, 0, {0, 5}, false},
                 {{0.54f, 0.54f}, 0, {3, 5}, false},       {{0.5f, 0.5f}, 0, {-3, 2}, false},
                 {{0.43f, 0.43f}, 0, {0, 2}, false},       {{0.33f, 0.33f}, 0, {3, 2}, false},
                 {{1.2f, 0.3f}, 0, {-2.5f, -1.5f}, false}, {{0.8f, 0.8f}, 30, {2, -1.5f}, false},
                 {{0.33f, 0.33f}, 0, {-2.5f, -5}, true},   {{1.0f, 1.0f}, 0, {1.5f, -5}, true}};
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::shared_ptr<Texture> page;
    std::vector<Ref<SpriteRenderer>> renderers;
    for (const auto& one : shown) {
        if (!page || !one.sharesTexture) page = NoisePage();
        // 60 pixels to a unit at the camera's distance, as the screen has: at scale 1 a texel is a pixel.
        sprites.push_back(std::make_unique<Sprite>(page, Sprite::Layout{.size = {128, 128}, .pixelsPerUnit = 60}));
        const Ref<SceneObject> object = Spawn(fmt::format(
            R"({{"pos": [{}, {}, -0.5], "rot": {}, "scale": [{}, {}, 1], "SpriteRenderer": {{"sortingOrder": {}}}}})",
            one.at.x, one.at.y, one.turn, one.scale.x, one.scale.y, renderers.size()));
        renderers.push_back(object->GetComponent<SpriteRenderer>());
        renderers.back()->SetSprite(sprites.back().get());
    }
    ExpectTheSameKeepingTheCopies([&](Shader& sampled) {
        for (const Ref<SpriteRenderer>& renderer : renderers) renderer->OwnMaterial()->SetShader(&sampled);
    });
}

// The same holds for the interface's pictures: drawn larger, smaller, squeezed, turned, or cut to a wedge by a radial
// fill, whose quads are no parallelograms.
TEST_F(RenderTest, AnInterfacePictureDrawnAtFullSizeLooksTheSameReadWithoutItsSmallerCopies) {
    const struct {
        Vec2 scale;
        float turn;
        Vec2 at;
        bool wedge;
    } shown[] = {{{1.25f, 1.25f}, 0, {-3, 5}, false}, {{0.33f, 0.33f}, 0, {0, 5}, false},
                 {{1.2f, 0.3f}, 0, {3, 5}, false},    {{0.8f, 0.8f}, 30, {-3, 1}, false},
                 {{0.45f, 0.45f}, 20, {0, 1}, false}, {{1.1f, 1.1f}, 0, {3, 1}, true},
                 {{0.4f, 0.4f}, 0, {-3, -3}, true}};
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<Ref<Image>> images;
    for (const auto& one : shown) {
        sprites.push_back(
            std::make_unique<Sprite>(NoisePage(), Sprite::Layout{.size = {128, 128}, .pixelsPerUnit = 60}));
        // A canvas unit is a texel at scale 1, as the screen's 60 pixels to a unit make it.
        const Ref<SceneObject> board = Spawn(fmt::format(
            R"({{"pos": [{}, {}, -0.5], "rot": {}, "scale": [{}, {}, 1], "RectTransform": {{"size": [128, 128]}},
                "Canvas": {{"renderMode": "WORLD_SPACE"}}, "children": {{"picture": {{
                "RectTransform": {{"anchor": "stretch"}}, "Image": {{}}}}}}}})",
            one.at.x, one.at.y, one.turn, one.scale.x / 60, one.scale.y / 60));
        images.push_back(board->Find("picture")->GetComponent<Image>());
        images.back()->SetSprite(sprites.back().get());
        if (one.wedge) {
            images.back()->SetFillMethod(FillMethod::CLOCKWISE);
            images.back()->SetFillAmount(0.7f);
        }
    }
    Material material;
    ExpectTheSameKeepingTheCopies([&](Shader& sampled) {
        material.SetShader(&sampled);
        for (const Ref<Image>& image : images) image->SetMaterial(&material);
    });
}

// The same holds for a mesh that lays its picture flat over a parallelogram, as the backdrop's quad does: drawn larger,
// smaller, tiled, squeezed or turned. A mesh of four corners that is no parallelogram lays its picture unevenly, and is
// left to the copies.
TEST_F(RenderTest, AFlatMeshDrawnAtFullSizeLooksTheSameReadWithoutItsSmallerCopies) {
    // A unit is 60 pixels, so the 128 texels of a unit quad at scale 2.13 are a texel a pixel; tiling packs more in.
    const struct {
        Vec2 scale;
        Vec2 tiling;
        float turn;
        Vec2 at;
        const char* mesh;
    } shown[] = {
        {{2.4f, 2.4f}, {1, 1}, 0, {-3, 5}, "\"meshes/quad\""},
        {{1.0f, 1.0f}, {1, 1}, 0, {0, 5}, "\"meshes/quad\""},
        {{2.13f, 2.13f}, {3, 3}, 0, {3, 5}, "\"meshes/quad\""},
        {{2.4f, 0.7f}, {1, 1}, 0, {-3, 1}, "\"meshes/quad\""},
        {{2.2f, 2.2f}, {1.5f, 1.5f}, 30, {0.5f, 1}, "\"meshes/quad\""},
        // Its last corner pulled in crowds the picture into two triangles smaller than the parallelogram's.
        {{2.4f, 2.4f},
         {1, 1},
         0,
         {-1, -4},
         R"({"type": "Mesh", "m_vertices": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [-0.5, 0.5, 0], [-0.3, -0.3, 0]],
             "m_uvs": [[0, 0], [1, 0], [0, 1], [1, 1]], "m_triangles": [0, 1, 3, 0, 3, 2]})"},
    };
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<Ref<MeshRenderer>> renderers;
    for (const auto& one : shown) {
        pages.push_back(NoisePage());
        const Ref<SceneObject> object = Spawn(
            fmt::format(R"({{"pos": [{}, {}, -0.5], "rot": {}, "scale": [{}, {}, 1], "MeshRenderer": {{"mesh": {}}}}})",
                        one.at.x, one.at.y, one.turn, one.scale.x, one.scale.y, one.mesh));
        renderers.push_back(object->GetComponent<MeshRenderer>());
        renderers.back()->OwnMaterial()->SetTexture("_MainTex", pages.back().get());
        renderers.back()->OwnMaterial()->SetTextureScale(one.tiling);
    }
    ExpectTheSameKeepingTheCopies([&](Shader& sampled) {
        for (const Ref<MeshRenderer>& renderer : renderers) renderer->OwnMaterial()->SetShader(&sampled);
    });
}

// A smooth material is drawn at 960 rows on a screen taller than 1280 and stretched over it, in its place in the
// order: a checker of single pixels comes out grey there, with the same light in all, while a sprite drawn after it
// still covers it sharply. On a screen no taller, nothing changes at all.
TEST_F(RenderTest, ASmoothMaterialIsDrawnAtFewerRowsOnlyOnATallScreenAndKeepsItsPlaceInTheOrder) {
    for (SceneObject* child : m_scene->Children()) {
        if (child->Name() != "camera") child->SetActive(false);
    }
    Bitmap checker(240, 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 240; ++x) checker.SetPixel(x, y, (x + y) % 2 ? Color::WHITE : Color::BLACK);
    }
    Texture checkerTexture(checker);
    Bitmap plain(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) plain.SetPixel(x, y, Color::RED);
    }
    Texture plainTexture(plain);
    // 120 pixels to a unit on a screen 1920 high: a texel of the checker to a pixel.
    Sprite checkerSprite(&checkerTexture, {0.5f, 0.5f}, 120);
    Sprite plainSprite(&plainTexture, {0.5f, 0.5f}, 4);
    const Ref<SpriteRenderer> smooth =
        Spawn(R"({"pos": [0, 0], "SpriteRenderer": {"sortingLayer": "FrontOfUI", "sortingOrder": 1}})")
            ->GetComponent<SpriteRenderer>();
    smooth->SetSprite(&checkerSprite);
    smooth->OwnMaterial()->SetBlend(BlendMode::ADDITIVE);
    // Over the checker's right half.
    Spawn(R"({"pos": [0.6, 0], "SpriteRenderer": {"sortingLayer": "FrontOfUI", "sortingOrder": 2}})")
        ->GetComponent<SpriteRenderer>()
        ->SetSprite(&plainSprite);

    const auto shots = [&](int height) {
        Screen::SetDisplay({.width = 540, .height = height});
        Screen::SetResolution(540, height);
        smooth->OwnMaterial()->SetSmooth(false);
        const Bitmap sharp = Shots::Draw();
        smooth->OwnMaterial()->SetSmooth(true);
        return std::pair(sharp, Shots::Draw());
    };
    for (const int rows : {960, 1280}) {
        const auto [sharpShort, smoothShort] = shots(rows);
        EXPECT_TRUE(std::ranges::equal(sharpShort.Bytes(), smoothShort.Bytes()))
            << "a screen of " << rows << " rows draws the smooth material as it is";
    }

    const auto [sharp, stretched] = shots(1920);
    Shots::Save(stretched, "render/smoothOnATallScreen");
    ASSERT_EQ(stretched.Height(), 1920);
    // The checker's left part, clear of the sprite over it, and that sprite's middle.
    double sharpLight = 0, stretchedLight = 0, sharpSpread = 0, stretchedSpread = 0;
    int pixels = 0;
    for (int y = 900; y < 1020; ++y) {
        for (int x = 170; x < 230; ++x, ++pixels) {
            const float a = sharp.Pixel(x, y).r, b = stretched.Pixel(x, y).r;
            sharpLight += a;
            stretchedLight += b;
            sharpSpread += std::abs(a - 0.5f);
            stretchedSpread += std::abs(b - 0.5f);
        }
    }
    EXPECT_NEAR(stretchedLight / pixels, sharpLight / pixels, 0.02) << "the same light";
    EXPECT_GT(sharpSpread / pixels, 0.45) << "drawn sharp, the checker is black and white";
    EXPECT_LT(stretchedSpread / pixels, 0.1) << "drawn at half the rows and stretched, it is grey";
    for (const Vec2Int& pixel : {Vec2Int(342, 960), Vec2Int(300, 910), Vec2Int(390, 1010)}) {
        EXPECT_EQ(stretched.Pixel(pixel.x, pixel.y).ToHex(), Color::RED.ToHex()) << "the sprite drawn after it";
    }
}

// The screen starts each frame black, or in the colour of a first camera on it that clears it, and never shows what an
// earlier frame left there.
TEST_F(RenderTest, EachFrameStartsOnABlackScreenOrOnTheColourOfTheCameraThatClearsIt) {
    for (SceneObject* child : m_scene->Children()) {
        if (child->Name() != "camera") child->SetActive(false);
    }
    const Ref<Camera> camera = Get<Camera>("camera");
    const Ref<SceneObject> square = Spawn(R"({"pos": [0, 0], "extends": "render/red"})");
    ExpectPixels({{"the square", {0, 0}, Color::RED}});
    square->SetActive(false);
    camera->SetClears(false);
    ExpectPixels({{"where the square was, under a camera that does not clear", {0, 0}, Color::BLACK}});
    camera->SetClears(true);
    camera->SetBackgroundColor(Color::BLUE);
    ExpectPixels({{"under a camera that clears", {0, 0}, Color::BLUE}});
}

// A tall screen draws the first smooth run ahead, before the rest of the view. A frame may hold other smooth runs, or
// meet another first: each is still stretched from a picture of its own, in its own place in the order.
TEST_F(RenderTest, EverySmoothRunOfAFrameIsStretchedFromItsOwnPictureWhicheverComesFirst) {
    for (SceneObject* child : m_scene->Children()) {
        if (child->Name() != "camera") child->SetActive(false);
    }
    Screen::SetDisplay({.width = 540, .height = 1920});
    Screen::SetResolution(540, 1920);
    const auto smoothly = [](const Ref<SceneObject>& object) {
        for (const Ref<SpriteRenderer>& renderer : object->GetComponentsInChildren<SpriteRenderer>()) {
            renderer->OwnMaterial()->SetBlend(BlendMode::ADDITIVE);
            renderer->OwnMaterial()->SetSmooth(true);
        }
    };
    const struct {
        const char* what;
        const char* later;  ///< Drawn after the first smooth square and the plain one between.
    } cases[] = {
        {"apart in the order", R"({"pos": [1, -2], "extends": "render/green", "SpriteRenderer": {"sortingOrder": 3}})"},
        {"in a group drawn before the others",
         R"({"pos": [1, -2], "SortingGroup": {"sortingOrder": -1}, "children": {"only": {"extends": "render/green"}}})"},
    };
    for (const auto& one : cases) {
        const Ref<SceneObject> first = Spawn(R"({"pos": [-1, 2], "extends": "render/green",
                                                 "SpriteRenderer": {"color": "#00f", "sortingOrder": 1}})");
        const Ref<SceneObject> between =
            Spawn(R"({"pos": [0.5, 0], "extends": "render/red", "SpriteRenderer": {"sortingOrder": 2}})");
        const Ref<SceneObject> later = Spawn(one.later);
        smoothly(first);
        smoothly(later);
        SCOPED_TRACE(one.what);
        ExpectPixels({{"the first smooth square", {-1, 2}, Color::BLUE},
                      {"the plain one between", {0.5f, 0}, Color::RED},
                      {"the other smooth square", {1, -2}, Color::GREEN}});
        for (const Ref<SceneObject>& object : {first, between, later}) object->SetActive(false);
    }
}

TEST_F(RenderTest, WhatAnOpaqueFloorHidesIsLeftOutAndEverythingLooksAsItWould) {
    // A floor wider than the view, over the rows of the masked, grouped and blended exhibits.
    Texture texture(FloorPicture());
    Sprite floorSprite(Ref<Texture>(&texture), {0.5f, 0.5f}, 4.0f);
    // Behind everything, red, which the half clear rows show through.
    Spawn(R"({"scale": 20, "extends": "render/red", "SpriteRenderer": {"sortingOrder": -9}})");
    const Ref<SceneObject> floor = Spawn(R"({"pos": [0, 3], "SpriteRenderer": {"sortingLayer": "FrontOfUI"}})");
    const Ref<SpriteRenderer> renderer = floor->GetComponent<SpriteRenderer>();
    renderer->SetSprite(Ref<Sprite>(&floorSprite));

    const auto drawn = [&](bool hides) {
        renderer->SetHidesWhatLiesBehind(hides);
        const long long before = Graphics::DrawCalls();
        Bitmap shot = Shots::Draw();
        return std::pair(std::move(shot), Graphics::DrawCalls() - before);
    };
    const auto [whole, wholeCalls] = drawn(false);
    const auto [leftOut, leftOutCalls] = drawn(true);
    EXPECT_EQ(PixelsThatDiffer(whole, leftOut), 0) << "pixels differ where the floor leaves out what it hides";
    // What lies behind is drawn above and below the floor's opaque rows apart.
    EXPECT_GT(leftOutCalls, wholeCalls);
    // A mask that moves from one frame to the next, at the floor's edge, cuts where it is now and nowhere else.
    const Ref<SceneObject> masked = m_scene->Find("masked");
    masked->SetLocalPosition(masked->LocalPosition() + Vec3(0.5f, 0.3f, 0.0f));
    const Bitmap movedLeftOut = drawn(true).first;
    EXPECT_EQ(PixelsThatDiffer(drawn(false).first, movedLeftOut), 0) << "pixels differ about the mask that moved";

    // A square wholly behind the opaque rows, with a blend of its own, costs a call only while the floor hides nothing.
    Spawn(R"({"pos": [0, 3], "extends": "render/green", "SpriteRenderer": {"material": "materials/additive"}})");
    EXPECT_EQ(drawn(true).second, leftOutCalls);
    EXPECT_EQ(drawn(false).second, wholeCalls + 1);
    EXPECT_EQ(PixelsThatDiffer(drawn(false).first, drawn(true).first), 0);

    // Nor does a floor that lets anything through hide anything.
    renderer->SetColor(Color(1.0f, 1.0f, 1.0f, 0.99f));
    EXPECT_EQ(drawn(true).second, wholeCalls + 1);
}

TEST_F(RenderTest, HidersThatSortAlikeHideUpToTheirUnevenTopWhereTheyCoverEveryColumnBetweenThem) {
    // A ridge wider than the view, opaque up to row 22 but for a notch where it is opaque only up to row 10, which
    // limits what it hides from side to side; and a rock of the same sort in front of the notch, opaque from row 4.
    const auto picture = [](int width, const auto& opaqueTop) {
        Bitmap bitmap(width, 26);
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                // The bitmap holds the top row first.
                const int row = bitmap.Height() - 1 - y, top = opaqueTop(x);
                const float alpha = row > top ? 0.0f : row == top ? 0.5f : row >= 2 ? 1.0f : 0.0f;
                bitmap.SetPixel(x, y, Color(0.3f, 0.1f + 0.01f * float(x), 0.2f + 0.02f * float(y), alpha));
            }
        }
        bitmap.Premultiply();
        return bitmap;
    };
    Texture ridgeTexture(picture(64, [](int x) { return x >= 28 && x < 36 ? 10 : 22; }));
    Sprite ridgeSprite(Ref<Texture>(&ridgeTexture), {0.5f, 0.5f}, 4.0f);
    Texture rockTexture(picture(24, [](int) { return 22; }));
    Sprite rockSprite(Ref<Texture>(&rockTexture), {0.5f, 0.5f}, 4.0f);

    Spawn(R"({"scale": 20, "extends": "render/red", "SpriteRenderer": {"sortingOrder": -9}})");
    // Above the notch and below the rock's top, with a blend of its own.
    const Ref<SceneObject> behind = Spawn(R"({"pos": [0, -2.5], "scale": 0.5, "extends": "render/green",
                                              "SpriteRenderer": {"sortingOrder": 19, "material": "materials/additive"}})");
    std::vector<Ref<SpriteRenderer>> hiders;
    for (Sprite* sprite : {&ridgeSprite, &rockSprite}) {
        hiders.push_back(
            Spawn(R"({"pos": [0, -3], "SpriteRenderer": {"sortingOrder": 20}})")->GetComponent<SpriteRenderer>());
        hiders.back()->SetSprite(Ref<Sprite>(sprite));
    }
    const auto drawn = [&](bool hide) {
        for (const Ref<SpriteRenderer>& hider : hiders) hider->SetHidesWhatLiesBehind(hide);
        const long long before = Graphics::DrawCalls();
        Bitmap shot = Shots::Draw();
        return std::pair(std::move(shot), Graphics::DrawCalls() - before);
    };
    const auto callsOfBehind = [&] {
        behind->SetActive(false);
        const long long without = drawn(true).second;
        behind->SetActive(true);
        return drawn(true).second - without;
    };
    EXPECT_EQ(PixelsThatDiffer(drawn(false).first, drawn(true).first), 0) << "pixels differ where the two hide";
    EXPECT_EQ(callsOfBehind(), 0) << "the square under the rock and the ridge's higher columns is drawn";
    // Without the rock in front of it, the notch is open above row 10, and the square shows through it.
    hiders[1]->SetColor(Color(1.0f, 1.0f, 1.0f, 0.99f));
    EXPECT_EQ(PixelsThatDiffer(drawn(false).first, drawn(true).first), 0) << "pixels differ about the open notch";
    EXPECT_EQ(callsOfBehind(), 1);
}

TEST_F(RenderTest, RidgesThatHideSideBySideLeaveOutWhatLiesBehindThemAndTheFloorStillHidesItsOwn) {
    // Each ridge is opaque only in its left part, which reaches across the view together with its neighbour's, and in
    // a thin run from end to end through its middle, which a ridge that hid only whole rows would take instead.
    Bitmap ridgePicture(64, 24);
    for (int y = 0; y < ridgePicture.Height(); ++y) {
        for (int x = 0; x < ridgePicture.Width(); ++x) {
            const bool body = x < 40 && y >= 4 && y < 20, run = y >= 10 && y < 14;
            const bool edge = (x == 40 && y >= 4 && y < 20) || (x < 40 && (y == 3 || y == 20));
            const float alpha = body || run ? 1.0f : edge ? 0.5f : 0.0f;
            ridgePicture.SetPixel(x, y, Color(0.3f, 0.1f + 0.01f * float(x), 0.2f + 0.02f * float(y), alpha));
        }
    }
    ridgePicture.Premultiply();
    Texture ridgeTexture(ridgePicture);
    Sprite ridgeSprite(Ref<Texture>(&ridgeTexture), {0.5f, 0.5f}, 4.0f);
    Texture floorTexture(FloorPicture());
    Sprite floorSprite(Ref<Texture>(&floorTexture), {0.5f, 0.5f}, 4.0f);

    Spawn(R"({"scale": 20, "extends": "render/red", "SpriteRenderer": {"sortingOrder": -9}})");
    // Wholly behind the ridges' solid parts and outside their thin runs, with a blend of its own.
    const Ref<SceneObject> behind = Spawn(R"({"pos": [0, -1.1], "scale": 0.5, "extends": "render/green",
                                              "SpriteRenderer": {"sortingOrder": 19, "material": "materials/additive"}})");
    std::vector<Ref<SpriteRenderer>> hiders;
    for (const float x : {-3.0f, 5.0f}) {
        const Ref<SceneObject> ridge =
            Spawn(fmt::format(R"({{"pos": [{}, 0], "SpriteRenderer": {{"sortingOrder": 20}}}})", x));
        hiders.push_back(ridge->GetComponent<SpriteRenderer>());
        hiders.back()->SetSprite(Ref<Sprite>(&ridgeSprite));
    }
    // Between the ridges and the floor, where both hide, so that it shows only where the floor leaves it.
    Spawn(R"({"pos": [0, 1.4], "scale": 0.5, "extends": "render/green",
              "SpriteRenderer": {"sortingOrder": 21, "material": "materials/additive"}})");
    const Ref<SceneObject> floor = Spawn(R"({"pos": [0, 3], "SpriteRenderer": {"sortingLayer": "FrontOfUI"}})");
    hiders.push_back(floor->GetComponent<SpriteRenderer>());
    hiders.back()->SetSprite(Ref<Sprite>(&floorSprite));

    const auto drawn = [&](bool ridgesHide, bool floorHides) {
        for (size_t i = 0; i < hiders.size(); ++i) hiders[i]->SetHidesWhatLiesBehind(i < 2 ? ridgesHide : floorHides);
        const long long before = Graphics::DrawCalls();
        Bitmap shot = Shots::Draw();
        return std::pair(std::move(shot), Graphics::DrawCalls() - before);
    };
    const auto [whole, wholeCalls] = drawn(false, false);
    for (const auto& [ridgesHide, floorHides] : {std::pair(true, false), std::pair(true, true)}) {
        const auto [leftOut, calls] = drawn(ridgesHide, floorHides);
        EXPECT_EQ(PixelsThatDiffer(whole, leftOut), 0)
            << "pixels differ where the ridges" << (floorHides ? " and the floor" : "") << " leave out what they hide";
        EXPECT_GT(calls, wholeCalls);
    }
    // The square behind the ridges' solid parts costs a call only while they hide nothing, whatever the floor does.
    const auto callsOfBehind = [&](bool ridgesHide) {
        behind->SetActive(false);
        const long long without = drawn(ridgesHide, true).second;
        behind->SetActive(true);
        return drawn(ridgesHide, true).second - without;
    };
    EXPECT_EQ(callsOfBehind(true), 0);
    EXPECT_EQ(callsOfBehind(false), 1);
    // Nor do ridges hide anything where either of them lets anything through: neither reaches across alone.
    for (const Ref<SpriteRenderer>& ridge : {hiders[0], hiders[1]}) {
        ridge->SetColor(Color(1.0f, 1.0f, 1.0f, 0.99f));
        EXPECT_EQ(callsOfBehind(true), 1);
        ridge->SetColor(Color::WHITE);
    }
}

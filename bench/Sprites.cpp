#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "bench/Figure.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int SPRITE_PIXELS = 16;

/// Crosses the screen and comes back in at the other side.
class Drifter : public Component {
public:
    Vec2 velocity;

private:
    void Update() override {
        const Vec2 position = Vec2(Owner()->LocalPosition()) + velocity * Time::Delta();
        Owner()->SetLocalPosition({glm::mod(position, Screen::Size()), 0.0f});
    }
};

Bitmap SoftDot() {
    Bitmap dot(SPRITE_PIXELS, SPRITE_PIXELS);
    for (int y = 0; y < SPRITE_PIXELS; ++y) {
        for (int x = 0; x < SPRITE_PIXELS; ++x) {
            const float distance = Math::Length((Vec2(x, y) + 0.5f) / float(SPRITE_PIXELS) - 0.5f);
            dot.SetPixel(x, y, Color(0.4f, 0.8f, 1.0f) * (1.0f - distance));
        }
    }
    return dot;
}

/// That many drifting sprites, each a root of the scene, at 540 by 960 and one world unit to a pixel.
void MakeDrifters(int count, Sprite& sprite) {
    const Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(Screen::Size().y / 2);
    camera->Owner()->SetPosition({Screen::Size() / 2.0f, -10.0f});

    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("dot");
        object->SetPosition2D(Vec2{unit(random), unit(random)} * Screen::Size());
        object->AddComponent<SpriteRenderer>()->SetSprite(&sprite);
        object->AddComponent<Drifter>()->velocity = (Vec2{unit(random), unit(random)} - 0.5f) * 200.0f;
    }
}

/// The whole frame of that many drifting sprites, finished on the GPU. bench/peer draws the same frame in another
/// engine.
double MeasureSprites(int count) {
    Texture texture(SoftDot());
    Sprite sprite(&texture, {0.5f, 0.5f}, 1.0f);
    MakeDrifters(count, sprite);
    return Figure::MedianMilliseconds(
        [] {
            Engine::Frame(1.0 / 60);
            Figure::Present();
        },
        count > 10'000 ? 50 : 200);
}

/// Taking down a scene of 100,000 sprites that are roots, as quitting does: the median of three.
double MeasureTeardown() {
    Texture texture(SoftDot());
    Sprite sprite(&texture, {0.5f, 0.5f}, 1.0f);
    std::vector<double> times;
    for (int trial = 0; trial < 3; ++trial) {
        MakeDrifters(100'000, sprite);
        Engine::Frame(1.0 / 60);
        const auto start = std::chrono::steady_clock::now();
        Engine::Shutdown();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[1];
}

// The first lines of the figures, before any that others add.
const Figure s_figure("sprites_ms", [] { return MeasureSprites(10'000); }, -1);
const Figure s_figure50k("sprites_50k_ms", [] { return MeasureSprites(50'000); }, -1);
const Figure s_figure100k("sprites_100k_ms", [] { return MeasureSprites(100'000); }, -1);
const Figure s_teardown("teardown_100k_ms", MeasureTeardown);

}  // namespace

/*
 * Judges a dropped block by the distance between its centre and that of the block below, and turns
 * it into a miss, a perfect drop, a cut or a sliver. Widths live in the sprite sizes, apart from
 * the owner's scale, so the growing-in does not distort the sums. The width returned is meant for
 * the next block, which keeps neighbours equally wide, as the cutting relies on.
 */
#include "minigames/stack/MinigameStackItem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameStackItem);

namespace {
constexpr float FLASH_TIME = 0.4f;
constexpr const char* BLOCK_LAYER = "AquariumFront2";
}  // namespace

void MinigameStackItem::Describe(Fields& fields) {
    fields("m_perfectAllowance", m_perfectAllowance);
    fields.Required("m_sprite", m_sprite);
    fields.Required("m_pattern", m_pattern);
    fields.Required("m_offcut", m_offcut);
}

float MinigameStackItem::Width() const { return m_sprite->Size().x; }
// The extra 0.03 spaces the blocks slightly further apart than the pattern is high.
float MinigameStackItem::Height() const { return m_pattern->Size().y + 0.03f; }

void MinigameStackItem::SetWidth(Ref<SpriteRenderer> sprite, float width) {
    sprite->SetSize(Vec2(width, sprite->Size().y));
}

// The offcut takes the colour too, so a cut piece matches its block; its width is set only when
// something is cut.
void MinigameStackItem::Init(float width, Color colour) {
    m_sprite->SetColor(colour);
    m_offcut->SetColor(colour);
    SetWidth(m_sprite, width);
    SetWidth(m_pattern, width);
}

void MinigameStackItem::Spawn(int score) {
    Owner()->SetLocalScale(0);
    Tween::Scale(Owner(), Vec3(1), 0.4f).Ease(EaseType::OUT_BACK);
    Sound::Play("showHint", 0.5f);
    m_offcut->Owner()->SetActive(false);
    for (const Ref<SpriteRenderer>& sprite : {m_sprite, m_pattern, m_offcut}) sprite->SetSortingLayerName(BLOCK_LAYER);
    // The pattern goes one step above its slab: at score 3 they get 23 and 24.
    m_sprite->SetSortingOrder(score + 20);
    m_pattern->SetSortingOrder(score + 21);
    m_offcut->SetSortingOrder(score + 20);
}

float MinigameStackItem::PlaceWithPrevious(const MinigameStackItem& previous, int score) {
    const float prevX = previous.Owner()->Position().x;
    const Vec3 pos = Owner()->Position();
    const float d = pos.x - prevX;
    const float a = std::abs(d);
    const float width = Width();
    // The centre distance at which the edges just touch: two blocks 2 wide have a reach of 2.
    const float reach = previous.HalfWidth() + width / 2;
    // A quick tap can land while the block is still growing in. Without this the tween would go on
    // scaling a placed block.
    Tween::CancelAll(Owner());
    Owner()->SetLocalScale(1);

    if (a >= reach) {
        m_sprite->Owner()->SetActive(false);
        m_pattern->Owner()->SetActive(false);
        // On a miss the offcut stands in for the whole block, at full width and centred on it.
        SetWidth(m_offcut, width);
        m_offcut->Owner()->SetLocalPosition({0, 0, 0});
        m_offcut->Owner()->SetActive(true);
        FadeOffcut();
        Sound::Play("dropQuiet", 1);
        return 0;
    }
    // The tap rises with the score: 0.8 at the start, 1.3 at 6 and 1.8 at 12.
    const float pitch = 0.8f + std::min(static_cast<float>(score) / 12.0f, 36.0f);
    Sound::Play("hackyTap", 0.5f, pitch);
    if (a < m_perfectAllowance) {
        // Taking over the x of the block below keeps small errors from adding up along the stack.
        Owner()->SetPosition({prevX, pos.y, pos.z});
        Sound::Play("minigameStackPerfect", 0.5f, pitch);
        const Color own = m_sprite->GetColor();
        Tween::Value(m_sprite, Color::WHITE, own, 1,
                     {m_sprite.Get(), [sprite = m_sprite](Color c) { sprite->SetColor(c); }})
            .Ease(EaseType::OUT_CUBIC);
        DoParticleBurst();
        Sound::Play("dropQuiet", 1);
        return width;
    }
    // Holds because both blocks are equally wide. With width 2 and d = 0.5, the overlap is 1.5 and
    // the offcut 0.5; moving the block back by 0.25 lines its right edge up with the one below,
    // and the offcut sits 1 to the right of its centre, just past that edge.
    const float overlap = width - a;
    if (overlap >= 2 * m_perfectAllowance) {
        SetWidth(m_offcut, a);
        SetWidth(m_sprite, overlap);
        SetWidth(m_pattern, overlap);
        Owner()->SetPosition({pos.x - d / 2, pos.y, pos.z});
        const float side = d > 0 ? 1.0f : -1.0f;
        m_offcut->Owner()->SetLocalPosition({side * (overlap / 2 + a / 2), 0, 0});
        m_offcut->Owner()->SetActive(true);
        FadeOffcut();
        DoParticleBurst();
        Sound::Play("dropQuiet", 1);
        return overlap;
    }
    // Too thin to keep, at under 0.2 with the default allowance: the uncut block is pushed out
    // until it only touches the side of the one below, then fades whole.
    Owner()->SetPosition({d > 0 ? prevX + reach : prevX - reach, pos.y, pos.z});
    FadeSliver();
    return 0;
}

void MinigameStackItem::FadeOffcut() {
    // The callback holds the renderer itself, so it does not need to go through this item when the
    // fade ends.
    const Ref<SpriteRenderer> offcut = m_offcut;
    Tween::Tint(offcut, Color::WHITE, FLASH_TIME)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({offcut.Get(), [offcut] {
                         Game::Particles()->Spawn("mg3Eat", offcut->Owner()->Position());
                         Sound::Play("verySmallSplash", 0.3f);
                         offcut->Owner()->SetActive(false);
                     }});
}

void MinigameStackItem::FadeSliver() {
    const Ref<SpriteRenderer> sprite = m_sprite, pattern = m_pattern;
    Tween::Tint(sprite, Color::WHITE, FLASH_TIME)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({sprite.Get(), [sprite, pattern] {
                         Game::Particles()->Spawn("mg3Eat", sprite->Owner()->Position());
                         Sound::Play("verySmallSplash", 0.3f);
                         Sound::Play("dropQuiet", 1);
                         sprite->Owner()->SetActive(false);
                         pattern->Owner()->SetActive(false);
                     }});
}

void MinigameStackItem::DoParticleBurst() {
    // Stretched to the current width, so a cut must resize and move the block before calling this.
    Game::Particles()->Spawn("mg0Fail", Owner()->Position(), glm::identity<Quat>(), Vec3(Width(), 1, 1));
}

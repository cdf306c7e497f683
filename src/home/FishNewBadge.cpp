#include "home/FishNewBadge.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(FishNewBadge);

namespace {
/// How far below its fish the badge hangs when it may not stand above, as a share of its height above.
constexpr float BELOW_SHARE = 0.8f;
constexpr float FLIP_SPEED = 12.0f;  ///< Local units a second.
}  // namespace

void FishNewBadge::Describe(Fields& fields) {
    fields.Required("m_spriteRenderer", m_spriteRenderer);
    fields.Required("m_progress", m_progress);
    fields.Required("m_backing", m_backing);
    fields("m_originalColor", m_originalColor);
    fields("m_highlight", m_highlight);
    fields("m_missionObjects", m_missionObjects);
    fields("m_singleGemObjects", m_singleGemObjects);
    fields("m_doubleGemObjects", m_doubleGemObjects);
    fields("m_tripleGemObjects", m_tripleGemObjects);
    fields("m_swapFadeTime", m_swapFadeTime);
}

void FishNewBadge::SetSprite(Ref<Sprite> sprite, float progress, bool showMission, bool doAttract,
                             int gemRewardAmount) {
    StopRoutines();
    m_swapCycleTimer = 0;
    m_spriteRenderer->SetSprite(sprite);
    if (progress > 0) {
        m_progress->Owner()->SetActive(true);
        m_progress->SetAlphaCutoff(1 - progress);
    } else {
        m_progress->Owner()->SetActive(false);
    }
    if (showMission) m_backing->SetColor(m_originalColor);
    if (doAttract) {
        m_backing->Owner()->SetLocalScale(Vec3(0));
        DoAttract();
    } else {
        m_backing->Owner()->SetLocalScale(SCALE);
    }
    m_gemAmount = gemRewardAmount;
    // The mission group shows first, so the next swap must bring in the gems.
    m_showGemAmount = false;
    SetAlphaOnGroup(m_missionObjects, 1);
    SetAlphaOnGroup(m_singleGemObjects, 0);
    SetAlphaOnGroup(m_doubleGemObjects, 0);
    SetAlphaOnGroup(m_tripleGemObjects, 0);
}

void FishNewBadge::DoAttract() {
    m_backing->Owner()->SetActive(true);
    Tween::Scale(m_backing->Owner(), SCALE, 0.4f).Ease(EaseType::OUT_BACK).Overshoot(4);
    Sound::Play("showHint", 0.5f);
    Sound::Play("missionProgress", 0.4f);
    Tween::Value(this, 0.0f, 1.0f, 1.5f, {this, &FishNewBadge::SetColor}).Ease(EaseType::OUT_CUBIC);
}

void FishNewBadge::SetColor(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    m_backing->SetColor(m_highlight + (m_originalColor - m_highlight) * t);
}

void FishNewBadge::SetAlphaOnGroup(const std::vector<Ref<SpriteRenderer>>& group, float alpha) {
    for (const Ref<SpriteRenderer>& sprite : group)
        if (sprite) ExtensionsSprite::SetAlpha(sprite, alpha);
}

Sequence FishNewBadge::FadeRoutine(std::vector<Ref<SpriteRenderer>> out, std::vector<Ref<SpriteRenderer>> in) {
    m_fades.clear();
    for (const Ref<SpriteRenderer>& sprite : out)
        if (sprite) m_fades.push_back(Tween::Alpha(sprite, 0, m_swapFadeTime));
    co_await Until([this] { return std::ranges::none_of(m_fades, &Tween::IsRunning); });
    m_fades.clear();
    for (const Ref<SpriteRenderer>& sprite : in) {
        if (!sprite) continue;
        ExtensionsSprite::SetAlpha(sprite, 0);
        m_fades.push_back(Tween::Alpha(sprite, 1, m_swapFadeTime));
    }
    co_await Until([this] { return std::ranges::none_of(m_fades, &Tween::IsRunning); });
}

void FishNewBadge::Update() {
    KeepClearOfTopBar();
    // A badge with no gems to show has nothing to swap with.
    if (m_gemAmount == 0) return;
    m_swapCycleTimer += Time::Delta();
    if (m_swapCycleTimer < SWAP_CYCLE_TIME) return;
    StopRoutines();
    m_swapCycleTimer = 0;
    Swap();
}

void FishNewBadge::KeepClearOfTopBar() {
    const Ref<SceneObject> fish = Owner()->Parent();
    if (!fish) return;
    if (!m_heightAbove) m_heightAbove = Owner()->LocalPosition().y;
    const float above = *m_heightAbove;
    // The bar's lower edge in the world; a bar slid away, or no home, leaves the whole view free.
    float barEdge = std::numeric_limits<float>::infinity();
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    const Ref<UIHome> screen = home ? home->UiHome() : nullptr;
    if (screen && screen->TopBar() && screen->TopBar()->Owner()->ActiveInHierarchy() && Game::Camera()) {
        const Rect bar = screen->TopBar()->ScreenRect();
        barEdge = Game::Camera()->GetWorldPosFromScreen({bar.x, bar.y}).y;
    }
    const Bounds disc = m_backing->WorldBounds();
    const float lift = fish->TransformPoint({0, above, 0}).y - Owner()->Position().y;
    // Once below, it goes back up only with room to spare, so that a fish bobbing at the edge does not toss it about.
    const float spare = m_hangingBelow ? disc.size.y * 0.5f : 0;
    m_hangingBelow = disc.Max().y + lift + spare > barEdge;
    Vec3 local = Owner()->LocalPosition();
    const float target = m_hangingBelow ? -above * BELOW_SHARE : above;
    const float step = FLIP_SPEED * Time::UnscaledDelta();
    local.y = std::clamp(target, local.y - step, local.y + step);
    Owner()->SetLocalPosition(local);
    // A fish up among the bar's counters would hold even a hanging badge over them: it is put away until the fish
    // comes down.
    const float drop = fish->TransformPoint({0, -above * BELOW_SHARE, 0}).y - Owner()->Position().y;
    const bool clear = disc.Max().y + std::min(lift, drop) <= barEdge;
    if (m_backing->Owner()->ActiveSelf() != clear) m_backing->Owner()->SetActive(clear);
}

void FishNewBadge::Swap() {
    const std::vector<Ref<SpriteRenderer>>* gems = GemGroup();
    if (!gems) {
        Log::Error("Invalid Gem Amount on FishNewBadge");
    } else if (m_showGemAmount) {
        m_fade = StartSequence(FadeRoutine(*gems, m_missionObjects));
    } else {
        m_fade = StartSequence(FadeRoutine(m_missionObjects, *gems));
    }
    m_showGemAmount = !m_showGemAmount;
}

const std::vector<Ref<SpriteRenderer>>* FishNewBadge::GemGroup() const {
    switch (m_gemAmount) {
        case 1: return &m_singleGemObjects;
        case 2: return &m_doubleGemObjects;
        case 3: return &m_tripleGemObjects;
        default: return nullptr;
    }
}

void FishNewBadge::StopRoutines() {
    m_fade.Stop();
    // A half-done fade would fight the next one over the same sprites.
    for (const Tween& fade : m_fades) fade.Cancel();
    m_fades.clear();
}

void FishNewBadge::OnDestroyed() {
    m_fade.Stop();
    m_swapCycleTimer = 0;
}

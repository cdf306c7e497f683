#include "home/FishNewBadge.h"

#include <algorithm>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(FishNewBadge);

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
    // A badge with no gems to show has nothing to swap with.
    if (m_gemAmount == 0) return;
    m_swapCycleTimer += Time::Delta();
    if (m_swapCycleTimer < SWAP_CYCLE_TIME) return;
    StopRoutines();
    m_swapCycleTimer = 0;
    Swap();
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

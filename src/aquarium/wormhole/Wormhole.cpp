/*
 * Runs a wormhole from opening to closing. Show picks the style, and that style's setup paints six
 * colour slots, three for each vortex; SetColor carries a slot to its layer, and colour tweens go
 * through it too. Tweens run on the owner and on the scaler, so SetUpAquarium and
 * HideAquariumWormhole first cancel what the other may have left running there. An ARTIFACT
 * wormhole starts with its vortices off and waits for ActivateWormhole, which the bonus sequence
 * calls at its end.
 */
#include "aquarium/wormhole/Wormhole.h"

#include <array>
#include <cmath>

#include "aquarium/wormhole/WormholeTrigger.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(Wormhole);

namespace {

constexpr Color BLACK{0, 0, 0, 1};

// Nothing is clamped: an opaque colour plus HIGHLIGHT has an alpha of 2. SetColor puts the layer's
// own alpha in its place before drawing, so only the stored slot holds the sum.
Color Plus(Color c, Color add) { return {c.r + add.r, c.g + add.g, c.b + add.b, c.a + add.a}; }

void Spawn(const std::string& particle, Vec3 pos, Quat rot = glm::identity<Quat>()) {
    if (!particle.empty() && Game::Instance() && Game::Particles()) Game::Particles()->Spawn(particle, pos, rot);
}

}  // namespace

void Wormhole::Describe(Fields& fields) {
    fields("m_outerLayers", m_outerLayers);
    fields("m_innerLayers", m_innerLayers);
    fields("m_glow", m_glow);
    fields("m_core", m_core);
    fields("m_superGlow", m_superGlow);
    fields("m_destinationIcon", m_destinationIcon);
    fields("m_triggers", m_triggers);
    fields("m_scaler", m_scaler);
    fields("m_inkEraser", m_inkEraser);
    fields.Cue("m_soundEnter", m_soundEnter);
    fields.Cue("m_soundPop", m_soundPop);
    fields("m_effectExit", m_effectExit);
    fields("m_defaultDestinationIcon", m_defaultDestinationIcon);
    fields("m_velocity", m_velocity);
    fields("m_style", m_style);
}

Ref<FishTemplate> Wormhole::LastUsedTemplate() {
    return Game::Instance() && Game::Inventory() ? Game::Inventory()->LastUsedCharacter() : nullptr;
}

// Slots 0 to 2 belong to the outer vortex and 3 to 5 to the inner; index 4 gives 4 % 3 = 1, the
// inner swirl. An index outside 0 to 5 throws from at(). The colour is stored even where the layer
// is missing, since TweenColor starts from the stored value.
void Wormhole::SetColor(int index, Color c) {
    m_colors.at(index) = c;
    const auto& layers = index < 3 ? m_outerLayers : m_innerLayers;
    const size_t layer = static_cast<size_t>(index % 3);
    if (layer < layers.size() && layers[layer]) {
        // Keep each layer's own alpha: the base is dense, the swirl and the rim see through.
        layers[layer]->SetColor(c.WithAlpha(layers[layer]->Color().a));
    }
}

// The start colour is read at the call, so a slot has to be painted before its tween begins.
// Running on the owner lets CancelAll(Owner()) stop it.
void Wormhole::TweenColor(int index, Color to, float seconds) {
    Tween::Value(Owner(), m_colors.at(index), to, seconds, {this, [this, index](Color c) { SetColor(index, c); }});
}

void Wormhole::Show(int style, OwnedItemPtr item, bool /*strong*/) {
    // A style outside the enum, such as the default -1, leaves the present one in place.
    if (style >= 0 && style <= static_cast<int>(WormholeStyle::EVOLVE)) m_style = static_cast<WormholeStyle>(style);
    Owner()->SetActive(true);
    switch (m_style) {
        case WormholeStyle::MAIN_EXIT: SetUpMainExit(); break;
        case WormholeStyle::AQUARIUM: SetUpAquarium(nullptr); break;
        case WormholeStyle::ARTIFACT: SetUpArtifact(); break;
        case WormholeStyle::EVOLVE: SetUpAquarium(item); break;
    }
    SetAllTriggers(false);
}

void Wormhole::SetUpMainExit() {
    const Ref<Fish> player = Game::Instance() ? Game::Player() : nullptr;
    if (const Ref<FishTemplate> fish = player ? player->Template() : nullptr) {
        const Color outer = fish->OuterVortexColor(), inner = fish->InnerVortexColor();
        SetOuterColor1(BLACK);
        SetOuterColor2(outer);
        SetOuterColor3(Plus(outer, HIGHLIGHT));
        SetInnerColor1(BLACK);
        SetInnerColor2(inner);
        SetInnerColor3(Plus(inner, HIGHLIGHT));
        if (m_core) {
            m_core->SetColor(ExtensionsColor::GetGlowColor(inner));
            m_core->Owner()->SetActive(true);
        }
        if (m_glow) m_glow->SetColor(outer.WithAlpha(m_glow->Color().a));
    }
    const float turn = Random::Range(30.0f, 70.0f) * (Random::Range(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f);
    Owner()->Rotate({0, 0, turn});
}

void Wormhole::SetUpAquarium(OwnedItemPtr evolveItem) {
    // A hide may still be running on both objects; its last step would switch the owner off again
    // after this opening.
    Tween::CancelAll(Owner());
    if (m_scaler) {
        Tween::CancelAll(m_scaler);
        m_scaler->SetLocalScale(0);
    }
    // Black is where the colour tweens below start. Slots 0 and 3 get no tween, so they stay black
    // unless EVOLVE paints slot 0.
    for (int i = 0; i < 6; ++i) SetColor(i, BLACK);
    if (m_style == WormholeStyle::EVOLVE) {
        // The set's own colours show first, one tier up.
        const CatalogItemDefinition* item = evolveItem ? evolveItem->GetCatalogItem() : nullptr;
        const auto* deco = item ? dynamic_cast<const CatalogItemCustomDataItem*>(item->CustomData.get()) : nullptr;
        if (const ItemSet* set =
                deco && Game::Instance() ? Game::Inventory()->GetItemSet(item->ItemClass, deco->setId) : nullptr) {
            const int tier = evolveItem->Tier() + 1;
            SetOuterColor1(set->GetPrimaryUIColor(tier));
            const auto& secondary = set->SecondaryUIColor();
            // Tiers past the end of the list take its last colour: tier 4 with three colours reads
            // index 2. The empty test must come first, as size() - 1 would wrap round at zero.
            if (!secondary.empty()) SetOuterColor3(secondary[std::min<size_t>(tier, secondary.size() - 1)]);
        }
    }
    if (m_scaler) Tween::Scale(m_scaler, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK);
    Spawn("wormholeOpen", Owner()->Position());
    Sound::Play("wormholeOpen");
    // With no last used fish the slots keep what was painted above. Otherwise an EVOLVE wormhole's
    // rim runs from the set's colour to the fish's.
    if (const Ref<FishTemplate> fish = LastUsedTemplate()) {
        const Color outer = fish->OuterVortexColor(), inner = fish->InnerVortexColor();
        TweenColor(1, outer, 1);
        TweenColor(2, Plus(outer, HIGHLIGHT), 1);
        TweenColor(4, inner, 1);
        TweenColor(5, Plus(inner, HIGHLIGHT), 1);
        if (m_core) m_core->SetColor(ExtensionsColor::GetGlowColor(inner));
    }
}

// The wormhole is left dormant: vortices and glow off, the super glow at its faint ambient alpha.
// The icon, core and super glow colours are reset too, so SetEventTheme has to follow Show, or its
// work is painted over.
void Wormhole::SetUpArtifact() {
    SetDestinationIconUnknown();
    SetOuterColor1(BLACK);
    SetOuterColor2({0, 0.2f, 0.5f, 1});
    SetOuterColor3({0, 0.65f, 0.9f, 1});
    SetInnerColor1(BLACK);
    SetInnerColor2({0, 0.2f, 0.5f, 1});
    SetInnerColor3(BLACK);
    SetVorticesOn(false);
    if (m_core) {
        m_core->Owner()->SetActive(true);
        m_core->SetColor({1, 1, 1, 1});
    }
    if (m_glow) m_glow->Owner()->SetActive(false);
    if (m_inkEraser) m_inkEraser->SetActive(true);
    if (m_superGlow) {
        m_superGlow->Owner()->SetActive(true);
        m_superGlow->SetColor(ORIGINAL_SUPERGLOW_COLOR.WithAlpha(GLOW_ALPHA_AMBIENT));
    }
}

bool Wormhole::IsDormant() const { return !m_vorticesOn; }

// Only the renderers are switched, so SetColor still reaches the layers and Update keeps turning
// them while they are unseen.
void Wormhole::SetVorticesOn(bool on) {
    m_vorticesOn = on;
    for (const auto* layers : {&m_outerLayers, &m_innerLayers}) {
        for (const Ref<SpriteRenderer>& layer : *layers) {
            if (layer) layer->SetEnabled(on);
        }
    }
}

void Wormhole::InitAquarium() { Owner()->SetActive(false); }

// Swells to one and a half times the size, then shrinks to nothing, and only then switches the
// owner off: 0.35 seconds in all when fast, 0.6 otherwise. Without a scaler it goes at once, with
// no sound or particles.
void Wormhole::HideAquariumWormhole(bool fast) {
    Tween::CancelAll(Owner());
    if (!m_scaler) {
        Owner()->SetActive(false);
        return;
    }
    Tween::CancelAll(m_scaler);
    const Ref<SceneObject> scaler = m_scaler;
    Tween::Scale(m_scaler, Vec3(1.5f, 1.5f, 1), fast ? 0.15f : 0.4f)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({this, [this, scaler] {
                         Tween::Scale(scaler, Vec3(0), 0.2f)
                             .Ease(EaseType::IN_CUBIC)
                             .OnComplete({this, [this] {
                                              Sound::Play(m_soundPop);
                                              Spawn("disappear", Owner()->Position());
                                              Spawn("velocityBreakUp", Owner()->Position());
                                              Owner()->SetActive(false);
                                          }});
                     }});
    if (LastUsedTemplate()) {
        TweenColor(1, BLACK, 1);
        TweenColor(4, BLACK, 1);
        TweenColor(2, BLACK, 0.6f);
        TweenColor(5, BLACK, 0.6f);
    }
}

void Wormhole::EnterWormhole() { Sound::Play(m_soundEnter); }

void Wormhole::ExitWormhole(Vec2 direction) {
    Sound::Play(m_soundEnter);
    if (m_effectExit.empty()) return;
    // 57.29578 turns radians into degrees. The 90 taken off makes straight up the zero: a
    // direction of (0, 1) gives 90 - 90 = 0, and (1, 0) gives -90.
    const float degrees = std::atan2(direction.y, direction.x) * 57.29578f - 90;
    Spawn(m_effectExit, Owner()->Position(), Math::FromEuler({0, 0, degrees}));
}

void Wormhole::ActivateWormhole(bool withEffects) {
    if (m_style != WormholeStyle::ARTIFACT) return;
    SetVorticesOn(true);
    if (m_glow) {
        m_glow->Owner()->SetActive(true);
        m_glow->SetColor(m_glow->Color().WithAlpha(GLOW_ALPHA_ACTIVATED));
    }
    if (withEffects) DoSuperglow();
}

void Wormhole::DoSuperglow() {
    if (!m_superGlow) return;
    m_superGlow->Owner()->SetActive(true);
    const Ref<SpriteRenderer> glow = m_superGlow;
    // Unscaled, because the last trigger light leaves the time scale at 0 and a scaled tween would
    // stand still. Each step reads the present colour and changes just its alpha, so an event's
    // tint survives.
    Tween::Value(m_superGlow->Owner(), GLOW_ALPHA_AMBIENT, GLOW_ALPHA_ACTIVATED, 1.5f,
                 {this,
                  [glow](float a) {
                      if (glow) glow->SetColor(glow->Color().WithAlpha(a));
                  }})
        .Ease(EaseType::OUT_BACK)
        .Unscaled();
}

void Wormhole::SetDestinationIcon(Ref<Sprite> icon) {
    if (m_destinationIcon) m_destinationIcon->SetSprite(icon);
}

Ref<Sprite> Wormhole::DestinationIcon() const { return m_destinationIcon ? m_destinationIcon->Sprite() : nullptr; }

void Wormhole::SetDestinationIconUnknown() { SetDestinationIcon(m_defaultDestinationIcon); }

void Wormhole::SetEventTheme() {
    const LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    if (!events) return;
    SetDestinationIcon(events->GetEmblem());
    if (m_core) m_core->SetColor(events->GetWormholeFrameColour());
    const Color colour = events->GetWormholeColour();
    if (m_superGlow) m_superGlow->SetColor({colour.r, colour.g, colour.b, GLOW_ALPHA_AMBIENT});
    for (const Ref<WormholeTrigger>& trigger : m_triggers) {
        if (trigger) trigger->SetColor(colour);
    }
}

void Wormhole::SetTriggered(int index, bool on, bool animate) {
    if (index < 0 || index >= static_cast<int>(m_triggers.size()) || !m_triggers[index]) return;
    // The other lights decide whether this is the final one; empty slots count as complete. With
    // three lights and 0 and 1 already on, switching on 2 with animation passes true, and the
    // trigger then leaves time stopped and the music off.
    bool othersComplete = true;
    for (int i = 0; i < static_cast<int>(m_triggers.size()); ++i) {
        if (i != index && m_triggers[i] && !m_triggers[i]->IsComplete()) othersComplete = false;
    }
    m_triggers[index]->SetTriggered(on, animate, on && animate && othersComplete);
}

void Wormhole::SetAllTriggers(bool on) {
    for (const Ref<WormholeTrigger>& trigger : m_triggers) {
        if (trigger) trigger->SetTriggered(on, false, false);
    }
}

void Wormhole::SetTriggerPos(int index, Vec2 position) {
    if (index < 0 || index >= static_cast<int>(m_triggers.size()) || !m_triggers[index]) return;
    m_triggers[index]->SetTriggerPosition(position);
}

// Waits in real seconds throughout, so it plays on while the time scale is 0. With no icons it
// skips the cycling and opens after 3.5 seconds.
Sequence Wormhole::SequenceBonusActivation(std::vector<Ref<Sprite>> icons) {
    Sound::Play("warpGateTurnOn");
    if (Game::Instance() && Game::Fluid()) Game::Fluid()->SetEnabled(false);
    Tween::DelayedCall(Owner(), 0.8f, {this, [] { Sound::Play("clamReady"); }}).Unscaled();
    co_await RealSeconds(2.5f);
    if (!icons.empty()) {
        const size_t n = icons.size();
        // Two rounds of the list, so its last entry is the one left showing; the icon meant to
        // stay has to be put there.
        for (size_t i = 0; i < 2 * n; ++i) {
            SetDestinationIcon(icons[i % n]);
            Sound::Play("uiButtonClick");
            if (Game::Instance()) Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::LIGHT);
            // The wait grows with each step: with three icons it is 0.03 seconds at first, 0.165
            // at i = 3 and 0.255 at the last, i = 5.
            co_await RealSeconds(0.03f + 0.27f * (static_cast<float>(i) / static_cast<float>(2 * n)));
        }
        if (m_destinationIcon) {
            m_destinationIcon->Owner()->SetLocalScale(Vec3(0.8f, 0.8f, 1));
            Tween::Scale(m_destinationIcon->Owner(), Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Unscaled();
        }
        Sound::Play("pearlSelect");
    }
    co_await RealSeconds(1);
    if (Game::Instance()) Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::HEAVY);
    ActivateWormhole(true);
}

// Once the wormhole is destroyed, the position saved by OnDestroyed answers, so whoever still
// tracks it doesn't reach for the owner.
Vec2 Wormhole::Position() const { return m_lastPosition ? *m_lastPosition : Owner()->Position2D(); }

void Wormhole::OnDestroyed() { m_lastPosition = Owner()->Position2D(); }

void Wormhole::Update() {
    if (m_style == WormholeStyle::MAIN_EXIT && m_velocity) {
        // Set afresh around the local origin each frame, so the brush jitters within 0.05 units
        // and 20 degrees and never drifts away.
        m_velocity->Owner()->SetLocalPosition({Random::Range(-0.05f, 0.05f), Random::Range(-0.05f, 0.05f), 0.1f});
        m_velocity->Owner()->SetLocalEulerAngles({0, 0, Random::Range(-20.0f, 20.0f)});
    }
    if (m_inkEraser) m_inkEraser->Rotate({0, 0, 11});
    // The vortices turn against each other, the inner one faster.
    const float dt = Time::Delta();
    // Higher layers turn faster: with three, the outer ones do 40, 65 and 90 degrees a second and
    // the inner ones 90, 130 and 170.
    for (size_t i = 0; i < m_outerLayers.size(); ++i) {
        if (m_outerLayers[i]) m_outerLayers[i]->Owner()->Rotate({0, 0, -(40.0f + 25.0f * static_cast<float>(i)) * dt});
    }
    for (size_t i = 0; i < m_innerLayers.size(); ++i) {
        if (m_innerLayers[i]) m_innerLayers[i]->Owner()->Rotate({0, 0, -(90.0f + 40.0f * static_cast<float>(i)) * dt});
    }
}

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/camera/ICameraTrackable.h"

class FishTemplate;
class FluidVelocityBrush;
class Sprite;
class SpriteRenderer;
class WormholeTrigger;

/// The looks of a wormhole.
enum class WormholeStyle { MAIN_EXIT, AQUARIUM, ARTIFACT, EVOLVE };

/// The swirling portal through which the fish leaves and enters: in the aquarium it opens to take the fish to the
/// prize and spits it out on return; in the prize level one leads in and one out, and a live event's can be charged by
/// trigger lights. Two vortices of three colours each give its look (the outer and the inner), over a glow and a core;
/// it stirs the water behind it as it turns.
class Wormhole : public Component, public ICameraTrackable {
public:
    static constexpr float GLOW_ALPHA_AMBIENT = 0.16f;
    static constexpr float GLOW_ALPHA_ACTIVATED = 0.36f;
    static constexpr Color ORIGINAL_SUPERGLOW_COLOR{0.35f, 0.73f, 1, 1};
    static constexpr Color HIGHLIGHT{0.2f, 0.2f, 0.2f, 1};

    void Describe(Fields& fields) override;

    /// A style of -1 keeps the present one. The item picks the colours of EVOLVE.
    void Show(int style = -1, OwnedItemPtr item = nullptr, bool strong = false);
    void InitAquarium();
    void HideAquariumWormhole(bool fast);
    void EnterWormhole();
    void ExitWormhole(Vec2 direction);
    /// Only a dormant ARTIFACT wormhole wakes.
    void ActivateWormhole(bool withEffects);
    void DoSuperglow();
    void SetDestinationIcon(Ref<Sprite> icon);
    void SetDestinationIconUnknown();
    Ref<Sprite> DestinationIcon() const;
    /// Dresses the wormhole in the running live event's emblem and colours.
    void SetEventTheme();
    void SetTriggered(int index, bool on, bool animate);
    void SetAllTriggers(bool on);
    void SetTriggerPos(int index, Vec2 position);
    /// Cycles the icons, slowing, then opens with a flare.
    Sequence SequenceBonusActivation(std::vector<Ref<Sprite>> icons);
    Vec2 Position() const override;
    LifeId Life() const override { return Component::Life(); }
    WormholeStyle Style() const { return m_style; }
    const std::vector<Ref<WormholeTrigger>>& Triggers() const { return m_triggers; }
    bool IsDormant() const;

    void SetOuterColor1(Color c) { SetColor(0, c); }
    void SetOuterColor2(Color c) { SetColor(1, c); }
    void SetOuterColor3(Color c) { SetColor(2, c); }
    void SetInnerColor1(Color c) { SetColor(3, c); }
    void SetInnerColor2(Color c) { SetColor(4, c); }
    void SetInnerColor3(Color c) { SetColor(5, c); }
    Color GetColor(int index) const { return m_colors.at(index); }

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    void SetColor(int index, Color c);
    void SetVorticesOn(bool on);
    void SetUpMainExit();
    void SetUpAquarium(OwnedItemPtr evolveItem);
    void SetUpArtifact();
    void TweenColor(int index, Color to, float seconds);
    static Ref<FishTemplate> LastUsedTemplate();

    /// Each vortex draws its three colours as a base, a swirl and a bright rim.
    std::vector<Ref<SpriteRenderer>> m_outerLayers, m_innerLayers;
    Ref<SpriteRenderer> m_glow, m_core, m_superGlow, m_destinationIcon;
    std::vector<Ref<WormholeTrigger>> m_triggers;
    Ref<SceneObject> m_scaler, m_inkEraser;
    std::string m_soundEnter = "wormholeEnter", m_soundPop = "wormholePop";
    std::string m_effectExit;
    Ref<Sprite> m_defaultDestinationIcon;
    Ref<FluidVelocityBrush> m_velocity;
    WormholeStyle m_style = WormholeStyle::AQUARIUM;

    std::array<Color, 6> m_colors{};
    bool m_vorticesOn = true;
    std::optional<Vec2> m_lastPosition;
};

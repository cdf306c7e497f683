/*
 * Runs the credits as three things side by side: a sequence that brings the lines up one after
 * another, a per-frame update that recolours the water and sets the movement sound, and input
 * handlers that drive the brush. Drags raise the sound intensity; the update turns it into volume
 * and pitch and lets it die away. OnExit takes down the sequence, the handlers, the brush and the
 * loop that OnEnter set up, so a change to one of them needs its match in the other.
 */
#include "game/states/GameStateCredits.h"

#include "aquarium/AquariumBackground.h"
#include "aquarium/credits/CreditsFingerBrush.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "world/entities/EntityManager.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "foundation/input/InputControl.h"
#include "game/Game.h"
#include "game/states/OverlayWater.h"
#include "game/ui/UICredits.h"
#include "ui/audio/MusicManager.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"

REGISTER_TYPE(GameStateCredits);

void GameStateCredits::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields("m_creditLength", m_creditLength);
    fields.Required("m_brushTemplate", m_brushTemplate);
}

void GameStateCredits::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_uiCredits = Ui().As<UICredits>();
    if (m_uiCredits) m_uiCredits->SetParent(this);
}

void GameStateCredits::OnEnter() {
    GameStateBase::OnEnter();
    m_uiCredits->Owner()->SetActive(true);
    if (m_brushTemplate) {
        m_brush = Instantiate(m_brushTemplate)->GetComponent<CreditsFingerBrush>();
        if (m_brush) m_brush->Init();
    }
    OverlayWater::BrushesOff();
    if (const Ref<::AquariumBackground> background = Game::AquariumBackground()) background->Hide();
    if (const Ref<MusicManager> music = Game::Music()) music->SetQuiet(true);
    m_uiCredits->Show();
    // The sequence is started on the game instance, not on this state, so the handle is kept for
    // OnExit to stop it. Otherwise it would go on bringing up lines on a hidden screen.
    m_creditsRoutine = Game::Instance()->StartSequence(CoCredits());
    InputControl& input = Game::InputControl();
    input.OnTapped += {this, &GameStateCredits::OnTapped};
    input.OnDragged += {this, &GameStateCredits::OnDragged};
    input.OnUp += {this, &GameStateCredits::OnReleased};
    const Ref<FishTemplate> chosen = Game::Inventory()->GetFishTemplate(Game::Instance()->GetSelectedCharacter());
    const Ref<::Fluid> fluid = Game::Fluid();
    if (chosen && fluid) fluid->SetInkGradient(chosen->InkColor(), Fluid::Ink::A, 2.0f, true);
    m_soundIntensity = 0;
    if (const Ref<AudioSource> loop = m_uiCredits->MovementLoop()) {
        // Silent before it plays: the loop runs the whole time, and UpdateSound makes it heard
        // once the finger moves.
        loop->SetVolume(0);
        loop->Play();
    }
}

Sequence GameStateCredits::CoCredits() {
    m_uiCredits->HideCredits();
    co_await Seconds(2);
    // A length of 3 asks for CREDITS/0, CREDITS/1 and CREDITS/2. After the last line the sequence
    // simply ends; the state stays until Finish is called.
    for (int line = 0; line < m_creditLength; ++line) {
        co_await m_uiCredits->ShowCredit(StringTablePrefix + std::to_string(line));
        co_await Seconds(4);
        co_await m_uiCredits->PopCredit();
        co_await Seconds(1);
    }
}

void GameStateCredits::UpdateState() {
    GameStateBase::UpdateState();
    m_fluidTimer -= Time::Delta();
    // The timer is 0 at first, so the first update recolours at once. OnEnter does not reset it,
    // so a later visit goes on with the seconds left over.
    if (m_fluidTimer <= 0) ChangeWaterColours();
    UpdateSound();
}

void GameStateCredits::ChangeWaterColours() {
    // Drawn before the fluid is checked, so without a fluid the next try comes 3 to 10 seconds
    // later and not on the next frame.
    m_fluidTimer = Random::Range(3.0f, 10.0f);
    const Ref<::Fluid> fluid = Game::Fluid();
    if (!fluid) return;
    const CatalogItemList& fish = Game::Inventory()->GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_FISH);
    // With no fish in the catalogue, or no template for the one drawn, ink A keeps its gradient
    // while B and C still change.
    if (!fish.empty()) {
        const CatalogItemDefinition* drawn = fish[Random::Range(0, static_cast<int>(fish.size()))];
        if (const Ref<FishTemplate> tpl = Game::Inventory()->GetFishTemplate(drawn->ItemId))
            fluid->SetInkGradient(tpl->InkColor(), Fluid::Ink::A, m_fluidTimer, false);
    }
    // Dark at one end and a little brighter at the other, around one hue.
    const auto randomInk = [] {
        // One draw, v, sets both the hue shift of the dark end and the brightness of the other.
        // With h 0.5, v 1 and w 0.5 the dark end has hue 0.7 and value 0.04, the bright end hue
        // 0.5 and value 0.5.
        const float h = Random::Value(), v = Random::Value(), w = Random::Value();
        const Color low = Color::FromHsv(h + (0.4f * v - 0.2f), 1.0f, 0.08f * w);
        const Color high = Color::FromHsv(h, 1.0f, 0.2f * v + 0.3f);
        return Gradient({{0.0f, low}, {1.0f, high}});  // Opaque at both ends.
    };
    fluid->SetInkGradient(randomInk(), Fluid::Ink::B, m_fluidTimer, false);
    fluid->SetInkGradient(randomInk(), Fluid::Ink::C, m_fluidTimer, true);
}

void GameStateCredits::UpdateSound() {
    const Ref<AudioSource> loop = m_uiCredits ? m_uiCredits->MovementLoop() : nullptr;
    if (!loop) return;
    // A NaN or infinity would survive the decay below and every later drag, so it is dropped here.
    if (!std::isfinite(m_soundIntensity)) m_soundIntensity = 0;
    // Loudness and pitch rise with the intensity. At 0, a is 1: volume 0, pitch 0.4. At 20, a is
    // 0.5: volume 0.1875 times the sound setting, pitch 0.85. At 40, a is 0: volume 0.2 times the
    // setting, pitch 1.
    const float a = 1 - Math::InverseLerp(0, 40, m_soundIntensity);
    loop->SetVolume((1 - std::pow(a, 4.0f)) * 0.2f * Game::Instance()->GetCurrentSoundVolume());
    loop->SetPitch(1 - 0.6f * std::min(a * a, 1.0f));
    // Loses a tenth per sixtieth of a second whatever the frame rate: one frame of 1/30 s
    // multiplies by 0.81, the same as two of 1/60 s.
    m_soundIntensity *= std::pow(0.9f, 60 * Time::Delta());
}

void GameStateCredits::OnDragged(Vec2 delta, Vec2 position) {
    if (m_brush) {
        const Ref<GameCamera> camera = Game::Camera();
        // The input control gives the position before this frame's movement: the finger is now at position + delta.
        const Vec2 here = camera->GetWorldPosFromScreen(position + delta);
        m_brush->UpdateBrush(here, here - camera->GetWorldPosFromScreen(position));
    }
    const float moved = 0.5f * glm::length(delta);
    // Drags can only raise the intensity, by a quarter of the gap; falling is left to UpdateSound.
    // From 8, a movement value of 40 gives 16, while one of 4 leaves it at 8.
    m_soundIntensity = std::max(m_soundIntensity, m_soundIntensity + (moved - m_soundIntensity) * 0.25f);
    m_uiCredits->ShowBackButton(false);
}

void GameStateCredits::OnReleased(Vec2 /*position*/) {
    if (m_brush) m_brush->UpdateBrush(std::nullopt, Vec2(0));
    m_uiCredits->ShowBackButton(true);
}

void GameStateCredits::OnTapped(Vec2 position) {
    // The effect is borrowed from the home state, which need not be current for it. Without a home
    // state a tap does nothing.
    if (const Ref<GameStateHome> home = Game::State()->StateHome())
        home->DoEmptyTapParticle(Game::Camera()->GetWorldPosFromScreen(position));
}

void GameStateCredits::OnExit() {
    GameStateBase::OnExit();
    if (const Ref<AudioSource> loop = m_uiCredits->MovementLoop()) loop->Stop();
    if (const Ref<MusicManager> music = Game::Music()) music->SetQuiet(false);
    if (m_brush) Destroy(m_brush->Owner());
    // Cleared as well as destroyed, so the tests in the drag and release handlers no longer find a
    // brush.
    m_brush = nullptr;
    if (const Ref<EntityManager> entities = Game::Entities()) entities->DespawnAll();
    if (const Ref<::AquariumBackground> background = Game::AquariumBackground()) background->Show();
    m_uiCredits->Hide();
    m_uiCredits->Owner()->SetActive(false);
    InputControl& input = Game::InputControl();
    // These must mirror the subscriptions in OnEnter; one left behind would go on answering the
    // finger outside the credits.
    input.OnTapped -= {this, &GameStateCredits::OnTapped};
    input.OnDragged -= {this, &GameStateCredits::OnDragged};
    input.OnUp -= {this, &GameStateCredits::OnReleased};
    m_creditsRoutine.Stop();
}

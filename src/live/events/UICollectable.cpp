/*
 * Runs one collectable sticker: Init picks its sprite and visibility, Show grows it in and starts
 * a pulse, and a tap reports it to the live event and shrinks it away. The event decides at both
 * Init and Show whether the object is still wanted. The tweens all scale the main image's object,
 * so a running one is cancelled where the next would fight it.
 */
#include "live/events/UICollectable.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UICollectable);

namespace {

constexpr float PULSE_SCALE = 1.12f;
constexpr float PULSE_TIME = 0.6f;

}  // namespace

void UICollectable::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("zMinRotation", zMinRotation);
    fields("zMaxRotation", zMaxRotation);
    fields("m_scaleDownSpeed", m_scaleDownSpeed);
    fields("m_scaleUpSpeed", m_scaleUpSpeed);
    fields.Required("m_mainImage", m_mainImage);
    fields.Callable("OnClick", this, &UICollectable::OnClick);
}

// The tweens' callbacks point back at this component, so none may outlive it.
void UICollectable::OnDestroyed() {
    m_animationDescHide.Cancel();
    m_animationDescShow.Cancel();
    m_animationPulse.Cancel();
}

void UICollectable::Init(const std::string& id) {
    m_id = id;
    ActivatePulse(false);
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    // The lookup here goes by the owner's name, while Show and OnClick use m_id.
    // UICollectablePlacement gives a sticker it makes the same text for both.
    const Ref<Sprite> sticker =
        events && events->RequiresUICollectible(Owner()->Name()) ? events->GetQuestCollectibleSprite() : nullptr;
    if (sticker && m_mainImage) {
        RandomiseOrientation();
        m_mainImage->SetSprite(sticker);
        Owner()->SetActive(true);
    } else {
        Owner()->SetActive(false);
    }
    m_isInit = true;
}

void UICollectable::RandomiseOrientation() { RandomiseOrientation(*Owner(), zMinRotation, zMaxRotation); }

void UICollectable::RandomiseOrientation(SceneObject& object, float zMin, float zMax) {
    object.SetLocalRotation(glm::angleAxis(glm::radians(Random::Range(zMin, zMax)), Vec3(0, 0, 1)));
    // The rotation is replaced but the mirror flips whatever sign x already has, so repeated calls
    // still give either side half the time and keep the scale's size.
    if (Random::Range(0.0f, 1.0f) < 0.5f) {
        Vec3 scale = object.LocalScale();
        scale.x = -scale.x;
        object.SetLocalScale(scale);
    }
}

void UICollectable::Show() {
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    // One found already, or no longer wanted, stays away; a later event may want it again.
    if (!events || !events->RequiresUICollectible(m_id)) return DestroyObject();
    // A sticker tapped in an earlier showing can be tapped again.
    m_collected = false;
    Owner()->SetActive(true);
    if (m_mainImage) m_mainImage->Owner()->SetLocalScale(Vec3(0));
    m_animationDescShow.Cancel();
    m_animationDescShow = Tween::Scale(m_mainImage->Owner(), Vec3(1), m_scaleUpSpeed)
                              .Ease(EaseType::OUT_BOUNCE)
                              .Unscaled()
                              .OnComplete({this, [this] { ActivatePulse(true); }});
}

void UICollectable::Hide() { ActivatePulse(false); }

void UICollectable::OnClick() {
    // The object stays tappable while it shrinks; this keeps a second tap from reporting it twice.
    if (m_collected) return;
    m_collected = true;
    if (LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr) events->AddUniqueCollectible(m_id);
    if (Game::Instance() && Game::Particles()) Game::Particles()->Spawn("pearlChoose", Owner()->Position());
    Sound::Play("hackyTap");
    ActivatePulse(false);
    m_animationDescShow.Cancel();
    m_animationDescHide = Tween::Scale(m_mainImage->Owner(), Vec3(0), m_scaleDownSpeed)
                              .Unscaled()
                              .OnComplete({this, &UICollectable::DestroyObject});
}

// Despite the name, the object is only deactivated, so a later Show can bring it back.
void UICollectable::DestroyObject() {
    ActivatePulse(false);
    Owner()->SetActive(false);
}

void UICollectable::ActivatePulse(bool active) {
    // Cancelling first keeps repeated calls from stacking pulses, and makes a call with false a
    // plain stop.
    m_animationPulse.Cancel();
    if (!active || !m_mainImage) return;
    m_animationPulse = Tween::Scale(m_mainImage->Owner(), Vec3(PULSE_SCALE), PULSE_TIME)
                           .Ease(EaseType::IN_OUT_SINE)
                           .PingPong()
                           .Unscaled();
}

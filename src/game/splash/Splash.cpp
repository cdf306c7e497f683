/*
 * Drives the loading screen from its progress bar to the logo's burst. PreInit measures the bar
 * before SetProgress may resize it, and Init fits the picture to the screen. Until the burst
 * starts, Update hides the loading line under dialogs; it also animates the test's pulse.
 * DoSequence then takes over in real time and ends in Explode, whose last delayed call sets the
 * flag that IsComplete reports.
 */
#include "game/splash/Splash.h"

#include <algorithm>
#include <numbers>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/ui/UI.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/UIDialogManager.h"
#include "world/fluid/Fluid.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(Splash);

namespace {
constexpr float FADE_TIME = 1.0f;    ///< The splash image's fade, in real seconds.
constexpr float WIDE_SCREEN = 1024;  ///< Pixels; wider screens shrink the logo so that it keeps its size on screen.
}  // namespace

void Splash::Describe(Fields& fields) {
    fields.Required("m_canvas", m_canvas);
    fields.Required("m_scaler", m_scaler);
    fields.Required("m_inkScaler", m_inkScaler);
    fields.Required("m_ink", m_ink);
    fields.Required("m_velocity", m_velocity);
    fields.Required("m_logo", m_logo);
    fields.Required("m_splashImage", m_splashImage);
    fields.Required("m_performanceTest", m_performanceTest);
    fields("m_velTransforms", m_velTransforms);
    fields.Required("m_bar", m_bar);
    fields.Required("m_barHider", m_barHider);
    fields("m_textMesh", m_textMesh);
}

// The full width has to be taken before the first SetProgress, which overwrites the bar's size
// with a fraction of it.
void Splash::PreInit() { m_barFull = m_bar->RectTransform()->Size().x; }

void Splash::Init() {
    UI::SetUpCanvas(m_canvas);
    m_barHider->Owner()->SetActive(false);
    // A screen 2048 pixels wide gives 1024 / 2048 = 0.5; at 1024 or less the scale stays 1.
    const float scale = WIDE_SCREEN / std::max(static_cast<float>(Screen::Width()), WIDE_SCREEN);
    m_scaler->SetLocalScale(scale);
    m_inkScaler->SetLocalScale(scale);
}

void Splash::SetProgress(float progress) {
    const Ref<RectTransform> bar = m_bar->RectTransform();
    bar->SetSize({m_barFull * std::clamp(progress, 0.0f, 1.0f), bar->Size().y});
}

void Splash::SetPerfTest(bool on) {
    // Starting again from zero makes the pulse begin clear, whenever the test is switched on.
    m_perfAnim = 0;
    m_performanceTest->Owner()->SetActive(on);
}

void Splash::Update() {
    StepAsideForDialogs();
    if (!m_performanceTest->Owner()->ActiveSelf()) return;
    // A pulse from clear to white and back every two seconds.
    m_perfAnim += Time::Delta();
    // At 0 s the cosine is -1 and the pulse 0; at 0.5 s it is 0.5, and at 1 s it is 1.
    const float pulse = (std::cos(std::numbers::pi_v<float> * m_perfAnim + std::numbers::pi_v<float>) + 1) / 2;
    m_performanceTest->SetColor(Color::WHITE.WithAlpha(pulse));
}

// A question asked while the game loads (the age, the consent) waits for the player, so the loading line and its bar
// make way rather than peek out from under the dialog's panel.
void Splash::StepAsideForDialogs() {
    // From here on the sequence decides what is shown, and a dialog must not bring the loading
    // text back.
    if (m_sequenceStarted) return;
    const bool asking = Game::Ui() && Game::Ui()->DialogManager().IsDialogUp();
    // Acts only when the answer changes, so the objects are not switched again every frame.
    if (asking != m_steppedAside) ShowLoadingLine(!asking);
}

void Splash::ShowLoadingLine(bool show) {
    m_steppedAside = !show;
    if (m_textMesh) m_textMesh->SetActive(show);
    // The bar's parent is switched, not the bar, so a bar hidden by HideBar stays hidden when the
    // line returns.
    if (const Ref<SceneObject> track = m_bar->Owner()->Parent()) track->SetActive(show);
}

Sequence Splash::DoSequence(bool) {
    m_sequenceStarted = true;
    // Update no longer restores the line once the sequence has started, so a bar still hidden for
    // a dialog is brought back here. The text is hidden again just below.
    if (m_steppedAside) ShowLoadingLine(true);
    m_hurry = false;
    m_exploding = false;
    m_complete = false;
    if (m_textMesh) m_textMesh->SetActive(false);
    m_logo->Owner()->SetActive(true);
    m_splashImage->Owner()->SetActive(true);
    m_barHider->Owner()->SetActive(true);
    co_await RealSeconds(0.05f);

    Tween::Alpha(m_splashImage, 0, FADE_TIME).Unscaled().OnComplete({this, &Splash::OnImageFaded});
    // The sequence goes on while the image is still fading. The waits add up to 0.05 + 0.6 + 0.2 +
    // 0.2 = 1.05 s before the burst, about when the fade ends.
    co_await RealSeconds(0.6f * FADE_TIME);

    // The brushes get their pose before they are switched on, so they do not jump once active.
    JitterVelocityBrushes();
    m_velocity->SetActive(true);
    m_ink->SetActive(false);
    Tween::RotateZ(m_velocity, m_velocity->LocalEulerAngles().z + Random::Range(-50.0f, 50.0f), 0.3f).Unscaled();
    co_await RealSeconds(0.2f);

    m_velocity->SetActive(false);
    co_await RealSeconds(0.2f);

    Explode();
}

void Splash::OnImageFaded() { m_barHider->Owner()->SetActive(false); }

void Splash::JitterVelocityBrushes() {
    m_velocity->SetLocalEulerAngles({0, 0, static_cast<float>(Random::Range(0, 359))});
    for (const Ref<SceneObject>& brush : m_velTransforms) {
        // The offset is added to the present position, so repeated calls move a brush further, by
        // up to 1 on each axis each time.
        brush->SetLocalPosition(brush->LocalPosition() +
                                Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0));
        brush->Rotate({0, 0, Random::Range(0.0f, 360.0f)});
    }
}

void Splash::Explode() {
    m_exploding = true;
    m_velocity->SetActive(false);
    m_ink->SetActive(true);
    // The sparks ride the water, so they are only worth it where the water's flow is read back.
    const Ref<::Fluid> fluid = Game::Instance() ? Game::Fluid() : nullptr;
    if (fluid && fluid->HasVelocityData() && Game::Particles())
        Game::Particles()->Spawn("logoParticles", Vec3(Position(), 0));
    Sound::Play("splashScreenSound", 0.5f);
    Tween::Alpha(m_logo, 0, 0.05f).Unscaled();
    // The ink is on for only 0.05 s, and completion follows 0.3 s after the burst starts. Both
    // delays are unscaled, like the sequence's own waits.
    Tween::DelayedCall(this, 0.05f, {this, [this] { m_ink->SetActive(false); }}).Unscaled();
    Tween::DelayedCall(this, 0.3f, {this, [this] { m_complete = true; }}).Unscaled();
}

Vec2 Splash::Position() const { return Owner()->Position2D(); }

void Splash::SetBarAlpha(float alpha) { m_bar->SetColor(m_bar->GetColor().WithAlpha(alpha)); }

void Splash::HideBar() { m_bar->Owner()->SetActive(false); }

void Splash::DoProfile() {
    // No tween or delayed call is started, and the flags behind IsExploding and IsComplete stay as
    // they were.
    m_logo->Owner()->SetActive(true);
    m_splashImage->Owner()->SetActive(true);
    JitterVelocityBrushes();
    m_velocity->SetActive(true);
    m_ink->SetActive(true);
}

void Splash::OnDestroyed() {
    // The game or its camera may already be gone at shutdown. Otherwise the camera has to let go
    // of this target before it is destroyed.
    if (Game::Instance() && Game::Camera()) Game::Camera()->ReleaseTarget(this);
}

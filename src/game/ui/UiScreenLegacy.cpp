/*
 * Shows and hides a screen by switching its component, canvas and raycaster together, while its
 * objects stay active. Init comes first, since it finds the canvas, raycaster, root rectangle and
 * hint panel that the other methods use. Show and Hide then also tell the back buttons and bring
 * the live event's collectables into line. Hint calls are passed on to the panel, if the screen
 * has one.
 */
#include "game/ui/UiScreenLegacy.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/UICollectable.h"
#include "live/events/UICollectablePlacement.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/pointer/GraphicRaycaster.h"
#include "engine/render/Camera.h"
#include "framework/host/GameOrvex.h"
#include "game/ui/UI.h"
#include "game/ui/UIAutoBackButton.h"
#include "game/ui/hints/UIHint.h"
#include "game/ui/hints/UIHintsPanel.h"

REGISTER_TYPE(UiScreenLegacy);

void UiScreenLegacy::Init() {
    m_hints = GetComponentInChildren<UIHintsPanel>(true);
    m_canvas = GetComponent<Canvas>();
    ::UI::SetUpCanvas(m_canvas);
    m_raycaster = GetComponent<GraphicRaycaster>();
    m_rootRect = RectTransform::Of(Owner());
    Owner()->SetActive(true);
    if (m_hints) m_hints->Init();
    // The listener runs whether or not the screen is showing, so a hidden screen also gains or
    // loses its collectables when the event changes.
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActiveChanged,
                                                          {this, &UiScreenLegacy::InitUICollectables});
    // Comes last, so that a back button which registered as the object became active is withdrawn
    // again. The element state is left alone; only Show and Hide set it.
    SetCanvasShown(false);
}

void UiScreenLegacy::Show() {
    SetCanvasShown(true);
    InitUICollectables();
    SetState(UIElementStateDefines::SHOWN);
}

void UiScreenLegacy::Hide() {
    SetCanvasShown(false);
    HideUICollectables();
    SetState(UIElementStateDefines::HIDDEN);
}

// Before Init there is no canvas and the answer is false, so a back button enabled that early does
// not register.
bool UiScreenLegacy::IsShowing() const { return m_canvas && m_canvas->IsActiveAndEnabled(); }

void UiScreenLegacy::SetCanvasShown(bool shown) {
    SetEnabled(shown);
    // A canvas on the screen's own object is required; the raycaster is optional.
    m_canvas->SetEnabled(shown);
    if (m_raycaster) m_raycaster->SetEnabled(shown);
    // Its objects stay active while it is hidden, so its back buttons are told; a screen inside it tells its own.
    for (const Ref<UIAutoBackButton>& back : GetComponentsInChildren<UIAutoBackButton>(true)) {
        // The search also finds buttons of screens nested in this one. Telling those would
        // register a back button whose own screen is hidden.
        if (back->GetComponentInParent<UiScreenLegacy>().Get() == this) back->OnScreenShown(shown);
    }
}

namespace {

// Also false before the game exists, so a screen can be shown that early.
bool HiddenObjectsRunning() {
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    return events && events->IsEventActive() && events->HasHiddenObjects();
}

}  // namespace

// Runs at each showing and each change of the event, so it has to bear repeating. With no event,
// placements are only switched off, but collectables are destroyed: a later event finds just those
// that the placements make anew.
void UiScreenLegacy::InitUICollectables() {
    const bool running = HiddenObjectsRunning();
    // Spots fill first, so that the stickers they make are shown with the rest.
    for (const Ref<UICollectablePlacement>& placement :
         Owner()->GetComponentsInChildren<UICollectablePlacement>(true)) {
        if (running) {
            placement->Init();
        } else {
            placement->Owner()->SetActive(false);
        }
    }
    for (const Ref<UICollectable>& collectable : Owner()->GetComponentsInChildren<UICollectable>(true)) {
        if (!running) {
            collectable->DestroyObject();
            continue;
        }
        // Initialised once, under its object's name, so renaming the object in a template changes
        // what is passed here.
        if (!collectable->IsInit()) collectable->Init(collectable->Owner()->Name());
        collectable->Show();
    }
}

void UiScreenLegacy::HideUICollectables() {
    // With no event running, InitUICollectables has destroyed the collectables, so none are left
    // to hide.
    if (!HiddenObjectsRunning()) return;
    for (const Ref<UICollectable>& collectable : Owner()->GetComponentsInChildren<UICollectable>(true)) {
        collectable->Hide();
    }
}

void UiScreenLegacy::SetElementPositionFromWorldSpace(Ref<RectTransform> element, Vec2 worldPosition) const {
    element->SetAnchoredPosition(ElementPositionOfWorldPoint(Vec3(worldPosition, 0)));
}

Vec2 UiScreenLegacy::ElementPositionOfWorldPoint(Vec3 worldPosition) const {
    const Vec2 viewport = m_canvas->WorldCamera()->WorldToViewportPoint(worldPosition);
    // The viewport runs from 0 to 1 across the screen, so taking off the pivot measures from the
    // root's pivot and the size scales that to canvas units. With a pivot of (0.5, 0.5) and a size
    // of 1080 by 1920, a viewport point of (0.75, 0.5) gives (270, 0).
    return (viewport - m_rootRect->Pivot()) * m_rootRect->Size();
}

// Logs an error as well as answering, so it serves the calls that expect a panel: showing a hint,
// highlighting for one or asking after one by id. ShowingHint and the hiding calls test m_hints
// quietly, and can be used on a screen that has no hints.
bool UiScreenLegacy::RequireHints() const {
    if (!m_hints) Log::Error("No hint panel found on screen {}", Name());
    return m_hints;
}

Ref<UIHint> UiScreenLegacy::ShowHint(const std::string& id, Ref<RectTransform> highlight) {
    return RequireHints() ? m_hints->ShowHint(id, highlight) : nullptr;
}

void UiScreenLegacy::SetHintHighlight(const std::string& id, std::vector<Ref<RectTransform>> highlights) {
    if (RequireHints()) m_hints->SetHintHighlight(id, std::move(highlights));
}

bool UiScreenLegacy::IsHintShowing(const std::string& id) const {
    // A missing panel, an unknown id and a hidden hint all come out as false.
    const Ref<UIHint> hint = RequireHints() ? m_hints->Find(id) : nullptr;
    return hint && hint->IsShowing();
}

Ref<UIHint> UiScreenLegacy::ShowingHint() const {
    if (!m_hints) return nullptr;
    for (const Ref<UIHint>& hint : m_hints->Hints())
        if (hint->IsShowing()) return hint;
    return nullptr;
}

void UiScreenLegacy::HideHint(const std::string& id) {
    if (m_hints) m_hints->HideHint(id);
}

void UiScreenLegacy::HideAllHints() {
    if (m_hints) m_hints->HideAllHints();
}

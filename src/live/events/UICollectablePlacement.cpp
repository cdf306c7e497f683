/*
 * Fills or hides one spot on a screen, depending on whether the running event wants the creature
 * the spot is named after. Init reuses a sticker found among the children before making one, so
 * repeated calls don't pile up copies.
 */
#include "live/events/UICollectablePlacement.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/UICollectable.h"

REGISTER_TYPE(UICollectablePlacement);

void UICollectablePlacement::Describe(Fields& fields) {
    fields("zMinRotation", zMinRotation);
    fields("zMaxRotation", zMaxRotation);
}

void UICollectablePlacement::Init() {
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    if (!events || !events->RequiresUICollectible(Id())) {
        // This tilts the spot itself; a sticker gets its own tilt in UICollectable::Init.
        RandomiseOrientation();
        Owner()->SetActive(false);
        return;
    }
    Ref<UICollectable> collectable = Owner()->GetComponentInChildren<UICollectable>(true);
    if (!collectable) {
        const Ref<UI> ui = Game::Ui();
        const Ref<SceneObject> made =
            ui && ui->UiCollectableTemplate() ? Instantiate(ui->UiCollectableTemplate(), Owner()) : nullptr;
        if (!made) return;
        // The sticker answers to the spot's name, as screens look collectables up by their own.
        made->SetName(Id());
        collectable = made->GetComponent<UICollectable>();
        if (!collectable) return;
    }
    collectable->Init(Id());
    Owner()->SetActive(true);
}

void UICollectablePlacement::RandomiseOrientation() {
    UICollectable::RandomiseOrientation(*Owner(), zMinRotation, zMaxRotation);
}

void UICollectablePlacement::Clear() {
    // Going from the last child down keeps the remaining indices valid even if a destroyed child
    // leaves the list at once.
    for (int at = Owner()->ChildCount() - 1; at >= 0; --at) Destroy(Owner()->GetChild(at));
    Owner()->SetActive(false);
}

/*
 * Fills one selector row from a cloud record and walks the player through deleting that record.
 * Init lets the base class set up the row, then shows the fish, the fish count and the balances
 * when the record is this game's own type. OnRemoved hides the selector and starts a chain of
 * three dialogs, each answer leading either to the next step or back to the selector. The steps
 * after the first are static and receive the record as an argument, so they need nothing from the
 * row.
 */
#include "game/dialogs/UISaveGameEntryPelluna.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/defines/PathDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/save/CloudSaveDataPelluna.h"
#include "game/ui/UI.h"
#include "platform/storage/Files.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/cloudsave/dialogs/UIDialogSaveGameSelector.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UISaveGameEntryPelluna);

namespace {
constexpr const char* DELETE_TITLE = "GAME/CLOUDSAVE_DELETE_TITLE";
UIDialogManager& Dialogs() { return Game::Ui()->DialogManager(); }
}  // namespace

void UISaveGameEntryPelluna::Describe(Fields& fields) {
    UISaveGameEntry::Describe(fields);
    fields("m_fish", m_fish);
    fields("m_shellInfo", m_shellInfo);
    fields("m_gemInfo", m_gemInfo);
    fields("m_fishInfo", m_fishInfo);
    fields("m_debugInfo", m_debugInfo);
}

std::string UISaveGameEntryPelluna::FishShown(const std::string& character) {
    // The record comes from outside this device: a fish id that could reach another folder names no fish.
    if (!character.empty() && Files::IsPlainName(character)) return character;
    // Without an inventory or a starting fish the result is an empty string, which Init turns into
    // no sprite.
    const CatalogItemDefinition* starting = Game::Inventory() ? Game::Inventory()->GetStartingFish() : nullptr;
    return starting ? starting->ItemId : std::string();
}

void UISaveGameEntryPelluna::Init(Ref<UIDialogSaveGameSelector> parent, std::shared_ptr<CloudSaveData> record,
                                  Action<std::shared_ptr<CloudSaveData>> onSelected,
                                  Action<Ref<UISaveGameEntry>> onRemoved) {
    // The cast gives null for a missing record or one of another type. The base class still gets
    // the record, and everything specific to this game is then skipped.
    auto* ours = dynamic_cast<CloudSaveDataPelluna*>(record.get());
    // A record with no owned items is not passed on. The hand-over comes before the fish count is
    // read further down.
    if (ours && !ours->ownedItems.Items.empty() && Game::Inventory())
        Game::Inventory()->InitCloudState(ours->ownedItems);
    UISaveGameEntry::Init(parent, record, std::move(onSelected), std::move(onRemoved));
    if (!ours) return;
    if (m_fish) {
        const std::string fish = FishShown(ours->character);
        // An empty name gives a null sprite, because the path would otherwise be the cards folder
        // alone.
        m_fish->SetSprite(fish.empty() ? nullptr : Resources::Load<Sprite>(PathDefines::CARDS + fish));
    }
    if (m_fishInfo) {
        m_fishInfo->SetText(
            StringTable::LocaliseWithInsertions("GAME/FISH_INSERT_LOWER", ours->GetNumberOfFish(), false));
    }
    // A record without a currency list leaves both labels as they are, while an empty list counts
    // as a balance of zero for both.
    if (ours->currency) {
        const auto show = [](const Ref<Label>& label, const char* term, int amount) {
            if (label) label->SetText(StringTable::LocaliseWithInsertions(term, amount, false));
        };
        if (ours->currency->empty()) {
            show(m_shellInfo, "GAME/SOFT_CURRENCY_INSERT_LOWER", 0);
            show(m_gemInfo, "GAME/PREMIUM_CURRENCY_INSERT_LOWER", 0);
        }
        // Codes other than these two are passed over. Entries ST 120 and GM 5 put 120 on the shell
        // label and 5 on the gem label; if a code came twice, the later entry would show.
        for (const auto& entry : *ours->currency) {
            if (entry.code == "ST")
                show(m_shellInfo, "GAME/SOFT_CURRENCY_INSERT_LOWER", entry.amount);
            else if (entry.code == "GM")
                show(m_gemInfo, "GAME/PREMIUM_CURRENCY_INSERT_LOWER", entry.amount);
        }
    }
    if (m_debugInfo) m_debugInfo->Owner()->SetActive(false);
}

void UISaveGameEntryPelluna::ShowSelectorAgain() {
    if (CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>()) cloud->ShowScrollingSaveSelector();
}

void UISaveGameEntryPelluna::OnRemoved() {
    if (m_parent) {
        // The buttons go dead before the selector hides, so no other row can be pressed on its way
        // out.
        m_parent->ToggleAllButtonsInteractive(false);
        m_parent->Hide();
    }
    // The row goes with the selector, so the questions hold the record themselves and belong to the game.
    const std::shared_ptr<CloudSaveData> record = m_saveData;
    // Reaching Remove takes OK here, an answer other than OK to the second question, and OK to the
    // last. Every other path ends at the selector with the record kept.
    Dialogs().ShowDialogYesNo(DELETE_TITLE, "GAME/CLOUDSAVE_VERIFY_DELETE_1",
                              {Game::Instance().Get(), [record](DialogResult result) {
                                   if (result == DialogResult::OK)
                                       AskSecond(record);
                                   else
                                       ShowSelectorAgain();
                               }});
}

void UISaveGameEntryPelluna::AskSecond(std::shared_ptr<CloudSaveData> record) {
    // Worded so that yes keeps the record.
    Dialogs().ShowDialogYesNo(DELETE_TITLE, "GAME/CLOUDSAVE_VERIFY_DELETE_2",
                              {Game::Instance().Get(), [record](DialogResult result) {
                                   if (result == DialogResult::OK)
                                       ShowSelectorAgain();
                                   else
                                       AskLast(record);
                               }});
}

void UISaveGameEntryPelluna::AskLast(std::shared_ptr<CloudSaveData> record) {
    CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>();
    // Decided once, before anything is deleted, and carried into Remove, so the question the
    // player read and the action taken agree. A missing feature or record counts as not current.
    const bool current = cloud && record && record->recordId == cloud->State().currentRecordId;
    Dialogs().ShowDialogYesNo(DELETE_TITLE,
                              current ? "GAME/CLOUDSAVE_VERIFY_DELETE_3_MINE" : "GAME/CLOUDSAVE_VERIFY_DELETE_3_OTHER",
                              {Game::Instance().Get(), [record, current](DialogResult result) {
                                   if (result == DialogResult::OK)
                                       Remove(record, current);
                                   else
                                       ShowSelectorAgain();
                               }});
}

void UISaveGameEntryPelluna::Remove(std::shared_ptr<CloudSaveData> record, bool wasCurrent) {
    CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>();
    // The cloud copy goes first, while the feature and its state still belong to the running game.
    if (cloud) cloud->RemoveRecord(record);
    if (!wasCurrent) {
        ShowSelectorAgain();
        return;
    }
    // The restarted game makes its own new record at its first cloud save; one made now would carry the old game.
    Game::Save().ClearSave();
    Game::Instance()->Restart();
}

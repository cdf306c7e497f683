/*
 * Shows one cloud record as a row and turns its two buttons into calls on CloudSaveFeature. Init
 * hands over the record and the dialog's callbacks; each click acts on the feature first and then
 * tells the dialog, which closes.
 */
#include "services/cloudsave/dialogs/UISaveGameEntry.h"

#include "engine/canvas/graphics/Label.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/cloudsave/dialogs/UIDialogSaveGameSelector.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UISaveGameEntry);

void UISaveGameEntry::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields("m_description", m_description);
    fields("m_saveTime", m_saveTime);
    fields("m_selectButton", m_selectButton);
    fields("m_removeButton", m_removeButton);
}

// Meant for one call per row, as the listeners are added and not replaced. The record must not be
// null, since its save time is read untested; CreateEntry turns null away before this.
void UISaveGameEntry::Init(Ref<UIDialogSaveGameSelector> parent, std::shared_ptr<CloudSaveData> record,
                           Action<std::shared_ptr<CloudSaveData>> onSelected, Action<Ref<UISaveGameEntry>> onRemoved) {
    m_parent = parent;
    m_saveData = std::move(record);
    m_onSelected = std::move(onSelected);
    m_onRemoved = std::move(onRemoved);
    if (m_selectButton) m_selectButton->OnClick().Listeners() += {this, &UISaveGameEntry::OnSelected};
    if (m_removeButton) m_removeButton->OnClick().Listeners() += {this, &UISaveGameEntry::OnRemoved};
    if (m_description) {
        CloudSaveDataArgs args(m_saveData);
        m_description->SetText(GameOrvex::FeatureManager().QueryCustomGameData<std::string>(
            GameQueryKeys::Cloud::ProgressDescription, "", &args));
    }
    if (m_saveTime) m_saveTime->SetText(m_saveData->GetSaveTimeString());
}

void UISaveGameEntry::OnSelected() {
    auto* feature = GameOrvex::GetFeature<CloudSaveFeature>();
    // Returning before the callback leaves the dialog open when the player clicks the record
    // already in play.
    if (!feature || !m_saveData || m_saveData->recordId == feature->State().currentRecordId) return;
    feature->RestoreSave(m_saveData);
    m_onSelected(m_saveData);
}

void UISaveGameEntry::OnRemoved() {
    if (auto* feature = GameOrvex::GetFeature<CloudSaveFeature>()) feature->RemoveRecord(m_saveData);
    // Has to stay the last statement, because the dialog destroys this row inside the callback.
    m_onRemoved(Ref<UISaveGameEntry>(this));
}

void UISaveGameEntry::ToggleEntryButtons(bool on) {
    if (m_selectButton) m_selectButton->SetInteractive(on);
    if (m_removeButton) m_removeButton->SetInteractive(on);
}

/*
 * Fills a card with a powerup's name, order text, icon and count, and lights one chevron for each
 * copy held, as far as the chevrons go. SetInfo dresses the card and puts every chevron out, and
 * SetCount then lights them. On a card that is used again, SetInfo therefore has to run before
 * SetCount.
 */
#include "level/cards/UIPowerupCard.h"

#include <algorithm>

#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIPowerupCard);

void UIPowerupCard::Describe(Fields& fields) {
    UICardBase::Describe(fields);
    fields.Required("m_countNumber", m_countNumber);
    fields.Required("m_countObjects", m_countObjects);
    fields.Required("m_shieldIcon", m_shieldIcon);
    fields.Required("m_multiplierIcon", m_multiplierIcon);
    fields.Required("m_frenzyIcon", m_frenzyIcon);
    fields.Required("m_magnetIcon", m_magnetIcon);
}

void UIPowerupCard::TurnOff() {
    m_currentItem = nullptr;
    UICardBase::TurnOff();
}

void UIPowerupCard::SetInfo(OwnedItemPtr item) {
    UICardBase::SetInfo(item);
    const ItemSet* set = item ? ItemExtensions::GetSet(item) : nullptr;
    // Without an item or its set, the name, icon and chevrons keep what they showed before.
    if (!set) return;
    if (m_name) {
        m_name->Owner()->SetActive(true);
        ExtentionsLocalisation::SetLocalisionTerm(m_name.Get(), item->DisplayName());
    }
    SetOrderText(item, false);
    if (m_description) m_description->SetColor(set->GetTextColor(item->Tier()));
    SetupPowerupIcon(item->ItemId);
    for (const Ref<Image>& mark : m_chevron) mark->Owner()->SetActive(false);
    // Asks with the fixed RARE value, so the item's own tier plays no part in this dressing.
    if (m_rareEffectsParentObject)
        m_rareEffectsParentObject->SetActive(InventoryPelluna::UseRareDressing(ItemDistribution::RARE));
}

void UIPowerupCard::SetupPowerupIcon(const std::string& itemId) {
    const std::pair<const char*, Ref<SceneObject>> icons[] = {{"powerupShield", m_shieldIcon},
                                                              {"powerupMultiplier", m_multiplierIcon},
                                                              {"powerupFrenzy", m_frenzyIcon},
                                                              {"powerupMagnet", m_magnetIcon}};
    // Checked before any icon is touched, because the loop below would switch all four off for an
    // id that matches none of them.
    if (std::ranges::none_of(icons, [&](const auto& icon) { return itemId == icon.first; })) return;
    for (const auto& [id, icon] : icons) icon->SetActive(itemId == id);
}

void UIPowerupCard::SetCount(OwnedItemPtr item, int count, bool /*visible*/) {
    if (count <= 0) {
        m_countObjects->SetActive(false);
    } else {
        m_countNumber->SetText(std::to_string(count));
        m_countObjects->SetActive(true);
        // Puts the number back to full size, whatever scale it was left at.
        m_countNumber->Owner()->SetLocalScale(Vec3(1));
    }
    ColourCount(*m_countNumber, item);
    const ItemSet* set = item ? ItemExtensions::GetSet(item) : nullptr;
    if (!set || count <= 0) return;
    const int tier = item->Tier();
    // With five chevrons, a count of 2 lights the first two and a count of 7 lights all five. The
    // cap keeps the index inside the list.
    const int shown = std::min(static_cast<int>(m_chevron.size()), count);
    for (int i = 0; i < shown; ++i) {
        const Ref<Image>& mark = m_chevron[static_cast<size_t>(i)];
        mark->Owner()->SetActive(true);
        mark->SetColor(set->GetSecondaryUIColor(tier).WithAlpha(0.2f));
    }
}

void UIPowerupCard::ShowCount() { PopCount(m_countObjects, m_countNumber); }

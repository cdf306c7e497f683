#pragma once

#include "ui/screens/UIPanelBase.h"

class AquariumPlacement;
struct CatalogItemDefinition;
class Label;

/// Asks the player to confirm clearing a rock from a blocked placement, or refreshing the prize machine, with the gems
/// it costs. The home screen's confirm button does the buying.
class UIUnblock : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    /// With none, changes nothing but the selection.
    void SetUnblockInfo(Ref<AquariumPlacement> placement);
    void SetRefreshInfo(int cost);

    Ref<AquariumPlacement> Selected() const { return m_selected; }
    const CatalogItemDefinition* Item() const { return m_item; }

private:
    Ref<Label> m_text;
    Ref<Label> m_buttonText;
    Ref<Label> m_cost;
    Ref<AquariumPlacement> m_selected;
    const CatalogItemDefinition* m_item = nullptr;
};

#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "ui/text/UITimerText.h"

class Label;
class UIButtonPelluna;
class Image;
struct CatalogItemDefinition;

/// Holds the new-game button, which a player meets only after the first start: its button always looks chosen.
class UINewGameButtonSwitcher : public Component {
public:
    void Describe(Fields& fields) override;
    void OnNewButtonPressed();

protected:
    void OnCreated() override;
    void Update() override;
};

/// The panel that once sold the aquarium's growth; it keeps itself out of sight.
class UIUpgradeAquarium : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateUpgradeButton();
    void Hide();
    const CatalogItemDefinition* GetUpgradeItem() const { return m_upgradeItem; }

private:
    Ref<Label> m_infoText;
    Ref<UIButtonPelluna> m_button;
    std::string m_upgradeItemId;
    const CatalogItemDefinition* m_upgradeItem = nullptr;
};

/// Counts down to the clam's next prize, when told to.
class UITimeTillEggHatch : public Orvex::UITimerText {
protected:
    void UpdateTime() override;
};

/// The egg that hatches into a prize: its pieces, which nothing drives.
class UIEggButton : public Component {
public:
    void Describe(Fields& fields) override;

private:
    Ref<Image> m_eggImage;
    Ref<SceneObject> m_hatchInfo, m_progressInfo, m_hatchCountdown, m_emptyInfo, m_tapLabel;
    Ref<UITimeTillEggHatch> m_timeTillHatch;
    Ref<Label> m_progressText, m_buyCostText;
};

/// The egg's token slots.
class UIEggTokens : public Component {
public:
    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Image>> m_slots;
};

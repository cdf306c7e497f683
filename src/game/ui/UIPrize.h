#pragma once

#include <string>

#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;
class Image;
class Label;
class Sprite;

/// The screen of the prize level: once a play is over, what it won, and a pulsing prompt to tap.
class UIPrize : public UiScreenLegacy {
public:
    /// The faintest the prompt grows in its pulse.
    static constexpr float MIN_PROMPT_ALPHA = 0.6f;

    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;
    /// For the next showing: a line of the prizes won, or that there were none, a line of the shells and gems picked
    /// up on the way, which may be empty, and the card of the prize, shown as it is named, or null for none.
    void SetResult(const std::string& won, const std::string& pickedUp, Ref<Sprite> prize);

private:
    Ref<CanvasGroup> m_tapToContinue;
    Ref<SceneObject> m_result;
    Ref<Label> m_won;
    Ref<Label> m_pickedUp;
    Ref<Image> m_prize;
};

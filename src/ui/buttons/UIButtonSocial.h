#pragma once

#include "ui/buttons/UIButtonPelluna.h"

/// The games service's button, which wears that service's icon and name.
class UIButtonSocial : public UIButtonPelluna {
public:
    static constexpr char m_googleText[] = "GAME/GOOGLE_PLAY";
    static constexpr char m_appleText[] = "GAME/GAME_CENTER";

    void Describe(Fields& fields) override;
    void InitElement() override;

private:
    Ref<Sprite> m_googleSprite;
    Ref<Sprite> m_appleSprite;
    Ref<Label> m_textLoc;
};

#pragma once

#include "ui/dialogs/UIDialogBasic.h"

class Image;
class Sprite;

/// Every week-end message of the league page: a title, a body, the rank's icon and, for good news, confetti.
class UiDialogLeague : public UIDialogBasic {
public:
    struct Setup : UIDialogSetup {
        Ref<Sprite> icon;
        bool showConfetti = false;
    };

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

private:
    Ref<Image> m_icon;
};

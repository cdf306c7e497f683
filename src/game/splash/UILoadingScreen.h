#pragma once

#include "engine/scene/Component.h"

class Image;

/// A plain loading screen that fades to white and then goes.
class UILoadingScreen : public Component {
public:
    void Describe(Fields& fields) override;

    /// Answers how long the fade takes, in seconds.
    float ToWhite();
    void Release();

private:
    Ref<Image> m_bar;
    Ref<Image> m_backing;
    Ref<Image> m_logo;
};

#pragma once

#include "engine/scene/Component.h"

class Image;
class Sprite;

/// Gives an image the platform's own icon. The desktop uses the Android one.
class UIPlatformImage : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;

private:
    Ref<Image> m_image;
    Ref<Sprite> m_iOSIcon;
    Ref<Sprite> m_androidIcon;
};

/*
 * Swaps the sprite once, at creation; if no Android icon is set, the image keeps the sprite it
 * has.
 */
#include "ui/layout/UIPlatformImage.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/render/Sprite.h"

REGISTER_TYPE(UIPlatformImage);

void UIPlatformImage::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_image", m_image);
    fields("m_iOSIcon", m_iOSIcon);
    fields("m_androidIcon", m_androidIcon);
}

void UIPlatformImage::OnCreated() {
    if (m_androidIcon) m_image->SetSprite(m_androidIcon);
}

/*
 * Finds an inline sprite by its place in the list or by its name, trying the listed sprites before
 * the folder of art.
 */
#include "engine/text/SpriteSheet.h"

#include <charconv>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"

REGISTER_TYPE(SpriteSheet);

void SpriteSheet::Describe(Fields& fields) {
    fields("m_sprites", m_sprites);
    fields("m_folder", m_folder);
}

Ref<Sprite> SpriteSheet::Find(const std::string& indexOrName) const {
    size_t index = 0;
    const char* end = indexOrName.data() + indexOrName.size();
    if (const auto read = std::from_chars(indexOrName.data(), end, index); read.ptr == end && read.ec == std::errc()) {
        // An index past the end gives null at once and is never tried as a name.
        return index < m_sprites.size() ? m_sprites[index] : nullptr;
    }
    for (const Ref<Sprite>& sprite : m_sprites) {
        if (sprite && sprite->Name() == indexOrName) return sprite;
    }
    return m_folder.empty() ? nullptr : Resources::Load<Sprite>(m_folder + "/" + indexOrName);
}

/*
 * Registers the loader for font resources and builds the ordered list of typefaces to search for a
 * character.
 */
#include "engine/text/Font.h"

#include "engine/assets/Resources.h"

namespace {

constexpr const char* FALLBACKS[] = {"Dosis-ExtraBold", "Comfortaa-Bold", "wqy-microhei"};

const ResourceKind s_kind(Font::RESOURCE_KIND, [](const ResourceEntry& entry) -> std::unique_ptr<Asset> {
    return std::make_unique<Font>(entry.Read());
});

}  // namespace

// The pointers lead into the Font objects and are valid only while those live.
std::vector<const Typeface*> Font::WithFallbacks(Ref<Font> first) {
    std::vector<const Typeface*> typefaces;
    if (first) typefaces.push_back(&first->m_typeface);
    for (const char* name : FALLBACKS) typefaces.push_back(&Resources::Require<Font>(name)->m_typeface);
    return typefaces;
}

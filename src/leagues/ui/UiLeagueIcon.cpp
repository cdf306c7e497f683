/*
 * Looks up the picture for a league rank and puts it on whichever of its two renderers is set.
 * When no picture can be chosen, both are hidden.
 */
#include "leagues/ui/UiLeagueIcon.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "leagues/LeagueManagerFeature.h"

REGISTER_TYPE(UiLeagueIcon);

void UiLeagueIcon::Describe(Fields& fields) {
    fields("spriteRenderer", m_spriteRenderer);
    fields("image", m_image);
}

void UiLeagueIcon::UpdateSprite(std::optional<int> rank) {
    // Without a game instance both lookups give null, so the icon hides.
    LeagueManagerFeature* league = Game::Instance() ? Game::WeeklyLeague() : nullptr;
    const Ref<UI> ui = Game::Instance() ? Game::Ui() : nullptr;
    if (!league || !ui || !league->IsEnabledAndLoggedIn()) return Disable();
    const int shown = rank.value_or(league->GetCurrentLeagueRank());
    const auto& icons = ui->RankIcons();
    // With 5 icons, ranks 0 to 4 have a picture; -1 and 5 hide the icon.
    if (shown < 0 || shown >= static_cast<int>(icons.size())) return Disable();
    if (m_spriteRenderer) {
        // An earlier call may have hidden it.
        m_spriteRenderer->SetEnabled(true);
        m_spriteRenderer->SetSprite(icons[static_cast<size_t>(shown)]);
    }
    if (m_image) {
        m_image->SetEnabled(true);
        m_image->SetSprite(icons[static_cast<size_t>(shown)]);
    }
}

void UiLeagueIcon::Disable() {
    if (m_spriteRenderer) m_spriteRenderer->SetEnabled(false);
    if (m_image) m_image->SetEnabled(false);
}

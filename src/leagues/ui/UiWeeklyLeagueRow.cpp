/*
 * Draws one league row and keeps the values behind it. SetInfo stores the row, score, prize,
 * colour and row number, then paints from them; later calls such as SetPrizeAmount and
 * SetHighlight repaint from the stored values without needing the row again. XP and prize share
 * one label, so whichever was written last is what shows. TallyScore animates that label over
 * several frames, and a tap goes to the parent table and then to the hint action.
 */
#include "leagues/ui/UiWeeklyLeagueRow.h"

#include <cmath>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "leagues/rules/TitleConfigPelluna.h"
#include "leagues/ui/LeagueLooks.h"
#include "leagues/ui/UILeagueBase.h"
#include "ui/audio/Sound.h"
#include "ui/text/AdvancedTextSprite.h"

REGISTER_TYPE(UiWeeklyLeagueRow);

namespace {

// Colour of the placing number on the weekly best row; on other rows it takes the same colour as
// the name.
constexpr Color WEEKLY_BEST_ORDER{0.6f, 0.2f, 0, 1};

}  // namespace

void UiWeeklyLeagueRow::Describe(Fields& fields) {
    fields.Required("order", m_order);
    fields.Required("name", m_name);
    fields.Required("score", m_score);
    fields.Required("backing", m_backing);
    fields("flag", m_flag);
    fields("icon", m_icon);
    fields.Required("holder", m_holder);
    fields("weeklyBest", m_weeklyBest);
    fields("scoreRect", m_scoreRect);
}

void UiWeeklyLeagueRow::Init(UILeagueBase* parent) { m_parent = parent; }

void UiWeeklyLeagueRow::SetInfo(const LeagueStateRow& rowData, int prize, int rowNumber, Color backingColor,
                                bool isWeeklyBest) {
    m_rowData = rowData;
    SetProfileInfo(rowData.Profile());
    // Placings count from zero, so placing 0 is shown as 1. A row without a placing shows the
    // hyphen.
    m_order->SetText(rowData.HasPlacing() ? std::to_string(rowData.Placing() + 1) : HYPHEN);
    m_scoreValue = rowData.Xp();
    m_prizeValue = prize;
    m_baseColour = backingColor;
    const Color nameColour = LeagueLooks::HueOf(backingColor, m_name->GetColor());
    m_name->SetColor(nameColour);
    m_name->SetOutlineColor(backingColor);
    m_name->SetOutlineWidth(0.4f);
    m_score->SetColor(nameColour);
    m_order->SetColor(isWeeklyBest ? WEEKLY_BEST_ORDER : nameColour);
    m_rowNumber = rowNumber;
    if (m_weeklyBest) m_weeklyBest->SetActive(isWeeklyBest);
    // Paints the backing from m_baseColour, so it has to follow that assignment. It also clears a
    // highlight left from the row's last use.
    SetHighlight(false);
    Owner()->SetActive(true);
    // Reads m_scoreValue and m_rowNumber, so both must be set by now. A row that was showing its
    // prize goes back to XP here.
    SetScoreAmount();
}

// Null blanks the name, hides the flag and icon, and makes GetProfile return null. The next real
// profile switches both images on again.
void UiWeeklyLeagueRow::SetProfileInfo(const UserProfileData* profile) {
    if (!profile) {
        m_displayedProfileInfo.reset();
        m_name->SetText("");
        if (m_flag) m_flag->Owner()->SetActive(false);
        if (m_icon) m_icon->Owner()->SetActive(false);
        return;
    }
    // GetProfile points into this copy, so what it returns doesn't depend on the caller's profile
    // staying alive.
    m_displayedProfileInfo = *profile;
    m_name->SetText(profile->displayName);
    if (m_flag) {
        m_flag->Owner()->SetActive(true);
        m_flag->SetSprite(LeagueLooks::FlagSprite(profile->flag));
    }
    if (m_icon) {
        m_icon->Owner()->SetActive(true);
        m_icon->SetSprite(LeagueLooks::FishCard(profile->customData));
    }
}

// Score, prize, placing and colours stay as they were, though UserId and GetRowData now answer for
// the new player.
void UiWeeklyLeagueRow::SetHintInfo(const LeagueStateRow& rowData) {
    m_rowData = rowData;
    SetProfileInfo(rowData.Profile());
}

void UiWeeklyLeagueRow::ShowScoreText(const std::string& text) { m_score->SetText(text); }

// Unlike SetScoreAmount, this leaves the symbol's time offset alone, so repeated updates don't
// restart it.
void UiWeeklyLeagueRow::SetDisplayedXp(int xp) {
    m_scoreValue = xp;
    ShowScoreText(LeagueLooks::XP_SYMBOL + std::to_string(xp));
}

// The offset is twice the row number: row 0 gets 0 and row 3 gets 6. A score label without the
// component is left as it is.
void UiWeeklyLeagueRow::RestartSymbol() {
    // Rows glint one after another rather than all at once.
    if (const Ref<AdvancedTextSprite> symbol = m_score->GetComponent<AdvancedTextSprite>())
        symbol->SetTimeOffset(m_rowNumber * 2);
}

void UiWeeklyLeagueRow::SetScoreAmount() {
    ShowScoreText(LeagueLooks::XP_SYMBOL + std::to_string(m_scoreValue));
    RestartSymbol();
}

void UiWeeklyLeagueRow::SetPrizeAmount() {
    ShowScoreText(LeagueLooks::PREMIUM_SYMBOL + std::to_string(m_prizeValue));
    RestartSymbol();
}

void UiWeeklyLeagueRow::ShowPrize() {
    Tween::CancelAll(Owner());
    SetPrizeAmount();
}

void UiWeeklyLeagueRow::SetHighlight(bool on) {
    const Color c = m_baseColour;
    // Brightens from the stored base colour, not the one on screen, so repeated calls don't add
    // up: a channel of 0.5 becomes 0.6 and stays there until switched off.
    m_backing->SetColor(on ? Color{c.r * 1.2f, c.g * 1.2f, c.b * 1.2f, c.a * 1.2f} : c);
}

void UiWeeklyLeagueRow::SetEmpty() { Owner()->SetActive(false); }

Sequence UiWeeklyLeagueRow::TallyScore(int add) {
    const int start = m_scoreValue;
    const int end = start + add;
    const float t = (static_cast<float>(std::clamp(add, 1, 3000)) - 1) / 2999.0f;
    // The time rises steeply for small gains and then levels off: adding 1 takes 0.4 seconds, 301
    // about 1.06, 1500 about 1.95, and 3000 or more takes 2.
    const float totalTime = 0.4f + 1.6f * (1 - std::pow(1 - t, 5.0f));
    const int framesPerStep = static_cast<int>(ExtensionsFloat::Map(static_cast<float>(add), 1, 20, 6, 2));
    ShowScoreText(LeagueLooks::XP_SYMBOL + std::to_string(start));
    co_await Seconds(0.3f);
    float progress = 0;
    int shown = start;
    // With nothing to add the loop is skipped, leaving only the opening pause and the end sound.
    while (progress < 1 && shown < end) {
        // At least one frame passes on each round whatever framesPerStep comes to; without that
        // wait progress would stand still and the loop would never end.
        for (int frame = 0; frame < std::max(framesPerStep, 1); ++frame) {
            co_await NextFrame();
            progress += Time::Delta() / totalTime;
        }
        progress = std::min(progress, 1.0f);
        // Rounding up can reach the total before time runs out: from 100 to 110, a progress of
        // 0.25 shows 103 and 0.91 already shows 110, which ends the loop.
        shown = static_cast<int>(std::ceil(progress * static_cast<float>(end - start) + static_cast<float>(start)));
        ShowScoreText(LeagueLooks::XP_SYMBOL + std::to_string(shown));
        Sound::Play("currencyTally", 0.5f,
                    1 + (ExtensionsFloat::Map(static_cast<float>(add), 1, 1000, 1, 2) - 1) * progress);
    }
    Sound::Play("currencyTallyEnd", 0.7f);
}

void UiWeeklyLeagueRow::OnPointerClick(const PointerEvent& /*event*/) {
    // The parent is null until Init has run; a tap then goes straight on to the hint action.
    if (m_parent) m_parent->OnTapEntry(*this);
    m_hintAction();
}

/*
 * Fills one calendar entry with its date, texts, colours and images, and handles its reminder
 * button. A click adds the event to the device's calendar; the callback counts a stat and opens a
 * dialog, and the dialog's result brings up the tick and has the calendar screen save the
 * reminder. Button and tick exclude each other, and their active flags are what the entry knows of
 * its reminder state. Images arrive after the texts, and the entry owns the textures that its
 * widgets display.
 */
#include "live/events/ui/UIEventCalendarInfo.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateEventCalendar.h"
#include "game/states/GameStateMachine.h"
#include "live/events/CalendarEventNative.h"
#include "live/events/ui/UIEventCalendar.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/effects/UIGlow.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIEventCalendarInfo);

namespace {

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void UIEventCalendarInfo::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_title", m_title);
    fields.Required("m_description", m_description);
    fields.Required("m_dayOfMonth", m_dayOfMonth);
    fields.Required("m_dayOrdinal", m_dayOrdinal);
    fields("m_featureImage", m_featureImage);
    fields("m_headerImage", m_headerImage);
    fields("m_headerTilingImage", m_headerTilingImage);
    fields("m_backingImage", m_backingImage);
    fields("m_dateBacking", m_dateBacking);
    fields("m_reminderButtonImage", m_reminderButtonImage);
    fields("m_reminderBacking", m_reminderBacking);
    fields("m_reminderButtonGlow", m_reminderButtonGlow);
    fields.Required("m_tickIcon", m_tickIcon);
    fields.Required("m_calendarButton", m_calendarButton);
    fields("m_gameUpdateItems", m_gameUpdateItems);
    fields("m_firstEventItems", m_firstEventItems);
    fields("m_scroller", m_scroller);
    fields.Callable("OniCalButtonClicked", this, &UIEventCalendarInfo::OniCalButtonClicked);
}

// Days are matched whole and not by their last digit, so 21 gives "st" while 11, 12 and 13 fall
// through to "th".
std::string UIEventCalendarInfo::DayOrdinal(int day) {
    switch (day) {
        case 1:
        case 21:
        case 31: return "st";
        case 2:
        case 22: return "nd";
        case 3:
        case 23: return "rd";
        default: return "th";
    }
}

void UIEventCalendarInfo::SetInfo(const std::string& id, DateTime date, const std::string& title,
                                  const std::string& description, bool reminderSet, bool isGameUpdate, bool isFirst) {
    m_eventID = id;
    m_dateOfEvent = date;
    m_eventTitle = title;
    m_eventDescription = description;
    m_dayOfMonth->SetText(std::to_string(date.Day()));
    m_dayOrdinal->SetText(DayOrdinal(date.Day()));
    m_title->SetText(title);
    m_description->SetText(description);
    // Button and tick are set as opposites, which is what IsTicked relies on.
    m_calendarButton->Owner()->SetActive(!reminderSet);
    m_tickIcon->SetActive(reminderSet);
    for (const Ref<SceneObject>& item : m_gameUpdateItems) {
        if (item) item->SetActive(isGameUpdate);
    }
    for (const Ref<SceneObject>& item : m_firstEventItems) {
        if (item) item->SetActive(isFirst);
    }
}

void UIEventCalendarInfo::SetupColours(Color backing, Color heading, Color headingTile, Color reminder, Color outline) {
    // The alpha given here replaces the one in the event's colour, so the backing stays a faint
    // tint whatever the data holds.
    if (m_backingImage) m_backingImage->SetColor(WithAlpha(backing, 0.1f));
    if (m_dateBacking) m_dateBacking->SetColor(backing);
    if (m_reminderBacking) m_reminderBacking->SetColor(backing);
    // The text is the backing colour taken 85 percent of the way to white, so it stays readable
    // but keeps a hint of the hue: a channel of 0.2 becomes 0.2 + 0.8 * 0.85 = 0.88. Alpha is then
    // set to 1.
    m_description->SetColor(WithAlpha(ExtensionsColor::LerpTo(backing, Color{1, 1, 1, 1}, 0.85f), 1));
    if (m_headerImage) m_headerImage->SetColor(heading);
    if (m_headerTilingImage) m_headerTilingImage->SetColor(headingTile);
    if (m_reminderButtonImage) m_reminderButtonImage->SetColor(WithAlpha(reminder, 0.8f));
    if (m_reminderButtonGlow) {
        // The glow moves between alpha 0.7 and 0.9, evenly around the button image's own 0.8.
        m_reminderButtonGlow->SetFromColor(WithAlpha(reminder, 0.7f));
        m_reminderButtonGlow->SetToColor(WithAlpha(reminder, 0.9f));
    }
    m_title->SetOutlineColor(outline);
    m_description->SetOutlineColor(outline);
}

void UIEventCalendarInfo::SetFeatureImage(std::shared_ptr<Texture> texture) {
    // The texture is stored first because the widget is handed only a raw pointer; this member
    // keeps it alive while it is displayed.
    m_featureTexture = std::move(texture);
    if (!m_featureImage) return;
    m_featureImage->SetTexture(m_featureTexture.get());
    // Until a picture arrives the entry shows the default art behind it.
    m_featureImage->Owner()->SetActive(m_featureTexture != nullptr);
}

void UIEventCalendarInfo::SetHeadingImage(std::shared_ptr<Texture> texture) {
    m_headerTexture = std::move(texture);
    // Unlike the feature image, this widget is not hidden when there is no texture.
    if (m_headerTilingImage) m_headerTilingImage->SetTexture(m_headerTexture.get());
}

void UIEventCalendarInfo::Update() {
    if (!m_scroller) return;
    // A tenth of a turn per unit of the clock. At a reading of 23 this gives 2.3, of which the
    // fraction 0.3 is used, so a strip 400 wide sits at x = 120 and jumps back to 0 when the
    // fraction wraps. The sum stays in double until the whole turns are removed, so a large
    // reading does not make the motion jerky. Entries read the same clock and so scroll in step.
    const double turns = Time::PreciseNow() * 0.1;
    Vec2 position = m_scroller->AnchoredPosition();
    position.x = m_scroller->Size().x * static_cast<float>(turns - std::floor(turns));
    m_scroller->SetAnchoredPosition(position);
}

bool UIEventCalendarInfo::IsTicked() const {
    return m_tickIcon->ActiveSelf() && !m_calendarButton->Owner()->ActiveSelf();
}

void UIEventCalendarInfo::OniCalButtonClicked() {
    Logging::LogAlways("iCal Button Clicked for : {}", m_eventTitle);
    // The game's name goes in front, because in the device's calendar the entry stands among
    // unrelated ones.
    m_eventCalendarTitle = StringTable::Localise("GAME/GAME_NAME") + ": " + m_eventTitle;
    // The desktop's calendar asks no permission of its own, so the entry is made at once.
    CalendarEventNative::AddEvent(m_eventCalendarTitle, m_dateOfEvent.ToLocal(), m_dateOfEvent.ToLocal(), false,
                                  {this, &UIEventCalendarInfo::OnAddedCalendar});
}

// Runs when the calendar reports the new entry, so a click alone changes neither the stat nor the
// button. The id is only logged.
void UIEventCalendarInfo::OnAddedCalendar(const std::string& id) {
    Logging::LogAlways("EventCalendar - On Added callback, eventID = {}", id);
    GameOrvex::Stats().AdjustStat("eventCalRemindersSet", 1, true);
    // The tick waits for the dialog's result, so its animation is not played behind the dialog.
    // The result itself is ignored.
    GameOrvex::OrvexUI()->DialogManager().ShowDialogOk("GAME/CALENDAR_REMINDER_TITLE", "GAME/CALENDAR_REMINDER_DESC",
                                                       {this, [this](DialogResult) { ShowTick(); }});
}

void UIEventCalendarInfo::ShowTick() {
    m_calendarButton->Owner()->SetActive(false);
    m_tickIcon->SetActive(true);
    // A tween still running on the icon would fight over the scale, so it is cancelled before the
    // icon is set to zero. The new one grows it in 0.3 seconds, going past 0.75 and then settling
    // there.
    Tween::CancelAll(m_tickIcon);
    m_tickIcon->SetLocalScale(0);
    Tween::Scale(m_tickIcon, Vec3(0.75f), 0.3f).Ease(EaseType::OUT_BACK).Overshoot(1.5f);
    Sound::Play("showHint");
    // The state machine, the calendar state and its screen may each be missing, so each is tested
    // before the next is asked for.
    const Ref<GameStateEventCalendar> state = Game::State() ? Game::State()->StateEventCalendar() : nullptr;
    const Ref<UIEventCalendar> screen = state ? state->Screen() : nullptr;
    // Saving through the screen keeps its records up to date, so an entry rebuilt after a reset
    // comes back with its tick.
    if (screen) screen->SaveEventReminderStat(m_eventID, m_eventTitle, true, m_dateOfEvent);
}

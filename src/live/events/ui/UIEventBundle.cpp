/*
 * Fills the event bundle banner from the live events object. Enabling it localises the title and
 * the time tags, subscribes to the synced one-second tick and paints the panel and outlines in the
 * event's colours; each tick then rewrites the countdown. Disabling ends the subscription. Without
 * a live events object the title is still set, but colours and countdown are left as they are.
 */
#include "live/events/ui/UIEventBundle.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"

REGISTER_TYPE(UIEventBundle);

namespace {

// LiveEvents() is asked only when a Game instance exists. Callers test the result for null before
// they use it.
LiveEventPelluna* Events() { return Game::Instance() ? Game::LiveEvents() : nullptr; }

}  // namespace

void UIEventBundle::Describe(Fields& fields) {
    // Required marks the three widgets that the code below uses without a null check; the optional
    // ones are tested first.
    fields.Required("m_saleEndsTimer", m_saleEndsTimer);
    fields.Required("m_eventTitle", m_eventTitle);
    fields.Required("m_panelBacking", m_panelBacking);
    fields("m_panelImage_1", m_panelImage_1);
    fields("m_panelImage_2", m_panelImage_2);
    fields("m_textOutlines", m_textOutlines);
}

void UIEventBundle::OnEnabled() {
    // The tags are cached here so that OnSecond need not look up four strings on each tick. A
    // change of language reaches them at the next enable.
    m_dayTag = StringTable::Localise("GAME/DAY_TAG");
    m_hourTag = StringTable::Localise("GAME/HOUR_TAG");
    m_minTag = StringTable::Localise("GAME/MINUTE_TAG");
    m_secTag = StringTable::Localise("GAME/SECOND_TAG");
    // The exchange returns the old flag, so a second enable without a disable in between does not
    // register the handler twice.
    if (!std::exchange(m_listening, true)) {
        GameOrvex::TimeManager().RegisterOnSecondSynced({this, &UIEventBundle::OnSecond});
    }
    m_eventTitle->SetText(StringTable::Localise(LiveEventDefinition::TERM_TITLE));
    const LiveEventPelluna* events = Events();
    if (!events) return;
    m_panelBacking->Owner()->SetActive(true);
    m_panelBacking->SetColor(events->GetBackingColor());
    for (const Ref<Image>& image : {m_panelImage_1, m_panelImage_2}) {
        if (image) image->SetColor(events->GetPatternColor());
    }
    for (const Ref<Label>& label : m_textOutlines) {
        if (label)
            ExtensionsStyledText::SetStyle(label.Get(), ExtensionsStyledText::TextStyle::COLORED,
                                           events->GetRecessColor(), 1);
    }
}

void UIEventBundle::OnDisabled() {
    if (std::exchange(m_listening, false)) {
        GameOrvex::TimeManager().UnregisterOnSecondSynced({this, &UIEventBundle::OnSecond});
    }
}

void UIEventBundle::OnSecond() {
    const LiveEventPelluna* events = Events();
    if (!events) return;
    // One string is reused for all ticks. It is emptied so that nothing of the last countdown
    // remains, and reserve has nothing to do once the room is there.
    m_timer.clear();
    m_timer.reserve(TIMER_CAPACITY);
    ExtensionsStringBuilder::FormatTimer(m_timer, events->GetTimeTillEventEnds(),
                                         ExtensionsStringBuilder::TimerComponent::SECONDS, 3, m_dayTag, m_hourTag,
                                         m_minTag, m_secTag, true);
    m_saleEndsTimer->SetText(StringTable::LocaliseWithInsertions("GAME/EVENT_BUNDLE_TIMER", m_timer));
}

/*
 * Holds an editable news draft and turns it into the server's record type. The Describe methods
 * expose the draft's fields by name, and GetAsUpdate builds a fresh record on each call, leaving
 * the draft unchanged.
 */
#include "game/dev/NewsTester.h"

#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"

REGISTER_TYPE(NewsTester);

void NewsTester::TitleNewsConfig::Describe(Fields& fields) {
    fields("title", title);
    fields("bannerWidth", bannerWidth);
    fields("bannerHeight", bannerHeight);
}

void NewsTester::NewsBuilder::Describe(Fields& fields) {
    fields("imageUrl", imageUrl);
    fields("sticker", sticker);
    fields("expiryDate", expiryDate);
    fields("languageTargetting", languageTargetting);
    fields("optionDontAttract", optionDontAttract);
    fields("optionShowImmediately", optionShowImmediately);
    fields("optionShowEvenIfNotLocalised", optionShowEvenIfNotLocalised);
    fields("localNews", localNews);
}

std::shared_ptr<NewsTester::NewsBuilder::NewsUpdate> NewsTester::NewsBuilder::GetAsUpdate() const {
    using Option = NewsUpdate::NewsOptionType;
    auto update = std::make_shared<NewsUpdate>();
    update->imageUrl = imageUrl;
    update->sticker = sticker;
    update->expiryDate = expiryDate;
    update->options = 0;
    // The local wall clock in milliseconds serves as the sequence number, so a record made one
    // second later is numbered 1000 higher, as long as the clock is not changed in between.
    update->seq = ExtensionsTime::ToJsMillis(WallClock::LocalNow());
    const auto set = [&](Option option, bool on) {
        // An option's enum value is a bit position, not a mask: a value of 3 would set 1 << 3,
        // which is 8. Bits are only added to the initial 0, so an option left off contributes
        // nothing.
        if (on) update->options |= 1 << static_cast<int>(option);
    };
    set(Option::DONT_ATTRACT, optionDontAttract);
    set(Option::SHOW_IMMEDIATELY, optionShowImmediately);
    set(Option::SHOW_IF_NOT_LOCALISED, optionShowEvenIfNotLocalised);
    return update;
}

void NewsTester::Describe(Fields& fields) {
    fields("m_titleConfig", m_titleConfig);
    fields("m_currentNews", m_currentNews);
    fields("m_newsToRemove", m_newsToRemove);
}

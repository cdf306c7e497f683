#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

class RectTransform;

class Image;
class Label;
class RawImage;
class Texture;
class UIButtonPelluna;
class UIGlow;

/// One event of the calendar screen, with its date, colours, pictures and the button that puts it into the
/// device's calendar.
class UIEventCalendarInfo : public Component {
public:
    void Describe(Fields& fields) override;

    void SetInfo(const std::string& id, DateTime date, const std::string& title, const std::string& description,
                 bool reminderSet, bool isGameUpdate, bool isFirst);
    void SetupColours(Color backing, Color heading, Color headingTile, Color reminder, Color outline);
    /// The entry keeps the texture for as long as it shows it.
    void SetFeatureImage(std::shared_ptr<Texture> texture);
    void SetHeadingImage(std::shared_ptr<Texture> texture);
    void OniCalButtonClicked();
    /// "st", "nd", "rd" or "th", in every language.
    static std::string DayOrdinal(int day);

    const std::string& EventID() const { return m_eventID; }
    DateTime DateOfEvent() const { return m_dateOfEvent; }
    const std::string& EventTitle() const { return m_eventTitle; }
    bool IsTicked() const;

protected:
    void Update() override;

private:
    void OnAddedCalendar(const std::string& id);
    void ShowTick();

    std::string m_eventID;
    DateTime m_dateOfEvent;
    std::string m_eventTitle = "EVENT_TITLE_";
    std::string m_eventDescription = "EVENT_DESC_";
    Ref<Label> m_title;
    Ref<Label> m_description;
    Ref<Label> m_dayOfMonth;
    Ref<Label> m_dayOrdinal;
    Ref<RawImage> m_featureImage;
    Ref<Image> m_headerImage;
    Ref<RawImage> m_headerTilingImage;
    std::shared_ptr<Texture> m_featureTexture, m_headerTexture;
    Ref<Image> m_backingImage;
    Ref<Image> m_dateBacking;
    Ref<Image> m_reminderButtonImage;
    Ref<Image> m_reminderBacking;
    Ref<UIGlow> m_reminderButtonGlow;
    Ref<SceneObject> m_tickIcon;
    Ref<UIButtonPelluna> m_calendarButton;
    std::vector<Ref<SceneObject>> m_gameUpdateItems;
    std::vector<Ref<SceneObject>> m_firstEventItems;
    Ref<RectTransform> m_scroller;
    std::string m_eventCalendarTitle;
};

#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Image;
class Label;

/// The banner over the shop's event bundle: the event's title and how long the bundle is still on sale, in the
/// event's colours.
class UIEventBundle : public Component {
public:
    static constexpr int TIMER_CAPACITY = 32;

    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnSecond();

    Ref<Label> m_saleEndsTimer;
    Ref<Label> m_eventTitle;
    Ref<Image> m_panelBacking;
    Ref<Image> m_panelImage_1;
    Ref<Image> m_panelImage_2;
    std::vector<Ref<Label>> m_textOutlines;
    std::string m_timer;
    std::string m_dayTag, m_hourTag, m_minTag, m_secTag;
    bool m_listening = false;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "live/central/NewsUpdate.h"

/// Composes a piece of news for the central server while it is being written, so that a developer can see it as the
/// game would receive it.
class NewsTester : public Component {
public:
    enum class StagingType { STAGING = 0, LIVE = 1 };
    /// News is composed against the staging server only.
    static constexpr StagingType m_staging = StagingType::STAGING;

    /// The title that the news is for, and the size its banner is made at.
    struct TitleNewsConfig {
        void Describe(Fields& fields);

        std::string title;
        int bannerWidth = 512;
        int bannerHeight = 256;
    };

    /// A piece of news as it is being written.
    struct NewsBuilder {
        using NewsUpdate = ZarnowCentralClient::NewsUpdate;

        void Describe(Fields& fields);
        /// The server's record of it, numbered by the time it was made.
        std::shared_ptr<NewsUpdate> GetAsUpdate() const;

        std::string imageUrl;
        std::string sticker;
        int64_t expiryDate = 0;
        std::vector<std::string> languageTargetting;
        bool optionDontAttract = false;
        bool optionShowImmediately = false;
        bool optionShowEvenIfNotLocalised = false;
        /// One entry a language, in the order of the server's text table.
        std::vector<std::string> localNews;
    };

    void Describe(Fields& fields) override;

    const TitleNewsConfig& TitleConfig() const { return m_titleConfig; }
    const NewsBuilder& CurrentNews() const { return m_currentNews; }

private:
    TitleNewsConfig m_titleConfig;
    NewsBuilder m_currentNews;
    /// The number of a piece of news to take down.
    std::string m_newsToRemove;
};

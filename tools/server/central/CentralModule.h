#pragma once

#include <nlohmann/json.hpp>

#include "server/core/ServerRoutes.h"

class ContentTimeline;

/// The central content server: news, live events, the event calendar, gifts, server commands and support data, and
/// the images and bundles they name. What it serves comes from the content folder, dated by `ContentTimeline`.
class CentralModule : public ServerModule {
public:
    /// The addresses' last segment.
    static constexpr const char* GAME_ID = "pelluna";

    explicit CentralModule(const ServerContext& context);
    void AddRoutes(ServerRoutes& routes) override;

private:
    ServerResponse Fetch(const ServerRequest& request);
    ServerResponse Submit(const ServerRequest& request);
    ServerResponse Gift(const ServerRequest& request);
    ServerResponse Image(const ServerRequest& request) const;
    ServerResponse Bundle(const ServerRequest& request) const;

    /// Each gives the payload of its data type as JSON text, or nothing when there is none for now.
    std::optional<std::string> News(const ContentTimeline& timeline) const;
    std::optional<std::string> Event(const ContentTimeline& timeline) const;
    std::optional<std::string> Calendar(const ContentTimeline& timeline) const;
    std::optional<std::string> ServerGift(const ContentTimeline& timeline, const std::string& uid);
    std::optional<std::string> Commands(const ContentTimeline& timeline) const;

    /// The bundle's description for an event definition, or null when the bundle is not there to serve.
    nlohmann::json BundleInfo(const std::string& name) const;

    const ServerContext& m_context;
};

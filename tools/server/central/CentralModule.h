#pragma once

#include "server/core/ServerRoutes.h"

/// The central content server: news, live events, the event calendar, gifts and support data, and the images and
/// bundles they name.
class CentralModule : public ServerModule {
public:
    explicit CentralModule(const ServerContext& context);
    void AddRoutes(ServerRoutes& routes) override;

private:
    ServerResponse Fetch(const ServerRequest& request);
    ServerResponse Submit(const ServerRequest& request);

    const ServerContext& m_context;
};

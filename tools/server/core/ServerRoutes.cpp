/*
 * Tries the routes in the order they were added and runs the first that fits both the whole path
 * and the method.
 */
#include "server/core/ServerRoutes.h"

void ServerRoutes::Add(std::string method, const std::string& pattern, RouteHandler handler) {
    m_routes.push_back({std::move(method), std::regex(pattern), std::move(handler)});
}

std::optional<ServerResponse> ServerRoutes::Dispatch(ServerRequest& request) const {
    bool pathKnown = false;
    for (const Route& route : m_routes) {
        std::smatch match;
        if (!std::regex_match(request.path, match, route.pattern)) continue;
        pathKnown = true;
        // Goes on looking, since a later route may take the same path with this method; pathKnown
        // keeps the match for the 405.
        if (route.method != request.method) continue;
        request.captures.clear();
        for (size_t group = 1; group < match.size(); ++group) request.captures.push_back(match[group].str());
        return route.handler(request);
    }
    if (pathKnown) return ServerResponse::Error(405, "method not allowed");
    return std::nullopt;
}

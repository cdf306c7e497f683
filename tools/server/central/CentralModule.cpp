#include "server/central/CentralModule.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/core/ServerClock.h"
#include "server/core/ServerStore.h"

using nlohmann::json;

namespace {

/// The game id that ends every central address.
constexpr const char* GAME_ID = "([A-Za-z0-9_.-]+)";

}  // namespace

CentralModule::CentralModule(const ServerContext& context) : m_context(context) {
    m_context.store.Execute(
        "CREATE TABLE IF NOT EXISTS submissions (key TEXT PRIMARY KEY, uid TEXT NOT NULL, dataType TEXT NOT NULL,"
        " dataValue TEXT NOT NULL, time INTEGER NOT NULL);");
}

void CentralModule::AddRoutes(ServerRoutes& routes) {
    routes.Add("POST", fmt::format("/fetch/{}", GAME_ID), [this](const ServerRequest& request) { return Fetch(request); });
    routes.Add("POST", fmt::format("/submit/{}", GAME_ID), [this](const ServerRequest& request) { return Submit(request); });
}

ServerResponse CentralModule::Fetch(const ServerRequest& request) {
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) return ServerResponse::Error(400, "not a fetch request");
    // PENDING: the data types' payloads.
    return ServerResponse::Json(json{{"items", json::array()}, {"serverTime", m_context.clock.NowMs()}}.dump());
}

ServerResponse CentralModule::Submit(const ServerRequest& request) {
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("uid", json()).is_string() || !body.value("dataType", json()).is_string() ||
        !body.value("dataValue", json()).is_string()) {
        return ServerResponse::Error(400, "not a submission");
    }
    const int64_t now = m_context.clock.NowMs();
    const int64_t count = ServerStore::AsInt(m_context.store.QueryValue("SELECT count(*) FROM submissions").value());
    const std::string key = fmt::format("{}-{}", now, count + 1);
    m_context.store.Query("INSERT INTO submissions (key, uid, dataType, dataValue, time) VALUES (?, ?, ?, ?, ?)",
                          {key, body["uid"].get<std::string>(), body["dataType"].get<std::string>(),
                           body["dataValue"].get<std::string>(), now});
    return ServerResponse::Json(json{{"result", "ok"}, {"key", key}}.dump());
}

#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/core/LoopbackServer.h"

/// A fresh loopback server on a free port for each test, with its state in memory and its clock pinned, and a client
/// that talks to it.
class ServerFixture : public testing::Test {
protected:
    /// 2027-03-02 12:00 UTC, an ordinary Tuesday.
    static constexpr int64_t START_MS = 1'803'988'800'000;

    void SetUp() override {
        m_server = std::make_unique<LoopbackServer>(
            LoopbackServerConfig{.content = PELLUNA_SERVER_CONTENT, .gamesServiceFolder = m_gamesServiceFolder});
        m_server->Clock().Set(START_MS);
        m_client = std::make_unique<httplib::Client>(m_server->Url());
        m_client->set_read_timeout(5);
    }

    LoopbackServer& Server() { return *m_server; }

    /// The answer's status and body; status 0 when there was none.
    std::pair<int, std::string> Post(const std::string& path, const nlohmann::json& body) {
        const httplib::Result result = m_client->Post(path, body.dump(), "application/json");
        return result ? std::pair{result->status, result->body} : std::pair{0, std::string()};
    }
    std::pair<int, std::string> Get(const std::string& path) {
        const httplib::Result result = m_client->Get(path);
        return result ? std::pair{result->status, result->body} : std::pair{0, std::string()};
    }

    /// Set before SetUp for a server that checks access codes.
    std::filesystem::path m_gamesServiceFolder;

private:
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

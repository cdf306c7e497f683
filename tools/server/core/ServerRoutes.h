#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

class ServerClock;
class ServerStore;

struct ServerRequest {
    std::string method;  ///< "GET" or "POST".
    std::string path;
    std::string body;
    /// The groups that the route's pattern captured, in order.
    std::vector<std::string> captures;
};

struct ServerResponse {
    static ServerResponse Json(std::string body) { return {.body = std::move(body)}; }
    static ServerResponse File(std::string body, std::string type) {
        return {.body = std::move(body), .contentType = std::move(type)};
    }
    static ServerResponse Error(int status, std::string text) {
        return {.status = status, .body = std::move(text), .contentType = "text/plain"};
    }

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

using RouteHandler = std::function<ServerResponse(const ServerRequest&)>;

/// What every module of the server shares. Requests reach modules one at a time, so none of them needs a lock.
struct ServerContext {
    ServerStore& store;
    const ServerClock& clock;
    /// The folder of news, events, calendar entries, images and bundles that the modules serve.
    std::filesystem::path content;
    /// "http://127.0.0.1:PORT", for the addresses that answers name.
    std::string baseUrl;
    /// The server's SQLite file, beside which keys of its own are kept; empty when its state is in memory.
    std::filesystem::path stateFile;
    /// The desktop games service's folder, whose key checks the access codes that players sign in with.
    std::filesystem::path gamesServiceFolder;
};

/// The server's routing table: a method and a whole-path pattern for each handler. The first match wins.
class ServerRoutes {
public:
    /// `pattern` is a regular expression for the whole path; its groups become `ServerRequest::captures`.
    void Add(std::string method, const std::string& pattern, RouteHandler handler);
    /// Nothing if no route takes the path with any method; a 405 if only the method is wrong.
    std::optional<ServerResponse> Dispatch(ServerRequest& request) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        RouteHandler handler;
    };

    std::vector<Route> m_routes;
};

/// One area of the server, such as the central content or the leagues. It makes its tables when it is made.
class ServerModule {
public:
    virtual ~ServerModule() = default;
    virtual void AddRoutes(ServerRoutes& routes) = 0;
};

/// Every module of the server, in the order their routes are tried.
std::vector<std::unique_ptr<ServerModule>> MakeServerModules(const ServerContext& context);

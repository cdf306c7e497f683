/*
 * Runs an HTTP listener on loopback and passes GET and POST requests to the modules' routes. The
 * constructor opens the store, builds the modules, binds the port and starts the thread, in that
 * order. A request goes through Answer, which applies the set faults first, and then Route, which
 * holds stateLock while a handler runs. Stop ends the listening; Wait or the destructor joins the
 * thread.
 */
#include "server/core/LoopbackServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <stdexcept>

#include "server/core/ServerRoutes.h"
#include "server/core/ServerStore.h"

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr size_t MAX_REQUEST_BYTES = 1 << 20;
constexpr const char* GARBAGE = "\x89<html>\x01 not what you asked for {{{";

}  // namespace

struct LoopbackServer::Impl {
    Impl(const LoopbackServerConfig& config, const ServerClock& clock)
        : store(config.stateFile),
          context{store, clock, config.content, "", config.stateFile, config.gamesServiceFolder},
          modules(MakeServerModules(context)) {
        for (const auto& module : modules) module->AddRoutes(routes);
    }

    void Answer(const httplib::Request& httpRequest, httplib::Response& httpResponse);
    ServerResponse Route(ServerRequest& request);

    // Declared in the order of construction: the context refers to the store, and the modules are
    // made from the context.
    ServerStore store;
    ServerContext context;
    std::vector<std::unique_ptr<ServerModule>> modules;
    ServerRoutes routes;
    httplib::Server http;

    std::mutex stateLock;  ///< One request at a time reaches the modules and the store.
    std::mutex faultsLock;
    ServerFaults faults;
};

ServerResponse LoopbackServer::Impl::Route(ServerRequest& request) {
    const std::lock_guard lock(stateLock);
    try {
        // A 405 from Dispatch passes as an answer; only an unknown path becomes the 404. A
        // handler's exception ends here as a 500, its details going to stderr and not to the
        // client.
        if (std::optional<ServerResponse> response = routes.Dispatch(request)) return *response;
        return ServerResponse::Error(404, "not found");
    } catch (const std::exception& error) {
        fmt::print(stderr, "pelluna-server: {} {}: {}\n", request.method, request.path, error.what());
        return ServerResponse::Error(500, "server error");
    }
}

void LoopbackServer::Impl::Answer(const httplib::Request& httpRequest, httplib::Response& httpResponse) {
    ServerFaults now;
    {
        // Copies the faults out under the lock, so that the delay below runs without it and
        // SetFaults need not wait for a sleeping request.
        const std::lock_guard lock(faultsLock);
        if (httpRequest.path.starts_with(faults.pathPrefix)) now = faults;
    }
    if (now.delay.count() > 0) std::this_thread::sleep_for(now.delay);

    ServerResponse response;
    // A forced status wins over garbage, and neither reaches the modules, so the state stays as it
    // was.
    if (now.status) {
        response = ServerResponse::Error(*now.status, "forced");
    } else if (now.garbage) {
        response = ServerResponse::File(GARBAGE, "application/json");
    } else {
        ServerRequest request{.method = httpRequest.method, .path = httpRequest.path, .body = httpRequest.body};
        response = Route(request);
    }
    httpResponse.status = response.status;
    httpResponse.set_content(response.body, response.contentType.c_str());
}

LoopbackServer::LoopbackServer(const LoopbackServerConfig& config) : m_impl(std::make_unique<Impl>(config, m_clock)) {
    httplib::Server& http = m_impl->http;
    http.set_payload_max_length(MAX_REQUEST_BYTES);
    http.set_keep_alive_max_count(20);
    // An idle connection holds a worker until this runs out, and so holds up a stop.
    http.set_keep_alive_timeout(1);
    // Without the shared-port option, so that a second server finds the port taken instead of sharing it.
    http.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const auto answer = [impl = m_impl.get()](const httplib::Request& request, httplib::Response& response) {
        impl->Answer(request, response);
    };
    http.Get(".*", answer);
    http.Post(".*", answer);

    // Port 0 gives the port the system picked; a configured port that cannot be bound gives -1,
    // which throws below.
    m_port =
        config.port ? (http.bind_to_port(LOOPBACK, config.port) ? config.port : -1) : http.bind_to_any_port(LOOPBACK);
    if (m_port <= 0) throw std::runtime_error(fmt::format("cannot listen on {} port {}", LOOPBACK, config.port));
    // The modules were built before the port was known, while this was still empty. It must be set
    // before the thread starts answering.
    m_impl->context.baseUrl = Url();
    m_thread = std::thread([&http] { http.listen_after_bind(); });
    // Until it listens, a stop would be missed and the thread would never end.
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    Stop();
    // Wait may have joined the thread already. The join has to come before m_impl goes, since the
    // thread uses its HTTP server.
    if (m_thread.joinable()) m_thread.join();
}

ServerStore& LoopbackServer::Store() { return m_impl->store; }

std::string LoopbackServer::Url() const { return fmt::format("http://{}:{}", LOOPBACK, m_port); }

void LoopbackServer::SetFaults(ServerFaults faults) {
    const std::lock_guard lock(m_impl->faultsLock);
    m_impl->faults = std::move(faults);
}

void LoopbackServer::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

void LoopbackServer::Stop() { m_impl->http.stop(); }

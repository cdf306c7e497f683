/*
 * Runs the server as a foreground process until SIGINT or SIGTERM. Options are laid over the
 * defaults, both signals are blocked, and only then is the server built; the main thread then
 * sleeps until a signal arrives and stops it. A bad option exits with 2, an exception with
 * EXIT_FAILURE.
 */
#include <fmt/format.h>
#include <signal.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "server/core/LoopbackServer.h"

namespace {

constexpr const char* USAGE = R"(Usage: pelluna-server [--port N] [--state FILE] [--content DIR] [--games DIR]
Serves news, live events, the event calendar and gifts to games on this machine, over HTTP on 127.0.0.1 only.
  --port N        the port to listen on (default 47310)
  --state FILE    the SQLite file that keeps gifts and support data (default: in memory)
  --content DIR   the folder of news, events, calendar entries, images and bundles
  --games DIR     the desktop games service's folder, whose key checks players' access codes
                  (default: $XDG_DATA_HOME/pelluna-games)
)";

}  // namespace

int main(int argc, char** argv) {
    LoopbackServerConfig config{.port = 47310};
    // A relative XDG_DATA_HOME is ignored in favour of HOME; with neither, the folder keeps the
    // config's own default unless --games sets it.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        config.gamesServiceFolder = std::filesystem::path(data) / "pelluna-games";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config.gamesServiceFolder = std::filesystem::path(home) / ".local/share/pelluna-games";
    }
    for (int index = 1; index < argc; ++index) {
        const std::string_view option = argv[index];
        const bool hasValue = index + 1 < argc;
        if (option == "--port" && hasValue) {
            config.port = std::atoi(argv[++index]);
        } else if (option == "--state" && hasValue) {
            config.stateFile = argv[++index];
        } else if (option == "--content" && hasValue) {
            config.content = argv[++index];
        } else if (option == "--games" && hasValue) {
            config.gamesServiceFolder = argv[++index];
        } else {
            // An option that lacks its value also lands here, since each branch above requires
            // one.
            fmt::print(stderr, "{}", USAGE);
            return option == "--help" ? EXIT_SUCCESS : 2;
        }
    }

    // The signals are taken here rather than in a handler, so that stopping runs as ordinary code.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the server is built: new threads inherit this mask, and an unblocked signal
    // would end the process instead of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        LoopbackServer server(config);
        fmt::print("pelluna-server: listening on {}\n", server.Url());
        // Output to a pipe is buffered, so without the flush a program waiting for this line would
        // not see it while the server runs.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&signals, &signal);
        server.Stop();
    } catch (const std::exception& error) {
        fmt::print(stderr, "pelluna-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

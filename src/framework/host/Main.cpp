#include "engine/assets/Resources.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"

/// The one component of the first scene: it makes the host from its template, and goes.
class Main : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("pathToGame", pathToGame); }

private:
    void OnStart() override {
        Logging::LogIfDebug(Name());
        if (GameOrvex::InstanceOrvex()) return Logging::LogIfDebug("GameOrvex: game already loaded... ignoring");

        Destroy(Owner());
        // Until the game has loaded, content that lets it down stops the load: see `GameOrvex::StopLoading`.
        Resources::HoldFaults(true);
        const Ref<GameOrvex> hostTemplate = Resources::Load<GameOrvex>(pathToGame);
        Logging::LogIfDebug("GameOrvex: Loaded resource {}", Name());
        if (!hostTemplate) {
            Logging::LogAlways("Orvex Main: Did not find game resource at {}", pathToGame);
            const std::string why = Resources::WhyMissing("template", pathToGame);
            return GameOrvex::StopLoading(Resources::FirstFault().value_or(
                fmt::format("the template \"{}\" of the game is missing: {}", pathToGame, why)));
        }

        const Ref<GameOrvex> host = Instantiate(hostTemplate);
        host->Owner()->SetName("Game");
        host->OnCreate();
    }

    // NOLINTNEXTLINE(readability-identifier-naming): named as templates and saves name it
    std::string pathToGame;
};

REGISTER_TYPE(Main);

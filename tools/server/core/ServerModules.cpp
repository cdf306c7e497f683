/*
 * Builds the modules over one shared context, central before league, so a central route wins where
 * both fit a request.
 */
#include "server/central/CentralModule.h"
#include "server/core/ServerRoutes.h"
#include "server/league/LeagueModule.h"

std::vector<std::unique_ptr<ServerModule>> MakeServerModules(const ServerContext& context) {
    std::vector<std::unique_ptr<ServerModule>> modules;
    modules.push_back(std::make_unique<CentralModule>(context));
    modules.push_back(std::make_unique<LeagueModule>(context));
    return modules;
}

#pragma once

/// The weekly leagues.
// PENDING: leagues.
class LeagueManagerFeature {};

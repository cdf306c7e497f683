#pragma once

/// The game's side of live events.
// PENDING: live events.
class LiveEventPelluna {};

#pragma once

/// Follows the screen's orientation and aspect, and tells the game when they change.
// PENDING: orientation and aspect tracking.
class OrientationChanger {};

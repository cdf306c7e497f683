#pragma once

/// Names that the player gave to fish and other things.
// PENDING: the names and their save record.
class CustomNameManager {};

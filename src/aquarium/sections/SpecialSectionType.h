#pragma once

/// What a section of the aquarium is kept for. The values are flags, as saved layouts and the league's data know them.
enum class SpecialSectionType { NONE = 0, EVENT = 1, LEAGUE = 2, MAILBOX = 4 };

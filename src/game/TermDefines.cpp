/*
 * Builds a rank's term, RANKS/3 for rank 3, and localises it.
 */
#include "game/TermDefines.h"

#include "ui/localisation/StringTable.h"

std::string TermDefines::GetLeagueName(int rank) { return StringTable::Localise(RANK_TABLE + std::to_string(rank)); }

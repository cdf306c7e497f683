#pragma once

#include "framework/save/StateSaveBase.h"

/// The "gameSave" record: the selected fish, the seed and the game's own flags.
// PENDING: the record's fields.
struct GameSaveData : StateSaveBase {
    void Describe(Fields&) override {}
};

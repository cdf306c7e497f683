#pragma once

#include "engine/scene/Component.h"
#include "framework/models/NewInventoryB.h"

/// Shows how a game declares item types of its own on NewInventoryB.
class NewInventoryTest : public Component {
public:
    struct GameItem : ItemTypeBase {
        void Describe(Fields& fields) {
            ItemTypeBase::Describe(fields);
            fields("rarity", rarity);
        }

        std::string rarity;
    };

    struct GameItemPart : GameItem {
        std::string attachment;
    };

    struct GameItemInstance : ItemInstanceTypeBase<GameItem> {
        void Describe(Fields& fields) {
            ItemInstanceTypeBase::Describe(fields);
            fields("equipState", equipState);
        }

        int equipState = 0;
    };

    struct GameItemInstancePart : GameItemInstance {
        int attachState = 0;
    };

    using TestInventory = NewInventoryB<GameItem, GameItemInstance>;

    void Describe(Fields& fields) override { fields("testInv", testInv); }

    TestInventory testInv;
};

/// A second component of the same shape.
class NewInventoryTestB : public NewInventoryTest {};

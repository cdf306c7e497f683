#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

/// What a catalogue item of a NewInventoryB derives from.
struct ItemTypeBase {
    void Describe(Fields& fields) { fields("id", id); }

    std::string id;
};

/// What an owned item of a NewInventoryB derives from.
template <class ItemType>
struct ItemInstanceTypeBase {
    void Describe(Fields& fields) {
        fields("id", id);
        fields("count", count);
    }
    void Init(std::shared_ptr<ItemType> catalogItem) { item = std::move(catalogItem); }
    const std::shared_ptr<ItemType>& GetCatalogItem() const { return item; }
    int& Count() { return count; }

    std::string id;
    int count = 0;
    std::shared_ptr<ItemType> item;
};

/// A catalogue item with custom data as keys and values.
struct PlainInventoryItem : ItemTypeBase {
    void Describe(Fields& fields);
    /// Builds the lookup. Throws for a repeated key, or a key without a value.
    void Init();
    std::optional<std::string> GetValue(const std::string& key) const;
    bool HasValue(const std::string& key, const std::string& value) const { return GetValue(key) == value; }

    std::string classId;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::string custom;

private:
    std::map<std::string, std::string> m_kvLookup;
};

struct PlainInventoryItemInstance {
    void Describe(Fields& fields);
    void Init(std::shared_ptr<PlainInventoryItem> catalogItem) { item = std::move(catalogItem); }
    const std::shared_ptr<PlainInventoryItem>& GetCatalogItem() const { return item; }
    int& Count() { return n; }

    std::string id;
    int n = 0;
    std::shared_ptr<PlainInventoryItem> item;
};

/// A general-purpose inventory: a catalogue, and how many of each item are owned. `NewInventoryB<>` is the plain one.
/// Pelluna's own inventory does not build on it.
template <class ItemType = PlainInventoryItem, class ItemInstanceType = PlainInventoryItemInstance>
struct NewInventoryB {
    using Item = ItemType;
    using ItemInstance = ItemInstanceType;

    struct Catalog {
        void Describe(Fields& fields) {
            fields("test", test);
            fields("items", items);
        }

        std::string test;
        std::vector<std::shared_ptr<Item>> items;
    };

    struct OwnedItems {
        void Describe(Fields& fields) {
            fields("test", test);
            fields("owned", owned);
        }

        std::string test;
        std::vector<ItemInstance> owned;
    };

    void Describe(Fields& fields) {
        fields("catalog", catalog);
        fields("owned", owned);
        fields("testString", testString);
    }

    /// Adds one. An id that is not in the catalogue changes nothing.
    void UnlockItem(const std::string& id) {
        const auto item = std::ranges::find_if(catalog.items, [&](const auto& each) { return each && each->id == id; });
        if (item == catalog.items.end()) return;
        auto instance = std::ranges::find(owned.owned, id, &ItemInstance::id);
        if (instance == owned.owned.end()) {
            instance = owned.owned.emplace(instance);
            instance->id = id;
            instance->Init(*item);
        }
        ++instance->Count();
    }

    Catalog catalog;
    OwnedItems owned;
    std::string testString;
};

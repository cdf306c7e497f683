#include "framework/models/NewInventoryB.h"

void PlainInventoryItem::Describe(Fields& fields) {
    ItemTypeBase::Describe(fields);
    fields("classId", classId);
    fields("keys", keys);
    fields("values", values);
    fields("custom", custom);
}

void PlainInventoryItem::Init() {
    m_kvLookup.clear();
    if (values.size() < keys.size()) throw std::invalid_argument("Item " + id + " has a key without a value");
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!m_kvLookup.emplace(keys[i], values[i]).second) {
            throw std::invalid_argument("Item " + id + " repeats the key " + keys[i]);
        }
    }
}

std::optional<std::string> PlainInventoryItem::GetValue(const std::string& key) const {
    const auto found = m_kvLookup.find(key);
    if (found == m_kvLookup.end()) return std::nullopt;
    return found->second;
}

void PlainInventoryItemInstance::Describe(Fields& fields) {
    fields("id", id);
    fields("n", n);
}

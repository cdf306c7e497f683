#pragma once

/// For hashed and ordered maps.
namespace ExtensionsDictionary {

template <class Map>
typename Map::mapped_type& GetValueOrAddNew(Map& dic, const typename Map::key_type& key) {
    return dic[key];
}

}  // namespace ExtensionsDictionary

/*
 * Builds an id lookup from a list of records and answers queries from it. The constructor checks
 * the records in order and throws at the first bad one; the map and the ordered list share
 * ownership of the same records.
 */
#include "foundation/configs/config_source.h"

namespace orvo {

std::string detail::ConfigClassName(const std::type_info& type) {
    const TypeInfo* registered = TypeRegistry::Get().Find(std::type_index(type));
    return registered != nullptr ? registered->Name() : DemangledName(type);
}

ConfigSource_FromEntities::ConfigSource_FromEntities(std::vector<std::shared_ptr<IConfigEntity>> entities) {
    for (std::size_t index = 0; index < entities.size(); ++index) {
        const std::shared_ptr<IConfigEntity>& entity = entities[index];
        if (entity == nullptr) {
            throw std::invalid_argument(
                fmt::format("The configuration record at position {} is absent.", index));
        }
        // Through a reference to a polymorphic object, typeid yields the record's actual class
        // rather than IConfigEntity.
        const IConfigEntity& held = *entity;
        const std::string& id = held.GetId();
        if (id.empty()) {
            throw std::invalid_argument(
                fmt::format("The configuration record at position {} (a {}) has no id.", index,
                            detail::ConfigClassName(typeid(held))));
        }
        if (!_entities.emplace(id, entity).second) {
            throw std::invalid_argument("Two configuration records have the id '" + id + "'.");
        }
    }
    // Moved only after the loop, which still reads the list; the map keeps its own shared
    // pointers.
    _order = std::move(entities);
}

std::shared_ptr<IConfigEntity> ConfigSource_FromEntities::GetEntity(std::string_view id) const {
    auto it = _entities.find(std::string(id));
    if (it == _entities.end()) {
        throw ConfigKeyNotFoundError("No configuration record has the id '" + std::string(id) + "'.");
    }
    return it->second;
}

}  // namespace orvo

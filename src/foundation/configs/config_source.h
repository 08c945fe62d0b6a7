// Looks configuration records up by id and class.
//
//   ConfigSource_FromEntities source(records);
//   auto settings = source.Get<SettingsConfig>("settings");
//   for (auto& challenge : source.GetAll<ChallengeConfigBase>()) { ... }
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/configs/config_entity.h"

namespace orvo {

/// No record has the id asked for.
class ConfigKeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// The record under an id is not of the class asked for.
class ConfigCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
/// The registered name of a record's class, else its C++ name.
std::string ConfigClassName(const std::type_info& type);
}  // namespace detail

class IConfigSource {
public:
    virtual ~IConfigSource() = default;

    /// The record stored under `id` as a T; never null. Throws ConfigKeyNotFoundError or ConfigCastError.
    template <typename T>
    std::shared_ptr<T> Get(std::string_view id) const {
        std::shared_ptr<IConfigEntity> entity = GetEntity(id);
        auto record = std::dynamic_pointer_cast<T>(entity);
        if (record == nullptr) {
            const IConfigEntity& held = *entity;
            throw ConfigCastError("The configuration record '" + std::string(id) + "' is a " +
                                  detail::ConfigClassName(typeid(held)) + ", not a " +
                                  detail::ConfigClassName(typeid(T)) + ".");
        }
        return record;
    }

    /// Every record that is a T (of class T or derived from it), in the order the records were given.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetAll() const {
        std::vector<std::shared_ptr<T>> records;
        for (const std::shared_ptr<IConfigEntity>& entity : Entities()) {
            if (auto record = std::dynamic_pointer_cast<T>(entity)) {
                records.push_back(std::move(record));
            }
        }
        return records;
    }

    /// The record under `id`, of any class; throws ConfigKeyNotFoundError naming the id.
    virtual std::shared_ptr<IConfigEntity> GetEntity(std::string_view id) const = 0;
    /// All records in construction order.
    virtual const std::vector<std::shared_ptr<IConfigEntity>>& Entities() const = 0;
};

/// A fixed set of records, keyed by their exact ids (letter case counts). Safe for any number of readers.
class ConfigSource_FromEntities final : public IConfigSource {
public:
    /// Throws std::invalid_argument, and builds nothing, when a record is null, has an empty id or shares its
    /// id with another.
    explicit ConfigSource_FromEntities(std::vector<std::shared_ptr<IConfigEntity>> entities);

    std::shared_ptr<IConfigEntity> GetEntity(std::string_view id) const override;
    const std::vector<std::shared_ptr<IConfigEntity>>& Entities() const override { return _order; }

private:
    std::unordered_map<std::string, std::shared_ptr<IConfigEntity>> _entities;
    std::vector<std::shared_ptr<IConfigEntity>> _order;
};

}  // namespace orvo

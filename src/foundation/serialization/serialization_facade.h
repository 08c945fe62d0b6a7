// The one door through which records become bytes and back: server payloads, the configuration cache, the
// offline save. JSON that names every object's type, wrapped in gzip.
//
//   auto facade = SerializationFacade::Create();
//   std::vector<std::uint8_t> bytes = facade->Serialize(request);
//   auto record = facade->Deserialize<std::shared_ptr<IConfigEntity>>(bytes);
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/type_info.h"
#include "foundation/serialization/serialization_error.h"

namespace orvo {

using ByteArray = std::vector<std::uint8_t>;

class ISerializationFacade {
public:
    virtual ~ISerializationFacade() = default;

    /// Writes `value` with the type name of its run-time class. Never empty: an absent value gives "null".
    template <typename T>
    ByteArray Serialize(const T& value) const {
        if constexpr (std::is_polymorphic_v<T>) {
            const TypeInfo* dynamicType = TypeRegistry::Get().Find(std::type_index(typeid(value)));
            if (dynamicType == nullptr) {
                throw SerializationError("The record's class " + DemangledName(typeid(value)) +
                                         " is not registered and cannot be written.");
            }
            return SerializeValue(dynamic_cast<const void*>(&value), *dynamicType);
        } else {
            return SerializeValue(&value, TypeInfoOf<T>());
        }
    }

    /// Reads a T, built as the class the payload names (which must be T or derive from it). Throws
    /// SerializationError for every malformed or unexpected input; nothing half-read is returned.
    template <typename T>
    T Deserialize(std::span<const std::uint8_t> bytes) const {
        T value{};
        DeserializeValue(bytes, &value, TypeInfoOf<T>());
        return value;
    }

    /// The untyped forms behind the templates: `value` points to an instance of `type`.
    virtual ByteArray SerializeValue(const void* value, const TypeInfo& type) const = 0;
    virtual void DeserializeValue(std::span<const std::uint8_t> bytes, void* value,
                                  const TypeInfo& type) const = 0;
};

/// The JSON layer: "$type" first in every object at every depth, "$values" for list contents.
class SerializationFacadeJson final : public ISerializationFacade {
public:
    explicit SerializationFacadeJson(bool pretty) : _pretty(pretty) {}

    ByteArray SerializeValue(const void* value, const TypeInfo& type) const override;
    void DeserializeValue(std::span<const std::uint8_t> bytes, void* value,
                          const TypeInfo& type) const override;

private:
    bool _pretty;
};

/// gzip around any other facade; no other framing.
class SerializationFacadeCompressionLayer final : public ISerializationFacade {
public:
    explicit SerializationFacadeCompressionLayer(std::shared_ptr<const ISerializationFacade> innerFacade);

    ByteArray SerializeValue(const void* value, const TypeInfo& type) const override;
    void DeserializeValue(std::span<const std::uint8_t> bytes, void* value,
                          const TypeInfo& type) const override;

private:
    std::shared_ptr<const ISerializationFacade> _innerFacade;
};

namespace SerializationFacade {
/// Compact JSON in gzip: the facade of every session.
std::shared_ptr<ISerializationFacade> Create();
/// Indented JSON without compression, for reading by eye.
std::shared_ptr<ISerializationFacade> CreatePlainText();
}  // namespace SerializationFacade

}  // namespace orvo

/*
 * Turns values into bytes in layers: the JSON layer writes and reads text through JsonCodec, and
 * the compression layer wraps another facade, compressing after it on the way out and inflating
 * before it on the way in. The factories at the end choose the stack.
 */
#include "foundation/serialization/serialization_facade.h"

#include "foundation/serialization/gzip.h"
#include "foundation/serialization/json_codec.h"

namespace orvo {

ByteArray SerializationFacadeJson::SerializeValue(const void* value, const TypeInfo& type) const {
    std::string text = JsonCodec::Write(value, type, _pretty);
    return ByteArray(text.begin(), text.end());
}

void SerializationFacadeJson::DeserializeValue(std::span<const std::uint8_t> bytes, void* value,
                                               const TypeInfo& type) const {
    JsonCodec::Read(bytes, value, type);
}

SerializationFacadeCompressionLayer::SerializationFacadeCompressionLayer(
    std::shared_ptr<const ISerializationFacade> innerFacade)
    : _innerFacade(std::move(innerFacade)) {
    // Tests the member, since the parameter has been moved from by now.
    if (_innerFacade == nullptr) {
        throw std::invalid_argument("A compression layer needs an inner facade.");
    }
}

ByteArray SerializationFacadeCompressionLayer::SerializeValue(const void* value, const TypeInfo& type) const {
    return Gzip::Compress(_innerFacade->SerializeValue(value, type));
}

void SerializationFacadeCompressionLayer::DeserializeValue(std::span<const std::uint8_t> bytes, void* value,
                                                           const TypeInfo& type) const {
    ByteArray inflated;
    // Running out of memory while inflating is reported as a SerializationError, so callers handle
    // it like other bad payloads. The inner facade's call stays outside the try, and its
    // exceptions pass unchanged.
    try {
        inflated = Gzip::Decompress(bytes);
    } catch (const std::bad_alloc&) {
        throw SerializationError("The gzip payload could not be inflated: it needs more memory than is free.");
    }
    _innerFacade->DeserializeValue(inflated, value, type);
}

std::shared_ptr<ISerializationFacade> SerializationFacade::Create() {
    return std::make_shared<SerializationFacadeCompressionLayer>(
        std::make_shared<SerializationFacadeJson>(false));
}

std::shared_ptr<ISerializationFacade> SerializationFacade::CreatePlainText() {
    return std::make_shared<SerializationFacadeJson>(true);
}

}  // namespace orvo

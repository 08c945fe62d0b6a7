// Feeds arbitrary bytes to the payload decoder. The first byte picks the layer and the expected type; every
// failure must be a SerializationError, never a crash, a leak or another exception.
#include <cstddef>
#include <cstdint>

#include "foundation/serialization/serialization_facade.h"
#include "foundation/serialization/wire_records.h"

namespace {

using namespace orvo;

template <typename T>
void Decode(const ISerializationFacade& facade, std::span<const std::uint8_t> bytes) {
    try {
        T value = facade.Deserialize<T>(bytes);
        (void)facade.Serialize(value);  // whatever was read can be written again
    } catch (const SerializationError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const auto gzip = SerializationFacade::Create();
    static const SerializationFacadeJson json(false);
    const ISerializationFacade& facade =
        (data[0] & 1) != 0 ? static_cast<const ISerializationFacade&>(*gzip) : json;
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    switch ((data[0] >> 1) % 4) {
        case 0:
            Decode<test::UserData>(facade, payload);
            break;
        case 1:
            Decode<std::vector<std::shared_ptr<IConfigEntity>>>(facade, payload);
            break;
        case 2:
            Decode<std::shared_ptr<IConfigEntity>>(facade, payload);
            break;
        default:
            Decode<test::CommandBatchItem>(facade, payload);
            break;
    }
    return 0;
}

// Feeds arbitrary bytes to the payload decoder. The first byte picks the layer and the expected type (as
// tests/foundation/serialization/wire_seeds.h writes the seeds); every failure must be a SerializationError,
// never a crash, a leak or another exception.
#include <cstddef>
#include <cstdint>

#include "foundation/serialization/serialization_facade.h"
#include "foundation/serialization/wire_records.h"
#include "foundation/serialization/wire_seeds.h"

namespace {

using namespace orvo;

template <typename T>
void Decode(const ISerializationFacade& facade, std::span<const std::uint8_t> bytes) {
    try {
        const T value = facade.Deserialize<T>(bytes);
        // Whatever was read can be written again, and what the encoder writes reads back the same.
        const ByteArray once = facade.Serialize(value);
        const ByteArray twice = facade.Serialize(facade.Deserialize<T>(once));
        if (once != twice) {
            __builtin_trap();
        }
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
    switch (static_cast<test::WireSeedType>((data[0] >> 1) % test::kSeedTypes)) {
        case test::WireSeedType::UserData:
            Decode<test::UserData>(facade, payload);
            break;
        case test::WireSeedType::ConfigList:
            Decode<std::vector<std::shared_ptr<IConfigEntity>>>(facade, payload);
            break;
        case test::WireSeedType::ConfigEntity:
            Decode<std::shared_ptr<IConfigEntity>>(facade, payload);
            break;
        case test::WireSeedType::CommandBatchItem:
            Decode<test::CommandBatchItem>(facade, payload);
            break;
        case test::WireSeedType::Counters:
            Decode<test::Counters>(facade, payload);
            break;
    }
    return 0;
}

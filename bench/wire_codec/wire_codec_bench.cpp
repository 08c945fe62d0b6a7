// Encode and decode throughput of a save of about 1 MB of JSON, through the session's facade (JSON + gzip)
// and through the JSON layer alone. Bytes processed are the JSON bytes. Then the cost of hostile shapes the
// reader must get through in time linear in their size: an object of many members, a dictionary of many
// entries.
#include <benchmark/benchmark.h>

#include "foundation/serialization/serialization_facade.h"
#include "foundation/serialization/wire_records.h"

namespace {

using namespace orvo;

test::UserData MakeSave() {
    test::UserData save;
    save.Name = "Benchmark Player";
    save.Trophies = 12'345;
    save.Rating = 1534.25;
    save.Created = DateTime::FromParts(2026, 5, 17, 8, 30, 0, 1'234'567, DateTimeKind::Utc);
    for (int i = 0; i < 500; ++i) {
        save.Currencies["Currency_" + std::to_string(i)] = i * 37;
    }
    const std::size_t target = std::size_t{1} << 20;
    for (std::int64_t i = 0; SerializationFacadeJson(false).Serialize(save).size() < target; ++i) {
        for (int k = 0; k < 256; ++k, ++i) {
            auto command = std::make_shared<test::Cmd_Upgrade>();
            command->CharacterId = "character_" + std::to_string(i % 97) + "_skin_" + std::to_string(i % 13);
            command->Level = static_cast<int>(i % 30);
            save.Pending.push_back({i, command});
        }
    }
    return save;
}

const test::UserData& Save() {
    static const test::UserData save = MakeSave();
    return save;
}

std::size_t JsonSize() {
    static const std::size_t size = SerializationFacadeJson(false).Serialize(Save()).size();
    return size;
}

void Encode(benchmark::State& state, const ISerializationFacade& facade) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(facade.Serialize(Save()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * JsonSize()));
    state.counters["json_bytes"] = static_cast<double>(JsonSize());
}

void Decode(benchmark::State& state, const ISerializationFacade& facade) {
    const ByteArray bytes = facade.Serialize(Save());
    for (auto _ : state) {
        benchmark::DoNotOptimize(facade.Deserialize<test::UserData>(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * JsonSize()));
    state.counters["payload_bytes"] = static_cast<double>(bytes.size());
}

void BM_EncodeGzipJson(benchmark::State& state) {
    Encode(state, *SerializationFacade::Create());
}
void BM_DecodeGzipJson(benchmark::State& state) {
    Decode(state, *SerializationFacade::Create());
}
void BM_EncodeJson(benchmark::State& state) {
    Encode(state, SerializationFacadeJson(false));
}
void BM_DecodeJson(benchmark::State& state) {
    Decode(state, SerializationFacadeJson(false));
}

/// A save whose unknown member is an object of `members` members, or whose currency table has `members`
/// entries: either way the reader's time per member must stay flat as the count grows.
std::string WideSave(std::int64_t members, bool dictionary) {
    std::string json = dictionary ? R"({"Currencies":{)" : R"({"Unknown":{)";
    for (std::int64_t i = 0; i < members; ++i) {
        json += fmt::format(R"({}"k{}":{})", i > 0 ? "," : "", i, i % 1000);
    }
    return json + "}}";
}

void Wide(benchmark::State& state, bool dictionary) {
    const std::string json = WideSave(state.range(0), dictionary);
    const SerializationFacadeJson facade(false);
    const ByteArray bytes(json.begin(), json.end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(facade.Deserialize<test::UserData>(bytes));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DecodeWideObject(benchmark::State& state) {
    Wide(state, false);
}
void BM_DecodeWideDictionary(benchmark::State& state) {
    Wide(state, true);
}

}  // namespace

BENCHMARK(BM_DecodeWideObject)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWideDictionary)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeGzipJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGzipJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJson)->Unit(benchmark::kMillisecond);

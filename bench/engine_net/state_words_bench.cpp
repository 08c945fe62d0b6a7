// Reading networked values out of their words, as every Get of a Networked<T> does: a record through
// its plan against the same record walked field by field through its description, and the fixed
// containers through their compile-time layouts.
#include <benchmark/benchmark.h>

#include "engine/net/network_id.h"
#include "engine/net/networked.h"

namespace orvo {
namespace {

struct Kick {
    glm::vec3 from{1, 2, 3};
    glm::vec3 velocity{4, 5, 6};
    NetworkBehaviourID kicker{7, 1};
    float spin = 0.5f;
    std::int32_t tick = 90;
    bool lofted = true;
    std::uint8_t kind = 3;
    ORVO_STRUCT(Kick)
};

}  // namespace

ORVO_REGISTER(Kick) {
    type.Field("from", &Kick::from).Field("velocity", &Kick::velocity).Field("kicker", &Kick::kicker);
    type.Field("spin", &Kick::spin).Field("tick", &Kick::tick).Field("lofted", &Kick::lofted);
    type.Field("kind", &Kick::kind);
}

namespace {

template <typename T>
std::vector<std::uint32_t> WordsOf(const T& value) {
    std::vector<std::uint32_t> words(StateWords<T>::Count());
    StateWords<T>::Write(value, words.data());
    return words;
}

void RecordThroughItsPlan(benchmark::State& state) {
    const auto words = WordsOf(Kick{});
    for (auto _ : state)
        benchmark::DoNotOptimize(StateWords<Kick>::Read(words.data()));
}
BENCHMARK(RecordThroughItsPlan);

void RecordFieldByField(benchmark::State& state) {
    const auto words = WordsOf(Kick{});
    const TypeInfo& type = TypeInfoOf<Kick>();
    for (auto _ : state) {
        Kick kick;
        state_words::ReadByFields(type, words.data(), &kick);
        benchmark::DoNotOptimize(kick);
    }
}
BENCHMARK(RecordFieldByField);

void LinkedListOfIds(benchmark::State& state) {
    NetworkLinkedList<NetworkId, 4> ids;
    ids.Add(NetworkId{3});
    ids.Add(NetworkId{5});
    const auto words = WordsOf(ids);
    for (auto _ : state)
        benchmark::DoNotOptimize(StateWords<decltype(ids)>::Read(words.data()));
}
BENCHMARK(LinkedListOfIds);

void ArrayOfInts(benchmark::State& state) {
    const auto words = WordsOf(NetworkArray<std::int32_t, 12>{});
    for (auto _ : state)
        benchmark::DoNotOptimize(StateWords<NetworkArray<std::int32_t, 12>>::Read(words.data()));
}
BENCHMARK(ArrayOfInts);

}  // namespace
}  // namespace orvo

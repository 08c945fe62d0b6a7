// A MonoDictionary lookup should cost what a plain hash table's does.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "foundation/collections/mono_dictionary.h"

namespace orvo {
namespace {

// Compares finding one string key among 64 in a MonoDictionary with the same lookup in a
// std::unordered_map, and times the dictionary's rebuild from its stored key and value lists. Both
// lookups use the same keys and values and build the searched key before the loop, so no string is
// made while timing.
constexpr int kEntries = 64;

std::string Key(int i) { return "Effect_" + std::to_string(i); }

void BM_MonoDictionaryLookup(benchmark::State& state) {
    MonoDictionary<std::string, float> table;
    for (int i = 0; i < kEntries; ++i) {
        table.StoredKeys().push_back(Key(i));
        table.StoredValues().push_back(static_cast<float>(i));
    }
    // Runs after both lists are filled and outside the loop, so the lookup figure leaves the
    // rebuild out.
    table.OnAfterDeserialize();
    std::string key = Key(kEntries / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table[key]);
    }
}
BENCHMARK(BM_MonoDictionaryLookup);

void BM_PlainHashTableLookup(benchmark::State& state) {
    std::unordered_map<std::string, float> table;
    for (int i = 0; i < kEntries; ++i) {
        table.emplace(Key(i), static_cast<float>(i));
    }
    std::string key = Key(kEntries / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.at(key));
    }
}
BENCHMARK(BM_PlainHashTableLookup);

void BM_MonoDictionaryRebuild(benchmark::State& state) {
    MonoDictionary<std::string, float> table;
    for (int i = 0; i < kEntries; ++i) {
        // Entries i and i + 32 share a key: Effect_0 is stored with 0 and again with 32.
        table.StoredKeys().push_back(Key(i % (kEntries / 2)));  // half of them repeat
        table.StoredValues().push_back(static_cast<float>(i));
    }
    for (auto _ : state) {
        table.OnAfterDeserialize();
        benchmark::DoNotOptimize(table.Count());
    }
}
BENCHMARK(BM_MonoDictionaryRebuild);

}  // namespace
}  // namespace orvo

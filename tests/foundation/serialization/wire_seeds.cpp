/*
 * Builds the fuzz target's inputs from fixed sample values. Each sample is serialized to JSON,
 * given a selector byte, and stored twice, once plain and once with the JSON gzipped. The samples
 * use no clock or random source, because a test compares the result with the seed folder. Changing
 * a sample or a seed name therefore means writing that folder again.
 */
#include "foundation/serialization/wire_seeds.h"

#include <cmath>
#include <limits>

#include "foundation/serialization/gzip.h"
#include "foundation/serialization/wire_records.h"

namespace orvo::test {
namespace {

using ConfigList = std::vector<std::shared_ptr<IConfigEntity>>;

// Fills the record with awkward values: quotes, a two-byte UTF-8 letter and a newline in the name,
// the largest byte, the smallest 64-bit integer, a NaN, and map keys spelled like the JSON
// metadata names $type and $values.
UserData SampleUser() {
    UserData user;
    user.Name = "Kai \"the wall\" \xC3\xA9\n";
    user.Tutorial = true;
    user.Level = 255;
    user.Trophies = std::numeric_limits<std::int64_t>::min();
    user.Rating = 1534.25;
    user.Speed = std::numeric_limits<float>::quiet_NaN();
    user.Best = Rarity::Epic;
    user.Currencies = {{"Coins", 10}, {"Gems", -2}, {"$type", 1}, {"$values", 2}};
    user.LastLogin = DateTime::FromParts(2026, 1, 2, 3, 4, 5, 2'500'000, DateTimeKind::Utc);
    user.Created = DateTime::FromParts(2024, 2, 29, 23, 59, 59, 9'999'999, DateTimeKind::Local, -330);
    for (int i = 0; i < 3; ++i) {
        auto command = std::make_shared<Cmd_Upgrade>();
        command->CharacterId = "striker_" + std::to_string(i);
        command->Level = i + 1;
        user.Pending.push_back({i, command});
    }
    // An item without a command, after three whose Sequence runs 0 to 2 and Level 1 to 3.
    user.Pending.push_back({99, nullptr});
    return user;
}

ConfigList SampleConfigs() {
    ConfigList configs = DocumentedConfigs();
    // The null comes last, so indexes 0 and 1 still hold records that can be dereferenced.
    configs.push_back(nullptr);
    return configs;
}

Counters EdgeCounters() {
    Counters counters;
    counters.Total = std::numeric_limits<std::uint64_t>::max();
    counters.Delta = std::numeric_limits<std::int64_t>::min();
    // Negative zero equals 0.0 in a comparison; only its sign bit differs.
    counters.Ratio = -0.0;
    counters.Scale = std::numeric_limits<float>::max();
    return counters;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // matched again: replacing X with XX in aXbX gives aXXbXX. The pattern must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// The JSON text in UTF-16 little-endian behind its byte-order mark.
ByteArray Utf16(const ByteArray& json) {
    ByteArray out{0xFF, 0xFE};
    for (std::uint8_t byte : json) {
        out.push_back(byte);  // the samples written this way are ASCII
        out.push_back(0);
    }
    return out;
}

}  // namespace

std::uint8_t SeedSelector(WireSeedType type, bool gzip) {
    // ConfigEntity is 2, so its plain seed starts with 4 and its gzip seed with 5.
    return static_cast<std::uint8_t>((static_cast<int>(type) << 1) | (gzip ? 1 : 0));
}

std::vector<std::pair<std::string, ByteArray>> WireSeeds() {
    const SerializationFacadeJson compact(false);
    const auto pretty = SerializationFacade::CreatePlainText();
    std::vector<std::pair<std::string, ByteArray>> seeds;
    const auto add = [&](std::string name, WireSeedType type, const ByteArray& json) {
        ByteArray plain{SeedSelector(type, false)};
        plain.insert(plain.end(), json.begin(), json.end());
        seeds.emplace_back(name, std::move(plain));
        // The selector stays outside the compressed data, so a reader can choose the layer before
        // inflating anything.
        ByteArray packed{SeedSelector(type, true)};
        const ByteArray compressed = Gzip::Compress(json);
        packed.insert(packed.end(), compressed.begin(), compressed.end());
        seeds.emplace_back(name + ".gz", std::move(packed));
    };

    add("user", WireSeedType::UserData, compact.Serialize(SampleUser()));
    add("user.pretty", WireSeedType::UserData, pretty->Serialize(SampleUser()));
    add("configs", WireSeedType::ConfigList, compact.Serialize(SampleConfigs()));
    // The same list as the server names it, with its own core module.
    const ByteArray configs = compact.Serialize(SampleConfigs());
    const std::string server =
        Replace(std::string(configs.begin(), configs.end()), "mscorlib", "System.Private.CoreLib");
    add("configs.server", WireSeedType::ConfigList, ByteArray(server.begin(), server.end()));
    // The list is a temporary, but it lives until the whole statement ends, so the dereferenced
    // record stays valid while it is serialized.
    add("entity", WireSeedType::ConfigEntity, compact.Serialize(*SampleConfigs()[1]));
    add("null", WireSeedType::ConfigEntity, compact.Serialize(std::shared_ptr<IConfigEntity>()));
    add("batch", WireSeedType::CommandBatchItem, compact.Serialize(SampleUser().Pending[0]));
    add("counters", WireSeedType::Counters, compact.Serialize(EdgeCounters()));
    // Uses the settings record, whose text is plain ASCII; the user's name would not survive the
    // byte-by-byte widening.
    add("entity.utf16", WireSeedType::ConfigEntity, Utf16(compact.Serialize(*SampleConfigs()[0])));
    return seeds;
}

}  // namespace orvo::test

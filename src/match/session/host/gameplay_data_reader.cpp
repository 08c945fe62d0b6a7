/*
 * Converts match data between JSON text and GameplayData, checking each value as it is read.
 * ReadGameplayData limits the text size, parses it, then walks it with nested Reader objects, one
 * for each JSON object, and last checks what the record as a whole must have. A Reader remembers
 * which keys were asked for and, when it goes out of scope, refuses the rest, so the read calls
 * themselves define the accepted format. WriteGameplayData builds its JSON under the same keys, so
 * a member renamed in one direction must be renamed in the other.
 */
#include "match/session/host/gameplay_data_reader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/json_text.h"

namespace orvo {

namespace {

using Json = nlohmann::json;

// All refusals in the reading code end here, as one exception type with the member's path in
// front; an empty path stands for the whole record and prints as GameplayData.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}", path.empty() ? "GameplayData" : path, what));
}

// Typed access to one JSON object. Each read method leaves its output untouched when the member is
// absent or null, so the record's defaults survive, and throws when the value has the wrong type
// or range. A new member needs only a read call: asking for it is also what makes it known.
class Reader {
public:
    // When this throws, the object was never constructed, so the destructor's check for unknown
    // members does not run.
    Reader(const Json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!object.is_object())
            Fail(_path, "is not an object");
    }
    // Destructors are noexcept by default, and a throw from one would end the program;
    // noexcept(false) lets the check for unknown members report like any other.
    ~Reader() noexcept(false) {
        // While another error is unwinding the stack, a second throw from here would terminate.
        // The keys seen so far would also be incomplete, since reading stopped early.
        if (std::uncaught_exceptions() > 0)
            return;
        for (const auto& [key, value] : _object.items())
            if (!_seen.contains(key))
                Fail(Path(key), "is not a member of this record");
    }

    const Json* Find(const std::string& key) {
        // Recorded before the lookup, so a member that is present but null counts as known and is
        // treated as absent.
        _seen.insert(key);
        auto found = _object.find(key);
        return found == _object.end() || found->is_null() ? nullptr : &*found;
    }
    // Builds the dotted name used in errors: "awayTeam.Goalkeeper" with key "Stats" gives
    // "awayTeam.Goalkeeper.Stats", and at the top level the key stands alone.
    std::string Path(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

    void Text(const std::string& key, std::string& out) {
        if (const Json* value = Find(key)) {
            if (!value->is_string())
                Fail(Path(key), "is not a text");
            out = value->get<std::string>();
            if (out.size() > GameplayDataLimits::MaxText)
                Fail(Path(key), fmt::format("is longer than {} characters", GameplayDataLimits::MaxText));
        }
    }
    void Int(const std::string& key, std::int32_t& out, std::int64_t low = INT32_MIN, std::int64_t high = INT32_MAX) {
        if (const Json* value = Find(key)) {
            // A number written with a fraction, even 5.0, is a floating value to the parser and is
            // refused here.
            if (!value->is_number_integer())
                Fail(Path(key), "is not a whole number");
            // Read as 64 bits and compared before narrowing: 4294967296 is refused instead of
            // turning into 0.
            std::int64_t number = value->get<std::int64_t>();
            if (number < low || number > high)
                Fail(Path(key), fmt::format("must lie from {} to {}", low, high));
            out = static_cast<std::int32_t>(number);
        }
    }
    void Float(const std::string& key, float& out, float low, float high) {
        if (const Json* value = Find(key)) {
            // Whole numbers are accepted too, so a duration may be written as 2 or 2.0.
            if (!value->is_number())
                Fail(Path(key), "is not a number");
            double number = value->get<double>();
            // Written as a negated "within" test, so a value that compares false with everything
            // would fail as well. Both bounds are allowed: for 0 to 1, 1 passes and 1.01 does not.
            if (!(number >= low && number <= high))
                Fail(Path(key), fmt::format("must lie from {} to {}", low, high));
            out = static_cast<float>(number);
        }
    }
    void Bool(const std::string& key, bool& out) {
        if (const Json* value = Find(key)) {
            if (!value->is_boolean())
                Fail(Path(key), "is not true or false");
            out = value->get<bool>();
        }
    }
    // Accepts an enumerator by its exact, case-sensitive name or by its number. Only the listed
    // pairs match, so a number outside the list cannot be cast into the enum, and a new enumerator
    // has to be added at the call.
    template <typename E>
    void Enum(const std::string& key, E& out, std::initializer_list<std::pair<const char*, E>> values) {
        const Json* value = Find(key);
        if (value == nullptr)
            return;
        for (const auto& [name, enumerator] : values) {
            if ((value->is_string() && value->get<std::string>() == name) ||
                (value->is_number_integer() && value->get<std::int64_t>() == static_cast<std::int64_t>(enumerator))) {
                out = enumerator;
                return;
            }
        }
        Fail(Path(key), "is not one of its names or numbers");
    }
    // Reads a nested object through its own Reader. The callback is skipped when the member is
    // absent, so the nested record keeps its defaults.
    template <typename F>
    void Object(const std::string& key, F&& read) {
        if (const Json* value = Find(key)) {
            // Lives until the end of this block, so its unknown members are refused right after
            // the callback, before the outer object reads on.
            Reader inner(*value, Path(key));
            read(inner);
        }
    }

private:
    // A reference, not a copy: the parsed document has to outlive each Reader made on it.
    const Json& _object;
    std::string _path;
    std::set<std::string> _seen;
};

void ReadCharacter(Reader& r, GameCharacterData& c) {
    r.Text("CharacterId", c.CharacterId);
    r.Text("AbilityId", c.AbilityId);
    r.Int("CharacterLevel", c.CharacterLevel, 0, 1000);
    r.Text("PrefabName", c.PrefabName);
}

void ReadCelebration(Reader& r, GoalCelebrationGameData& g) {
    r.Text("GoalCelebrationId", g.GoalCelebrationId);
    // Read into a local because the target is optional: an empty text leaves it unset instead of
    // holding an empty id.
    std::string overrideId;
    r.Text("GoalCelebrationOverrideId", overrideId);
    if (!overrideId.empty())
        g.GoalCelebrationOverrideId = overrideId;
    r.Float("AnimationDuration", g.AnimationDuration, 0, 30);
}

// Used for the current, minimum and maximum stats alike. Each is checked only against its own
// range; the three sets are not compared with one another.
void ReadPlayerStats(Reader& r, GameSoccerPlayerStats& s) {
    r.Int("ShotBase", s.ShotBase, 0, 100);
    r.Int("SpeedBase", s.SpeedBase, 0, 100);
    r.Int("DefenceBase", s.DefenceBase, 0, 100);
    r.Int("PassBase", s.PassBase, 0, 100);
    r.Int("SkillBase", s.SkillBase, 0, 100);
    r.Int("PlayerType", s.PlayerType, 0, 6);
}

void ReadKeeperStats(Reader& r, GameGoalkeeperStats& s) {
    r.Int("HandlingBase", s.HandlingBase, 0, 100);
    r.Int("DivingBase", s.DivingBase, 0, 100);
    r.Int("RecoveryBase", s.RecoveryBase, 0, 100);
    r.Int("PassingBase", s.PassingBase, 0, 100);
    r.Int("HealthBase", s.HealthBase, 0, 100);
}

void ReadTeam(Reader& r, GameTeamData& team) {
    r.Object("PlayerProfile", [&](Reader& p) {
        GamePlayerProfileData& profile = team.PlayerProfile;
        p.Text("UserID", profile.UserID);
        p.Text("Name", profile.Name);
        p.Text("LocalizedTitleID", profile.LocalizedTitleID);
        p.Text("AvatarID", profile.AvatarID);
        p.Bool("AvatarUsesPrefab", profile.AvatarUsesPrefab);
        p.Text("AvatarAssetName", profile.AvatarAssetName);
        p.Text("BannerID", profile.BannerID);
        p.Text("BannerPrefabName", profile.BannerPrefabName);
        p.Int("Level", profile.Level, 0, 100000);
        // Only the lower bound is given, so the upper one is the int32 maximum; MMR and
        // LeagueTrophies take the full range and may be negative.
        p.Int("Xp", profile.Xp, 0);
        p.Int("MMR", profile.MMR);
        p.Int("LeagueTrophies", profile.LeagueTrophies);
    });
    // Handled without Object because the value is a list. An absent or empty one is accepted and
    // adds no footballers.
    if (const Json* list = r.Find("SoccerPlayers")) {
        std::string path = r.Path("SoccerPlayers");
        if (!list->is_array())
            Fail(path, "is not a list");
        // Checked before any element is read: four entries pass, a fifth refuses the whole list.
        if (list->size() > GameplayDataLimits::MaxFootballers)
            Fail(path, fmt::format("holds more than {} footballers", GameplayDataLimits::MaxFootballers));
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A fresh Reader for each element, with its index in the path. It closes at the end of
            // the turn, so an unknown member is reported against the element that holds it.
            Reader p((*list)[i], fmt::format("{}[{}]", path, i));
            GameSoccerPlayerData player;
            p.Object("Character", [&](Reader& c) { ReadCharacter(c, player.Character); });
            p.Object("Stats", [&](Reader& s) { ReadPlayerStats(s, player.Stats); });
            p.Object("StatsMin", [&](Reader& s) { ReadPlayerStats(s, player.StatsMin); });
            p.Object("StatsMax", [&](Reader& s) { ReadPlayerStats(s, player.StatsMax); });
            p.Object("GoalCelebrationData", [&](Reader& g) { ReadCelebration(g, player.GoalCelebrationData); });
            p.Int("AbilityType", player.AbilityType, 0, 5);
            team.SoccerPlayers.push_back(std::move(player));
        }
    }
    r.Object("Goalkeeper", [&](Reader& k) {
        k.Object("Character", [&](Reader& c) { ReadCharacter(c, team.Goalkeeper.Character); });
        k.Object("Stats", [&](Reader& s) { ReadKeeperStats(s, team.Goalkeeper.Stats); });
        k.Object("StatsMin", [&](Reader& s) { ReadKeeperStats(s, team.Goalkeeper.StatsMin); });
        k.Object("StatsMax", [&](Reader& s) { ReadKeeperStats(s, team.Goalkeeper.StatsMax); });
        k.Object("GoalCelebrationData", [&](Reader& g) { ReadCelebration(g, team.Goalkeeper.GoalCelebrationData); });
    });
    r.Object("PitchData", [&](Reader& p) {
        p.Text("PitchId", team.PitchData.PitchId);
        p.Text("PitchSceneName", team.PitchData.PitchSceneName);
        p.Text("PitchSkyboxName", team.PitchData.PitchSkyboxName);
    });
    // A lone value still needs its own nested Reader, which refuses unknown members beside it.
    r.Object("AITeamData", [&](Reader& a) { a.Float("AIDifficulty", team.AITeamData.AIDifficulty, 0, 1); });
    r.Object("GoalExplosionData", [&](Reader& g) {
        g.Text("GoalExplosionId", team.GoalExplosionData.GoalExplosionId);
        using P = GoalExplosionGameplayPositioningType;
        g.Enum("GoalExplosionPositioningType", team.GoalExplosionData.GoalExplosionPositioningType,
               {{"BallPosition", P::BallPosition}, {"BallPositionGround", P::BallPositionGround}, {"Static", P::Static}});
    });
}

}  // namespace

// Either returns a complete record or throws; no partly filled one reaches the caller.
GameplayData ReadGameplayData(const std::string& text) {
    // Tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > GameplayDataLimits::MaxBytes)
        Fail("", fmt::format("is larger than {} bytes", GameplayDataLimits::MaxBytes));
    Json json;
    try {
        // The whole text, nesting bounded as it is read, each member named once.
        json = ParseJsonText<Json>(text, {.maxDepth = GameplayDataLimits::MaxDepth});
    } catch (const JsonTextError& error) {
        // Rethrown as the exception type of the other refusals, so a caller needs to catch only
        // one.
        Fail("", fmt::format("is not valid JSON: {}", error.what()));
    }
    GameplayData data;
    {
        // The extra scope makes this Reader finish before the checks below: an unknown top-level
        // member is reported ahead of a missing user id.
        Reader r(json, "");
        r.Enum("FusionGameMode", data.FusionGameMode,
               {{"Single", GameMode::Single}, {"Server", GameMode::Server}, {"Host", GameMode::Host},
                {"Client", GameMode::Client}, {"AutoHostOrClient", GameMode::AutoHostOrClient}});
        r.Text("FusionRegion", data.FusionRegion);
        r.Object("FusionAuthValues", [&](Reader& a) {
            AuthenticationValues values;
            // Both keys are asked for, so both are known, but an empty value adds no parameter.
            for (const char* key : {"username", "token"}) {
                std::string value;
                a.Text(key, value);
                if (!value.empty())
                    values.AddAuthParameter(key, value);
            }
            // Assigned whenever the object is present, even if neither value was given; without
            // the object the field keeps its default.
            data.FusionAuthValues = values;
        });
        r.Object("homeTeam", [&](Reader& t) { ReadTeam(t, data.homeTeam); });
        r.Object("awayTeam", [&](Reader& t) { ReadTeam(t, data.awayTeam); });
        r.Text("LocalUserId", data.LocalUserId);
        r.Text("RoomCode", data.RoomCode);
        r.Enum("MPGameModeName", data.MPGameModeName, {{"Classic", MPGameModeName::Classic}, {"FTUE", MPGameModeName::FTUE}});
        r.Object("MatchQualityData", [&](Reader& q) {
            q.Float("ClientMediumPingThreshold", data.MatchQualityData.ClientMediumPingThreshold, 0, 60000);
            q.Float("ClientPoorPingThreshold", data.MatchQualityData.ClientPoorPingThreshold, 0, 60000);
            q.Float("ServerDisconnectPingThreshold", data.MatchQualityData.ServerDisconnectPingThreshold, 0, 60000);
        });
    }
    // Absent members are not refused as they are read, so what a match cannot do without is tested
    // here, on the values, where an empty text counts the same as a missing one.
    if (data.homeTeam.PlayerProfile.UserID.empty() || data.awayTeam.PlayerProfile.UserID.empty())
        Fail("", "both teams need a PlayerProfile.UserID");
    // Two sides with one id are refused, so the id tells the teams apart.
    if (data.homeTeam.PlayerProfile.UserID == data.awayTeam.PlayerProfile.UserID)
        Fail("awayTeam.PlayerProfile.UserID", "is the home team's too");
    if (data.RoomCode.empty())
        Fail("RoomCode", "is missing");
    return data;
}

std::string WriteGameplayData(const GameplayData& data) {
    auto character = [](const GameCharacterData& c) {
        return Json{{"CharacterId", c.CharacterId}, {"AbilityId", c.AbilityId}, {"CharacterLevel", c.CharacterLevel},
                    {"PrefabName", c.PrefabName}};
    };
    auto celebration = [](const GoalCelebrationGameData& g) {
        // An unset override is written as an empty text, which ReadCelebration turns back into an
        // unset one.
        return Json{{"GoalCelebrationId", g.GoalCelebrationId},
                    {"GoalCelebrationOverrideId", g.GoalCelebrationOverrideId.value_or("")},
                    {"AnimationDuration", g.AnimationDuration}};
    };
    auto stats = [](const GameSoccerPlayerStats& s) {
        return Json{{"ShotBase", s.ShotBase}, {"SpeedBase", s.SpeedBase}, {"DefenceBase", s.DefenceBase},
                    {"PassBase", s.PassBase}, {"SkillBase", s.SkillBase}, {"PlayerType", s.PlayerType}};
    };
    auto team = [&](const GameTeamData& t) {
        // Starts as an array because a default Json is null; a team without footballers is then
        // written as an empty list.
        Json players = Json::array();
        for (const GameSoccerPlayerData& p : t.SoccerPlayers)
            players.push_back({{"Character", character(p.Character)}, {"Stats", stats(p.Stats)},
                               {"GoalCelebrationData", celebration(p.GoalCelebrationData)}, {"AbilityType", p.AbilityType}});
        // nlohmann makes an object of a braced list when each element is a pair starting with a
        // text, so a nested record keeps its outer braces even around a single member.
        return Json{{"PlayerProfile", {{"UserID", t.PlayerProfile.UserID}, {"Name", t.PlayerProfile.Name}}},
                    {"SoccerPlayers", players},
                    {"Goalkeeper", {{"Character", character(t.Goalkeeper.Character)},
                                    {"GoalCelebrationData", celebration(t.Goalkeeper.GoalCelebrationData)}}}};
    };
    // Enums go out as their numbers, which the reader's Enum takes as readily as names.
    Json json{{"FusionGameMode", static_cast<int>(data.FusionGameMode)},
              {"FusionRegion", data.FusionRegion},
              {"homeTeam", team(data.homeTeam)},
              {"awayTeam", team(data.awayTeam)},
              {"LocalUserId", data.LocalUserId},
              {"RoomCode", data.RoomCode},
              {"MPGameModeName", static_cast<int>(data.MPGameModeName)},
              {"MatchQualityData", {{"ServerDisconnectPingThreshold", data.MatchQualityData.ServerDisconnectPingThreshold}}}};
    // Indented by two spaces. dump throws if a text is not valid UTF-8.
    return json.dump(2);
}

}  // namespace orvo

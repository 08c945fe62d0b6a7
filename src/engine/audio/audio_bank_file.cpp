// The bank file format (JSON, one file per bank, "<Name>.bank.json"):
//
//   {
//     "buses": ["bus:/", "bus:/Music", "bus:/Music/MenuMusic"],
//     "events": [
//       {"path": "event:/Music/Menu", "id": "5b0f7c1e-2d3a-4f6b-8c9d-0e1f2a3b4c5d",
//        "bus": "bus:/Music/MenuMusic", "sounds": ["sounds/menu_music.wav"], "volume": 0.8, "loop": true}
//     ]
//   }
//
// "buses" and "events" are both optional. An event needs "path" (starting "event:/"), "id" (a non-zero
// 128-bit id in text form), "bus" and at least one sound (a path relative to the bank's folder); "volume"
// (linear, 1 by default) and "loop" (false by default) are optional. Sounds take turns, one per start.
// Unknown fields are errors, so that a misspelt one is not silently ignored.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_core.h"
#include "engine/core/json_text.h"

namespace orvo::detail {
namespace {

using Json = nlohmann::json;

// Puts the source in front of the message. Callers rely on it not returning: they use the checked
// value straight after the call, with no else branch.
[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw AudioBankError(fmt::format("{}: {}", source, what));
}

// Expects an object, which the callers check first. Stops at the first key that is not in `known`.
void RejectUnknownFields(const Json& object, std::initializer_list<std::string_view> known,
                         std::string_view source, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(source, fmt::format("{} has an unknown field \"{}\"", where, key));
        }
    }
}

// Accepts "bus:/" and "bus:/A/B" but not "bus:/A/" or "bus:/A//B". ParentBusPath cuts at the last
// slash, so the doubled one would yield an ancestor called "bus:/A/", distinct from "bus:/A".
bool IsWellFormedBusPath(std::string_view path) {
    if (path == "bus:/") {
        return true;
    }
    if (!path.starts_with("bus:/") || path.ends_with("/")) {
        return false;
    }
    return path.substr(5).find("//") == std::string_view::npos && path.size() > 5;
}

// Tells a missing field from one of the wrong type. An empty string passes here; ParseEvent
// rejects it through its own check of each field's form.
std::string ReadString(const Json& object, const char* field, std::string_view source,
                       const std::string& where) {
    auto found = object.find(field);
    if (found == object.end()) {
        Fail(source, fmt::format("{} has no \"{}\"", where, field));
    }
    if (!found->is_string()) {
        Fail(source, fmt::format("{}: \"{}\" must be a string", where, field));
    }
    return found->get<std::string>();
}

AudioEventDefinition ParseEvent(const Json& json, std::string_view source, std::size_t index) {
    // The index names the event in messages until its path is known, as in `events[2] has no
    // "path"`; after that the path does. This is why the path is read before the unknown fields
    // are checked.
    std::string where = fmt::format("events[{}]", index);
    if (!json.is_object()) {
        Fail(source, where + " must be an object");
    }
    AudioEventDefinition event;
    event.path = ReadString(json, "path", source, where);
    where = fmt::format("event {}", event.path);
    RejectUnknownFields(json, {"path", "id", "bus", "sounds", "volume", "loop"}, source, where);
    // "event:/" is seven characters long, so a path of size 7 is the bare prefix with no name
    // after it.
    if (!event.path.starts_with("event:/") || event.path.size() == 7) {
        Fail(source, fmt::format("{}: \"path\" must start with \"event:/\" and name an event", where));
    }
    const std::string idText = ReadString(json, "id", source, where);
    const auto id = AudioGuid::Parse(idText);
    // Null is kept out because AudioEmitter takes a null id to mean that no event is set.
    if (!id || id->IsNull()) {
        Fail(source, fmt::format("{}: \"id\" \"{}\" is not a non-zero 128-bit id", where, idText));
    }
    event.id = *id;
    event.bus = ReadString(json, "bus", source, where);
    if (!IsWellFormedBusPath(event.bus)) {
        Fail(source, fmt::format("{}: \"bus\" \"{}\" is not a bus path", where, event.bus));
    }
    // MixLocked dereferences what SoundOf returns, which is null for an event without sounds, so
    // the list may not be empty.
    auto sounds = json.find("sounds");
    if (sounds == json.end() || !sounds->is_array() || sounds->empty()) {
        Fail(source, where + ": \"sounds\" must list at least one sound file");
    }
    for (const Json& sound : *sounds) {
        if (!sound.is_string() || sound.get<std::string>().empty()) {
            Fail(source, where + ": every entry of \"sounds\" must be a file name");
        }
        // The path is stored as written; no file is opened or looked for while parsing.
        event.sounds.emplace_back(sound.get<std::string>());
    }
    if (auto volume = json.find("volume"); volume != json.end()) {
        // The type test comes first because get<double>() on a non-number throws the JSON
        // library's own exception, which would not name the source or the event.
        if (!volume->is_number() || !std::isfinite(volume->get<double>()) || volume->get<double>() < 0) {
            Fail(source, where + ": \"volume\" must be a number of at least 0");
        }
        // A double can be finite and still not fit a float: 1e39 passes the test above, but the
        // largest float is about 3.4e38, and converting a value out of range is undefined.
        if (volume->get<double>() > static_cast<double>(std::numeric_limits<float>::max())) {
            Fail(source, fmt::format("{}: \"volume\" {} is too large", where, volume->get<double>()));
        }
        event.volume = static_cast<float>(volume->get<double>());
    }
    if (auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) {
            Fail(source, where + ": \"loop\" must be true or false");
        }
        event.loop = loop->get<bool>();
    }
    return event;
}

// Turns the parser's error into an AudioBankError, so that bad syntax and bad fields reach the
// caller as one type.
Json ParseJson(std::string_view text, std::string_view source) {
    try {
        // A bank nests four deep (the bank, its events, an event, its clips).
        return ParseJsonText<Json>(text, {.maxDepth = 16});
    } catch (const JsonTextError& error) {  // a syntax error, a number past what a double holds, a repeat
        Fail(source, fmt::format("not valid JSON ({})", error.what()));
    }
}

}  // namespace

// Stops at the first fault by throwing, so a caller gets a whole definition or none. Buses, events
// and sounds keep their order in the file.
AudioBankDefinition ParseBankDefinition(std::string_view text, std::string_view source) {
    const Json json = ParseJson(text, source);
    if (!json.is_object()) {
        Fail(source, "a bank must be a JSON object");
    }
    // Both fields are optional, so without this check a bank that spells "events" as "event" would
    // parse as an empty one.
    RejectUnknownFields(json, {"buses", "events"}, source, "the bank");
    AudioBankDefinition bank;
    if (auto buses = json.find("buses"); buses != json.end()) {
        if (!buses->is_array()) {
            Fail(source, "\"buses\" must be a list of bus paths");
        }
        for (const Json& bus : *buses) {
            if (!bus.is_string() || !IsWellFormedBusPath(bus.get<std::string>())) {
                // dump() writes the entry back as JSON, so that one that is not a string, such as
                // 5 or null, can be shown too.
                Fail(source,
                     fmt::format("\"buses\": {} is not a bus path (\"bus:/\" or \"bus:/A/B\")", bus.dump()));
            }
            bank.buses.push_back(bus.get<std::string>());
        }
    }
    if (auto events = json.find("events"); events != json.end()) {
        if (!events->is_array()) {
            Fail(source, "\"events\" must be a list of events");
        }
        for (std::size_t i = 0; i < events->size(); ++i) {
            bank.events.push_back(ParseEvent((*events)[i], source, i));
        }
    }
    return bank;
}

std::vector<std::string> ParseBankManifest(std::string_view text, std::string_view source) {
    const Json json = ParseJson(text, source);
    // Unlike a bank's lists, "banks" is required, though it may be empty. contains() must come
    // before the lookup: operator[] on a const object requires the key to exist.
    if (!json.is_object() || !json.contains("banks") || !json["banks"].is_array()) {
        Fail(source, "a bank manifest must be {\"banks\": [\"<Name>\", ...]}");
    }
    RejectUnknownFields(json, {"banks"}, source, "the manifest");
    std::vector<std::string> names;
    for (const Json& name : json["banks"]) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            Fail(source, fmt::format("\"banks\": {} is not a bank name", name.dump()));
        }
        // Names are kept in file order and repeats are not removed.
        names.push_back(name.get<std::string>());
    }
    return names;
}

}  // namespace orvo::detail

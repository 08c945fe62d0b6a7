// Every case of the public JSON suite through each reader of JSON from outside: the wire codec (its parser,
// and whole records plain and gzipped), the meta-game server's request bodies, orvo-host's match record and
// the preferences file. An invalid case is refused with the reader's own error, a valid one is read to the
// value a conforming parser gives or refused with a reason, and nothing else escapes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/content/content.h"
#include "engine/platform/prefs_store.h"
#include "foundation/serialization/gzip.h"
#include "foundation/serialization/json_codec.h"
#include "foundation/serialization/json_document.h"
#include "foundation/serialization/serialization_facade.h"
#include "match/session/host/gameplay_data_reader.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/wire/meta_messages.h"
#include "parsing_suites/suite_cases.h"
#include "services/meta/meta_game_server.h"

namespace orvo::suites {
namespace {

using JsonCodec::detail::Json;

/// What one reader made of one case.
struct Outcome {
    // Equal means the value read was compared with the suite's and matched. Accepted means the
    // reader took the case but there was nothing to compare, Refused that it gave its own declared
    // error. Misread fails the test whatever the case expects.
    enum class Kind { Equal, Accepted, Refused, Misread } kind;
    std::string detail;  // the reason for a refusal, the difference for a misread
};

Outcome Equal() {
    return {Outcome::Kind::Equal, ""};
}
Outcome Refused(std::string reason) {
    return {Outcome::Kind::Refused, std::move(reason)};
}

/// Empty when `json` is `expected`: numbers by value, objects by name (a repeated name counts with its last
/// value, as the suite's parser keeps it).
std::string Difference(const Json& json, const Value& expected, const std::string& at) {
    switch (expected.kind) {
        case Value::Kind::Null:
            return json.is_null() ? "" : at + ": expected null";
        case Value::Kind::Bool:
            return json.is_boolean() && json.get<bool>() == expected.boolean ? ""
                                                                             : at + ": expected a boolean";
        case Value::Kind::Number: {
            // Both sides are compared as doubles, so 1 and 1.0 match, and integers too large for a
            // double compare after rounding. A wanted NaN equals nothing, not even itself, so in
            // that case any number is let through.
            const double want = NumberOf(expected);
            return json.is_number() && (json.get<double>() == want || std::isnan(want))
                       ? ""
                       : at + ": expected the number " + expected.text + ", read " + json.dump();
        }
        case Value::Kind::String:
            return json.is_string() && json.get_ref<const std::string&>() == expected.text
                       ? ""
                       : at + ": expected the text \"" + expected.text + "\"";
        case Value::Kind::Array: {
            // The sizes are compared first, which keeps both indexes of the loop below in range.
            if (!json.is_array() || json.size() != expected.items.size()) {
                return at + ": expected an array of " + std::to_string(expected.items.size());
            }
            for (std::size_t i = 0; i < json.size(); ++i) {
                // The path grows with each level, so the first difference found is reported with
                // its place, such as $[2].name.
                if (std::string why = Difference(json[i], expected.items[i], fmt::format("{}[{}]", at, i));
                    !why.empty()) {
                    return why;
                }
            }
            return "";
        }
        case Value::Kind::Object: {
            if (!json.is_object()) {
                return at + ": expected an object";
            }
            // Assigning by name lets a later member replace an earlier one: a: 1 followed by a: 2
            // leaves only a: 2. The pointers refer into `json`, which outlives the map.
            std::map<std::string, const Json*> last;
            for (const auto& member : json.items()) {
                last[member.key()] = &member.value();
            }
            // This counts distinct names. Together with the lookup of each expected name below, it
            // also catches a member that the suite's value does not have.
            if (last.size() != expected.names.size()) {
                return at + ": the members differ";
            }
            for (std::size_t i = 0; i < expected.names.size(); ++i) {
                const auto found = last.find(expected.names[i]);
                if (found == last.end()) {
                    return at + ": no member \"" + expected.names[i] + "\"";
                }
                if (std::string why =
                        Difference(*found->second, expected.items[i], at + "." + expected.names[i]);
                    !why.empty()) {
                    return why;
                }
            }
            return "";
        }
    }
    return "";
}

/// `text` with its placeholder string "@" replaced by the case's text, so that a reader of records reads the
/// case as one of its text members.
std::string Embed(const std::string& text, const Case& c) {
    // The quotes are part of what is searched for and replaced, because the case is raw JSON that
    // brings its own. The case [1] turns "@" into [1], not into a text holding [1]; the 3 below is
    // the length of the placeholder with its quotes.
    const std::size_t at = text.find("\"@\"");
    EXPECT_NE(at, std::string::npos);
    return text.substr(0, at) + c.input + text.substr(at + 3);
}

/// A text member read from the embedded case: equal when the case is that text (null reads as no text).
Outcome TextMember(const Case& c, const std::string& read) {
    // The suite gives no value for this case, so acceptance is all that can be recorded; whether
    // it was allowed is checked in the test.
    if (!c.value) {
        return {Outcome::Kind::Accepted, ""};
    }
    if (c.value->kind == Value::Kind::String && c.value->text == read) {
        return Equal();
    }
    if (c.value->kind == Value::Kind::Null && read.empty()) {
        return Equal();
    }
    // A number, boolean, array or object also ends here: a reader of a text member has to refuse
    // those, so getting any text back for one is a misread.
    return {Outcome::Kind::Misread, "read the text \"" + read + "\""};
}

ByteArray Bytes(const std::string& text) {
    return ByteArray(text.begin(), text.end());
}

/// The case as a whole payload of a list of texts (null items read as empty texts).
Outcome TextList(const Case& c, bool packed) {
    try {
        std::vector<std::uint8_t> bytes = Bytes(c.input);
        if (packed) {
            bytes = Gzip::Compress(bytes);
        }
        // The facade has to fit the payload: Create() is given the gzipped bytes,
        // CreatePlainText() the bare ones.
        const auto facade = packed ? SerializationFacade::Create() : SerializationFacade::CreatePlainText();
        const auto read = facade->Deserialize<std::vector<std::string>>(bytes);
        if (!c.value) {
            return {Outcome::Kind::Accepted, ""};
        }
        // With the kind and the count settled first, items[i] stays in range, and the loop stops
        // at the first text that differs. The case ["a", null] matches the two texts "a" and "".
        bool same = c.value->kind == Value::Kind::Array && c.value->items.size() == read.size();
        for (std::size_t i = 0; same && i < read.size(); ++i) {
            const Value& item = c.value->items[i];
            same = (item.kind == Value::Kind::String && item.text == read[i]) ||
                   (item.kind == Value::Kind::Null && read[i].empty());
        }
        return same ? Equal() : Outcome{Outcome::Kind::Misread, fmt::format("read {} texts", read.size())};
    } catch (const SerializationError& error) {
        return Refused(error.what());
    }
}

// `read` turns the reader's own declared error into Refused and lets other exceptions out, since
// the test relies on seeing those to report them.
struct Reader {
    std::string name;
    std::function<Outcome(const Case&)> read;
};

// A meta-game server run inside the test on a data folder of its own. Requests go straight to
// Handle, so no socket or port is involved.
struct MetaServer {
    std::filesystem::path folder;
    std::unique_ptr<MetaGameServer> server;

    MetaServer() {
        const char* home = std::getenv("ORVO_HOME");
        const char* source = std::getenv("ORVO_SOURCE");
        // The process id keeps test runs that happen at the same time out of each other's folder.
        folder = std::filesystem::path(home != nullptr ? home : "/tmp") /
                 ("json-suite-meta-" + std::to_string(getpid()));
        // Ids are reused, so a folder left by an earlier run could still be there; the server has
        // to start without its data.
        std::filesystem::remove_all(folder);
        Content content(std::filesystem::path(source != nullptr ? source : ".") / "tests/metagame/fixture");
        MetaServerOptions options;
        options.dataFolder = folder;
        options.configs = ConfigLoading::LoadSource(content, "Configs");
        // Every case signs in from the same address within moments. A reply that turned a request
        // away for its rate would be neither 200 nor 5xx, and so would be counted as a refusal of
        // the case itself.
        options.resolveUserPerMinute = 1 << 30;
        server = std::make_unique<MetaGameServer>(options);
    }
    ~MetaServer() {
        // Members are destroyed only after this body has run, so the server is ended by hand
        // before the folder it was given is removed.
        server.reset();
        std::filesystem::remove_all(folder);
    }

    MetaReply SignIn(const std::string& body) {
        // The body is gzipped here for every request, so callers pass plain JSON text.
        const std::vector<std::uint8_t> packed =
            Gzip::Compress(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        MetaRequest request;
        request.method = "POST";
        request.path = "/login";
        request.remoteAddress = "127.0.0.1";
        request.body.assign(packed.begin(), packed.end());
        return server->Handle(request);
    }
};

// The record is written by the codec itself, so its member names and layout are the ones the codec
// uses, and Embed changes nothing but the LoginId.
std::string LoginTemplate() {
    LoginRequest login;
    login.LoginId = "@";
    const ByteArray bytes = SerializationFacade::CreatePlainText()->Serialize(login);
    return std::string(bytes.begin(), bytes.end());
}

// Both teams are given fixed ids, so RoomCode is the only part that varies from case to case.
constexpr const char* kMatchRecord = R"({"RoomCode": "@", "homeTeam": {"PlayerProfile": {"UserID": "home"}},)"
                                     R"( "awayTeam": {"PlayerProfile": {"UserID": "away"}}})";

// The readers outlive this function, so the templates and the helper are captured by value. The
// server is captured by reference and has to live as long as the returned readers.
std::vector<Reader> Readers(MetaServer& meta) {
    const std::string login = LoginTemplate();
    const std::string prefs = PrefsStore::Encode({{"key", std::string("@")}});
    // Catches nothing itself; the two record readers that call it turn a SerializationError into a
    // refusal.
    const auto record = [](std::span<const std::uint8_t> bytes, bool packed) {
        const auto facade = packed ? SerializationFacade::Create() : SerializationFacade::CreatePlainText();
        return facade->Deserialize<LoginRequest>(bytes);
    };
    return {
        {"wire codec: the document",
         [](const Case& c) {
             try {
                 const Json json = JsonCodec::detail::ParseDocument(
                     // the codec's own bound on the text
                     c.input, {2 * JsonCodec::kMaxDepth + 2, JsonCodec::kMaxPayloadValues});
                 if (!c.value) {
                     return Outcome{Outcome::Kind::Accepted, ""};
                 }
                 const std::string why = Difference(json, *c.value, "$");
                 return why.empty() ? Equal() : Outcome{Outcome::Kind::Misread, why};
             } catch (const SerializationError& error) {
                 return Refused(error.what());
             }
         }},
        {"wire codec: a record, plain",
         [login, record](const Case& c) {
             try {
                 const std::string text = Embed(login, c);
                 return TextMember(c, record(Bytes(text), false).LoginId);
             } catch (const SerializationError& error) {
                 return Refused(error.what());
             }
         }},
        {"wire codec: a record, gzipped",
         [login, record](const Case& c) {
             try {
                 const std::string text = Embed(login, c);
                 const std::vector<std::uint8_t> packed = Gzip::Compress(
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
                 return TextMember(c, record(packed, true).LoginId);
             } catch (const SerializationError& error) {
                 return Refused(error.what());
             }
         }},
        {"wire codec: the whole text as a list of texts, plain", [](const Case& c) { return TextList(c, false); }},
        {"wire codec: the whole text as a list of texts, gzipped", [](const Case& c) { return TextList(c, true); }},
        {"meta-game server: a sign-in body",
         [login, &meta](const Case& c) {
             const MetaReply reply = meta.SignIn(Embed(login, c));
             // The status is the only evidence here. A 5xx means the body upset the server instead
             // of being refused, so it is a misread. A 200 counts as Accepted and not Equal,
             // because the LoginId that was read is not compared.
             if (reply.status >= 500) {
                 return Outcome{Outcome::Kind::Misread, fmt::format("answered {}", reply.status)};
             }
             return reply.status == 200
                        ? Outcome{Outcome::Kind::Accepted, ""}
                        : Refused(fmt::format("{} {}", reply.status, reply.body.substr(0, 60)));
         }},
        {"orvo-host: the match record",
         [](const Case& c) {
             try {
                 return TextMember(c, ReadGameplayData(Embed(kMatchRecord, c)).RoomCode);
             } catch (const std::invalid_argument& error) {
                 return Refused(error.what());
             }
         }},
        {"orvo-host: the whole text as a match record",
         [](const Case& c) {
             try {
                 // The record is dropped: the case stands for the whole document here, so no
                 // single member can be compared with the suite's value.
                 ReadGameplayData(c.input);
                 return Outcome{Outcome::Kind::Accepted, ""};
             } catch (const std::invalid_argument& error) {
                 return Refused(error.what());
             }
         }},
        {"settings: the preferences file",
         [prefs](const Case& c) {
             try {
                 const auto values = PrefsStore::Decode(Embed(prefs, c));
                 const auto found = values.find("key");
                 const auto* text =
                     found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
                 // A value in the store need not be a text. A missing key, or one held as another
                 // type, means the case was neither read as text nor refused, so it is a misread.
                 return text == nullptr ? Outcome{Outcome::Kind::Misread, "no text read"}
                                        : TextMember(c, *text);
             } catch (const std::runtime_error& error) {
                 return Refused(error.what());
             }
         }},
    };
}

TEST(JsonSuite, EveryReaderReadsEachCaseWholeOrRefusesIt) {
    const std::vector<Case> cases = LoadCases("json");
    // One server serves all cases. It is declared before the loop over the readers because they
    // hold a reference to it.
    MetaServer meta;
    for (const Reader& reader : Readers(meta)) {
        int equal = 0;
        int accepted = 0;
        int refusedInvalid = 0;
        std::map<std::string, std::vector<std::string>> refusedValid;  // reason -> cases
        for (const Case& c : cases) {
            SCOPED_TRACE(reader.name + ": " + Describe(c));
            Outcome outcome{Outcome::Kind::Misread, ""};
            try {
                outcome = reader.read(c);
            } catch (const std::exception& error) {
                outcome = {Outcome::Kind::Misread, std::string("an undeclared exception: ") + error.what()};
            }
            switch (outcome.kind) {
                case Outcome::Kind::Misread:
                    ADD_FAILURE() << "read wrongly: " << outcome.detail;
                    break;
                case Outcome::Kind::Equal:
                case Outcome::Kind::Accepted:
                    // Cases marked Either may be accepted or refused; only the acceptance of an
                    // invalid one is a failure here.
                    EXPECT_NE(c.expect, Case::Expect::Invalid) << "an invalid case was accepted";
                    (outcome.kind == Outcome::Kind::Equal ? equal : accepted) += 1;
                    break;
                case Outcome::Kind::Refused:
                    // Refusing a valid case does not fail the test, as a reader may have narrower
                    // limits or types than JSON allows. The reason is kept and printed below
                    // instead.
                    if (c.expect == Case::Expect::Valid) {
                        // The reason is cut to 70 characters, so messages that differ only further
                        // on share one row of the listing.
                        refusedValid[outcome.detail.substr(0, 70)].push_back(c.name);
                    } else {
                        ++refusedInvalid;
                    }
                    break;
            }
        }
        int refusedValidCount = 0;
        std::string listing;
        for (const auto& [reason, names] : refusedValid) {
            refusedValidCount += static_cast<int>(names.size());
            listing += fmt::format("    {} ({})\n", reason, names.size());
        }
        // Since refused valid cases do not fail, this printout is the only place they show. With
        // no misreads, the four counts add up to the number of cases.
        std::cout << fmt::format(
            "{}: {} cases; {} read and equal to the suite's value, {} accepted with no value to compare; {} "
            "invalid or either-way refused; {} valid refused:\n{}",
            reader.name, cases.size(), equal, accepted, refusedInvalid, refusedValidCount, listing);
    }
}

TEST(JsonSuite, ASignInBodyWithAnythingAfterItsValueIsRefused) {
    MetaServer meta;
    LoginRequest login;
    login.LoginId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const ByteArray bytes = SerializationFacade::CreatePlainText()->Serialize(login);
    const std::string body(bytes.begin(), bytes.end());
    // The body has to pass on its own first; only then can the 400s below be put down to what was
    // added after it.
    EXPECT_EQ(meta.SignIn(body).status, 200);
    // The length 3 is given because a string built from the bare literal would end at the leading
    // zero byte and come out empty, which would test nothing.
    for (const std::string& after :
         {std::string("{}"), std::string("]"), std::string("\0{}", 3), std::string("x")}) {
        SCOPED_TRACE(after);
        EXPECT_EQ(meta.SignIn(body + after).status, 400);
    }
}

}  // namespace
}  // namespace orvo::suites

/*
 * Loads banks from JSON text or files into an AudioSystem and checks what can then be found, what
 * stops working after an unload and how a faulty bank is refused. Buses, events and instances are
 * handles that can go stale, so many checks ask IsValid or expect InvalidHandle instead of an
 * exception. Loading is the opposite: any fault there throws AudioBankError and must leave the
 * system as it was. The fixture gives each test its own system and folder, with one short sound to
 * refer to.
 */
#include "audio_fixture.h"

namespace orvo::testing {
namespace {

// A stale handle turns into "<invalid>" in the list, so it shows up in a failed comparison instead
// of an empty optional being read.
std::vector<std::string> Paths(const std::vector<AudioBus>& buses) {
    std::vector<std::string> paths;
    for (const AudioBus& bus : buses) {
        paths.push_back(bus.GetPath().value_or("<invalid>"));
    }
    return paths;
}

TEST(AudioGuidTest, TextFormRoundTripsAndBadTextIsRefused) {
    // Braces and upper case are accepted on input, while ToString writes lower case without
    // braces. Comparing ids as text therefore needs both sides to have gone through ToString.
    const auto id = AudioGuid::Parse("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->ToString(), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(AudioGuid::Parse(id->ToString()), id);
    // Bytes follow the order of the text. A layout with a little-endian first group would put 0x3d
    // here instead of 0x0a.
    EXPECT_EQ(id->bytes[0], 0x0a);
    EXPECT_EQ(id->bytes[15], 0xf9);
    EXPECT_FALSE(id->IsNull());
    EXPECT_TRUE(AudioGuid{}.IsNull());
    // The all-zero id is well-formed text and parses. Refusing it as an event id is left to the
    // bank loader, tested further down.
    EXPECT_TRUE(AudioGuid::Parse("00000000-0000-0000-0000-000000000000")->IsNull());
    // In order: empty, digits without hyphens, one digit short, a letter beyond f, an opening
    // brace that is not closed, and a wrong separator.
    for (const char* bad : {"", "0a1b2c3d4e5f607182 93a4b5c6d7e8f9", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f",
                            "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8fg", "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9",
                            "0a1b2c3d+4e5f-6071-8293-a4b5c6d7e8f9"}) {
        EXPECT_FALSE(AudioGuid::Parse(bad)) << bad;
    }
}

class AudioBankTest : public AudioTest {
protected:
    void SetUp() override {
        // The base SetUp creates the folder that WriteLevel writes into, so it has to run first.
        AudioTest::SetUp();
        WriteLevel("tone.wav", 0.1f, 0.1f);
    }
};

TEST_F(AudioBankTest, BusesFormATreeAndEachBankListsItsOwnInOrder) {
    // Parents are created on demand and listed before their children. The first path yields bus:/,
    // bus:/Music and the leaf; the third adds just its leaf, because bus:/Music is already listed.
    AudioBank master =
        Load("Master", R"({"buses": ["bus:/Music/MenuMusic", "bus:/Cutscenes", "bus:/Music/InGameMusic"]})");
    EXPECT_EQ(Paths(master.GetBusList()),
              (std::vector<std::string>{"bus:/", "bus:/Music", "bus:/Music/MenuMusic", "bus:/Cutscenes",
                                        "bus:/Music/InGameMusic"}));
    AudioBank sfx = Load("Sfx", R"({"buses": ["bus:/SFX/UI"]})");
    EXPECT_EQ(Paths(sfx.GetBusList()), (std::vector<std::string>{"bus:/", "bus:/SFX", "bus:/SFX/UI"}));
    // Both banks list bus:/, and equality of the two handles shows it is one bus and not a copy
    // for each bank.
    EXPECT_EQ(sfx.GetBusList()[0], master.GetBusList()[0]) << "one master, shared";
    ASSERT_EQ(_system.GetBankList().size(), 2u);
    EXPECT_EQ(_system.GetBankList()[0].GetName(), "Master");
    EXPECT_EQ(_system.GetBank("Sfx").GetName(), "Sfx");
    EXPECT_FALSE(_system.GetBank("Other").IsValid());
}

TEST_F(AudioBankTest, EventsAreFoundByPathAndByIdAndUnknownOnesAreInvalid) {
    // The id is written here with braces and looked up below without them, so the match is on the
    // parsed value and not on the text.
    Load("Master", R"({"buses": ["bus:/SFX"], "events": [
        {"path": "event:/Ui/Click", "id": "{5b0f7c1e-2d3a-4f6b-8c9d-0e1f2a3b4c5d}", "bus": "bus:/SFX",
         "sounds": ["tone.wav"]}]})");
    const AudioEventDescription byPath = _system.GetEvent("event:/Ui/Click");
    ASSERT_TRUE(byPath.IsValid());
    const AudioGuid id = *AudioGuid::Parse("5b0f7c1e-2d3a-4f6b-8c9d-0e1f2a3b4c5d");
    EXPECT_EQ(byPath.GetId(), id);
    EXPECT_EQ(_system.GetEventById(id).GetPath(), "event:/Ui/Click");
    EXPECT_EQ(byPath.IsLooping(), false);

    // Near misses as well as plain unknowns: event:/ui/click differs in case alone, and the second
    // id differs from the loaded one in its last digit.
    for (const AudioEventDescription& unknown :
         {_system.GetEvent("event:/Ui/Nothing"), _system.GetEvent("event:/ui/click"),
          _system.GetEventById({}),
          _system.GetEventById(*AudioGuid::Parse("5b0f7c1e-2d3a-4f6b-8c9d-0e1f2a3b4c5e")),
          AudioEventDescription()}) {
        EXPECT_FALSE(unknown.IsValid());
        EXPECT_EQ(unknown.GetPath(), std::nullopt);
        // An invalid description can still be used: it hands out an invalid instance, and starting
        // that reports InvalidHandle. Callers may therefore chain these calls and check once at
        // the end.
        EXPECT_FALSE(unknown.CreateInstance().IsValid());
        EXPECT_EQ(unknown.CreateInstance().Start(), AudioResult::InvalidHandle);
    }
}

TEST_F(AudioBankTest, UnloadingABankInvalidatesItsEventsInstancesAndUnsharedBuses) {
    Load("Master", R"({"buses": ["bus:/Music"]})");
    // Declaring bus:/Music/Menu makes this bank a co-owner of bus:/Music, which Master declares
    // too. That is what separates the shared bus from the bank's own one after the unload.
    AudioBank music = Load("Music", R"({"buses": ["bus:/Music/Menu"], "events": [
        {"path": "event:/Menu", "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/Music/Menu",
         "sounds": ["tone.wav"], "loop": true}]})");
    AudioBus shared = _system.GetBus("bus:/Music");
    AudioBus own = _system.GetBus("bus:/Music/Menu");
    AudioEventDescription menu = _system.GetEvent("event:/Menu");
    AudioEventInstance playing = menu.CreateInstance();
    // The event loops, so it would go on sounding indefinitely. The silence checked after the
    // unload can therefore come from nothing but the unload.
    playing.Start();

    EXPECT_EQ(_system.UnloadBank(music), AudioResult::Ok);
    EXPECT_FALSE(music.IsValid());
    EXPECT_FALSE(menu.IsValid());
    EXPECT_FALSE(playing.IsValid());
    EXPECT_FALSE(own.IsValid());
    EXPECT_TRUE(shared.IsValid()) << "the master bank still declares it";
    // Exactly zero from the first frame: unloading cuts the sound off without a fade.
    EXPECT_EQ(Peak(_system.Mix(480)), 0.0f);
    EXPECT_EQ(_system.UnloadBank(music), AudioResult::InvalidHandle);

    // Loading it again works, with new handles.
    Load("Music", R"({"events": [{"path": "event:/Menu", "id": "00000000-0000-0000-0000-000000000001",
                                  "bus": "bus:/Music", "sounds": ["tone.wav"]}]})");
    EXPECT_TRUE(_system.GetEvent("event:/Menu").IsValid());
    // The reloaded event has the same path and id, yet the old handle stays invalid. Code that
    // keeps handles across a reload has to look them up again.
    EXPECT_FALSE(menu.IsValid());
}

TEST_F(AudioBankTest, ABadBankIsRefusedWithItsFaultNamedAndNothingLoaded) {
    // Occupies one path and one id, so the cases below can collide with either of them separately.
    Load("Master", R"({"buses": ["bus:/SFX"], "events": [
        {"path": "event:/Taken", "id": "00000000-0000-0000-0000-0000000000aa", "bus": "bus:/SFX", "sounds": ["tone.wav"]}]})");
    // The fields of a valid event apart from its path, without the enclosing braces. A case puts a
    // path in front and may append one faulty field.
    const std::string good =
        R"("id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/SFX", "sounds": ["tone.wav"])";
    struct Case {
        std::string json;
        std::string fault;
    };
    // Pairs a bank with a fragment of the expected message. 1e300 is a valid JSON number and fits
    // a double, but lies far beyond the largest float, about 3.4e38, so it is refused instead of
    // becoming infinity. In the last case the first event is sound and the second reuses its id,
    // so the fault appears after part of the bank has been read.
    const std::vector<Case> cases = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"busses": []})", "unknown field \"busses\""},
        {R"({"buses": ["Music"]})", "\"Music\" is not a bus path"},
        {R"({"buses": ["bus:/Music/"]})", "is not a bus path"},
        {R"({"events": [{"path": "event:/A", "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/SFX",
             "sounds": ["tone.wav"], "pitch": 2}]})",
         "event event:/A has an unknown field \"pitch\""},
        {R"({"events": [{)" + good + "}]}", "events[0] has no \"path\""},
        {R"({"events": [{"path": "sound:/A", )" + good + "}]}", "must start with \"event:/\""},
        {R"({"events": [{"path": "event:/A", "id": "12", "bus": "bus:/SFX", "sounds": ["tone.wav"]}]})",
         "event event:/A: \"id\" \"12\" is not a non-zero 128-bit id"},
        {R"({"events": [{"path": "event:/A", "id": "00000000-0000-0000-0000-000000000000", "bus": "bus:/SFX",
             "sounds": ["tone.wav"]}]})",
         "not a non-zero 128-bit id"},
        {R"({"events": [{"path": "event:/A", "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/SFX",
             "sounds": []}]})",
         "\"sounds\" must list at least one sound file"},
        {R"({"events": [{"path": "event:/A", )" + good + R"(, "volume": -1}]})",
         "\"volume\" must be a number"},
        {R"({"events": [{"path": "event:/A", )" + good + R"(, "volume": 1e300}]})",
         "event event:/A: \"volume\" 1e+300 is too large"},
        {R"({"events": [{"path": "event:/A", )" + good + R"(, "loop": "yes"}]})",
         "\"loop\" must be true or false"},
        {R"({"events": [{"path": "event:/A", "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/SFX",
             "sounds": ["missing.wav"]}]})",
         "missing.wav"},
        {R"({"events": [{"path": "event:/A", "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/Other",
             "sounds": ["tone.wav"]}]})",
         "event event:/A routes to bus:/Other, which neither"},
        {R"({"events": [{"path": "event:/Taken", )" + good + "}]}", "event event:/Taken is declared twice"},
        {R"({"events": [{"path": "event:/A", "id": "00000000-0000-0000-0000-0000000000aa", "bus": "bus:/SFX",
             "sounds": ["tone.wav"]}]})",
         "id 00000000-0000-0000-0000-0000000000aa is already used"},
        {R"({"events": [{"path": "event:/A", )" + good + R"(}, {"path": "event:/B", )" + good + "}]}",
         "is already used"},
    };
    for (const Case& c : cases) {
        try {
            // The same name is used for every case. That works because a refused load leaves the
            // name free; otherwise later cases would fail as repeated loads and not with their own
            // fault.
            Load("Broken", c.json);
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const AudioBankError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Broken"), std::string::npos) << error.what();
        }
        // Master alone must remain. Several cases declare event:/A correctly before the fault is
        // met, so finding it afterwards would mean a half-loaded bank.
        EXPECT_EQ(_system.GetBankList().size(), 1u);
        EXPECT_FALSE(_system.GetEvent("event:/A").IsValid());
        EXPECT_FALSE(_system.GetBus("bus:/Other").IsValid());
    }
    EXPECT_THROW(Load("Master", "{}"), AudioBankError) << "a bank loads once";
}

TEST_F(AudioBankTest, BankFilesLoadByNameAndAManifestSetsTheOrder) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Opening also truncates, which lets banks.json be replaced further down.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(Folder() / name) << text;
    };
    write("banks.json", R"({"banks": ["Master", "Sfx"]})");
    write("Master.bank.json", R"({"buses": ["bus:/Music"]})");
    write("Sfx.bank.json", R"({"buses": ["bus:/SFX"], "events": [{"path": "event:/A",
        "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/SFX", "sounds": ["tone.wav"]}]})");
    // The manifest holds bare names, and each is read from the same folder as <name>.bank.json.
    // The list order becomes the order of GetBankList.
    _system.LoadBankManifest(Folder());
    ASSERT_EQ(_system.GetBankList().size(), 2u);
    EXPECT_EQ(_system.GetBankList()[1].GetName(), "Sfx");
    EXPECT_TRUE(_system.GetEvent("event:/A").IsValid());

    // A string where an array is expected. The manifest and an absent bank file report through the
    // same exception type as a faulty bank.
    write("banks.json", R"({"banks": "Master"})");
    EXPECT_THROW(_system.LoadBankManifest(Folder()), AudioBankError);
    EXPECT_THROW(_system.LoadBankFile(Folder() / "Absent.bank.json"), AudioBankError);
}

TEST_F(AudioBankTest, SoundsInOtherFormatsAreConvertedToTheMixersFormat) {
    // Mono at a quarter of the mixer's rate: both channels carry it and it lasts as long.
    WriteFloatWav(Folder() / "mono.wav", std::vector<float>(AudioSystem::kSampleRate / 4, 0.3f), 1,
                  AudioSystem::kSampleRate / 4);
    Load("Master", R"({"buses": ["bus:/SFX"], "events": [{"path": "event:/Mono",
        "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/SFX", "sounds": ["mono.wav"]}]})");
    AudioEventDescription mono = _system.GetEvent("event:/Mono");
    // A quarter of the samples at a quarter of the rate is one second. Ignoring the file's rate
    // would give 250 ms.
    EXPECT_NEAR(*mono.GetLengthMs(), 1000, 2);
    mono.CreateInstance().Start();
    const std::vector<float> mix = _system.Mix(4800);
    // The mix is interleaved, so these are the left and right samples of frame 1000. Both carry
    // the full 0.3: mono is copied to the two channels, not divided between them.
    EXPECT_NEAR(mix[2000], 0.3f, 1e-3);
    EXPECT_NEAR(mix[2001], 0.3f, 1e-3);
}

}  // namespace
}  // namespace orvo::testing

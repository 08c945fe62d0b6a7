/*
 * Makes the player's login id and keeps it in a string preference. GetUniqueOnlineId reads it
 * through PlayerPref, which creates the preference on first use, and turns to
 * RegenerateUniqueOnlineId when none is stored. That draws a UUID from the system's random source,
 * then stores and saves it before handing it out.
 */
#include "foundation/platform/platform_session.h"

#include <sys/random.h>

#include <cerrno>

namespace orvo {
namespace {

// getrandom may give fewer bytes than asked, so the loop goes on from `done`. An interrupted call
// is repeated; another error throws, so no id is built from a partly filled buffer.
void FillRandom(std::uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::getrandom(bytes + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("Could not get a valid user login ID");
        }
        done += static_cast<size_t>(got);
    }
}

}  // namespace

// Tags are joined without a separator: {"a", "bc"} and {"ab", "c"} give the same name.
std::string PlatformOnlineIdentityGeneric::VirtualPlayerPrefName(const std::vector<std::string>& tags) {
    std::string name = "LoginID_VirtualPlayer";
    for (const std::string& tag : tags) {
        name += tag;
    }
    return name;
}

std::string PlatformOnlineIdentityGeneric::NewUuid() {
    std::uint8_t bytes[16];
    FillRandom(bytes, sizeof bytes);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits and forces the top two to 10: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

Pref& PlatformOnlineIdentityGeneric::PlayerPref() {
    if (!_playerPref) {
        _playerPref = Pref::CreateString(PrefNameInForce(), "");
    }
    return *_playerPref;
}

std::string PlatformOnlineIdentityGeneric::GetUniqueOnlineId() {
    const std::string& stored = PlayerPref().GetString();
    return stored.empty() ? RegenerateUniqueOnlineId() : stored;
}

std::string PlatformOnlineIdentityGeneric::RegenerateUniqueOnlineId() {
    Pref& pref = PlayerPref();
    std::string id = NewUuid();
    if (id.empty()) {
        throw std::runtime_error("Could not get a valid user login ID");
    }
    pref.SetString(id);
    Pref::Save();  // the account is lost if a crash forgets a fresh id
    return id;
}

std::unique_ptr<PlatformSessionGeneric> PlatformSessionFactory::CreatePlatformSession() {
    return std::make_unique<PlatformSessionGeneric>();
}

}  // namespace orvo

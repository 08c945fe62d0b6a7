// The player's platform services: online identity (the login id), achievements, virtual keyboard.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "foundation/lifetime/disposable_interface.h"
#include "foundation/prefs/pref.h"

namespace orvo {

class IPlatformOnlineIdentity {
public:
    virtual ~IPlatformOnlineIdentity() = default;
    virtual std::string GetUniqueOnlineId() = 0;
    virtual std::string GetPlatformProfileId() = 0;
};

class IRegeneratableOnlineIdentity {
public:
    virtual ~IRegeneratableOnlineIdentity() = default;
    virtual std::string RegenerateUniqueOnlineId() = 0;
};

class IPlatformAchievements {
public:
    virtual ~IPlatformAchievements() = default;
    virtual bool IsAchievementUnlocked(const std::string& achievementId) = 0;
    virtual void UpdateAchievementProgress(const std::string& achievementId, std::int32_t progress) = 0;
    virtual void ResetAllProgress() = 0;
};

class IPlatformVirtualKeyboard {
public:
    virtual ~IPlatformVirtualKeyboard() = default;
    /// Raised with the text the player submitted on the keyboard; subscribing returns the handle that
    /// unsubscribes.
    virtual Event<const std::string&>& OnTextSubmitted() = 0;
    virtual void OpenKeyboard(const std::string& currentText) = 0;
    virtual void CloseKeyboard() = 0;
};

class IPlatformSession {
public:
    virtual ~IPlatformSession() = default;
    virtual IPlatformOnlineIdentity& OnlineIdentity() = 0;
    virtual IPlatformAchievements& Achievements() = 0;
    virtual IPlatformVirtualKeyboard& VirtualKeyboard() = 0;
};

/// The login id is the account's only credential: it lives in the owner-only preferences file and is
/// never logged or shown.
class PlatformOnlineIdentityGeneric : public IPlatformOnlineIdentity, public IRegeneratableOnlineIdentity {
public:
    static constexpr const char* kMainPrefName = "LoginID";

    static std::string MainPrefName() { return kMainPrefName; }
    /// The name an additional simulated player of a development session uses: its tags joined.
    static std::string VirtualPlayerPrefName(const std::vector<std::string>& tags);
    /// "LoginID": this program never runs as a simulated player.
    static std::string PrefNameInForce() { return MainPrefName(); }

    /// The stored id, made and stored on first need.
    std::string GetUniqueOnlineId() override;
    std::string GetPlatformProfileId() override { return GetUniqueOnlineId(); }
    /// A new random id, stored in place of the old one.
    std::string RegenerateUniqueOnlineId() override;

    /// A random version-4 UUID in lower case, 8-4-4-4-12 digits, from the system's secure random source.
    static std::string NewUuid();

private:
    Pref& PlayerPref();

    std::optional<Pref> _playerPref;
};

class PlatformAchievementsGeneric : public IPlatformAchievements {
public:
    bool IsAchievementUnlocked(const std::string&) override { return true; }
    void UpdateAchievementProgress(const std::string&, std::int32_t) override {}
    void ResetAllProgress() override {}
};

/// Text entry happens in the game's own text fields: opening does nothing and nothing is submitted.
class PlatformVirtualKeyboardGeneric : public IPlatformVirtualKeyboard {
public:
    /// Keeps its subscribers and is never raised.
    Event<const std::string&>& OnTextSubmitted() override { return _onTextSubmitted; }
    void OpenKeyboard(const std::string&) override {}
    void CloseKeyboard() override {}

private:
    Event<const std::string&> _onTextSubmitted;
};

/// Owns its three services; disposing it releases nothing, they live as long as the session.
class PlatformSessionGeneric : public IPlatformSession, public IDisposable {
public:
    void Dispose() override {}
    IPlatformOnlineIdentity& OnlineIdentity() override { return _identity; }
    IPlatformAchievements& Achievements() override { return _achievements; }
    IPlatformVirtualKeyboard& VirtualKeyboard() override { return _keyboard; }

private:
    PlatformOnlineIdentityGeneric _identity;
    PlatformAchievementsGeneric _achievements;
    PlatformVirtualKeyboardGeneric _keyboard;
};

namespace PlatformSessionFactory {
std::unique_ptr<PlatformSessionGeneric> CreatePlatformSession();
}

}  // namespace orvo

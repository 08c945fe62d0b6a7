// Stand-ins for what boot drives: a loading screen and an error view that record what they show, a front end
// that records its calls, an HTTP provider answering from a table, and a frame pump under a virtual clock.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "boot/boot_front_end.h"
#include "boot/error_presenter.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "foundation/http/web_request_provider.h"
#include "foundation/prefs/pref.h"

namespace orvo::test {

class FakeLoading final : public IUIBootLoading {
public:
    void ShowLoading(Observable<std::string> statusSource) override {
        ++shows;
        shown = true;
        subscription = statusSource.Subscribe([this](const std::string& key) { keys.push_back(key); });
    }
    void SetLocalization(const IBootLocalization& localization) override { this->localization = &localization; }
    void HideLoading() override {
        shown = false;
        subscription.Dispose();
    }

    std::vector<std::string> keys;
    bool shown = false;
    int shows = 0;
    const IBootLocalization* localization = nullptr;
    Disposable subscription;
};

class FakeErrorView final : public IErrorView {
public:
    void ShowView() override {
        shown = true;
        ++showCount;
    }
    void HideView() override { shown = false; }
    void SetHeaderText(const std::string& text) override { header = text; }
    void SetErrorText(const std::string& text) override { message = text; }
    void SetButtonText(const std::string& text) override { button = text; }
    Event<>& ButtonClicked() override { return clicked; }
    void Click() { clicked.Invoke(); }
    void Forget() {
        shown = false;
        showCount = 0;
        header.clear();
        message.clear();
        button.clear();
    }

    bool shown = false;
    int showCount = 0;
    std::string header, message, button;
    Event<> clicked;
};

class RecordingFrontEnd final : public IBootFrontEnd {
public:
    Task<> ReloadSharedScenes() override {
        calls.push_back("ReloadSharedScenes");
        co_return;
    }
    Task<> InitializeUI(IDataModel&, std::function<void()> reboot) override {
        calls.push_back("InitializeUI");
        this->reboot = std::move(reboot);
        co_return;
    }
    Task<> WarmUpEffects(std::function<void(const std::string&)> status) override {
        calls.push_back("WarmUpEffects");
        status("Boot/PreparingShaders");
        co_return;
    }
    void OpenUIPanel(const std::string& panelName) override { panels.push_back(panelName); }
    void DeinitializeUI() override { calls.push_back("DeinitializeUI"); }
    void StopAllAudio() override { calls.push_back("StopAllAudio"); }
    bool IsAudioBankLoaderEnabled() const override { return bankLoaderEnabled; }
    void EnableAudioBankLoader(const std::string& url) override {
        bankLoaderEnabled = true;
        storageUrl = url;
    }

    std::vector<std::string> calls;
    std::vector<std::string> panels;
    std::function<void()> reboot;
    bool bankLoaderEnabled = false;
    std::string storageUrl;
};

/// Answers GETs from a table of address → (status, body); anything else is a connection error.
class TableWebProvider final : public IWebRequestProvider {
public:
    Task<WebRequestResponse> SendMessageAsync(WebRequestMessage message) override {
        requested.push_back(message.Url);
        auto found = answers.find(message.Url);
        if (found == answers.end()) {
            co_return WebRequestResponse(ResultType::ConnectionError, 0, std::string("no route"), HeaderDictionary{},
                                         std::nullopt);
        }
        const std::string& body = found->second.second;
        co_return WebRequestResponse(ResultType::Success, found->second.first, std::nullopt, HeaderDictionary{},
                                     std::vector<std::uint8_t>(body.begin(), body.end()));
    }

    std::map<std::string, std::pair<int, std::string>> answers;
    std::vector<std::string> requested;
};

/// A virtual clock, a scheduler and a private preference store for one test.
class FrameFixture : public ::testing::Test {
protected:
    FrameFixture() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        PrefsStore::SetMain(&prefs);
    }
    ~FrameFixture() override {
        PrefsStore::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// Runs frames of `seconds` of virtual time each until `done` holds or `frames` have run.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000, double seconds = 1.0 / 30) {
        for (int i = 0; i < frames && !done(); ++i) {
            Frame(seconds);
        }
        return done();
    }
    void Frame(double seconds = 1.0 / 30) {
        // Real work (file reads, the loopback server) finishes in real time: give it a moment.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        clock.BeginFrame(seconds);
        scheduler.RunFrameStart();
        scheduler.RunEndOfFrame();
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    orvo::testing::TempFolder folder;
    PrefsStore prefs{folder / "prefs.json"};
};

}  // namespace orvo::test

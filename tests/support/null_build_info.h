// A build-info strip that shows nothing: a test derives from it and overrides what it listens to.
#pragma once
#include "foundation/logging/debug_build_info.h"

namespace orvo::testing {

class NullBuildInfoPresenter : public IDebugBuildInfoPresenter {
public:
    void Toggle(bool) override {}
    void SetEnvinronmentInfo(const std::string&) override {}
    void SetMetaServerTag(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetMMR(int) override {}
    void SetConfigHash(const std::string&) override {}
    void SetStatus(const std::string&) override {}
    void SetGameMode(const std::string&) override {}
    void SetGameTimeOverride(const std::string&) override {}
    void GameSessionShow(const std::string&, const std::string&) override {}
    void GameSessionHide() override {}
    void GameSessionSetServerInfo(const std::string&) override {}
    void SetNetworkRoundTrip(std::optional<double>) override {}
    void Clear() override {}
};

/// Listens with `presenter` while in scope; the strip hears nobody afterwards, even when a test's check
/// returns early, so no later test reports to a presenter that is gone.
class BuildInfoPresenterScope {
public:
    explicit BuildInfoPresenterScope(IDebugBuildInfoPresenter* presenter) { DebugBuildInfo::SetPresenter(presenter); }
    ~BuildInfoPresenterScope() { DebugBuildInfo::SetPresenter(nullptr); }
    BuildInfoPresenterScope(const BuildInfoPresenterScope&) = delete;
    BuildInfoPresenterScope& operator=(const BuildInfoPresenterScope&) = delete;
};

}  // namespace orvo::testing

// The connection manager's walk over its monitors each frame: a monitor whose event drops the list (the
// match ends, or the monitoring starts again) is still alive until its own Update has returned, the walk
// stops at the dropped list, and a monitor that reports an end blocks the rest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/session/connection/connection_status_manager.h"

namespace orvo {
namespace {

struct Journal {
    std::vector<std::string> lines;
};

class ScriptedMonitor : public IConnectionStatusMonitor {
public:
    ScriptedMonitor(std::string name, Journal& journal, std::function<void()> onUpdate,
                    ConnectionMonitorUpdateResult result)
        : _name(std::move(name)), _journal(journal), _onUpdate(std::move(onUpdate)), _result(result) {}
    ~ScriptedMonitor() override { _journal.lines.push_back(_name + " gone"); }

    ConnectionMonitorUpdateResult Update() override {
        _journal.lines.push_back(_name + " update");
        if (_onUpdate)
            _onUpdate();
        _journal.lines.push_back(_name + " returns");  // reads the monitor after its event: it must be alive
        return _result;
    }
    void OnPlayerJoined(NetworkRunner&, PlayerRef) override {}
    void OnPlayerLeft(NetworkRunner&, PlayerRef) override {}
    void Deinit() override { _journal.lines.push_back(_name + " deinit"); }

private:
    std::string _name;
    Journal& _journal;
    std::function<void()> _onUpdate;
    ConnectionMonitorUpdateResult _result;
};

TEST(ConnectionStatusManager, AMonitorThatDropsTheListOutlivesItsUpdateAndTheWalkStopsThere) {
    using Result = ConnectionMonitorUpdateResult;
    struct Case {
        const char* what;
        // What the first monitor's Update does to the manager.
        std::function<void(ConnectionStatusManager&)> drop;
        std::vector<std::string> expected;
        bool enabledAfter;
    };
    const std::vector<Case> cases = {
        {"the match ends",
         [](ConnectionStatusManager& manager) { manager.Deinit(); },
         {"A update", "A deinit", "B deinit", "B gone", "A returns", "A gone"},
         false},
        {"the monitoring starts again",
         [](ConnectionStatusManager& manager) { manager.Init(); },
         {"A update", "B gone", "A returns", "A gone"},
         true},
        {"nothing changes", nullptr, {"A update", "A returns", "B update", "B returns"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal journal;
        ConnectionStatusManager manager;
        manager.Init();
        auto drop = c.drop ? std::function<void()>([&] { c.drop(manager); }) : std::function<void()>();
        manager.AddConnectionHandler(std::make_shared<ScriptedMonitor>("A", journal, drop, Result::Continue));
        manager.AddConnectionHandler(std::make_shared<ScriptedMonitor>("B", journal, nullptr, Result::Continue));
        manager.Update();
        EXPECT_EQ(journal.lines, c.expected);
        EXPECT_EQ(manager.IsUpdateEnabled(), c.enabledAfter);
    }
}

TEST(ConnectionStatusManager, TheFirstMonitorToReportAnEndBlocksEveryLaterUpdate) {
    Journal journal;
    ConnectionStatusManager manager;
    manager.Init();
    manager.AddConnectionHandler(std::make_shared<ScriptedMonitor>("A", journal, nullptr,
                                                                   ConnectionMonitorUpdateResult::BlockUpdate));
    manager.AddConnectionHandler(
        std::make_shared<ScriptedMonitor>("B", journal, nullptr, ConnectionMonitorUpdateResult::Continue));
    manager.Update();
    manager.Update();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A update", "A returns"}));
    EXPECT_FALSE(manager.IsUpdateEnabled());
}

}  // namespace
}  // namespace orvo

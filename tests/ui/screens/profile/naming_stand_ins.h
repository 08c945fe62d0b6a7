// Stand-ins for what a rename needs of the session: a platform whose on-screen keyboard records what it is
// asked and submits what the test types, and the fixture's model with the offline session's profanity
// check (every name accepted), counting the renames it runs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/platform/platform_session.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/model/commands/commands.h"
#include "support/wrapped_data_model.h"
#include "ui/framework/ui_fixture.h"

namespace orvo::test {

class RecordingKeyboard final : public IPlatformVirtualKeyboard {
public:
    Event<const std::string&>& OnTextSubmitted() override { return submitted; }
    void OpenKeyboard(const std::string&) override { ++opened; }
    void CloseKeyboard() override { ++closed; }
    Event<const std::string&> submitted;
    int opened = 0, closed = 0;
};

class KeyboardPlatform final : public IPlatformSession {
public:
    IPlatformOnlineIdentity& OnlineIdentity() override { return generic.OnlineIdentity(); }
    IPlatformAchievements& Achievements() override { return generic.Achievements(); }
    IPlatformVirtualKeyboard& VirtualKeyboard() override { return keyboard; }
    PlatformSessionGeneric generic;
    RecordingKeyboard keyboard;
};

class NamingModel final : public WrappedDataModel, public IDataModelOperations {
public:
    explicit NamingModel(FixtureDataModel& inner) : WrappedDataModel(inner) {}
    IDataModelOperations& Ops() override { return *this; }
    std::shared_ptr<IProfanityFilterFacade> ProfanityFilter() const override { return _filter; }
    IPlatformSession* Platform() const override { return &platform; }
    bool Run(std::shared_ptr<IModelCommand> command) override {
        if (auto* rename = dynamic_cast<Cmd_SetPlayerName*>(command.get()))
            names.push_back(rename->NewUserName);
        return _inner.Ops().Run(std::move(command));
    }
    std::vector<std::string> names;
    mutable KeyboardPlatform platform;

private:
    std::shared_ptr<IProfanityFilterFacade> _filter = std::make_shared<ProfanityFilterFacadeDummy>();
};

}  // namespace orvo::test

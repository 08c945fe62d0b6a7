// orvo-lab's subcommands: each lives in its own file and registers itself with ORVO_LAB_COMMAND.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orvo::lab {

struct LabCommand {
    std::string name;
    std::string summary;
    std::function<int(const std::vector<std::string>& arguments)> run;
};

bool RegisterLabCommand(LabCommand command);
const std::vector<LabCommand>& LabCommands();

}  // namespace orvo::lab

#define ORVO_LAB_COMMAND(NAME, SUMMARY, FUNCTION) \
    static const bool orvoLabCommand_##FUNCTION = ::orvo::lab::RegisterLabCommand({NAME, SUMMARY, FUNCTION})

/*
 * Picks a subcommand by its first argument and returns that command's exit code. Commands add
 * themselves to a shared list during static initialisation, so the list is filled before main
 * searches it.
 */
#include <cstdio>

#include "apps/orvo-lab/lab_command.h"

namespace orvo::lab {

static std::vector<LabCommand>& Commands() {
    // Built on first use, since registrations in other source files may run before this file's own
    // statics are ready.
    static std::vector<LabCommand> commands;
    return commands;
}

bool RegisterLabCommand(LabCommand command) {
    Commands().push_back(std::move(command));
    return true;
}

const std::vector<LabCommand>& LabCommands() {
    return Commands();
}

}  // namespace orvo::lab

int main(int argc, char** argv) {
    using namespace orvo::lab;
    if (argc >= 2) {
        for (const LabCommand& command : LabCommands()) {
            if (command.name == argv[1]) {
                return command.run(std::vector<std::string>(argv + 2, argv + argc));
            }
        }
        // An unknown name falls through to the usage list and shares its exit code 2.
        std::fprintf(stderr, "orvo-lab: unknown command \"%s\"\n", argv[1]);
    }
    std::fprintf(stderr, "usage: orvo-lab <command> [arguments]\n");
    for (const LabCommand& command : LabCommands()) {
        std::fprintf(stderr, "  %-8s %s\n", command.name.c_str(), command.summary.c_str());
    }
    return 2;
}

// What the machine offers: processors, memory, graphics, and the process's environment and command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace orvo {

struct SystemInfo {
    int processorCount = 1;
    int memoryMegabytes = 0;
    std::string gpuName;  // empty until a window made a GL context
    std::string operatingSystem;
    std::string deviceModel;
};

namespace System {

SystemInfo Info();
/// The window records its GL renderer here.
void SetGpuName(std::string name);

}  // namespace System

namespace Environment {

std::optional<std::string> Get(const std::string& name);
void Set(const std::string& name, const std::string& value);
void Unset(const std::string& name);

}  // namespace Environment

/// The program's arguments, recorded once by main.
namespace CommandLine {

void Set(int argc, const char* const* argv);
void Set(std::vector<std::string> arguments);
/// Every argument, the program's own name first.
const std::vector<std::string>& Arguments();
/// Whether an argument equals `flag` exactly ("-runSmokeTests", "--online").
bool Has(const std::string& flag);
/// The argument after `flag`, or the text after "flag=" in one argument.
std::optional<std::string> ValueOf(const std::string& flag);

}  // namespace CommandLine

}  // namespace orvo

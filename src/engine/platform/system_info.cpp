/*
 * Gathers machine facts from the C++ runtime, uname, /proc and /sys, and keeps two process-wide
 * values that callers fill in: the GPU name and the argument list. Info reads its sources anew at
 * each call, and one that can't be read leaves a default or a fallback instead of raising an
 * error.
 */
#include "engine/platform/system_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace orvo {
namespace {

std::mutex g_mutex;
std::string g_gpuName;
std::vector<std::string> g_arguments;

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Each pass reads a label and a number, then skips the rest of the line with its unit. "MemTotal:
// 16384000 kB" gives 16384000 / 1024 = 16000; without the file or the label the result is 0.
long MemoryMegabytes() {
    std::ifstream in("/proc/meminfo");
    std::string label;
    long kilobytes = 0;
    while (in >> label >> kilobytes) {
        if (label == "MemTotal:") {
            return kilobytes / 1024;
        }
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

}  // namespace

SystemInfo System::Info() {
    SystemInfo info;
    // hardware_concurrency may answer 0 when it can't tell.
    info.processorCount = std::max(1u, std::thread::hardware_concurrency());
    info.memoryMegabytes = static_cast<int>(MemoryMegabytes());
    {
        std::lock_guard lock(g_mutex);
        info.gpuName = g_gpuName;
    }
    // Zeroed, so a failed uname leaves machine an empty string for the fallback below.
    utsname names{};
    if (uname(&names) == 0) {
        info.operatingSystem = fmt::format("{} {}", names.sysname, names.release);
    }
    info.deviceModel = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (info.deviceModel.empty()) {
        info.deviceModel = names.machine;
    }
    return info;
}

void System::SetGpuName(std::string name) {
    std::lock_guard lock(g_mutex);
    g_gpuName = std::move(name);
}

// Copies the text, since a later Set may invalidate getenv's pointer. An unset variable gives
// nullopt, which differs from one set to nothing.
std::optional<std::string> Environment::Get(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Environment::Set(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

void Environment::Unset(const std::string& name) {
    ::unsetenv(name.c_str());
}

void CommandLine::Set(int argc, const char* const* argv) {
    Set(std::vector<std::string>(argv, argv + argc));
}

void CommandLine::Set(std::vector<std::string> arguments) {
    std::lock_guard lock(g_mutex);
    g_arguments = std::move(arguments);
}

const std::vector<std::string>& CommandLine::Arguments() {
    return g_arguments;
}

bool CommandLine::Has(const std::string& flag) {
    return std::find(g_arguments.begin(), g_arguments.end(), flag) != g_arguments.end();
}

// The first match wins. For the flag "-port", both "-port 80" and "-port=80" give "80", while
// "-ports=80" doesn't match because 's' stands where '=' must. A flag in last place with no "="
// gives nullopt.
std::optional<std::string> CommandLine::ValueOf(const std::string& flag) {
    for (size_t i = 1; i < g_arguments.size(); ++i) {
        const std::string& argument = g_arguments[i];
        if (argument == flag && i + 1 < g_arguments.size()) {
            return g_arguments[i + 1];
        }
        if (argument.size() > flag.size() && argument.starts_with(flag) && argument[flag.size()] == '=') {
            return argument.substr(flag.size() + 1);
        }
    }
    return std::nullopt;
}

}  // namespace orvo

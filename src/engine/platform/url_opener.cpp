/*
 * Lets a link through only if it passes IsWebUrl or IsMailtoUrl, then starts the opener program as
 * a child process. Open doesn't wait for the child: a detached thread collects its exit status,
 * which is dropped. The mutex guards the program name, so SetOpenerProgram may replace it while
 * another thread opens a link.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace orvo::UrlOpener {
namespace {

std::mutex g_mutex;
std::string g_program = "xdg-open";

// Text without a colon gives an empty scheme, which neither check accepts. The byte goes to
// tolower as unsigned, since a negative value is undefined there.
std::string LowerScheme(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') {
            return scheme;
        }
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return {};
}

bool HasNoBlanks(const std::string& url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        // With a signed char, the bytes of UTF-8 letters would be negative and count as blanks.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

}  // namespace

bool IsWebUrl(const std::string& url) {
    std::string scheme = LowerScheme(url);
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    // Lower-casing keeps the length, so the scheme's size fits the original text too: "https" has
    // 5 letters and the rest begins at 6, after the colon.
    std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
    if (!rest.starts_with("//")) {
        return false;
    }
    rest.remove_prefix(2);
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    if (authority.empty() || authority.front() == '@' || authority.front() == ':') {
        return false;
    }
    return HasNoBlanks(url);
}

bool IsMailtoUrl(const std::string& url) {
    if (LowerScheme(url) != "mailto") {
        return false;
    }
    std::string_view address = std::string_view(url).substr(7);
    // Cuts off the query, so an '@' found only there doesn't count as an address.
    address = address.substr(0, address.find('?'));
    return !address.empty() && address.find('@') != std::string_view::npos && HasNoBlanks(url);
}

bool Open(const std::string& url) {
    if (!IsWebUrl(url) && !IsMailtoUrl(url)) {
        Log::Warning("platform", "Refused to open \"{}\": only http, https and mailto links are opened", url);
        return false;
    }
    std::string program;
    {
        std::lock_guard lock(g_mutex);
        program = g_program;
    }
    // An argument vector: the link reaches the opener as one argument, whatever characters it holds.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // Searches PATH, and returns the error number itself instead of setting errno.
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("platform", "Could not start {} to open a link: {}", program, std::strerror(error));
        return false;
    }
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);  // reaped so that no zombie stays behind
    }).detach();
    return true;
}

void SetOpenerProgram(std::string program) {
    std::lock_guard lock(g_mutex);
    g_program = std::move(program);
}

}  // namespace orvo::UrlOpener

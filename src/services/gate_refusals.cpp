/*
 * Builds a short HTTP refusal and sends it with a single non-blocking call, the status phrase
 * coming from a small fixed table.
 */
#include "services/gate_refusals.h"

#include <sys/socket.h>
#include <sys/types.h>

namespace orvo {

namespace {

const char* ReasonOf(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 416:
            return "Range Not Satisfiable";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        default:
            // Covers 503 and also any status not listed above, so a new status needs its own case.
            return "Service Unavailable";
    }
}

}  // namespace

std::string RefusalText(int status, const std::string& text) {
    // The added 1 counts the closing newline: the text "Busy" is announced and sent as 5 bytes.
    return "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(text.size() + 1) + (status == 429 || status == 503 ? "\r\nRetry-After: 1" : "") +
           "\r\nConnection: close\r\n\r\n" + text + "\n";
}

void SendRefusal(int fd, int status, const std::string& text) {
    const std::string answer = RefusalText(status, text);
    // MSG_NOSIGNAL keeps a connection the client has closed from raising SIGPIPE. The socket is
    // left open for the caller.
    [[maybe_unused]] const ssize_t ignored =
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace orvo

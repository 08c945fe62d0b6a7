/*
 * Fills a buffer from the kernel's random source and spells it as hex, two digits a byte, so 16
 * bytes give 32 characters.
 */
#include "metagame/client/online/random_id.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace orvo {

std::string RandomHexId(std::size_t bytes) {
    std::vector<std::uint8_t> raw(bytes);
    std::size_t done = 0;
    // A call may return fewer bytes than asked for, so each one goes on behind those already
    // there.
    while (done < bytes) {
        const ssize_t got = ::getrandom(raw.data() + done, bytes - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("The system's random source failed");
        }
        done += static_cast<std::size_t>(got);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (std::uint8_t byte : raw) {
        // High half first: 0xA7 becomes "a7".
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

}  // namespace orvo

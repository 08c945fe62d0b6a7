// orvo-host's match record comes from whoever starts the host: reading it either refuses with
// std::invalid_argument or gives a record that writes to a text the reader reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "match/session/host/gameplay_data_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    orvo::GameplayData read;
    try {
        read = orvo::ReadGameplayData(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    const std::string written = orvo::WriteGameplayData(read);
    if (orvo::WriteGameplayData(orvo::ReadGameplayData(written)) != written) {
        std::abort();  // the record does not survive its own writer and reader
    }
    return 0;
}

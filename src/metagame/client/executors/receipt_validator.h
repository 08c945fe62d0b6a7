// Who checks a store receipt before its purchase is granted: the meta-game server online, the server
// emulation offline. A valid answer carries the token the claim command must present.
#pragma once
#include "engine/core/task.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class IReceiptValidator {
public:
    virtual ~IReceiptValidator() = default;
    /// Throws when the check could not be made now (no answer); an invalid receipt is an answer.
    virtual Task<IapValidationResponse> ValidateReceipt(IapReceipt receipt) = 0;
};

}  // namespace orvo

// The match's rules of passing and tackling as the footballers reach them: slots the running match fills
// (null outside a match; the footballers then kick nothing that needs them).
#pragma once

namespace orvo {

class IGameplayUtilsPassing;
class IGameplayUtilsTackling;

struct BallPlayRules {
    static inline const IGameplayUtilsPassing* Passing = nullptr;
    static inline const IGameplayUtilsTackling* Tackling = nullptr;
};

}  // namespace orvo

// The data every state of one machine shares; each machine derives its own.
#pragma once

namespace orvo {

class StateMachineData {
public:
    virtual ~StateMachineData() = default;

protected:
    StateMachineData() = default;
};

}  // namespace orvo

// A container that disposes everything added to it in one call, last added first.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "foundation/lifetime/disposable_interface.h"

namespace orvo {

/// Holds shared references: an entry may be owned elsewhere too. The owner calls Dispose at teardown;
/// destroying the container disposes nothing by itself. Main thread only.
class DisposableContainerBase : public IDisposable {
public:
    DisposableContainerBase() = default;
    DisposableContainerBase(const DisposableContainerBase&) = delete;
    DisposableContainerBase& operator=(const DisposableContainerBase&) = delete;

    /// Pushes the entry; a null entry is kept and skipped by Dispose.
    void Add(std::shared_ptr<IDisposable> disposable);
    /// Takes over a subscription or registration handle.
    void Add(Disposable handle);

    /// Pops and disposes entries until none is left, so entries added meanwhile are disposed too. An entry
    /// that throws is already removed; the error propagates and the entries below it wait for the next
    /// Dispose. The container stays usable.
    void Dispose() override;

    bool IsEmpty() const { return m_DisposablesStack.empty(); }
    /// The entries still held, first added first.
    const std::vector<std::shared_ptr<IDisposable>>& Entries() const { return m_DisposablesStack; }

private:
    std::vector<std::shared_ptr<IDisposable>> m_DisposablesStack;  // the top is the back
};

}  // namespace orvo

// The AI's lock-free weak handle answers what a Ref answers: the target while it lives, null once it is
// destroyed or freed, and the same error for an object no shared_ptr owns.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "match/ai/shared/live_ref.h"

namespace orvo::ai {
namespace {

TEST(LiveRef, AnswersAsARefDoesThroughDestructionAndRelease) {
    auto object = std::make_shared<Object>();
    LiveRef<Object> live(object.get());
    Ref<Object> ref(object.get());
    EXPECT_EQ(live.Get(), object.get());
    object->MarkDestroyed();
    EXPECT_EQ(live.Get(), nullptr) << "destroyed, still allocated";
    EXPECT_EQ(live.Get(), ref.Get());

    auto second = std::make_shared<Object>();
    LiveRef<Object> released(second.get());
    second.reset();
    EXPECT_EQ(released.Get(), nullptr) << "freed by its owner";
    EXPECT_EQ(LiveRef<Object>().Get(), nullptr);
    EXPECT_EQ(LiveRef<Object>(nullptr).Get(), nullptr);

    Object unowned;
    EXPECT_THROW(LiveRef<Object>{&unowned}, std::bad_weak_ptr);
    EXPECT_THROW(Ref<Object>{&unowned}, std::bad_weak_ptr);
}

}  // namespace
}  // namespace orvo::ai

/*
 * Copies values of described types into blocks of 32-bit words and back. The first request for a
 * type turns its description into a list of copy steps, a record's list being assembled from those
 * of its fields, and the finished plan is hung on the type for later calls. Write and Read then
 * run the steps, or walk the description for a record whose field offsets could not be measured;
 * both routes have to produce the same words, since Count serves both. Codecs for opaque types sit
 * in one table that plan building and the walk both consult, so a codec must be registered before
 * the first plan that needs it is asked for.
 */
#include "engine/net/state_words.h"

#include <bit>
#include <deque>
#include <map>
#include <mutex>

namespace orvo::state_words {
namespace {

// A plan copies 64-bit values and vectors as raw words: the words are little-endian by definition.
static_assert(std::endian::native == std::endian::little);

// A function-local static is made on first use, so a registration that runs during static
// initialisation finds the map ready whatever the order of the source files. The key is the
// description's address, not its name.
std::map<const TypeInfo*, WordCodec>& Codecs() {
    static std::map<const TypeInfo*, WordCodec> codecs;
    return codecs;
}

// The returned pointer stays valid while other codecs are added, because a std::map does not move
// its nodes.
const WordCodec* FindCodec(const TypeInfo& type) {
    auto it = Codecs().find(&type);
    return it == Codecs().end() ? nullptr : &it->second;
}

// Being noreturn, it can end a switch case or a branch without a return after it: control does not
// run on into the next case.
[[noreturn]] void Unsupported(const TypeInfo& type) {
    throw TypeError(
        fmt::format("{} cannot be networked: use a fixed-size value (NetworkString, NetworkArray, "
                    "NetworkLinkedList, ids or records of numbers)",
                    type.Name()));
}

// The types passed here have their own StateWords specialisations, which convert directly. The
// general template would go through a plan and lead back into this code.
template <typename T>
void WriteScalar(const void* value, std::uint32_t* words) {
    StateWords<T>::Write(*static_cast<const T*>(value), words);
}
template <typename T>
void ReadScalar(const std::uint32_t* words, void* value) {
    *static_cast<T*>(value) = StateWords<T>::Read(words);
}

// Low half first, which is what a raw copy gives on a little-endian machine: 0x0000000100000002
// becomes the words 2, 1.
void Write64(std::uint64_t bits, std::uint32_t* words) {
    words[0] = static_cast<std::uint32_t>(bits);
    words[1] = static_cast<std::uint32_t>(bits >> 32);
}
std::uint64_t Read64(const std::uint32_t* words) {
    return words[0] | (static_cast<std::uint64_t>(words[1]) << 32);
}

// ---------------------------------------------------------------------------------------------- plans

using Op = PlanStep::Op;

/// Appends `step`, merging it into the previous copy when both are contiguous in the value and the words.
void Append(std::vector<PlanStep>& steps, PlanStep step) {
    // A vec3 at byte 0, word 0 followed by a float at byte 12, word 3 becomes one copy of 4 words.
    // With padding the bytes do not meet: after that vec3, a double at byte 16 gets its own step,
    // since 0 + 4 * 3 is not 16.
    if (step.op == Op::Copy && !steps.empty()) {
        PlanStep& last = steps.back();
        if (last.op == Op::Copy && last.bytes + 4 * last.words == step.bytes &&
            last.word + last.words == step.word) {
            last.words += step.words;
            return;
        }
    }
    steps.push_back(step);
}

/// The steps of a value that is not a record, at byte and word 0; its word count in `words`.
PlanStep LeafStep(const TypeInfo& type, std::size_t& words) {
    words = 1;
    switch (type.Kind()) {
        // Kinds narrower than a word have their own ops because a 4-byte copy would read or
        // overwrite the bytes next to the field.
        case TypeKind::Bool:
            return {Op::Bool};
        case TypeKind::Int8:
            return {Op::Int8};
        case TypeKind::UInt8:
            return {Op::UInt8};
        case TypeKind::Int16:
            return {Op::Int16};
        case TypeKind::UInt16:
            return {Op::UInt16};
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Float:
            return {Op::Copy, 0, 0, 1};
        case TypeKind::Enum:
            if (type.Size() == 4 || type.Size() == 8) {
                // A word (or two) holds the enumerator's bits as they are, whatever its signedness.
                words = type.Size() / 4;
                return {Op::Copy, 0, 0, static_cast<std::uint32_t>(words)};
            }
            if (type.Size() > 8)
                Unsupported(type);
            return {Op::Enum, 0, 0, 0, &type};  // sign-extended through the enumeration's own access
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Double:
        case TypeKind::Vec2:
            words = 2;
            return {Op::Copy, 0, 0, 2};
        case TypeKind::Vec3:
            words = 3;
            return {Op::Copy, 0, 0, 3};
        case TypeKind::Vec4:
        case TypeKind::Quat:
            words = 4;
            return {Op::Copy, 0, 0, 4};
        case TypeKind::Opaque:
            // The step takes copies of the codec's functions, so running the plan needs no lookup,
            // and registering another codec later does not change a plan already built.
            if (const WordCodec* codec = FindCodec(type)) {
                words = codec->words;
                return {Op::Codec, 0, 0, 0, nullptr, codec->write, codec->read};
            }
            Unsupported(type);
        default:
            Unsupported(type);
    }
}

/// A record's fields, bases first, at the offsets a default value of it has.
void BuildRecordPlan(const TypeInfo& type, Plan& plan) {
    std::vector<const FieldInfo*> fields = type.AllFields();
    // Offsets are measured on a live default value, which has to stay alive until the loop ends.
    // Without one, start stays null and the first field switches the plan to field-by-field
    // copying.
    std::shared_ptr<void> sample = type.IsAbstract() || type.IsObject() ? nullptr : type.MakeValue();
    auto* start = static_cast<std::uint8_t*>(sample.get());
    std::uint32_t word = 0;
    for (const FieldInfo* field : fields) {
        const Plan& inner = PlanOf(*field->type);  // throws for a field that cannot be networked
        std::uint8_t* at = nullptr;
        if (start != nullptr) {
            void* owner = type.UpcastTo(start, *field->declaringType);
            at = owner != nullptr ? static_cast<std::uint8_t*>(field->In(owner)) : nullptr;
        }
        // An offset counts only if the whole field lies inside the sample. A field that is itself
        // copied by fields has no steps to take over, so it makes the enclosing record by-fields
        // too.
        if (at == nullptr || at < start || at + field->type->Size() > start + type.Size() || inner.byFields)
            plan.byFields = true;
        if (!plan.byFields) {
            auto offset = static_cast<std::uint32_t>(at - start);
            // The inner steps count from the field's own start, so both positions are shifted to
            // the record's. For bool, vec3, int32 at bytes 0, 4 and 16 the words are 0, 1 and 4,
            // and the last two fields merge into one copy of 4 words.
            for (PlanStep step : inner.steps) {
                step.bytes += offset;
                step.word += word;
                Append(plan.steps, step);
            }
        }
        // Counted even after the plan has turned by-fields: the word total is still needed, and
        // later fields must still get their chance to throw.
        word += static_cast<std::uint32_t>(inner.words);
    }
    plan.words = word;
    // Steps gathered before the unmeasurable field cover just part of the record.
    if (plan.byFields)
        plan.steps.clear();
}

}  // namespace

const Plan& PlanOf(const TypeInfo& type) {
    if (const void* built = type.DerivedLayout())
        return *static_cast<const Plan*>(built);
    // Recursive: a record's plan is made of its fields' plans. Plans live as long as the types.
    static std::recursive_mutex mutex;
    // A deque keeps its elements in place as it grows at the end, so the pointers stored on the
    // types and the references held by outer calls remain valid.
    static std::deque<Plan> plans;
    std::lock_guard lock(mutex);
    // Another thread may have finished this plan while this one waited for the lock.
    if (const void* built = type.DerivedLayout())
        return *static_cast<const Plan*>(built);
    Plan plan;
    plan.type = &type;
    if (type.Kind() == TypeKind::Class) {
        BuildRecordPlan(type, plan);
    } else {
        plan.steps.push_back(LeafStep(type, plan.words));
    }
    // Reached only when building succeeded. After a throw nothing is kept, and the next request
    // tries again.
    const Plan& kept = plans.emplace_back(std::move(plan));
    type.SetDerivedLayout(&kept);
    return kept;
}

namespace {

/// Copies one scalar between the value and its words: into the words when `ToWords`, else out of them.
template <typename T, bool ToWords>
void CopyScalar(void* value, std::uint32_t* words) {
    if constexpr (ToWords) {
        WriteScalar<T>(value, words);
    } else {
        ReadScalar<T>(words, value);
    }
}

/// Runs a plan in either direction; the side copied from is only read.
template <bool ToWords>
void Run(const Plan& plan, std::uint8_t* value, std::uint32_t* words) {
    // Steps do not depend on each other, and a record without fields has none, so nothing is
    // copied.
    for (const PlanStep& step : plan.steps) {
        std::uint8_t* at = value + step.bytes;
        std::uint32_t* word = words + step.word;
        switch (step.op) {
            case Op::Copy:
                if constexpr (ToWords) {
                    // memcpy moves the bytes whatever type the merged fields have, so one step can
                    // span floats and integers alike.
                    std::memcpy(word, at, 4 * std::size_t{step.words});
                } else {
                    std::memcpy(at, word, 4 * std::size_t{step.words});
                }
                break;
            case Op::Bool:
                CopyScalar<bool, ToWords>(at, word);
                break;
            case Op::Int8:
                CopyScalar<std::int8_t, ToWords>(at, word);
                break;
            case Op::UInt8:
                CopyScalar<std::uint8_t, ToWords>(at, word);
                break;
            case Op::Int16:
                CopyScalar<std::int16_t, ToWords>(at, word);
                break;
            case Op::UInt16:
                CopyScalar<std::uint16_t, ToWords>(at, word);
                break;
            case Op::Enum:
                if constexpr (ToWords) {
                    word[0] = static_cast<std::uint32_t>(step.type->ReadEnum(at));
                } else {
                    // The word is taken as signed before widening, so 0xFFFFFFFF comes back as -1
                    // and not as 4294967295.
                    step.type->WriteEnum(at, static_cast<std::int32_t>(word[0]));
                }
                break;
            case Op::Codec:
                if constexpr (ToWords) {
                    step.write(at, word);
                } else {
                    step.read(word, at);
                }
                break;
        }
    }
}

}  // namespace

// The caller provides room for plan.words words; no size is checked here. The const_cast merely
// lets one template serve both directions.
void Write(const Plan& plan, const void* value, std::uint32_t* words) {
    if (plan.byFields)
        return WriteByFields(*plan.type, value, words);
    Run<true>(plan, static_cast<std::uint8_t*>(const_cast<void*>(value)), words);
}

void Read(const Plan& plan, const std::uint32_t* words, void* value) {
    if (plan.byFields)
        return ReadByFields(*plan.type, words, value);
    Run<false>(plan, static_cast<std::uint8_t*>(value), const_cast<std::uint32_t*>(words));
}

// Registering a type again replaces its codec for the by-fields walk and for plans built
// afterwards.
void RegisterCodec(const TypeInfo& type, WordCodec codec) {
    Codecs()[&type] = codec;
}

// Builds the plan if there is none yet, so it throws TypeError for a type that cannot be
// networked.
std::size_t Count(const TypeInfo& type) {
    return PlanOf(type).words;
}

void Write(const TypeInfo& type, const void* value, std::uint32_t* words) {
    Write(PlanOf(type), value, words);
}

void Read(const TypeInfo& type, const std::uint32_t* words, void* value) {
    Read(PlanOf(type), words, value);
}

// ---------------------------------------------------------------------------------------------- by fields

namespace {

/// The description walked field by field, in either direction (as Run).
template <bool ToWords>
void ByFields(const TypeInfo& type, void* value, std::uint32_t* words) {
    switch (type.Kind()) {
        case TypeKind::Bool:
            return CopyScalar<bool, ToWords>(value, words);
        case TypeKind::Int8:
            return CopyScalar<std::int8_t, ToWords>(value, words);
        case TypeKind::UInt8:
            return CopyScalar<std::uint8_t, ToWords>(value, words);
        case TypeKind::Int16:
            return CopyScalar<std::int16_t, ToWords>(value, words);
        case TypeKind::UInt16:
            return CopyScalar<std::uint16_t, ToWords>(value, words);
        case TypeKind::Int32:
            return CopyScalar<std::int32_t, ToWords>(value, words);
        case TypeKind::UInt32:
            return CopyScalar<std::uint32_t, ToWords>(value, words);
        case TypeKind::Float:
            return CopyScalar<float, ToWords>(value, words);
        case TypeKind::Enum:
            if constexpr (ToWords) {
                auto raw = static_cast<std::uint64_t>(type.ReadEnum(value));
                // Gives the same words as the plan: one for enumerations up to 4 bytes, where -1
                // is stored as 0xFFFFFFFF, and two for 8 bytes, low half first.
                if (type.Size() <= 4) {
                    words[0] = static_cast<std::uint32_t>(raw);
                } else {
                    Write64(raw, words);
                }
            } else {
                std::int64_t raw = type.Size() <= 4 ? static_cast<std::int32_t>(words[0])
                                                    : static_cast<std::int64_t>(Read64(words));
                type.WriteEnum(value, raw);
            }
            return;
        case TypeKind::Int64:
        case TypeKind::UInt64:
        case TypeKind::Double: {
            std::uint64_t bits;
            if constexpr (ToWords) {
                // Copying the bits treats integers and doubles alike: 1.0 has the bits
                // 0x3FF0000000000000 and becomes the words 0 and 0x3FF00000.
                std::memcpy(&bits, value, 8);
                Write64(bits, words);
            } else {
                bits = Read64(words);
                std::memcpy(value, &bits, 8);
            }
            return;
        }
        case TypeKind::Vec2:
            return CopyScalar<glm::vec2, ToWords>(value, words);
        case TypeKind::Vec3:
            return CopyScalar<glm::vec3, ToWords>(value, words);
        case TypeKind::Vec4:
            return CopyScalar<glm::vec4, ToWords>(value, words);
        case TypeKind::Quat:
            return CopyScalar<glm::quat, ToWords>(value, words);
        case TypeKind::Class:
            for (const FieldInfo* field : type.AllFields()) {
                // A field is located from the address of the class that declares it, which for an
                // inherited field can differ from the record's own address.
                void* owner = type.UpcastTo(value, *field->declaringType);
                ByFields<ToWords>(*field->type, field->In(owner), words);
                // Moves this call's own copy of the pointer past the field; the caller advances by
                // the whole record's count in the same way.
                words += Count(*field->type);
            }
            return;
        case TypeKind::Opaque:
            if (const WordCodec* codec = FindCodec(type)) {
                if constexpr (ToWords) {
                    codec->write(value, words);
                } else {
                    codec->read(words, value);
                }
                return;
            }
            Unsupported(type);
        default:
            Unsupported(type);
    }
}

}  // namespace

void WriteByFields(const TypeInfo& type, const void* value, std::uint32_t* words) {
    ByFields<true>(type, const_cast<void*>(value), words);
}

void ReadByFields(const TypeInfo& type, const std::uint32_t* words, void* value) {
    ByFields<false>(type, value, const_cast<std::uint32_t*>(words));
}

}  // namespace orvo::state_words

/*
 * Keeps each preference both in memory and in the main PrefsStore. A Create function reads the key
 * once into the field of its type, getters answer from that field, and setters change the field
 * and the store together. Vectors and colours pass through FormatNumbers and ParseNumbers as
 * comma-separated text. Setters do not call Save themselves; that is left to callers and to the
 * subscription at quit.
 */
#include "foundation/prefs/pref.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/platform/prefs_store.h"
#include "engine/scene/application.h"

namespace orvo {
namespace {

// `count` itself is outside the range: with a count of 3, 2 stays 2 while 3 and -1 both become 0.
std::int32_t InEnumRange(std::int32_t value, std::int32_t count) {
    return value < 0 || value >= count ? 0 : value;
}

/// Parses exactly N comma-separated numbers; false leaves `out` untouched.
template <typename T, int N>
bool ParseNumbers(const std::string& text, glm::vec<N, T>& out) {
    // Numbers are collected here and copied out only at the end, so a text that fails halfway
    // cannot mix with the fallback that ReadNumbers has put in `out`.
    glm::vec<N, T> parsed{};
    std::string_view rest = text;
    for (int i = 0; i < N; ++i) {
        size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        if constexpr (std::is_floating_point_v<T>) {
            // strtof needs a terminated string, which a view into the middle of the text is not.
            // Comparing `end` with the string's end refuses trailing characters, as in "1.5x".
            std::string number(part);
            char* end = nullptr;
            parsed[i] = std::strtof(number.c_str(), &end);
            if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(parsed[i])) {
                return false;  // ... or NaN or infinite, which no stored setting means
            }
        } else {
            // Parsed in a wider type so that a number too large for T is refused instead of
            // wrapping: 300 is no colour byte, and neither is -1.
            long long value = 0;
            auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc() || end != part.data() + part.size() ||
                value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
                return false;
            }
            parsed[i] = static_cast<T>(value);
        }
        // A comma must follow every number but the last. For three numbers "1,2" fails at the
        // second, where a comma is missing; for two numbers "1,2,3" fails at the second, where one
        // is left over.
        if ((i + 1 < N) != (comma != std::string_view::npos)) {
            return false;
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    out = parsed;
    return true;
}

template <typename T, int N>
std::string FormatNumbers(const glm::vec<N, T>& value) {
    std::string text;
    for (int i = 0; i < N; ++i) {
        if (i > 0) {
            text += ',';
        }
        if constexpr (std::is_floating_point_v<T>) {
            text += fmt::format("{}", value[i]);  // shortest text that reads back exactly
        } else {
            text += fmt::format("{}", static_cast<long long>(value[i]));
        }
    }
    return text;
}

// A missing key and a malformed text both give the fallback. The malformed text stays in the store
// until the next write.
template <typename T, int N>
glm::vec<N, T> ReadNumbers(const std::string& key, const glm::vec<N, T>& fallback, PrefsStore& store) {
    glm::vec<N, T> value = fallback;
    if (store.HasKey(key)) {
        ParseNumbers(store.GetString(key), value);
    }
    return value;
}

/// Every written preference reaches the disk at a normal quit.
const Disposable g_saveAtQuit = Application::Quitting().Subscribe([] { PrefsStore::SaveMainIfOpen(); });

}  // namespace

// m_Name holds the full stored key, so GetName answers "EnvPref_LoginID" for a preference created
// as "LoginID".
Pref::Pref(const std::string& name) : m_Name(kPrefix + name) {}

PrefsStore& Pref::Store() {
    return PrefsStore::Main();
}

Pref Pref::CreateBool(const std::string& name, bool fallback) {
    Pref pref(name);
    pref.m_DefaultValueBool = fallback;
    // Any positive stored integer reads as true, zero and negative ones as false. As in the other
    // Create functions, a fallback is not written to the store, so HasKey stays false until a
    // value is set.
    pref.m_ValueBool = Store().GetInt(pref.m_Name, fallback ? 1 : 0) > 0;
    return pref;
}

Pref Pref::CreateInt(const std::string& name, std::int32_t fallback) {
    Pref pref(name);
    pref.m_DefaultValueInt = fallback;
    pref.m_ValueInt = Store().GetInt(pref.m_Name, fallback);
    return pref;
}

Pref Pref::CreateFloat(const std::string& name, float fallback) {
    Pref pref(name);
    pref.m_DefaultValueFloat = fallback;
    pref.m_ValueFloat = Store().GetFloat(pref.m_Name, fallback);
    return pref;
}

Pref Pref::CreateString(const std::string& name, const std::string& fallback) {
    Pref pref(name);
    pref.m_DefaultValueString = fallback;
    pref.m_ValueString = Store().GetString(pref.m_Name, fallback);
    return pref;
}

Pref Pref::CreateVector2Int(const std::string& name, glm::ivec2 fallback) {
    Pref pref(name);
    pref.m_DefaultValueVector2Int = fallback;
    pref.m_ValueVector2Int = ReadNumbers(pref.m_Name, fallback, Store());
    return pref;
}

Pref Pref::CreateVector2(const std::string& name, glm::vec2 fallback) {
    Pref pref(name);
    pref.m_DefaultValueVector2 = fallback;
    pref.m_ValueVector2 = ReadNumbers(pref.m_Name, fallback, Store());
    return pref;
}

Pref Pref::CreateVector3Int(const std::string& name, glm::ivec3 fallback) {
    Pref pref(name);
    pref.m_DefaultValueVector3Int = fallback;
    pref.m_ValueVector3Int = ReadNumbers(pref.m_Name, fallback, Store());
    return pref;
}

Pref Pref::CreateColor(const std::string& name, PrefColor fallback) {
    Pref pref(name);
    pref.m_DefaultValueColor = fallback;
    pref.m_ValueColor = ReadNumbers(pref.m_Name, fallback, Store());
    return pref;
}

Pref Pref::CreateEnumValue(const std::string& name, std::int32_t fallback, std::int32_t count) {
    Pref pref(name);
    // The fallback is brought into range before it serves as the store's default: with a count of
    // 3, a fallback of 5 becomes 0, and a missing key then reads as 0 as well.
    pref.m_DefaultValueInt = InEnumRange(fallback, count);
    pref.m_ValueInt = InEnumRange(Store().GetInt(pref.m_Name, pref.m_DefaultValueInt), count);
    return pref;
}

void Pref::SetBool(bool value) {
    m_ValueBool = value;
    Store().SetInt(m_Name, value ? 1 : 0);
}

// A Pref does not remember which type it was created with. SetInt on one made by CreateBool would
// overwrite the same key and leave m_ValueBool as it was, so setter, getter and Create function
// must match.
void Pref::SetInt(std::int32_t value) {
    m_ValueInt = value;
    Store().SetInt(m_Name, value);
}

void Pref::SetFloat(float value) {
    m_ValueFloat = value;
    Store().SetFloat(m_Name, value);
}

void Pref::SetString(const std::string& value) {
    m_ValueString = value;
    Store().SetString(m_Name, value);
}

void Pref::SetVector2Int(glm::ivec2 value) {
    m_ValueVector2Int = value;
    Store().SetString(m_Name, FormatNumbers(value));
}

void Pref::SetVector2(glm::vec2 value) {
    m_ValueVector2 = value;
    Store().SetString(m_Name, FormatNumbers(value));
}

void Pref::SetVector3Int(glm::ivec3 value) {
    m_ValueVector3Int = value;
    Store().SetString(m_Name, FormatNumbers(value));
}

void Pref::SetColor(PrefColor value) {
    m_ValueColor = value;
    Store().SetString(m_Name, FormatNumbers(value));
}

void Pref::SetEnumValue(std::int32_t value, std::int32_t count) {
    // The corrected value is both kept and stored, so GetEnum answers the same now and after the
    // key is read again.
    m_ValueInt = InEnumRange(value, count);
    Store().SetInt(m_Name, m_ValueInt);
}

// Asks the store, not the kept values, so a key removed through another Pref of the same name is
// noticed here.
bool Pref::HasKey() const {
    return Store().HasKey(m_Name);
}

void Pref::DeleteKey() {
    Store().DeleteKey(m_Name);
    // Only memory is reset; the defaults are not written back, so the key stays absent.
    ResetToDefaults();
}

// Resets the fields of every type, since nothing records which one is in use.
void Pref::ResetToDefaults() {
    m_ValueBool = m_DefaultValueBool;
    m_ValueInt = m_DefaultValueInt;
    m_ValueFloat = m_DefaultValueFloat;
    m_ValueString = m_DefaultValueString;
    m_ValueVector2Int = m_DefaultValueVector2Int;
    m_ValueVector2 = m_DefaultValueVector2;
    m_ValueVector3Int = m_DefaultValueVector3Int;
    m_ValueColor = m_DefaultValueColor;
}

// Existing Pref objects are not told: they go on answering their kept values, and their next
// setter writes the key again.
void Pref::DeleteAll() {
    Store().DeleteAll();
}

void Pref::Save() {
    Store().Save();
}

}  // namespace orvo

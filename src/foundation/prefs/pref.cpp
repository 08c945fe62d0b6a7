#include "foundation/prefs/pref.h"

#include <charconv>
#include <sstream>

#include "engine/platform/prefs_store.h"
#include "engine/scene/application.h"

namespace orvo {
namespace {

std::int32_t InEnumRange(std::int32_t value, std::int32_t count) {
    return value < 0 || value >= count ? 0 : value;
}

/// Parses exactly N comma-separated numbers; false leaves `out` untouched.
template <typename T, int N>
bool ParseNumbers(const std::string& text, glm::vec<N, T>& out) {
    glm::vec<N, T> parsed{};
    std::string_view rest = text;
    for (int i = 0; i < N; ++i) {
        size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        if constexpr (std::is_floating_point_v<T>) {
            std::string number(part);
            char* end = nullptr;
            parsed[i] = std::strtof(number.c_str(), &end);
            if (number.empty() || end != number.c_str() + number.size()) {
                return false;
            }
        } else {
            long long value = 0;
            auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc() || end != part.data() + part.size() ||
                value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
                return false;
            }
            parsed[i] = static_cast<T>(value);
        }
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

Pref::Pref(const std::string& name) : _name(kPrefix + name) {}

PrefsStore& Pref::Store() {
    return PrefsStore::Main();
}

Pref Pref::CreateBool(const std::string& name, bool fallback) {
    Pref pref(name);
    pref._defaultValueBool = fallback;
    pref._valueBool = Store().GetInt(pref._name, fallback ? 1 : 0) > 0;
    return pref;
}

Pref Pref::CreateInt(const std::string& name, std::int32_t fallback) {
    Pref pref(name);
    pref._defaultValueInt = fallback;
    pref._valueInt = Store().GetInt(pref._name, fallback);
    return pref;
}

Pref Pref::CreateFloat(const std::string& name, float fallback) {
    Pref pref(name);
    pref._defaultValueFloat = fallback;
    pref._valueFloat = Store().GetFloat(pref._name, fallback);
    return pref;
}

Pref Pref::CreateString(const std::string& name, const std::string& fallback) {
    Pref pref(name);
    pref._defaultValueString = fallback;
    pref._valueString = Store().GetString(pref._name, fallback);
    return pref;
}

Pref Pref::CreateVector2Int(const std::string& name, glm::ivec2 fallback) {
    Pref pref(name);
    pref._defaultValueVector2Int = fallback;
    pref._valueVector2Int = ReadNumbers(pref._name, fallback, Store());
    return pref;
}

Pref Pref::CreateVector2(const std::string& name, glm::vec2 fallback) {
    Pref pref(name);
    pref._defaultValueVector2 = fallback;
    pref._valueVector2 = ReadNumbers(pref._name, fallback, Store());
    return pref;
}

Pref Pref::CreateVector3Int(const std::string& name, glm::ivec3 fallback) {
    Pref pref(name);
    pref._defaultValueVector3Int = fallback;
    pref._valueVector3Int = ReadNumbers(pref._name, fallback, Store());
    return pref;
}

Pref Pref::CreateColor(const std::string& name, PrefColor fallback) {
    Pref pref(name);
    pref._defaultValueColor = fallback;
    pref._valueColor = ReadNumbers(pref._name, fallback, Store());
    return pref;
}

Pref Pref::CreateEnumValue(const std::string& name, std::int32_t fallback, std::int32_t count) {
    Pref pref(name);
    pref._defaultValueInt = InEnumRange(fallback, count);
    pref._valueInt = InEnumRange(Store().GetInt(pref._name, pref._defaultValueInt), count);
    return pref;
}

void Pref::SetBool(bool value) {
    _valueBool = value;
    Store().SetInt(_name, value ? 1 : 0);
}

void Pref::SetInt(std::int32_t value) {
    _valueInt = value;
    Store().SetInt(_name, value);
}

void Pref::SetFloat(float value) {
    _valueFloat = value;
    Store().SetFloat(_name, value);
}

void Pref::SetString(const std::string& value) {
    _valueString = value;
    Store().SetString(_name, value);
}

void Pref::SetVector2Int(glm::ivec2 value) {
    _valueVector2Int = value;
    Store().SetString(_name, FormatNumbers(value));
}

void Pref::SetVector2(glm::vec2 value) {
    _valueVector2 = value;
    Store().SetString(_name, FormatNumbers(value));
}

void Pref::SetVector3Int(glm::ivec3 value) {
    _valueVector3Int = value;
    Store().SetString(_name, FormatNumbers(value));
}

void Pref::SetColor(PrefColor value) {
    _valueColor = value;
    Store().SetString(_name, FormatNumbers(value));
}

void Pref::SetEnumValue(std::int32_t value, std::int32_t count) {
    _valueInt = InEnumRange(value, count);
    Store().SetInt(_name, _valueInt);
}

bool Pref::HasKey() const {
    return Store().HasKey(_name);
}

void Pref::DeleteKey() {
    Store().DeleteKey(_name);
    ResetToDefaults();
}

void Pref::ResetToDefaults() {
    _valueBool = _defaultValueBool;
    _valueInt = _defaultValueInt;
    _valueFloat = _defaultValueFloat;
    _valueString = _defaultValueString;
    _valueVector2Int = _defaultValueVector2Int;
    _valueVector2 = _defaultValueVector2;
    _valueVector3Int = _defaultValueVector3Int;
    _valueColor = _defaultValueColor;
}

void Pref::DeleteAll() {
    Store().DeleteAll();
}

void Pref::Save() {
    Store().Save();
}

}  // namespace orvo

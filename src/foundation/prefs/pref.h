// One stored preference: read once when created, kept in memory, every change written through.
#pragma once
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace orvo {

class PrefsStore;

/// Red, green, blue, alpha bytes.
using PrefColor = glm::u8vec4;

/// The stored key is "EnvPref_" + the name given at creation. Booleans are stored as the integers 1 and 0,
/// enumerations as integers, vectors and colours as text ("x,y", "r,g,b,a"). A Pref reads the store only
/// when created: later writes by another Pref over the same name are not seen. Main thread only.
class Pref {
public:
    static constexpr const char* kPrefix = "EnvPref_";

    static Pref CreateBool(const std::string& name, bool fallback);
    static Pref CreateInt(const std::string& name, std::int32_t fallback);
    static Pref CreateFloat(const std::string& name, float fallback);
    static Pref CreateString(const std::string& name, const std::string& fallback);
    static Pref CreateVector2Int(const std::string& name, glm::ivec2 fallback);
    static Pref CreateVector2(const std::string& name, glm::vec2 fallback);
    static Pref CreateVector3Int(const std::string& name, glm::ivec3 fallback);
    static Pref CreateColor(const std::string& name, PrefColor fallback);
    /// A stored value outside [0, number of enumerators) reads as 0; the default is clamped the same way.
    template <typename E>
    static Pref CreateEnum(const std::string& name, E fallback) {
        return CreateEnumValue(name, static_cast<std::int32_t>(fallback), EnumCount<E>());
    }

    bool GetBool() const { return m_ValueBool; }
    std::int32_t GetInt() const { return m_ValueInt; }
    float GetFloat() const { return m_ValueFloat; }
    const std::string& GetString() const { return m_ValueString; }
    glm::ivec2 GetVector2Int() const { return m_ValueVector2Int; }
    glm::vec2 GetVector2() const { return m_ValueVector2; }
    glm::ivec3 GetVector3Int() const { return m_ValueVector3Int; }
    PrefColor GetColor() const { return m_ValueColor; }
    template <typename E>
    E GetEnum() const {
        return static_cast<E>(m_ValueInt);
    }
    const std::string& GetName() const { return m_Name; }

    void SetBool(bool value);
    void SetInt(std::int32_t value);
    void SetFloat(float value);
    void SetString(const std::string& value);
    void SetVector2Int(glm::ivec2 value);
    void SetVector2(glm::vec2 value);
    void SetVector3Int(glm::ivec3 value);
    /// Keeps the new colour too, so GetColor answers what was stored.
    void SetColor(PrefColor value);
    /// A value outside the enumeration is kept and stored as 0.
    template <typename E>
    void SetEnum(E value) {
        SetEnumValue(static_cast<std::int32_t>(value), EnumCount<E>());
    }

    bool HasKey() const;
    /// Removes the key and resets every kept value to its default.
    void DeleteKey();
    static void DeleteAll();
    /// Flushes the store to disk.
    static void Save();

private:
    explicit Pref(const std::string& name);
    static PrefsStore& Store();
    static Pref CreateEnumValue(const std::string& name, std::int32_t fallback, std::int32_t count);
    void SetEnumValue(std::int32_t value, std::int32_t count);
    void ResetToDefaults();

    template <typename E>
    static constexpr std::int32_t EnumCount() {
        static_assert(boost::describe::has_describe_enumerators<E>::value,
                      "describe the enumeration with ORVO_ENUM");
        return static_cast<std::int32_t>(
            boost::mp11::mp_size<boost::describe::describe_enumerators<E>>::value);
    }

    bool m_DefaultValueBool = false;
    std::int32_t m_DefaultValueInt = 0;
    float m_DefaultValueFloat = 0.0f;
    std::string m_DefaultValueString;
    glm::ivec2 m_DefaultValueVector2Int{0};
    glm::vec2 m_DefaultValueVector2{0.0f};
    glm::ivec3 m_DefaultValueVector3Int{0};
    PrefColor m_DefaultValueColor{0};

    bool m_ValueBool = false;
    std::int32_t m_ValueInt = 0;
    float m_ValueFloat = 0.0f;
    std::string m_ValueString;
    glm::ivec2 m_ValueVector2Int{0};
    glm::vec2 m_ValueVector2{0.0f};
    glm::ivec3 m_ValueVector3Int{0};
    PrefColor m_ValueColor{0};

    std::string m_Name;
};

}  // namespace orvo

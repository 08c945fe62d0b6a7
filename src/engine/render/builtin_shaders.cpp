// The shaders every build has. Sources are GLSL ES 3.00 without the version and precision lines, which the
// device prepends together with the keyword defines.
#include "engine/render/builtin_shaders.h"

namespace orvo {

namespace {

// Shared by all four shaders, so the v_ outputs must keep the names and types the fragment stages
// read. An all-zero _MainTex_ST, which is what a uniform holds until it is set, counts as scale 1
// and offset 0; otherwise xy scales and zw shifts. With (2, 2, 0.5, 0), the uv (0.25, 0.5) becomes
// (1, 1). The normal leaves here unnormalised; the lit stage normalises it per pixel.
constexpr const char* kCommonVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform vec4 _MainTex_ST;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = orvo_ObjectToWorld * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = mat3(orvo_ObjectToWorld) * a_normal;
    vec4 st = _MainTex_ST == vec4(0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _MainTex_ST;
    v_uv = a_uv * st.xy + st.zw;
    v_color = a_color;
    gl_Position = orvo_MatrixVP * world;
}
)";

// Mixes the colour towards the fog, where f is the share that stays. orvo_FogParams holds mode,
// start, end and density: mode 0 leaves the colour alone, 1 is linear, 2 exponential and 3
// exponential squared, tested at halves because the mode is a float. Linear fog from 10 to 50 at
// distance 20 keeps (50 - 20) / 40 = 0.75. The 1e-4 floor prevents a division by zero when start
// equals end.
constexpr const char* kFogFunction = R"(
uniform vec3 orvo_CameraPosition;
uniform vec3 orvo_FogColor;
uniform vec4 orvo_FogParams;
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
    float mode = orvo_FogParams.x;
    if (mode < 0.5) return color;
    float d = distance(worldPosition, orvo_CameraPosition);
    float f;
    if (mode < 1.5) f = clamp((orvo_FogParams.z - d) / max(orvo_FogParams.z - orvo_FogParams.y, 1e-4), 0.0, 1.0);
    else if (mode < 2.5) f = exp(-orvo_FogParams.w * d);
    else f = exp(-(orvo_FogParams.w * d) * (orvo_FogParams.w * d));
    return mix(orvo_FogColor, color, f);
}
)";

// Up to four point lights, each fading to nothing at its range (w of its position).
constexpr const char* kPointLightFunction = R"(
uniform int orvo_PointLightCount;
uniform vec4 orvo_PointLightPositions[4];
uniform vec3 orvo_PointLightColors[4];
vec3 PointLights(vec3 n, vec3 worldPosition) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= orvo_PointLightCount) break;
        vec3 d = orvo_PointLightPositions[i].xyz - worldPosition;
        float range = max(orvo_PointLightPositions[i].w, 1e-4);
        float fade = clamp(1.0 - dot(d, d) / (range * range), 0.0, 1.0);
        float facing = clamp((dot(n, normalize(d)) + 0.25) / 1.25, 0.0, 1.0);
        sum += orvo_PointLightColors[i] * facing * fade * fade;
    }
    return sum;
}
)";

// Expects kFogFunction and kPointLightFunction ahead of it, for ApplyFog, PointLights and
// orvo_CameraPosition. The wrapped light is 1 when the normal faces along orvo_LightDirection,
// 0.25 / 1.25 = 0.2 side-on, and 0 from a dot product of -0.25 down. The rim grows from 0 facing
// the camera to 1 at the outline; its exponent stays at 0.5 or more because pow(0, 0) is
// undefined. A full overlay still leaves 30% of the lit colour, and emission is added after it, so
// the tint can't dim the emission.
constexpr const char* kLitFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _RimPower;
// A character's overlay tint (possession flash, charge glows): _OverlayColor weighted by _Alpha in 0..1.
uniform vec4 _OverlayColor;
uniform float _Alpha;
// Light of its own, added after lighting (a goal post's flash); black when unset.
uniform vec4 _EmissionColor;
uniform vec3 orvo_LightDirection;
uniform vec3 orvo_LightColor;
uniform vec3 orvo_AmbientColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    vec3 n = normalize(v_normal);
    // Wrapped diffuse keeps the shadow side readable, as a toy under studio lights.
    float diffuse = clamp((dot(n, orvo_LightDirection) + 0.25) / 1.25, 0.0, 1.0);
    vec3 lit = albedo.rgb * (orvo_AmbientColor + orvo_LightColor * diffuse + PointLights(n, v_worldPosition));
    vec3 toCamera = normalize(orvo_CameraPosition - v_worldPosition);
    float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), max(_RimPower, 0.5));
    lit += _RimColor.rgb * _RimColor.a * rim;
    float overlay = clamp(_Alpha, 0.0, 1.0) * _OverlayColor.a;
    lit = mix(lit, _OverlayColor.rgb * (0.55 + 0.45 * rim), overlay * 0.7);
    lit += _EmissionColor.rgb;
    fragColor = vec4(ApplyFog(lit, v_worldPosition), albedo.a);
}
)";

// Fogged only when ORVO_FOG is defined, whereas the lit shader always calls ApplyFog and relies on
// mode 0 to switch it off.
constexpr const char* kUnlitFragment = R"(
in vec3 v_worldPosition;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
#ifdef ORVO_FOG
    c.rgb = ApplyFog(c.rgb, v_worldPosition);
#endif
    fragColor = c;
}
)";

// A plain colour: the unlit shader's result for a white texture, without the texture's fetch and filtering,
// which a software rasteriser pays for every pixel (a screen's solid panels, a tutorial's dimming).
constexpr const char* kColorFragment = R"(
in vec4 v_color;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = _Color * v_color;
}
)";

// Glyph coverage sits in the atlas's single channel; colour comes from the vertices (rich-text colours).
constexpr const char* kTextFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    float coverage = texture(_MainTex, v_uv).r;
    vec4 c = v_color * _Color;
    fragColor = vec4(c.rgb, c.a * coverage);
}
)";

}  // namespace

// GLSL needs a function declared before its use, so the fog and point-light pieces come before the
// fragment main that calls them. Each call builds new Shader objects.
std::vector<std::shared_ptr<Shader>> MakeBuiltinShaders() {
    std::string vertex = kCommonVertex;
    return {
        std::make_shared<Shader>("Orvo/Lit", vertex,
                                 std::string(kFogFunction) + kPointLightFunction + kLitFragment),
        std::make_shared<Shader>("Orvo/Unlit", vertex, std::string(kFogFunction) + kUnlitFragment),
        std::make_shared<Shader>("Orvo/Text", vertex, kTextFragment),
        std::make_shared<Shader>("Orvo/Color", vertex, kColorFragment),
    };
}

}  // namespace orvo

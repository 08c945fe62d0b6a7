// The kit's colours by region, the shirt number drawn as segments on the back patch, and the character
// lighting of the built-in lit shader (wrapped diffuse, rim, the overlay tint weighted by "_Alpha").
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in float v_region;
uniform vec4 _SkinColor;
uniform vec4 _HairColor;
uniform vec4 _ShirtColor;
uniform vec4 _ShortsColor;
uniform vec4 _SocksColor;
uniform vec4 _BootsColor;
uniform vec4 _TrimColor;
uniform float _Number;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _OverlayColor;
uniform float _Alpha;
uniform vec3 orvo_LightDirection;
uniform vec3 orvo_LightColor;
uniform vec3 orvo_AmbientColor;
uniform vec3 orvo_CameraPosition;
uniform vec3 orvo_FogColor;
uniform vec4 orvo_FogParams;
uniform int orvo_PointLightCount;
uniform vec4 orvo_PointLightPositions[4];
uniform vec3 orvo_PointLightColors[4];
// A silhouette over the kit: the figure in one colour, weighted by its alpha (unset: the kit).
uniform vec4 _BaseColor;
// Light of its own, added after lighting; black when unset.
uniform vec4 _EmissionColor;
out vec4 fragColor;

vec3 PointLights(vec3 n, vec3 worldPosition) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= orvo_PointLightCount) break;
        vec3 d = orvo_PointLightPositions[i].xyz - worldPosition;
        float range = max(orvo_PointLightPositions[i].w, 1e-4);
        float fade = clamp(1.0 - dot(d, d) / (range * range), 0.0, 1.0);
        float facing = clamp((dot(n, normalize(d)) + 0.3) / 1.3, 0.0, 1.0);
        sum += orvo_PointLightColors[i] * facing * fade * fade;
    }
    return sum;
}

// Segments a to g as bits 0 to 6.
int DigitMask(int d) {
    int masks[10] = int[10](0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F);
    return masks[clamp(d, 0, 9)];
}
bool Segment(int mask, int bit, bool on) {
    return on && ((mask >> bit) & 1) == 1;
}
// Whether p (0..1 in the digit's cell) lies on a lit segment of digit d.
bool DigitAt(int d, vec2 p) {
    int m = DigitMask(d);
    float t = 0.11;
    bool inX = p.x > 0.18 && p.x < 0.82;
    bool top = p.y > 0.5 && p.y < 0.9, bottom = p.y > 0.1 && p.y < 0.5;
    return Segment(m, 0, inX && abs(p.y - 0.88) < t) || Segment(m, 6, inX && abs(p.y - 0.5) < t) ||
           Segment(m, 3, inX && abs(p.y - 0.12) < t) || Segment(m, 1, top && abs(p.x - 0.8) < t) ||
           Segment(m, 2, bottom && abs(p.x - 0.8) < t) || Segment(m, 5, top && abs(p.x - 0.2) < t) ||
           Segment(m, 4, bottom && abs(p.x - 0.2) < t);
}
bool NumberAt(vec2 uv) {
    int n = int(_Number + 0.5);
    if (n <= 0) return false;
    if (n < 10) return DigitAt(n, vec2((uv.x - 0.22) / 0.56, uv.y));
    if (uv.x < 0.5) return DigitAt(n / 10 % 10, vec2(uv.x / 0.5, uv.y));
    return DigitAt(n % 10, vec2((uv.x - 0.5) / 0.5, uv.y));
}
vec3 RegionColor(float region) {
    if (region < 0.5) return _SkinColor.rgb;
    if (region < 1.5) return _HairColor.rgb;
    if (region < 2.5) return _ShirtColor.rgb;
    if (region < 3.5) return _ShortsColor.rgb;
    if (region < 4.5) return _SocksColor.rgb;
    if (region < 5.5) return _BootsColor.rgb;
    if (region < 6.5) return vec3(0.06, 0.06, 0.09);
    if (region < 7.5) return _TrimColor.rgb;
    return NumberAt(v_uv) ? _TrimColor.rgb : _ShirtColor.rgb;
}
void main() {
    vec3 albedo = mix(RegionColor(v_region), _BaseColor.rgb, clamp(_BaseColor.a, 0.0, 1.0));
    vec3 n = normalize(v_normal);
    float diffuse = clamp((dot(n, orvo_LightDirection) + 0.3) / 1.3, 0.0, 1.0);
    vec3 lit = albedo * (orvo_AmbientColor + orvo_LightColor * diffuse + PointLights(n, v_worldPosition));
    vec3 toCamera = normalize(orvo_CameraPosition - v_worldPosition);
    float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), max(_RimPower, 0.5));
    lit += _RimColor.rgb * _RimColor.a * rim;
    float overlay = clamp(_Alpha, 0.0, 1.0) * _OverlayColor.a;
    lit = mix(lit, _OverlayColor.rgb * (0.55 + 0.45 * rim), overlay * 0.7);
#ifdef _EMISSION
    lit += _EmissionColor.rgb;
#endif
    if (orvo_FogParams.x > 0.5) {
        float d = distance(v_worldPosition, orvo_CameraPosition);
        lit = mix(orvo_FogColor, lit, clamp((orvo_FogParams.z - d) / max(orvo_FogParams.z - orvo_FogParams.y, 1e-4), 0.0, 1.0));
    }
    fragColor = vec4(lit, 1.0);
}

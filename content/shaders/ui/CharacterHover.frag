// A character card on hover: the portrait bobs ("_EnableBob" of "_BobDistance" at "_BobSpeed"), a tinted
// copy sits offset behind it ("_OffsetTexAlpha", "_OffsetTexOffset"), and two strokes ring its outline: a
// light inner one and a dark outer one ("_EnableStroke1", "_EnableStroke2"). Offsets are in the sprite's
// own coordinates.
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _OffsetTexAlpha;
uniform vec4 _OffsetTexOffset;
uniform float _EnableStroke1;
uniform float _EnableStroke2;
uniform float _EnableBob;
uniform float _BobSpeed;
uniform float _BobDistance;
uniform float _UiTime;
uniform vec4 _UvRect;  // where the sprite sits in its texture; unset: all of it
out vec4 fragColor;

vec4 g_rect;

vec4 Sample(vec2 local) {
    if (local.x < 0.0 || local.y < 0.0 || local.x > 1.0 || local.y > 1.0) return vec4(0.0);
    return texture(_MainTex, g_rect.xy + local * g_rect.zw);
}

float Around(vec2 local, float radius) {
    float most = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        most = max(most, Sample(local + radius * vec2(cos(a), sin(a))).a);
    }
    return most;
}

void main() {
    g_rect = _UvRect == vec4(0.0) ? vec4(0.0, 0.0, 1.0, 1.0) : _UvRect;
    vec2 local = (v_uv - g_rect.xy) / max(g_rect.zw, vec2(1e-6));
    local.y -= _EnableBob * _BobDistance * (0.5 + 0.5 * sin(_UiTime * _BobSpeed));
    vec4 base = Sample(local) * _Color * v_color;
    float inner = clamp(_EnableStroke1, 0.0, 1.0) * clamp(Around(local, 0.03) - base.a, 0.0, 1.0);
    float outer = clamp(_EnableStroke2, 0.0, 1.0) * clamp(Around(local, 0.06) - max(base.a, inner), 0.0, 1.0);
    float shadow = _OffsetTexAlpha * Sample(local - _OffsetTexOffset.xy).a;
    vec4 c = vec4(0.23, 0.44, 0.95, shadow * 0.9);
    c = mix(c, vec4(0.03, 0.05, 0.12, 1.0), outer);
    c = mix(c, vec4(1.0, 0.95, 0.75, 1.0), inner);
    c = vec4(mix(c.rgb, base.rgb, base.a), max(c.a, base.a));
    fragColor = vec4(c.rgb, c.a * _Color.a * v_color.a);
}

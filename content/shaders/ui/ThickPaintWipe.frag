// A thick stroke of paint revealing the graphic along "_Direction" ("_Invert" from the other end) as
// "_Progress" runs 0 to 1, its edge ragged by "_NoiseAmount" and soft over "_Softness", tinted "_Color".
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Progress;
uniform float _Softness;
uniform float _NoiseAmount;
uniform vec4 _Direction;
uniform float _Invert;
uniform vec4 _UvRect;  // where the sprite sits in its texture; unset: all of it
out vec4 fragColor;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
    vec2 dir = length(_Direction.xy) > 1e-4 ? normalize(_Direction.xy) : vec2(1.0, 0.0);
    float reach = abs(dir.x) + abs(dir.y);
    vec4 rect = _UvRect == vec4(0.0) ? vec4(0.0, 0.0, 1.0, 1.0) : _UvRect;
    vec2 local = (v_uv - rect.xy) / max(rect.zw, vec2(1e-6));
    float along = dot(local - 0.5, dir) / reach + 0.5;
    if (_Invert > 0.5) along = 1.0 - along;
    // Brush streaks run along the stroke: noise across it, stretched along it.
    vec2 across = vec2(-dir.y, dir.x);
    float streak = Noise(vec2(dot(local, across) * 14.0, along * 2.0)) - 0.5;
    float softness = max(_Softness, 1e-3);
    float edge = _Progress * (1.0 + softness + _NoiseAmount) - softness * 0.5;
    float shown = 1.0 - smoothstep(edge - softness * 0.5, edge + softness * 0.5, along + streak * _NoiseAmount);
    fragColor = vec4(base.rgb, base.a * shown);
}

// A shine that sweeps across the graphic at "_Angle" degrees: a band "_Thickness" wide (of the graphic),
// softened by "_EdgeSoftness", from before the start edge to past the end one as "_Progress" runs 0 to 1
// (or, with "_AutoTrigger", every "_TriggerInterval" seconds after "_TriggerDelay", at "_WipeSpeed"), lit
// in "_GlintColor" with an optional glow ("_UseGlow", "_GlowColor" x "_GlowIntensity").
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Progress;
uniform float _AutoTrigger;
uniform float _Angle;
uniform float _Thickness;
uniform float _EdgeSoftness;
uniform float _EdgeMargin;
uniform float _GlintStartOffset;
uniform float _GlintEndOffset;
uniform float _TriggerInterval;
uniform float _TriggerDelay;
uniform float _WipeSpeed;
uniform float _UseGlow;
uniform float _GlowIntensity;
uniform vec4 _GlintColor;
uniform vec4 _GlowColor;
uniform float _UiTime;
uniform vec4 _UvRect;  // where the sprite sits in its texture; unset: all of it
out vec4 fragColor;

void main() {
    vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
    float progress = _Progress;
    if (_AutoTrigger > 0.5) {
        float t = _UiTime - _TriggerDelay;
        float interval = max(_TriggerInterval, 0.01);
        progress = t < 0.0 ? 0.0 : clamp(mod(t, interval) * max(_WipeSpeed, 0.0), 0.0, 1.0);
    }
    float a = radians(_Angle);
    vec2 across = vec2(cos(a), sin(a));
    // The band's position along `across`, over the graphic's extent in that direction and its margins.
    float reach = abs(across.x) + abs(across.y);
    vec4 rect = _UvRect == vec4(0.0) ? vec4(0.0, 0.0, 1.0, 1.0) : _UvRect;
    vec2 local = (v_uv - rect.xy) / max(rect.zw, vec2(1e-6));
    float along = dot(local - 0.5, across) / max(reach, 1e-3) + 0.5;
    float half_ = max(_Thickness, 1e-3) * 0.5;
    float from = -half_ - _EdgeMargin + _GlintStartOffset;
    float to = 1.0 + half_ + _EdgeMargin + _GlintEndOffset;
    float centre = mix(from, to, clamp(progress, 0.0, 1.0));
    float d = abs(along - centre) / half_;
    float band = pow(clamp(1.0 - d, 0.0, 1.0), max(_EdgeSoftness, 0.1) * 0.25);
    if (progress <= 0.0 || progress >= 1.0) band = 0.0;
    vec3 c = base.rgb + _GlintColor.rgb * _GlintColor.a * band;
    if (_UseGlow > 0.5) c += _GlowColor.rgb * _GlowColor.a * _GlowIntensity * 0.25 * band * band;
    fragColor = vec4(min(c, vec3(1.0)), base.a);
}

// A shell keeps the blades at least as tall as its share of the height (each blade's height a hash of its
// cell, _BladeDensity cells a metre) and discards the rest; higher shells are lighter, the tips catching sun.
in vec4 v_worldPosition;
uniform vec4 _Color;
uniform vec4 _StripeColor;
uniform float _StripeWidth;
uniform float _BladeDensity;
uniform float _ShellShare;
uniform vec3 orvo_LightColor;
uniform vec3 orvo_AmbientColor;
out vec4 fragColor;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
void main() {
    vec2 cell = floor(v_worldPosition.xz * max(_BladeDensity, 1.0));
    if (Hash(cell) < _ShellShare) discard;
    float stripe = mod(floor(v_worldPosition.x / max(_StripeWidth, 0.01)), 2.0);
    vec3 albedo = mix(_Color.rgb, _StripeColor.rgb, stripe) * (0.97 + 0.12 * _ShellShare);
    fragColor = vec4(albedo * (orvo_AmbientColor + orvo_LightColor * v_worldPosition.w), 1.0);
}

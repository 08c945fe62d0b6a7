// Pitch grass: mown stripes across x (_StripeWidth metres each, _Color and _StripeColor in turn), lit by the
// sun and ambient, with fog. The sun's share comes from the vertex stage: the pitch is flat, and each value
// the rasteriser interpolates costs a software rasteriser dearly over a full screen of grass.
in vec4 v_worldPosition;  // w: the sun's diffuse share
uniform vec4 _Color;
uniform vec4 _StripeColor;
uniform float _StripeWidth;
uniform vec3 orvo_LightDirection;
uniform vec3 orvo_LightColor;
uniform vec3 orvo_AmbientColor;
uniform vec3 orvo_CameraPosition;
uniform vec3 orvo_FogColor;
uniform vec4 orvo_FogParams;
out vec4 fragColor;
void main() {
    float stripe = mod(floor(v_worldPosition.x / max(_StripeWidth, 0.01)), 2.0);
    vec3 albedo = mix(_Color.rgb, _StripeColor.rgb, stripe);
    float diffuse = v_worldPosition.w;
    vec3 lit = albedo * (orvo_AmbientColor + orvo_LightColor * diffuse);
    if (orvo_FogParams.x > 0.5) {
        float d = distance(v_worldPosition.xyz, orvo_CameraPosition);
        float f = clamp((orvo_FogParams.z - d) / max(orvo_FogParams.z - orvo_FogParams.y, 1e-4), 0.0, 1.0);
        lit = mix(orvo_FogColor, lit, f);
    }
    fragColor = vec4(lit, 1.0);
}

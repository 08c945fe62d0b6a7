// The crowd's flat colour, lit in the vertex stage, under the scene's ambient and fog.
in vec4 v_color;
in vec3 v_worldPosition;
uniform vec3 orvo_AmbientColor;
uniform vec3 orvo_CameraPosition;
uniform vec3 orvo_FogColor;
uniform vec4 orvo_FogParams;
out vec4 fragColor;
void main() {
    vec3 c = v_color.rgb * (0.55 + orvo_AmbientColor);
    if (orvo_FogParams.x > 0.5) {
        float d = distance(v_worldPosition, orvo_CameraPosition);
        c = mix(orvo_FogColor, c, clamp((orvo_FogParams.z - d) / max(orvo_FogParams.z - orvo_FogParams.y, 1e-4), 0.0, 1.0));
    }
    fragColor = vec4(c, 1.0);
}

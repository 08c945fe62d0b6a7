// The net's cords, "_CordsPerMetre" a metre each way, in "_Color"; between them a faint veil, so the net
// reads as a surface from afar. Fogged as the stadium is.
in vec3 v_worldPosition;
in vec2 v_cords;
uniform vec4 _Color;
uniform float _CordsPerMetre;
uniform vec3 orvo_CameraPosition;
uniform vec3 orvo_FogColor;
uniform vec4 orvo_FogParams;
out vec4 fragColor;
void main() {
    vec2 cell = fract(v_cords * max(_CordsPerMetre, 1.0));
    float cord = step(min(min(cell.x, 1.0 - cell.x), min(cell.y, 1.0 - cell.y)), 0.09);
    vec3 c = _Color.rgb;
    if (orvo_FogParams.x > 0.5) {
        float d = distance(v_worldPosition, orvo_CameraPosition);
        c = mix(orvo_FogColor, c, clamp((orvo_FogParams.z - d) / max(orvo_FogParams.z - orvo_FogParams.y, 1e-4), 0.0, 1.0));
    }
    fragColor = vec4(c, mix(0.14, 0.9, cord) * _Color.a);
}

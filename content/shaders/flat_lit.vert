// Flat props of a stadium (boards, terraces, roofs): lit once per vertex, as "Orvo/Lit" lights a pixel
// (wrapped sun, ambient, linear fog), which a flat face under a far sun makes the same everywhere on it. The
// fragment stage only writes the colour: each value a software rasteriser works out per pixel costs it dearly
// over the large faces of a stand.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform vec4 _Color;
uniform vec3 orvo_LightDirection;
uniform vec3 orvo_LightColor;
uniform vec3 orvo_AmbientColor;
uniform vec3 orvo_CameraPosition;
uniform vec3 orvo_FogColor;
uniform vec4 orvo_FogParams;
out vec4 v_color;
void main() {
    vec4 world = orvo_ObjectToWorld * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(orvo_ObjectToWorld) * a_normal);
    float diffuse = clamp((dot(n, orvo_LightDirection) + 0.25) / 1.25, 0.0, 1.0);
    vec3 lit = _Color.rgb * (orvo_AmbientColor + orvo_LightColor * diffuse);
    if (orvo_FogParams.x > 0.5) {
        float d = distance(world.xyz, orvo_CameraPosition);
        float f = clamp((orvo_FogParams.z - d) / max(orvo_FogParams.z - orvo_FogParams.y, 1e-4), 0.0, 1.0);
        lit = mix(orvo_FogColor, lit, f);
    }
    v_color = vec4(lit, _Color.a);
    gl_Position = orvo_MatrixVP * world;
}

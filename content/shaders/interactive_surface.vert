// A pitch half's reacting skin: a plane just over the grass, its uv for the reveal and its world position for
// the interactive camera's picture.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform mat4 _InteractiveVP;
out vec3 v_worldPosition;
out vec2 v_uv;
out vec2 v_seenUv;  // where this point lies in the interactive camera's picture
void main() {
    vec4 world = orvo_ObjectToWorld * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_uv = a_uv;
    vec4 seen = _InteractiveVP * world;
    v_seenUv = seen.xy / max(seen.w, 1e-4) * 0.5 + 0.5;
    gl_Position = orvo_MatrixVP * world;
}

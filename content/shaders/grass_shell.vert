// A shell of the grass: the pitch's plane lifted by its object's matrix; the world position carries the
// blades' pattern, the sun's share rides in w as in the flat grass.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform vec3 orvo_LightDirection;
out vec4 v_worldPosition;
void main() {
    vec4 world = orvo_ObjectToWorld * vec4(a_position, 1.0);
    vec3 normal = normalize(mat3(orvo_ObjectToWorld) * a_normal);
    v_worldPosition = vec4(world.xyz, clamp(dot(normal, orvo_LightDirection), 0.0, 1.0));
    gl_Position = orvo_MatrixVP * world;
}

// Pitch grass: the common vertex stage.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
out vec3 v_worldPosition;
out vec3 v_normal;
void main() {
    vec4 world = orvo_ObjectToWorld * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = mat3(orvo_ObjectToWorld) * a_normal;
    gl_Position = orvo_MatrixVP * world;
}

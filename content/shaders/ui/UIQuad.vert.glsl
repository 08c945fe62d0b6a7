// A user-interface quad: canvas positions, the sprite's texture coordinates.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = orvo_MatrixVP * (orvo_ObjectToWorld * vec4(a_position, 1.0));
}

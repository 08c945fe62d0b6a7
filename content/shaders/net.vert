// A goal net: a plane of cords that bulges away from the pitch round the ball while "_NetRipple" lasts,
// most at the ball ("_ColliderPos") and rippling off round it.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform vec4 _ColliderPos;
uniform float _NetRipple;
out vec3 v_worldPosition;
out vec2 v_cords;
void main() {
    vec4 world = orvo_ObjectToWorld * vec4(a_position, 1.0);
    vec3 outward = normalize(mat3(orvo_ObjectToWorld) * a_normal);
    float d = distance(world.xyz, _ColliderPos.xyz);
    float bulge = _NetRipple * exp(-d * d / 0.9) * (0.42 + 0.1 * sin(d * 9.0));
    world.xyz += outward * bulge;
    v_worldPosition = world.xyz;
    v_cords = a_position.xz;
    gl_Position = orvo_MatrixVP * world;
}

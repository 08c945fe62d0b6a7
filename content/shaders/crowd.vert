// The crowd: each vertex sits on its spectator's seat (position) facing the pitch (normal); uv.x is its
// number within the spectator and uv.y the clip's index plus the spectator's phase (0..1) in it. The clip's
// position texture holds, per frame row and vertex column, the offset from the seat as a share of _PosSize
// from _PosMin.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform vec3 orvo_LightDirection;
uniform sampler2D _PositionTex;
uniform vec4 _PosMin;
uniform vec4 _PosSize;
uniform float _TotalFrames;
uniform float _FrameRate;
uniform float _Time;
out vec4 v_color;
out vec3 v_worldPosition;
void main() {
    float clip = floor(a_uv.y);
    float frames = max(_TotalFrames, 1.0);
    float phase = fract(a_uv.y) * frames / max(_FrameRate, 1.0);
    float frame = mod(floor((_Time + phase) * _FrameRate), frames);
    vec3 texel = texelFetch(_PositionTex, ivec2(int(a_uv.x + 0.5), int(clip * frames + frame)), 0).rgb;
    vec3 local = _PosMin.xyz + texel * _PosSize.xyz;
    vec3 forward = normalize(a_normal);
    vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), forward));
    vec4 world = orvo_ObjectToWorld * vec4(a_position + right * local.x + vec3(0.0, local.y, 0.0) + forward * local.z, 1.0);
    // Flat spectators facing the pitch: lit by how much the sun falls on their front, never black.
    float sun = clamp(dot(forward, orvo_LightDirection), 0.0, 1.0);
    v_color = vec4(a_color.rgb * (0.7 + 0.45 * sun), 1.0);
    v_worldPosition = world.xyz;
    gl_Position = orvo_MatrixVP * world;
}

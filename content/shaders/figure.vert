// The footballers' figure: skinned by up to four joints a vertex. The vertex colour's red channel names the
// kit region (0 skin, 1 hair, 2 shirt, 3 shorts, 4 socks, 5 boots, 6 eyes, 7 trim, 8 number patch), its green
// channel a hair part; "_HairStyle" shows the parts of one style (0 none, 1 cap, 2 cap and volume, 3 cap and
// crest) and folds the others away.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_joints;
layout(location = 5) in vec4 a_weights;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
uniform mat4 orvo_Joints[32];
uniform float _HairStyle;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out float v_region;
void main() {
    mat4 skin = orvo_Joints[int(a_joints.x + 0.5)] * a_weights.x + orvo_Joints[int(a_joints.y + 0.5)] * a_weights.y +
                orvo_Joints[int(a_joints.z + 0.5)] * a_weights.z + orvo_Joints[int(a_joints.w + 0.5)] * a_weights.w;
    float region = floor(a_color.r * 255.0 + 0.5);
    float part = floor(a_color.g * 255.0 + 0.5);
    float style = floor(_HairStyle + 0.5);
    bool shown = region != 1.0 || (style >= 1.0 && (part == 1.0 || part == style));
    vec4 world = orvo_ObjectToWorld * (skin * vec4(a_position, 1.0));
    v_worldPosition = world.xyz;
    v_normal = mat3(orvo_ObjectToWorld) * (mat3(skin) * a_normal);
    v_uv = a_uv;
    v_region = region;
    // A folded part lands outside the view volume, where its triangles are clipped away.
    gl_Position = shown ? orvo_MatrixVP * world : vec4(2.0, 2.0, 2.0, 1.0);
}

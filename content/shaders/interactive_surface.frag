// A pitch half's reacting skin, in "_Color": a faint pattern of lines "_GridSize" metres apart at
// "_GridAlpha", and "_TouchAlpha" where the interactive camera sees something standing on it (its picture
// "_GlobalInteractiveRT", softened over "_TouchSpread" of the picture), none while no camera publishes one
// ("_GlobalEffectCamOrthoSize" 0). The reveal: along x ("_UseX" 1) or z, the part of the plane past
// "_ClipValue" (-1 to 1 over the plane) is cut; "_Symmetric" 1 grows it from the middle outwards (0 to 1).
in vec3 v_worldPosition;
in vec2 v_uv;
in vec2 v_seenUv;
uniform vec4 _Color;
uniform float _GridSize;
uniform float _GridAlpha;
uniform float _TouchAlpha;
uniform float _TouchSpread;
uniform float _ClipValue;
uniform float _UseX;
uniform float _Symmetric;
uniform sampler2D _GlobalInteractiveRT;
uniform float _GlobalEffectCamOrthoSize;
out vec4 fragColor;
void main() {
    float along = (_UseX > 0.5 ? v_uv.x : v_uv.y) * 2.0 - 1.0;
    if ((_Symmetric > 0.5 ? abs(along) : along) > _ClipValue)
        discard;
    float alpha = 0.0;
    if (_GridSize > 0.0) {
        vec2 cell = fract(v_worldPosition.xz / _GridSize);
        float line = step(min(min(cell.x, 1.0 - cell.x), min(cell.y, 1.0 - cell.y)), 0.03);
        alpha = line * _GridAlpha;
    }
    if (_GlobalEffectCamOrthoSize > 0.0 && all(greaterThan(v_seenUv, vec2(0.0))) && all(lessThan(v_seenUv, vec2(1.0)))) {
        float s = _TouchSpread;
        float seen = texture(_GlobalInteractiveRT, v_seenUv).r * 2.0 + texture(_GlobalInteractiveRT, v_seenUv + vec2(s, 0.0)).r +
                     texture(_GlobalInteractiveRT, v_seenUv - vec2(s, 0.0)).r + texture(_GlobalInteractiveRT, v_seenUv + vec2(0.0, s)).r +
                     texture(_GlobalInteractiveRT, v_seenUv - vec2(0.0, s)).r;
        alpha = max(alpha, smoothstep(0.0, 0.25, seen) * _TouchAlpha);
    }
    if (alpha <= 0.0)
        discard;
    fragColor = vec4(_Color.rgb, alpha * _Color.a);
}

// Flat props of a stadium: the colour the vertex stage lit.
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}

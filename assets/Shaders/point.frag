// A solid round point (opaque: corners are discarded, not blended).
in vec4 vColor;
out vec4 fragColor;

void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  if (dot(d, d) > 1.0) discard;
  fragColor = vColor;
}

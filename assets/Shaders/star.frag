// A round, soft-edged star.
in vec4 vColor;
out vec4 fragColor;

void main() {
  float d = length(gl_PointCoord * 2.0 - 1.0);
  float a = 1.0 - smoothstep(0.35, 1.0, d);
  fragColor = vec4(vColor.rgb, a);
}

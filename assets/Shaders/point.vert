// Pieces too small to show their shape, drawn as round points: world position, size in pixels,
// shaded colour.
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;

uniform mat4 uViewProj;

out vec4 vColor;

void main() {
  gl_Position = uViewProj * vec4(aPositionSize.xyz, 1.0);
  gl_PointSize = max(1.0, aPositionSize.w);
  vColor = aColor;
}

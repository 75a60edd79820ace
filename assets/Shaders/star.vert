// Stars as points on the sky sphere: direction, size in pixels, brightness and colour.
layout(location = 0) in vec3 aDir;
layout(location = 1) in vec3 aSizeBrightPhase;
layout(location = 2) in vec3 aColor;

uniform mat4 uViewProj;  // rotation-only view and the sky's projection
uniform float uPixelScale;
uniform float uTime;
uniform float uBrightness;

out vec4 vColor;

void main() {
  gl_Position = uViewProj * vec4(aDir, 1.0);
  gl_Position.z = gl_Position.w * 0.9998;
  float twinkle = 0.8 + 0.2 * sin(uTime * (1.5 + aSizeBrightPhase.z) + aSizeBrightPhase.z * 7.0);
  vColor = vec4(aColor * aSizeBrightPhase.y * uBrightness * twinkle, 1.0);
  gl_PointSize = max(1.0, aSizeBrightPhase.x * uPixelScale);
}

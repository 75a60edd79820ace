// Particles as camera-facing quads, stretched along their velocity for streaks.
layout(location = 0) in vec2 aCorner;  // -1..1
layout(location = 1) in vec4 aCenterSize;  // world position, size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aStretch;  // world velocity x streak length

uniform mat4 uView;
uniform mat4 uProj;

out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 c = uView * vec4(aCenterSize.xyz, 1.0);
  float hs = aCenterSize.w * 0.5;
  vec2 axis = (uView * vec4(aStretch.xyz, 0.0)).xy;
  float len = length(axis);
  vec2 offset;
  if (len > 0.0001) {
    vec2 dir = axis / len;
    vec2 across = vec2(-dir.y, dir.x);
    offset = dir * aCorner.x * (hs + len * 0.5) + across * aCorner.y * hs;
  } else {
    offset = aCorner * hs;
  }
  gl_Position = uProj * vec4(c.xy + offset, c.z, 1.0);
  vUv = aCorner * 0.5 + 0.5;
  vColor = aColor;
}

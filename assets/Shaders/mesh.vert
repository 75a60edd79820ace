// Meshes, always drawn instanced: per instance a model matrix and a tint (one renderer each).
// A model matrix is affine, its bottom row always (0, 0, 0, 1), so that row is not sent: the
// fourth float of each of its four columns carries the tint's red, green, blue and alpha instead.
// PLAIN (an untextured mesh without vertex colours) passes only the tint on, unchanged across
// the piece, so the rasterizer sets up no coordinates or colours for its triangles.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifndef PLAIN
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#endif
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProj;

out vec3 vWorldPos;
out vec3 vNormal;
#ifdef PLAIN
flat out vec4 vColor;
#else
out vec2 vUv;
out vec4 vColor;
#endif

void main() {
  mat3 turn = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
  vec3 world = turn * aPosition + aModel3.xyz;
  vWorldPos = world;
  vNormal = turn * aNormal;
  vec4 tint = vec4(aModel0.w, aModel1.w, aModel2.w, aModel3.w);
#ifdef PLAIN
  vColor = tint;
#else
  vUv = aUv;
  vColor = aColor * tint;
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}

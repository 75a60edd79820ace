// UI triangles in pixels of the viewport (origin bottom-left).
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aModeGrey;  // x: 0 picture, 1 glyph coverage; y: greyscale 0..1

uniform vec2 uViewport;
uniform vec2 uOffset;  // added to positions first: the viewport's corner, in the same pixels

out vec2 vUv;
out vec4 vColor;
out vec2 vModeGrey;

void main() {
  vUv = aUv;
  vColor = aColor;
  vModeGrey = aModeGrey;
  gl_Position = vec4((aPosition + uOffset) / uViewport * 2.0 - 1.0, 0.0, 1.0);
}

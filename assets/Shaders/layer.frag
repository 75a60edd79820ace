// A picture of the viewport's own size laid over it texel for texel (the UI's cached layer):
// sampled nearest at each pixel's centre, so what is laid over is exactly what was drawn into it.
// A sampled texture costs the software rasterizer less than a texel fetch at the fragment's
// coordinate.
in vec2 vUv;

uniform sampler2D uPicture;

out vec4 fragColor;

void main() { fragColor = texture(uPicture, vUv); }

// A premultiplied picture laid over the frame: the UI's cached layer (the viewport's own size,
// sampled nearest at each pixel's centre, so what is laid over is exactly what was drawn into it;
// a sampled texture costs the software rasterizer less than a texel fetch at the fragment's
// coordinate), or a turning group's picture (sampled bilinear, turned).
in vec2 vUv;

uniform sampler2D uPicture;

out vec4 fragColor;

void main() { fragColor = texture(uPicture, vUv); }

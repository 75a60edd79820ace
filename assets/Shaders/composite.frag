// A smaller picture stretched over the viewport with bilinear filtering (the sky's gradient and
// nebula, or the soft glows: their light in rgb and how much of the scene still shows in a).
in vec2 vUv;

uniform sampler2D uPicture;
uniform vec4 uUvRect;  // the part of the picture the viewport shows: offset in xy, size in zw

out vec4 fragColor;

void main() { fragColor = texture(uPicture, uUvRect.xy + vUv * uUvRect.zw); }

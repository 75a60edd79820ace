// A picture of the viewport's own size laid over it texel for texel (the UI's cached layer):
// fetched, not filtered, so what is laid over is exactly what was drawn into it.
uniform sampler2D uPicture;
uniform vec2 uOrigin;  // the viewport's corner in the framebuffer, in pixels

out vec4 fragColor;

void main() { fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy - uOrigin), 0); }

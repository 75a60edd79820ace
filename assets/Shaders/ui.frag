// Pictures times their colour (optionally grey), or text: the glyph atlas's coverage as alpha.
in vec2 vUv;
in vec4 vColor;
in vec2 vModeGrey;

uniform sampler2D uTex;

out vec4 fragColor;

void main() {
  vec4 t = texture(uTex, vUv);
  vec4 c = vModeGrey.x > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(grey), vModeGrey.y);
  fragColor = c;
}

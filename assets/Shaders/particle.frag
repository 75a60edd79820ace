// A soft round dot, times the material's picture when it has one.
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uUseTexture;

out vec4 fragColor;

void main() {
  float d = length(vUv * 2.0 - 1.0);
  float a = clamp(1.0 - d, 0.0, 1.0);
  a *= a;
  vec4 t = texture(uMainTex, vUv);
  vec4 c = vColor * uColor * mix(vec4(1.0, 1.0, 1.0, a), t, uUseTexture);
  fragColor = c;
}

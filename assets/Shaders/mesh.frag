// Mesh surfaces. One source, several shaders by define: LIT (planets lit by the scene's light),
// GLOW (soft radial halo on a quad), RIM (fresnel atmosphere), REFRACTION (shimmering see-through
// surface); none of them: unlit colour x texture.
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;  // "_Color" x "_TintColor"
uniform float uAlpha;  // "_Alpha"
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec4 uLightPos;  // xyz: position (w = 1) or direction toward the light (w = 0)
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uTime;
uniform float uRefraction;  // "_RefractionFactor"
uniform float uRimPower;

out vec4 fragColor;

void main() {
  vec2 uv = vUv;
#ifdef REFRACTION
  uv += uRefraction * vec2(sin(vUv.y * 37.0 + uTime * 3.1), cos(vUv.x * 29.0 + uTime * 2.3));
#endif
  vec4 c = uColor * vColor * texture(uMainTex, uv);
  c.a *= uAlpha;
#if defined(LIT) || defined(RIM)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
#endif
#ifdef LIT
  vec3 l = uLightPos.w > 0.5 ? normalize(uLightPos.xyz - vWorldPos) : normalize(uLightPos.xyz);
  float diffuse = max(dot(n, l), 0.0);
  // Light from behind the limb, so the lit edge of a planet glows a little.
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * (0.25 + 0.5 * diffuse);
  c.rgb = c.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * rim * 0.35 * c.rgb;
#endif
#ifdef RIM
  float f = pow(1.0 - abs(dot(n, v)), uRimPower);
  c.a *= f;
#endif
#ifdef GLOW
  float d = length(vUv * 2.0 - 1.0);
  float g = exp(-d * d * 3.5) * (1.0 - smoothstep(0.8, 1.0, d));
  c.a *= g;
#endif
#ifdef REFRACTION
  c.a *= clamp(0.35 + uRefraction * 6.0, 0.0, 1.0);
#endif
  fragColor = c;
}

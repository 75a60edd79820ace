// Mesh surfaces. One source, several shaders by define: LIT (planets lit by the scene's light),
// GLOW (soft radial halo on a quad), RIM (fresnel atmosphere), REFRACTION (shimmering see-through
// surface streaked with light, the warp tunnel); none of them: unlit colour x texture. PLAIN
// (with none, LIT or RIM) is an untextured mesh without vertex colours: colour x tint.
in vec3 vWorldPos;
in vec3 vNormal;
#ifdef PLAIN
flat in vec4 vColor;
#else
in vec2 vUv;
in vec4 vColor;
#endif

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
#ifdef PLAIN
  vec4 c = uColor * vColor;
#else
  vec2 uv = vUv;
#ifdef REFRACTION
  uv += uRefraction * vec2(sin(vUv.y * 37.0 + uTime * 3.1), cos(vUv.x * 29.0 + uTime * 2.3));
#endif
  vec4 c = uColor * vColor * texture(uMainTex, uv);
#endif
  c.a *= uAlpha;
#if defined(LIT) || defined(RIM)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
#endif
#ifdef LIT
  // w is 1 or 0, so this is the way to a point light or the direction of a far one, without
  // working out both.
  vec3 l = normalize(uLightPos.xyz - vWorldPos * uLightPos.w);
  float diffuse = max(dot(n, l), 0.0);
  // Light from behind the limb, so the lit edge of a planet glows a little (cubed by hand: pow is
  // a logarithm and an exponential to the software renderer).
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * (0.25 + 0.5 * diffuse);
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
  // Light streaks along the tube (v runs along it, u around it): soft lines in lanes around it,
  // each a run of dashes of its own length and speed coming toward the viewer, brighter than the
  // faint tint between them.
  const float kLanes = 40.0;
  float lane = floor(vUv.x * kLanes);
  float h = fract(sin(lane * 12.9898 + 78.233) * 43758.5453);
  float across = abs(fract(vUv.x * kLanes) - 0.5) * 2.0;
  float line = exp(-across * across * 14.0);
  float f = fract(vUv.y * (1.5 + 2.5 * h) + uTime * (0.6 + 1.4 * h) + h);
  float dash = smoothstep(0.0, 0.55, f) * (1.0 - smoothstep(0.8, 1.0, f));
  float streak = line * dash * (0.35 + 0.65 * h);
  c.rgb = mix(c.rgb, vec3(1.0), streak * 0.75);
  c.a *= (0.22 + 1.6 * streak) * clamp(0.35 + uRefraction * 6.0, 0.0, 1.0);
#endif
  fragColor = c;
}

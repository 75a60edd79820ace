// Deep space: a gradient from the bottom of the sky to its top and a faint band of nebula, both
// fixed to the sky so they turn with the camera.
in vec2 vNdc;

uniform mat4 uInvViewProj;  // rotation-only view and the sky's projection, inverted
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec4 uNebula;  // colour, strength in a

out vec4 fragColor;

void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  vec3 c = mix(uBottom.rgb, uTop.rgb, clamp(dir.y * 0.5 + 0.5, 0.0, 1.0));
  float across = dot(dir, normalize(vec3(0.35, 0.8, 0.45)));
  float band = exp(-across * across * 9.0);
  float wisps = 0.55 + 0.25 * sin(dir.x * 6.1 + sin(dir.z * 4.3) * 2.0) +
                0.2 * sin(dir.z * 11.7 + dir.y * 5.2);
  c += uNebula.rgb * uNebula.a * band * wisps;
  fragColor = vec4(c, 1.0);
}

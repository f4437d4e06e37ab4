// The snake's scales: the kind's colour, lit, with the feedback its SnakeAnimations tweens.
//   _Segment_Info         x: the scale's place in its segment (0 by the head … 7), y: the look
//   _Damage_Opacity       white flash of a hit
//   _Damage_Vertex_Opacity  the scale swells with the hit
//   _Heal_Opacity         green glow of a heal
//   _Saturation_Slider    1 full colour, 0 grey (death)
//   _Rotate_Amplitude     the crawl's sway
//   _Breaking_Opacity     a shield or layer cracking (0 … 1)
//   _Segment_Shield       the shield's shell while it holds
//   _Segment_Furious      the fury's hot glow
//   _Invulnerable_Opacity -1 … 0 the steel sheen coming, 0 … 1 going (invulnerable look only)
//   _Explosive_Amount     the charge's throbbing red
uniform vec4 _Color;
uniform vec4 _Segment_Info;
uniform float _Damage_Opacity;
uniform float _Damage_Vertex_Opacity;
uniform float _Heal_Opacity;
uniform float _Saturation_Slider;
uniform float _Rotate_Amplitude;
uniform float _Breaking_Opacity;
uniform float _Segment_Shield;
uniform float _Segment_Furious;
uniform float _Invulnerable_Opacity;
uniform float _Explosive_Amount;

const float LOOK_INVULNERABLE = 1.0;
const float LOOK_SHIELDED = 5.0;

#ifdef VERTEX
out vec3 v_Normal;
out vec3 v_World;
out vec4 v_Color;
void main() {
  vec3 p = a_Position * (1.0 + _Damage_Vertex_Opacity);
  // Each scale sways a little around its own up axis, a step behind the one before it.
  float a = _Rotate_Amplitude * 0.35 * sin(u_Time * 5.0 + _Segment_Info.x * 0.8);
  mat2 turn = mat2(cos(a), -sin(a), sin(a), cos(a));
  p.xz = turn * p.xz;
  vec3 n = a_Normal;
  n.xz = turn * n.xz;
  vec4 w = u_Model * vec4(p, 1.0);
  v_World = w.xyz;
  v_Normal = u_NormalMatrix * n;
  v_Color = a_Color;
  gl_Position = u_ViewProj * w;
}
#endif

#ifdef FRAGMENT
in vec3 v_Normal;
in vec3 v_World;
in vec4 v_Color;
void main() {
  vec4 base = _Color * v_Color;
  vec3 c = base.rgb;
  float look = floor(_Segment_Info.y + 0.5);
  vec3 n = normalize(v_Normal);
  float rim = 1.0 - abs(dot(n, normalize(u_CameraPos - v_World)));
  if (look == LOOK_INVULNERABLE) {
    // A steel sheen on the scale's edges; the kind's own colour stays in the middle.
    float steel = 1.0 - clamp(abs(_Invulnerable_Opacity), 0.0, 1.0);
    c = mix(c, vec3(0.85, 0.9, 1.0), steel * rim * rim * 0.8);
  }
  if (look == LOOK_SHIELDED) c = mix(c, vec3(0.45, 0.75, 1.0), clamp(_Segment_Shield, 0.0, 1.0) * rim * 0.7);
  c *= Lambert(n);
  c = mix(c, vec3(1.0, 0.4, 0.1), clamp(_Segment_Furious, 0.0, 1.0) * (0.45 + 0.15 * sin(u_Time * 10.0)));
  float charge = clamp(_Explosive_Amount, 0.0, 1.0);
  c = mix(c, vec3(1.0, 0.12, 0.05), charge * (0.35 + 0.35 * sin(u_Time * (4.0 + 10.0 * charge))));
  // A crack flashes brightest halfway through the break.
  float crack = clamp(_Breaking_Opacity, 0.0, 1.0);
  c = mix(c, vec3(0.85, 0.95, 1.0), 4.0 * crack * (1.0 - crack) * 0.8);
  c = mix(c, vec3(0.35, 1.0, 0.45), clamp(_Heal_Opacity * 1.8, 0.0, 1.0));
  c = mix(c, vec3(1.0), clamp(_Damage_Opacity * 1.8, 0.0, 1.0));
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(grey), c, clamp(_Saturation_Slider, 0.0, 1.0));
  o_Color = vec4(c, base.a);
}
#endif

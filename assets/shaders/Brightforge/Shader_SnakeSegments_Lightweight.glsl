// The lighter scale program for weak graphics chips: the same properties as the full one, without
// the sway, the swelling and the edge sheens of shields and invulnerability; flashes, glows and
// greying stay.
uniform vec4 _Color;
uniform float _Damage_Opacity;
uniform float _Heal_Opacity;
uniform float _Saturation_Slider;
uniform float _Segment_Furious;
uniform float _Explosive_Amount;

#ifdef FRAGMENT
void main() {
  vec4 base = _Color * v_Color;
  vec3 c = base.rgb;
  c *= Lambert(v_Normal);
  c = mix(c, vec3(1.0, 0.4, 0.1), clamp(_Segment_Furious, 0.0, 1.0) * 0.5);
  c = mix(c, vec3(1.0, 0.12, 0.05), clamp(_Explosive_Amount, 0.0, 1.0) * 0.5);
  c = mix(c, vec3(0.35, 1.0, 0.45), clamp(_Heal_Opacity * 1.8, 0.0, 1.0));
  c = mix(c, vec3(1.0), clamp(_Damage_Opacity * 1.8, 0.0, 1.0));
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  o_Color = vec4(mix(vec3(grey), c, clamp(_Saturation_Slider, 0.0, 1.0)), base.a);
}
#endif

// The two-layer health bar across its mesh's u (0 left … 1 right): the health left
// (_DamageSliderA) in the front colour, the trailing layer (_DamageSliderB) beyond it in the
// second colour, the rest in the back colour. Unlit, so the layers read the same from any side.
uniform float _DamageSliderA;
uniform float _DamageSliderB;
uniform vec4 _Color;
uniform vec4 _SecondColor;
uniform vec4 _BackColor;

#ifdef FRAGMENT
void main() {
  float x = v_UV.x;
  vec4 c = x <= _DamageSliderA ? _Color : (x <= max(_DamageSliderA, _DamageSliderB) ? _SecondColor : _BackColor);
  o_Color = c;
}
#endif

// The experience ring on a quad: a ring between 0.36 and 0.5 of the quad's size around its
// centre, filled clockwise from the top up to _M_GradientSlider (0 … 1) with a gradient from
// _Color to _SecondColor; the rest of the ring in _BackColor, outside it nothing.
// queue: transparent
uniform float _M_GradientSlider;
uniform vec4 _Color;
uniform vec4 _SecondColor;
uniform vec4 _BackColor;

#ifdef FRAGMENT
void main() {
  vec2 d = v_UV - vec2(0.5);
  float r = length(d);
  if (r < 0.36 || r > 0.5) discard;
  // 0 at the top, growing clockwise.
  float turn = fract(atan(d.x, d.y) / 6.2831853 + 1.0);
  o_Color = turn <= _M_GradientSlider ? mix(_Color, _SecondColor, turn) : _BackColor;
}
#endif

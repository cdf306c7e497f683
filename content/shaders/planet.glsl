// For planets drawn in greys: the drawing's lightness picks a colour along three, _Color3 in the shadows, _Color2 in
// the middle tones and _Color in the highlights, so that one drawing serves every planet of a game.
uniform vec4 _Color2;
uniform vec4 _Color3;

#pragma vertex
void Vertex(inout vec3 position) {}

#pragma fragment
vec4 Fragment() {
    vec4 texel = MainTexel();
    float lightness = texel.a > 0.0 ? clamp(texel.g / texel.a, 0.0, 1.0) : 0.0;
    vec3 shade = ThreeToneRamp(lightness, _Color3.rgb, _Color2.rgb, _Color.rgb);
    return vec4(shade * texel.a, texel.a) * vColor.a;
}

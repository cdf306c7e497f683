// For the aquarium's rock and the scenery behind it under a skin: the drawing's lightness picks a colour along three,
// _Color3 in the shadows, _Color2 in the middle tones and _Color in the highlights, so that one drawing of the sea floor
// serves every skin. The renderer's colour tints the result, which is how single pieces are recoloured.
uniform vec4 _Color2;
uniform vec4 _Color3;

#pragma vertex
void Vertex(inout vec3 position) {}

#pragma fragment
vec4 Fragment() {
    vec4 texel = MainTexel();
    // The rock is drawn in violets whose brightest lit rims are about 0.85 luminance. The texel's colour comes with its
    // alpha multiplied in, which one division of its lightness takes out.
    float lit = dot(texel.rgb, vec3(0.2126, 0.7152, 0.0722));
    float lightness = texel.a > 0.0 ? clamp(lit / texel.a * 1.2, 0.0, 1.0) : 0.0;
    vec3 shade = ThreeToneRamp(lightness, _Color3.rgb, _Color2.rgb, _Color.rgb);
    return vec4(shade * vColor.rgb * texel.a, texel.a) * vColor.a;
}

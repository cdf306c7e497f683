// Ink brushes write data, not light: their colour is the strength of each ink and whether it adds or takes away, and
// the sprite's alpha shapes the stroke. Drawn with MAXIMUM, so overlapping brushes keep the strongest.
#pragma vertex
void Vertex(inout vec3 position) {}

#pragma fragment
vec4 Fragment() {
    float shape = MainTexel().a;
    return vec4(vColor.rgb * shape, shape > 0.004 ? vColor.a : 0.0);
}

// For sprites whose colour carries settings instead of a tint. Red is the ramp, which runs the tint from _Color2 at 0
// to _Color at 1; blue is the brightness; alpha is alpha. A white sprite colour shows the sprite as it was drawn.
uniform vec4 _Color2;

#pragma vertex
void Vertex(inout vec3 position) {
    vec4 tint = mix(_Color2, _Color, vColor.r);
    vColor = vec4(tint.rgb * vColor.b, tint.a * vColor.a);
}

#pragma fragment
vec4 Fragment() { return MainTexel() * Premultiply(vColor); }

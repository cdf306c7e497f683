// For the seaweed strands behind the aquarium: ribbons laid out point by point in the world. Their colour's alpha
// climbs from nothing at the root to whole at the tip, so it says how far up the strand a vertex sits: the strand
// leans and ripples the more the higher up, rises out of the dark at its foot and thins away at its tip. Across the
// ribbon (vUv.y) the edges are soft and dusky and the middle carries a bright vein.
uniform vec4 _Color2;

#pragma vertex
void Vertex(inout vec3 position) {
    float up = vColor.a;
    float lean = sin(_Time * 0.6 + position.x * 0.9 + position.y * 0.35);
    float ripple = sin(_Time * 1.7 - position.y * 1.1);
    // The tip's own point stays put, as does the empty slot that the ribbon joins from it: were it to sway, the join
    // would open into a sliver across the tip.
    float hold = 1.0 - step(0.999, up);
    position.x += (lean * 0.5 + ripple * 0.35 * up) * up * hold;
}

#pragma fragment
vec4 Fragment() {
    float up = vColor.a;
    float across = 1.0 - abs(vUv.y * 2.0 - 1.0);
    // The last stretch before the tip narrows as well as fading, so that the strand ends in a point.
    float tip = 1.0 - smoothstep(0.82, 1.0, up);
    float body = smoothstep(0.0, 0.5, across - (1.0 - tip) * 0.6);
    float vein = smoothstep(0.7, 1.0, across);
    vec3 colour = mix(_Color2.rgb, _Color.rgb, 0.3 + 0.7 * vein);
    float alpha = body * smoothstep(0.0, 0.35, up) * tip * _Color.a;
    return vec4(colour * alpha, alpha);
}

// The faint chart laid over the water while the player decorates: lines a unit apart in the world, brighter where they
// cross, fading out towards the top of the tank. _Power runs it from hidden (0) to shown (1).
uniform float _Power;

#pragma vertex
void Vertex(inout vec3 position) {
    vColor *= _Color;
    vParams.zw = position.xy;
}

#pragma fragment
vec4 Fragment() {
    vec2 cell = abs(fract(vParams.zw + 0.5) - 0.5);
    vec2 width = max(fwidth(vParams.zw) * 1.5, vec2(0.001));
    float line = max(1.0 - smoothstep(0.0, width.x, cell.x), 1.0 - smoothstep(0.0, width.y, cell.y));
    float crossing = 1.0 - smoothstep(0.05, 0.1, length(cell));
    float fade = 1.0 - smoothstep(0.08, 0.7, vParams.y);
    float alpha = clamp(line * 0.14 + crossing * 0.4, 0.0, 1.0) * fade * clamp(_Power, 0.0, 1.0) * vColor.a;
    return vec4(vColor.rgb * alpha, alpha);
}

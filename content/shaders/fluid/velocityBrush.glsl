// Velocity brushes write the velocity paint texture's data: direction about 128 in red and green, strength in blue,
// and in alpha how much of the wind beneath they replace. The mesh's texture coordinates hold the push in the
// brush's own frame; the vertex colour holds strength (red) and dampening (green).
#pragma vertex
void Vertex(inout vec3 position) {
    vec3 turned = mat3(_ObjectToWorld) * vec3((vParams.xy - 0.5) * 2.0, 0.0);
    vColor2 = vec4(turned.xy / max(length(_ObjectToWorld[0].xyz), 1e-6), 0.0, 0.0);
}

#pragma fragment
vec4 Fragment() {
    // The meshes are one unit across: full strength in the middle, none at the rim.
    float cover = (1.0 - smoothstep(0.3, 1.0, length(vParams.zw) * 2.0)) * vColor.g;
    vec2 direction = clamp(vColor2.xy, -1.0, 1.0) * (127.0 / 255.0) + 128.0 / 255.0;
    return vec4(vec3(direction, vColor.r) * cover, cover);
}

// For plants that bend with the water. `DecoSpriteVertSetup` writes the sprite's foot and half height into its colour,
// and the drawing leans about its foot, the more the higher up, each plant at a pace of its own.
#pragma vertex
void Vertex(inout vec3 position) {
    vec2 foot = (vColor.rg - 0.5) * 255.0;
    float height = max(vColor.b * 510.0, 0.01);
    float up = clamp((position.y - foot.y) / height, 0.0, 1.0);
    position.x += sin(_Time * 0.9 + foot.x * 0.37) * 0.22 * up * up;
}

#pragma fragment
vec4 Fragment() { return MainTexel(); }

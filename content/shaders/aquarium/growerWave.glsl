// For plants that grow. The grower writes into each vertex's colour how far up the plant it sits (red: none at the
// foot, all at the top), how hard the plant sways (green, which grows with the plant), how fast (blue) and its own
// phase (alpha). The drawing bends with the water, the more the higher up, and a tap winds up a quick swing that dies
// away as _SpeedFactor falls back to nothing.
uniform float _WaveTime;
uniform float _SpeedFactor;

#pragma vertex
void Vertex(inout vec3 position) {
    float up = vColor.r;
    float sway = vColor.g * 3.0;
    float speed = vColor.b * 25.5;
    float phase = vColor.a * 4.0;
    float wave = sin(_WaveTime * (0.6 + 0.9 * speed) * (0.75 + 0.25 * phase) + phase * 6.0 + position.y * 0.22);
    float swing = _SpeedFactor * 0.12 * sin(_WaveTime * 9.0 + position.y * 0.5);
    position.x += (wave * sway * up + swing) * up;
}

#pragma fragment
vec4 Fragment() { return MainTexel(); }

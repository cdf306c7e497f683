// The ink on screen. The ink texture holds each cell's amounts of the three inks, and each screen pixel turns the amounts
// between the cells about it into colour through the ramps. Were each cell given its colour first, ink that turns from
// clear to vivid within a cell, as a ramp that lights up at its first few entries does along every edge, would show
// each cell as a step, and the curls' edges as staircases.
uniform sampler2D _InkRamps;  // 256 x 3: the shown ramps of sets A, B and C, colour times alpha
// The least lightness of a zone ink's colour, as a share of its strongest channel: 0 leaves the colours as they are.
uniform float _InkFloor;

// A ramp is read along its row alone: the two entries about the amount, blended as a filtered read of an 8-bit
// texture blends them (the weight to a 256th, the result to a step of the channel). A filtered read would fetch four
// entries, two of them the next row's at no weight, and the water's every pixel reads three ramps. An amount is at
// most 1, as the ink texture's channels give it.
vec3 Ramp(float set, float amount) {
    if (amount <= 0.0) return vec3(0.0);
    float at = amount * 255.0;
    float below = floor(at);
    ivec2 entry = ivec2(int(below), int(set));
    vec3 low = texelFetch(_InkRamps, entry, 0).rgb;
    vec3 high = texelFetch(_InkRamps, ivec2(min(entry.x + 1, 255), entry.y), 0).rgb;
    float weight = floor((at - below) * 256.0) * (1.0 / 256.0);
    return floor(mix(low, high, weight) * 255.0 + 0.5) * (1.0 / 255.0);
}

#pragma vertex
// A zone ink whose hue is dark by nature, a pure blue or a deep red, would hardly show however strong. At its full
// thickness such an ink is lifted until its lightness is "_InkFloor" of its strongest channel as the ramp gives it
// there (and of FAINTEST at least, so that an ink the ramp gives only faintly still shows where it lies thick): first
// as a brighter shade of itself, and only the rest of the way as a lighter tint, since a tint greys the colour: the
// evening's violet lifted mostly as a tint lies in pale lilac fields, and the night's rose in pale pink. The shade
// stops where the tint on top would take the strongest channel past SHADED, which leaves the fish's own ink, added over
// the water, the room to stand out from it. Thinner ink is that colour in proportion, so thin ink between the curls
// stays dark water. Hues that are light already keep their own colour, but for the first ink at its faintest, and every
// colour is left as it is while the floor is 0. The lifted colour is the same for every pixel, so each corner of the
// quad works it out, as the lifted colour and the strongest channel it is scaled by, or 0 where the ink keeps its own
// colour.
flat out vec4 vLiftedB;
flat out vec4 vLiftedC;
// The water's tint is the same at every corner, so no pixel blends it from them.
flat out vec4 vTint;
vec4 Lifted(float set) {
    const float FAINTEST = 0.35, SHADED = 0.9;
    if (_InkFloor <= 0.0) return vec4(0.0);
    vec3 full = Ramp(set, 1.0);
    float lightness = dot(full, vec3(0.2126, 0.7152, 0.0722));
    float strongest = max(full.r, max(full.g, full.b));
    float wanted = _InkFloor * max(strongest, FAINTEST);
    if (strongest <= 0.0) return vec4(0.0);
    if (lightness >= wanted) {
        // A light hue of the first ink at its faintest, noon's teal at the top of the hour, is shown as a brighter shade
        // of itself, so that its curls glow as its one smooth field did.
        const float FIRST_INK_LEAST = 0.5;
        if (set != 1.0 || strongest >= FIRST_INK_LEAST) return vec4(0.0);
        return vec4(full * (FIRST_INK_LEAST / strongest), strongest);
    }
    float brighter = max(1.0, min(wanted / lightness, (SHADED - wanted) / max(strongest - lightness, 1e-4)));
    return vec4(full * brighter + (wanted - lightness * brighter), strongest);
}
void Vertex(inout vec3 position) {
    vColor *= _Color;
    vLiftedB = Lifted(1.0);
    vLiftedC = Lifted(2.0);
    vTint = vColor;
}

#pragma fragment
flat in vec4 vLiftedB;
flat in vec4 vLiftedC;
flat in vec4 vTint;
// The amounts as the ink step packs them, as far as the ramps reach.
vec3 Amounts() {
    vec3 stored = MainTexel().rgb;
    return 0.5 * stored / (1.5 - stored);
}
// A zone ink's colour, lifted in proportion to its thickness where its full thickness is lifted.
vec3 Floored(float set, float amount, vec4 lifted) {
    vec3 colour = Ramp(set, amount);
    if (lifted.a <= 0.0) return colour;
    return lifted.rgb * (max(colour.r, max(colour.g, colour.b)) / lifted.a);
}
// Where the two zone inks pile up, their sum would climb toward white, brighter than the fish's own ink and than the
// rims and pickups that must stand out from the water. Past a knee its lightness eases toward a ceiling instead,
// keeping its hue and saturation; the fish's ink is added after, untouched.
vec3 ZoneInk(vec3 colour) {
    const float KNEE = 0.5, CEILING = 0.66;
    float lightness = dot(colour, vec3(0.2126, 0.7152, 0.0722));
    if (lightness <= KNEE) return colour;
    float eased = KNEE + (CEILING - KNEE) * (1.0 - exp(-(lightness - KNEE) / (CEILING - KNEE)));
    return colour * (eased / lightness);
}
// Half a step of an 8-bit channel, so that dark ramps show no steps.
float Dither() {
    vec2 pixel = floor(gl_FragCoord.xy);
    return (fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
}
vec4 Fragment() {
    vec3 ink = Amounts();
    vec3 colour = Ramp(0.0, ink.r) + ZoneInk(Floored(1.0, ink.g, vLiftedB) + Floored(2.0, ink.b, vLiftedC)) + Dither();
    return vec4(clamp(colour, 0.0, 1.0) * vTint.rgb, 1.0) * vTint.a;
}

// The water: a stable-fluids velocity field on a coarse grid, and three inks carried by it on a finer one.
//
// Velocity is in cells per hundred "_Speed" units: a cell moves vel * _Speed * 0.01 cells a step, which at 60 frames a
// second and the standard 64 cells across is about a twelfth of its velocity. The grid's left and right columns are
// walls, just outside the play width; the top and bottom are open, since the camera scrolls through them. When the
// camera pans sideways, the water that comes in past one wall is the water that has just gone out past the other.
//
// The paint textures are data, not pictures:
//   velocity paint: red and green the thrust direction about 128, blue its strength, alpha the drag;
//   ink paint: red, green and blue the strengths of sets A, B and C, alpha 128 + add/subtract / 2.

uniform ivec2 _SimSize;
uniform ivec2 _InkSize;
uniform ivec2 _ScrollOffset;
// How much further than the rest the fish's own ink (set A) scrolls: while the water rides with the view, the fish's
// wake still lies in the world.
uniform ivec2 _OwnInkScroll;
uniform float _Speed;
uniform float _VelDissipation;
uniform float _VorticityScale;
uniform float _Alpha;
uniform float _rBeta;  // 1 / (alpha + 4) for a whole frame; the kernel works it out for the step it takes.
uniform vec2 _InkToSimRatio;
uniform vec4 _InkDissipation;
uniform vec4 _InkClearColour;
uniform vec4 _ColourRampTransition;
uniform vec4 _RampScroll;
// What an ink step keeps of each set, its dissipation over the step's length, and how much of the brushes' paint it
// lays down (a long frame is several steps, and the first lays down the paint of them all): the same for every cell,
// so worked out once a step rather than in each of them.
uniform vec4 _InkFade;
uniform float _InkPaint;
// While the water rides with the view, the fish's wake: where it lays its own ink, in ink cells, and from how far from
// it (world units) its own ink begins to thin more, and where it thins in full; a cell's size in world units, and what
// that ink keeps of itself over a step in full.
uniform vec4 _OwnWake;
uniform vec4 _OwnWakeFar;
// How many steps the frame takes: the first lays down the paint for the way the water goes in all of them.
uniform float _InkPaintSteps;
// How far the current carries the ink, as a share of the cells its speed gives: less than 1 on a sideways grid, whose
// cells are larger in the world than the upright grid's that the currents are tuned for.
uniform float _InkCarry;

// How much of a 60 fps frame this step is: 0 while the game is paused, so that the water then holds still. The short
// side of the grid is the horizontal resolution, against which "_Speed" is scaled.
float RelativeResolution() { return float(min(_SimSize.x, _SimSize.y)) / 64.0; }
float SimStep() { return _Speed * 0.12 / RelativeResolution(); }
// A per-frame factor over a step of that many frames.
float Fade(float factor, float frames) { return factor <= 0.0 ? (frames > 0.0 ? 0.0 : 1.0) : pow(factor, frames); }
int SimIndex(ivec2 cell) { return cell.x + _SimSize.x * cell.y; }
ivec2 ClampSim(ivec2 cell) { return clamp(cell, ivec2(0), _SimSize - 1); }
bool OutsideSim(ivec2 cell) { return any(greaterThanEqual(cell, _SimSize)); }
bool IsWall(ivec2 cell) { return cell.x == 0 || cell.x == _SimSize.x - 1; }
// A column that a sideways scroll brings in beyond one side of a grid that many columns wide is the one as far in from
// the other side: the water that has just gone out there. Clear water brought in would lie flat and dark beside a hard
// edge, the ink that the wall held upright; the wall's column repeated would be a straight band. The water carried
// round keeps its curls.
int AcrossTheWalls(int x, int columns) { return x - columns * int(floor(float(x) / float(columns))); }
// A value that is no longer a number would spread to every cell it touches and turn the water black: such a cell
// starts again still and empty. The kernels that read the fields first count the cells they reset in "_Faults".
bool Finite(float value) { return !isnan(value) && !isinf(value); }
bool Finite(vec2 value) { return Finite(value.x) && Finite(value.y); }
bool Finite(vec3 value) { return Finite(value.x) && Finite(value.y) && Finite(value.z); }
// The solver's iterative kernels take several steps a dispatch, a group of 8 by 8 threads for each tile of TILE_OUT by
// TILE_OUT cells. A software rasteriser reads and writes shared memory thread by thread, where it works out a sum for
// all the threads of a step at once, and it moves the four values of a vec4 as cheaply as one: so each thread keeps a
// block of BLOCK by BLOCK cells of a tile of BLOCK_SIDE cells square to itself, and the threads share only their
// blocks' edges, four cells at once. Cell (a, b) of a block is entry [b][a] of its arrays. The tile's border takes
// what lies past it from itself, so each step is wrong a cell further in from there: the group keeps only the tile's
// middle TILE_OUT cells square, BLOCK_REACH cells in, which the most steps a dispatch and the pressure's last gradient
// (or the vorticity's pass before the viscosity's steps) leave right. The wider that border, the more of each group's
// work is thrown away: a border of 4 keeps more than half of it, where one of 8, for all five steps of a solve in one
// dispatch, would keep a quarter. So a solve takes two dispatches, for about half the work and half the groups.
uniform int _Steps;
const int MOST_STEPS_A_DISPATCH = 3;
const int TILE_OUT = 24;
const int BLOCK = 4;  // An edge is a vec4.
const int BLOCK_SIDE = 8 * BLOCK;
const int BLOCK_REACH = (BLOCK_SIDE - TILE_OUT) / 2;
// For each thread, its block's left and right columns, bottom to top, and its bottom and top rows, left to right, in
// sets taken in turn, so that a step's edges can be written while the last step's are still being read: two sets for
// each value of a cell that a kernel shares.
const int LEFT = 0, RIGHT = 1, BELOW = 2, ABOVE = 3;
shared vec4 blockEdges[4][4][64];
ivec2 BlockTileOrigin() { return ivec2(gl_WorkGroupID.xy) * TILE_OUT - BLOCK_REACH; }
ivec2 BlockCorner() { return ivec2(gl_LocalInvocationID.xy) * BLOCK; }
// Whether a cell of the tile lies within `reach` cells of its kept middle.
bool WithinReach(ivec2 at, int reach) {
    return all(greaterThanEqual(at, ivec2(BLOCK_REACH - reach))) &&
           all(lessThan(at, ivec2(BLOCK_REACH + TILE_OUT + reach)));
}
bool KeptBlock(ivec2 corner) { return WithinReach(corner, 0); }
void ShareEdges(int set, float cells[BLOCK][BLOCK]) {
    int thread = int(gl_LocalInvocationIndex);
    blockEdges[set][LEFT][thread] = vec4(cells[0][0], cells[1][0], cells[2][0], cells[3][0]);
    blockEdges[set][RIGHT][thread] = vec4(cells[0][3], cells[1][3], cells[2][3], cells[3][3]);
    blockEdges[set][BELOW][thread] = vec4(cells[0][0], cells[0][1], cells[0][2], cells[0][3]);
    blockEdges[set][ABOVE][thread] = vec4(cells[3][0], cells[3][1], cells[3][2], cells[3][3]);
}
// What lies beside a block, from the other threads' edges: left and right a column each, below and above a row each.
// Past the tile's border the block's own edges stand in.
struct Around {
    vec4 left;
    vec4 right;
    vec4 below;
    vec4 above;
};
Around EdgesAround(int set) {
    ivec2 at = ivec2(gl_LocalInvocationID.xy);
    int thread = int(gl_LocalInvocationIndex);
    Around around;
    around.left = blockEdges[set][RIGHT][at.x > 0 ? thread - 1 : thread];
    around.right = blockEdges[set][LEFT][at.x < 7 ? thread + 1 : thread];
    around.below = blockEdges[set][ABOVE][at.y > 0 ? thread - 8 : thread];
    around.above = blockEdges[set][BELOW][at.y < 7 ? thread + 8 : thread];
    return around;
}
// The cells beside cell (a, b) of a block, right, left, up and down, as they lie in the tile.
vec4 Neighbours(float cells[BLOCK][BLOCK], Around around, int a, int b) {
    return vec4(a + 1 < BLOCK ? cells[b][a + 1] : around.right[b],
                a > 0 ? cells[b][a - 1] : around.left[b],
                b + 1 < BLOCK ? cells[b + 1][a] : around.above[a],
                b > 0 ? cells[b - 1][a] : around.below[a]);
}

#pragma kernel PaintVelTex 8 8
// Scrolls the field with the camera, then pushes it by the velocity brushes and the ambient wind.
uniform samplerBuffer _VelocityIn;
layout(std430, binding = 1) writeonly buffer _VelocityOut { vec2 velOut[]; };
layout(std430, binding = 2) buffer _Faults { uint faults; };
uniform sampler2D _PaintTex;
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (OutsideSim(cell)) return;
    ivec2 painted = cell - _ScrollOffset;
    ivec2 from = ivec2(AcrossTheWalls(painted.x, _SimSize.x), painted.y);
    bool outside = from.y < 0 || from.y >= _SimSize.y;
    vec2 vel = outside ? vec2(0) : texelFetch(_VelocityIn, SimIndex(from)).xy;
    if (!Finite(vel)) {
        vel = vec2(0);
        atomicAdd(faults, 1u);
    }

    // The brushes were drawn last frame, before this frame's shift: their paint lies where the cell was then. Past
    // the edge the nearest row stands in for it, which away from the brushes holds the ambient wind.
    vec4 paint = texture(_PaintTex, (vec2(ClampSim(painted)) + 0.5) / vec2(_SimSize));
    vec2 direction = (paint.rg * 255.0 - 128.0) / 127.0;
    float frames = SimStep();
    vel += direction * paint.b * 2.5 * frames;
    vel *= Fade(1.0 - clamp(paint.a * 0.015, 0.0, 1.0), frames);
    if (IsWall(cell)) vel.x = 0.0;
    velOut[SimIndex(cell)] = vel;
}

#pragma kernel AdvectVelocity 8 8
uniform samplerBuffer _VelocityIn;
layout(std430, binding = 1) writeonly buffer _VelocityOut { vec2 velOut[]; };
vec2 Vel(ivec2 cell) { return texelFetch(_VelocityIn, SimIndex(ClampSim(cell))).xy; }
// The current that passes through a row, across the whole width.
vec2 Current(int row) {
    vec2 sum = vec2(0);
    for (int x = 0; x < _SimSize.x; ++x) sum += texelFetch(_VelocityIn, SimIndex(ivec2(x, row))).xy;
    return sum / float(_SimSize.x);
}
// Past the open ends lies water that the grid does not hold: a row beyond each end that flows as the current through
// the end's row, without the eddies in it. Read back from the end's row itself, water that came in there took the
// flow it met, so an eddy across the end fed itself and pumped a jet along the window that drew the bare water beyond
// over it.
vec2 Sample(vec2 position) {
    vec2 inside = clamp(position, vec2(0), vec2(_SimSize - 1));
    ivec2 low = ivec2(floor(inside));
    vec2 t = inside - vec2(low);
    vec2 vel = mix(mix(Vel(low), Vel(low + ivec2(1, 0)), t.x), mix(Vel(low + ivec2(0, 1)), Vel(low + ivec2(1, 1)), t.x), t.y);
    float beyond = position.y - inside.y;
    if (beyond == 0.0) return vel;
    return mix(vel, Current(beyond > 0.0 ? _SimSize.y - 1 : 0), min(abs(beyond), 1.0));
}
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (OutsideSim(cell)) return;
    vec2 back = vec2(cell) - texelFetch(_VelocityIn, SimIndex(cell)).xy * _Speed * 0.01;
    vec2 vel = Sample(back) * Fade(_VelDissipation, SimStep());
    if (IsWall(cell)) vel.x = 0.0;
    velOut[SimIndex(cell)] = vel;
}

#pragma kernel ApplyVorticity 8 8
#pragma kernel Viscosity 8 8 DIFFUSES
#pragma kernel SwirlAndViscosity 8 8 DIFFUSES SWIRLS_FIRST
// "ApplyVorticity" gives back the swirl that the coarse grid smears away, so that wakes curl. Each cell works out the
// swirl about it itself, rather than a dispatch of its own writing it down first: on a grid this small a dispatch
// costs more than the sums. "Viscosity" diffuses the field, and "SwirlAndViscosity" does both in one dispatch: its
// tiles give each cell they read its swirl as "ApplyVorticity" would, and diffuse from there.
uniform samplerBuffer _VelocityIn;
layout(std430, binding = 1) writeonly buffer _VelocityOut { vec2 velOut[]; };
vec2 Vel(ivec2 cell) { return texelFetch(_VelocityIn, SimIndex(ClampSim(cell))).xy; }
// The swirl of a cell, from the velocities beside it.
float Swirl(vec2 right, vec2 left, vec2 up, vec2 down) { return ((right.y - left.y) - (up.x - down.x)) * 0.5; }
float SwirlAt(ivec2 cell) {
    return Swirl(Vel(cell + ivec2(1, 0)), Vel(cell - ivec2(1, 0)), Vel(cell + ivec2(0, 1)), Vel(cell - ivec2(0, 1)));
}
// Past the edge the nearest cell's swirl stands in.
float Curl(ivec2 cell) { return SwirlAt(ClampSim(cell)); }
// A cell of the grid with its swirl given back, from its velocity, its own swirl and its neighbours' (right, left, up
// and down).
vec2 Swirled(ivec2 cell, vec2 vel, float curl, vec4 around) {
    vec2 gradient = 0.5 * vec2(abs(around.x) - abs(around.y), abs(around.z) - abs(around.w));
    // Where the swirl hardly changes there is no eddy to feed: the push fades there instead of taking full strength
    // from a trace of a gradient, which in a steady stream grew the slightest wobble into rows of ripples.
    vec2 towards = gradient / (length(gradient) + 0.3);
    vel += _VorticityScale * curl * vec2(towards.y, -towards.x);
    if (IsWall(cell)) vel.x = 0.0;
    return vel;
}

#ifndef DIFFUSES
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (OutsideSim(cell)) return;
    vec4 around = vec4(Curl(cell + ivec2(1, 0)), Curl(cell - ivec2(1, 0)), Curl(cell + ivec2(0, 1)), Curl(cell - ivec2(0, 1)));
    velOut[SimIndex(cell)] = Swirled(cell, texelFetch(_VelocityIn, SimIndex(cell)).xy, Curl(cell), around);
}
#else
// "_Steps" Jacobi steps of implicit diffusion, each cell taking its own value as the right-hand side. "_Alpha" is for
// a whole 60 fps frame; a shorter step diffuses less, and a paused one not at all.
//
// On a grid this small a dispatch costs far more than its sums, so a dispatch takes several steps in a tile, from the
// field as it was, and keeps its own cells of the last. Each cell of each step is worked out as a dispatch of one step
// over the whole grid would work it out. Both components of a cell share their edges, each in sets of its own.
void main() {
    ivec2 origin = BlockTileOrigin();
    ivec2 corner = BlockCorner();
    int steps = clamp(_Steps, 1, MOST_STEPS_A_DISPATCH);
    float alpha = _Alpha / max(SimStep(), 1e-6);
    float pull = 4.0 / (4.0 + alpha);
#ifdef SWIRLS_FIRST
    // The block's velocities, and a cell further out on every side but at the corners: entry [b + 1][a + 1] is cell
    // (a, b) of the block.
    vec2 vels[BLOCK + 2][BLOCK + 2];
    for (int j = 0; j < BLOCK + 2; ++j) {
        for (int i = 0; i < BLOCK + 2; ++i) {
            bool atCorner = (i == 0 || i == BLOCK + 1) && (j == 0 || j == BLOCK + 1);
            vels[j][i] = atCorner ? vec2(0) : Vel(origin + corner + ivec2(i - 1, j - 1));
        }
    }
    // Each cell's swirl is worked out once, for its own push and its neighbours', and shared as the steps share their
    // edges: the first step's edges go to the other sets. A cell past the grid's edge has a swirl of its own here,
    // which only its neighbour inside the grid could take; that one takes its own instead, as the whole grid's pass
    // does.
    float curls[BLOCK][BLOCK];
    for (int b = 0; b < BLOCK; ++b) {
        for (int a = 0; a < BLOCK; ++a) curls[b][a] = Swirl(vels[b + 1][a + 2], vels[b + 1][a], vels[b + 2][a + 1], vels[b][a + 1]);
    }
    ShareEdges(1, curls);
    barrier();
    Around aroundCurls = EdgesAround(1);
#endif
    float across[BLOCK][BLOCK];
    float along[BLOCK][BLOCK];
    for (int b = 0; b < BLOCK; ++b) {
        for (int a = 0; a < BLOCK; ++a) {
            ivec2 cell = origin + corner + ivec2(a, b);
            vec2 vel = vec2(0);
            // The steps read only as far out as they take.
            bool inside = all(greaterThanEqual(cell, ivec2(0))) && !OutsideSim(cell);
            if (inside && WithinReach(corner + ivec2(a, b), steps)) {
#ifdef SWIRLS_FIRST
                float curl = curls[b][a];
                vec4 beside = Neighbours(curls, aroundCurls, a, b);
                beside = vec4(cell.x + 1 < _SimSize.x ? beside.x : curl, cell.x > 0 ? beside.y : curl,
                              cell.y + 1 < _SimSize.y ? beside.z : curl, cell.y > 0 ? beside.w : curl);
                vel = Swirled(cell, vels[b + 1][a + 1], curl, beside);
#else
                vel = texelFetch(_VelocityIn, SimIndex(cell)).xy;
#endif
            }
            across[b][a] = vel.x;
            along[b][a] = vel.y;
        }
    }
    for (int step = 0; step < steps; ++step) {
        ShareEdges(step & 1, across);
        ShareEdges(2 + (step & 1), along);
        barrier();
        Around aroundAcross = EdgesAround(step & 1);
        Around aroundAlong = EdgesAround(2 + (step & 1));
        float nextAcross[BLOCK][BLOCK];
        float nextAlong[BLOCK][BLOCK];
        for (int b = 0; b < BLOCK; ++b) {
            for (int a = 0; a < BLOCK; ++a) {
                ivec2 cell = origin + corner + ivec2(a, b);
                vec4 x = Neighbours(across, aroundAcross, a, b);
                vec4 y = Neighbours(along, aroundAlong, a, b);
                vec2 here = vec2(across[b][a], along[b][a]);
                // A neighbour past the grid's edge is the cell itself, as the whole grid's step clamps it. The sum
                // takes one neighbour after another: written as one sum of four, the compiler pairs them, and the step
                // no longer matches a step over the whole grid to the bit.
                vec2 around = (cell.x + 1 < _SimSize.x ? vec2(x.x, y.x) : here) + (cell.x > 0 ? vec2(x.y, y.y) : here);
                around += cell.y + 1 < _SimSize.y ? vec2(x.z, y.z) : here;
                around += cell.y > 0 ? vec2(x.w, y.w) : here;
                vec2 vel = mix(here, around * 0.25, pull);
                if (IsWall(cell)) vel.x = 0.0;
                nextAcross[b][a] = vel.x;
                nextAlong[b][a] = vel.y;
            }
        }
        across = nextAcross;
        along = nextAlong;
    }
    if (!KeptBlock(corner)) return;
    for (int b = 0; b < BLOCK; ++b) {
        for (int a = 0; a < BLOCK; ++a) {
            ivec2 cell = origin + corner + ivec2(a, b);
            if (!OutsideSim(cell)) velOut[SimIndex(cell)] = vec2(across[b][a], along[b][a]);
        }
    }
}
#endif

#pragma kernel Divergence 8 8
// Also eases the pressure of the last step toward zero, to start the solve near its answer.
uniform samplerBuffer _VelocityIn;
layout(std430, binding = 1) writeonly buffer _IntermediateBuffer { float divergence[]; };
layout(std430, binding = 2) buffer _PressureOut { float pressure[]; };
vec2 Vel(ivec2 cell) {
    // Walls let nothing through; the open ends let the water through as it flows at the edge.
    if (cell.x < 0 || cell.x >= _SimSize.x) return vec2(0);
    return texelFetch(_VelocityIn, SimIndex(ClampSim(cell))).xy;
}
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (OutsideSim(cell)) return;
    float div = Vel(cell + ivec2(1, 0)).x - Vel(cell - ivec2(1, 0)).x + Vel(cell + ivec2(0, 1)).y - Vel(cell - ivec2(0, 1)).y;
    divergence[SimIndex(cell)] = div * 0.5;
    float last = pressure[SimIndex(cell)];
    pressure[SimIndex(cell)] = Finite(last) ? last * 0.8 : 0.0;
}

#pragma kernel Poisson 8 8
// "_Steps" Jacobi steps of the pressure in one dispatch, as "Viscosity" takes its steps. The first dispatch of a solve
// ("_FirstStep" 1) also does the work of "Divergence": it works out the divergence of its cells, and writes it down for
// any later dispatch, and eases the pressure of the last solve as it reads it. The last ("_LastStep" 1) also takes
// away the gradient of the pressure it ends with, as "SubstractGradient" would. Its threads keep their cells' pressure
// and divergence to themselves and share the pressure's edges.
uniform samplerBuffer _PressureIn;
layout(std430, binding = 1) writeonly buffer _PressureOut { float pressureOut[]; };
uniform samplerBuffer _IntermediateBuffer;
uniform samplerBuffer _VelocityIn;
layout(std430, binding = 2) writeonly buffer _DivergenceOut { float divergenceOut[]; };
layout(std430, binding = 3) writeonly buffer _VelocityOut { vec2 velOut[]; };
uniform int _FirstStep;
uniform int _LastStep;
// Walls let nothing through; the open ends let the water through as it flows at the edge.
vec2 Flow(ivec2 cell) {
    if (cell.x < 0 || cell.x >= _SimSize.x) return vec2(0);
    return texelFetch(_VelocityIn, SimIndex(ClampSim(cell))).xy;
}
float Eased(float last) { return Finite(last) ? last * 0.8 : 0.0; }
// The pressure on each side of cell (a, b) of the block, right, left, up and down: the walls hold the cell's own, the
// open water none.
vec4 Beside(float p[BLOCK][BLOCK], Around around, int a, int b, ivec2 cell) {
    float here = p[b][a];
    vec4 next = Neighbours(p, around, a, b);
    return vec4(cell.x + 1 < _SimSize.x ? next.x : here, cell.x > 0 ? next.y : here,
                cell.y + 1 < _SimSize.y ? next.z : 0.0, cell.y > 0 ? next.w : 0.0);
}
void main() {
    ivec2 origin = BlockTileOrigin();
    ivec2 corner = BlockCorner();
    int steps = clamp(_Steps, 1, MOST_STEPS_A_DISPATCH);
    float p[BLOCK][BLOCK];
    float divergence[BLOCK][BLOCK];
    for (int b = 0; b < BLOCK; ++b) {
        for (int a = 0; a < BLOCK; ++a) {
            ivec2 cell = origin + corner + ivec2(a, b);
            bool inside = all(greaterThanEqual(cell, ivec2(0))) && !OutsideSim(cell);
            float last = inside ? texelFetch(_PressureIn, SimIndex(cell)).r : 0.0;
            p[b][a] = _FirstStep != 0 ? Eased(last) : last;
            // The steps read the divergence only as far out as they take.
            inside = inside && WithinReach(corner + ivec2(a, b), steps);
            float div = 0.0;
            if (inside && _FirstStep != 0) {
                div = (Flow(cell + ivec2(1, 0)).x - Flow(cell - ivec2(1, 0)).x + Flow(cell + ivec2(0, 1)).y -
                       Flow(cell - ivec2(0, 1)).y) * 0.5;
            } else if (inside) {
                div = texelFetch(_IntermediateBuffer, SimIndex(cell)).r;
            }
            divergence[b][a] = div;
        }
    }
    for (int step = 0; step < steps; ++step) {
        ShareEdges(step & 1, p);
        barrier();
        Around around = EdgesAround(step & 1);
        float next[BLOCK][BLOCK];
        for (int b = 0; b < BLOCK; ++b) {
            for (int a = 0; a < BLOCK; ++a) {
                vec4 beside = Beside(p, around, a, b, origin + corner + ivec2(a, b));
                float sum = beside.x + beside.y + beside.z + beside.w;
                next[b][a] = (sum - divergence[b][a]) * 0.25;
            }
        }
        p = next;
    }
    Around around;
    if (_LastStep != 0) {
        ShareEdges(steps & 1, p);
        barrier();
        around = EdgesAround(steps & 1);
    }
    if (!KeptBlock(corner)) return;
    for (int b = 0; b < BLOCK; ++b) {
        for (int a = 0; a < BLOCK; ++a) {
            ivec2 cell = origin + corner + ivec2(a, b);
            if (OutsideSim(cell)) continue;
            pressureOut[SimIndex(cell)] = p[b][a];
            if (_FirstStep != 0) divergenceOut[SimIndex(cell)] = divergence[b][a];
            if (_LastStep == 0) continue;
            vec4 beside = Beside(p, around, a, b, cell);
            vec2 gradient = 0.5 * vec2(beside.x - beside.y, beside.z - beside.w);
            vec2 vel = texelFetch(_VelocityIn, SimIndex(cell)).xy - gradient;
            if (IsWall(cell)) vel.x = 0.0;
            velOut[SimIndex(cell)] = vel;
        }
    }
}

#pragma kernel SubstractGradient 8 8
// Takes away the pressure's gradient, where the solve took no steps.
uniform samplerBuffer _PressureIn;
uniform samplerBuffer _VelocityIn;
layout(std430, binding = 2) writeonly buffer _VelocityOut { vec2 velOut[]; };
float Pressure(ivec2 cell, float here) {
    if (cell.x < 0 || cell.x >= _SimSize.x) return here;
    if (cell.y < 0 || cell.y >= _SimSize.y) return 0.0;
    return texelFetch(_PressureIn, SimIndex(cell)).r;
}
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (OutsideSim(cell)) return;
    float here = texelFetch(_PressureIn, SimIndex(cell)).r;
    vec2 gradient = 0.5 * vec2(Pressure(cell + ivec2(1, 0), here) - Pressure(cell - ivec2(1, 0), here),
                               Pressure(cell + ivec2(0, 1), here) - Pressure(cell - ivec2(0, 1), here));
    vec2 vel = texelFetch(_VelocityIn, SimIndex(cell)).xy - gradient;
    if (IsWall(cell)) vel.x = 0.0;
    velOut[SimIndex(cell)] = vel;
}

#pragma kernel ClearVelocity 8 8
layout(std430, binding = 0) writeonly buffer _VelocityOut { vec2 velOut[]; };
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (!OutsideSim(cell)) velOut[SimIndex(cell)] = vec2(0);
}

#pragma kernel UpdateInkRamps 8 8
// One thread per ramp entry: the shown ramps, each blended from its old gradient to its new one and scrolled.
layout(std430, binding = 0) readonly buffer _ColourRampsSource { vec4 source[]; };
layout(std430, binding = 1) readonly buffer _ColourRampsTarget { vec4 target[]; };
layout(std430, binding = 2) writeonly buffer _ColourRamps { vec4 ramps[]; };
// The same ramps as the surface reads them, a row a set, each entry its colour times its alpha.
layout(rgba8, binding = 0) writeonly uniform image2D _InkRampsOut;

// A colour as its light and its tint: the luminance, and the colour less its grey, on the blue and red axes.
const vec3 LUMINANCE = vec3(0.2126, 0.7152, 0.0722);
vec3 LightAndTint(vec3 rgb) {
    float light = dot(rgb, LUMINANCE);
    return vec3(light, rgb.b - light, rgb.r - light);
}
vec3 FromLightAndTint(float light, vec2 tint) {
    float red = light + tint.y, blue = light + tint.x;
    vec3 rgb = vec3(red, (light - LUMINANCE.r * red - LUMINANCE.b * blue) / LUMINANCE.g, blue);
    // A tint too strong for its light is thinned, not clipped, so that the light and the hue stay.
    float keep = 1.0;
    for (int i = 0; i < 3; ++i) {
        if (rgb[i] > 1.0) keep = min(keep, (1.0 - light) / (rgb[i] - light));
        if (rgb[i] < 0.0) keep = min(keep, light / (light - rgb[i]));
    }
    return vec3(light) + (rgb - vec3(light)) * max(keep, 0.0);
}
// One water's colours fading into another's: the light goes straight from one to the other, and the tint turns round
// from one hue to the other, keeping its strength. Mixed as they stand, two waters of far-apart hues, a rose tank
// and a teal zone, would meet in a dull grey halfway.
vec4 CrossFade(vec4 from, vec4 to, float t) {
    if (any(greaterThan(max(from.rgb, to.rgb), vec3(1.0))) || any(lessThan(min(from.rgb, to.rgb), vec3(0.0))))
        return mix(from, to, t);
    vec3 a = LightAndTint(from.rgb), b = LightAndTint(to.rgb);
    float strengthA = length(a.yz), strengthB = length(b.yz);
    float angleA = atan(a.z, a.y), angleB = atan(b.z, b.y);
    // A grey end takes the other's hue, which it then gains by degrees.
    if (strengthA < 1e-4) angleA = angleB;
    if (strengthB < 1e-4) angleB = angleA;
    float turn = mod(angleB - angleA + 3.14159265, 6.28318531) - 3.14159265;
    float angle = angleA + turn * t, strength = mix(strengthA, strengthB, t);
    vec3 rgb = FromLightAndTint(mix(a.x, b.x, t), strength * vec2(cos(angle), sin(angle)));
    return vec4(rgb, mix(from.a, to.a, t));
}

void main() {
    int entry = int(gl_WorkGroupID.x * 64u + gl_LocalInvocationIndex);
    if (entry >= 768) return;
    int set = entry / 256;
    int from = set * 256 + (entry % 256 + int(_RampScroll[set])) % 256;
    float t = clamp(_ColourRampTransition[set], 0.0, 1.0);
    vec4 colour = t <= 0.0 ? source[from] : t >= 1.0 ? target[from] : CrossFade(source[from], target[from], t);
    ramps[entry] = colour;
    imageStore(_InkRampsOut, ivec2(entry % 256, set), vec4(clamp(colour.rgb * colour.a, 0.0, 1.0), 1.0));
}

#pragma kernel UpdateInk 8 8
#pragma kernel UpdateInkOwnInkApart 8 8 OWN_INK_APART
#pragma kernel UpdateInkGoingOnAbove 8 8 GOING_ON_ABOVE OWN_WAKE
#pragma kernel UpdateInkOwnInkApartGoingOnAbove 8 8 OWN_INK_APART GOING_ON_ABOVE OWN_WAKE
#pragma kernel UpdateInkHeld 8 8 GOING_ON_ABOVE HELD_IN_VIEW
#pragma kernel UpdateInkOwnInkApartHeld 8 8 OWN_INK_APART GOING_ON_ABOVE HELD_IN_VIEW
#pragma kernel UpdateInkHeldWake 8 8 GOING_ON_ABOVE OWN_WAKE HELD_IN_VIEW
#pragma kernel UpdateInkOwnInkApartHeldWake 8 8 OWN_INK_APART GOING_ON_ABOVE OWN_WAKE HELD_IN_VIEW
#pragma kernel UpdateInkRowsAbove 8 8 ROWS_ABOVE
// Scrolls, carries, paints and fades the ink, and writes its amounts into the ink texture, which the surface turns into
// colour through the ramps. Only a step whose fish's own ink scrolls apart from the rest reads the ink a second time,
// and only while the water goes on above the top does what comes in over it need the kept water: the other kernels
// do those. The water held in the view goes on above the top from itself: its kernels read what lies above from the
// ink they read the rest from, one read a cell for both. The fish's own wake thins only in held water, and only while
// the view moves past it: only the held water's kernels for that thin it, and those of water going on above, which held
// water can be made to read its top as. A test that every cell takes alike, or a branch that only some take, still
// costs each cell the work it passes over. What comes in over the top depends on its row but for the
// column: "UpdateInkRowsAbove" works that out once for every row of the reach, into a table that the kernels read.
// Three floats a cell: the buffers are arrays of float, since a vec3 would take sixteen bytes. What the kernel only
// reads, it reads as texels, a texel to a velocity cell or an ink cell: it reads much, and texels come
// for all its threads at once.
uniform samplerBuffer _VelocityIn;
uniform samplerBuffer _ParticlesIn;
#ifdef ROWS_ABOVE
layout(std430, binding = 0) writeonly buffer _RowsAboveOut { vec4 rowsAboveOut[]; };
#else
layout(std430, binding = 0) writeonly buffer _ParticlesOut { float inkOut[]; };
layout(std430, binding = 1) buffer _Faults { uint faults; };
layout(rgba8, binding = 0) writeonly uniform image2D _InkTexOut;
#endif
uniform sampler2D _PaintTex;

vec2 Vel(ivec2 cell) { return texelFetch(_VelocityIn, SimIndex(ClampSim(cell))).xy; }
vec2 VelocityAt(vec2 simPosition) {
    simPosition = clamp(simPosition, vec2(0), vec2(_SimSize - 1));
    ivec2 low = ivec2(floor(simPosition));
    vec2 t = simPosition - vec2(low);
    return mix(mix(Vel(low), Vel(low + ivec2(1, 0)), t.x), mix(Vel(low + ivec2(0, 1)), Vel(low + ivec2(1, 1)), t.x), t.y);
}
// The water kept to go on above the grid's top, once the water held in the view is let go: x is how many rows the grid
// has climbed since, y how many rows it reaches (0: it does not); what of each set the water below has kept since, and
// in w how much of its thin ink is taken out.
uniform samplerBuffer _InkAbove;
uniform ivec2 _InkAboveRows;
uniform vec4 _InkAboveFade;
// How far aside, as a share of the width, the kept water sways at the height of a grid above its top.
const float ABOVE_SWAY = 0.35;
// Where the kept water begins to thin out, as a share of its reach.
const float ABOVE_THINS = 0.0;
// Over what share of a grid's height above the top the thin ink goes.
const float ABOVE_THIN_OVER = 0.08;
// The share of the grid's height, from its foot up, that the kept water is not read from.
const float ABOVE_FOOT = 0.2;
// What comes in over the top in a row just above it: the clear colour, or the kept water's zone inks read on up from
// the top as in mirrors laid along it a grid's height apart, so that it runs on from the top row without a seam. The
// higher it lies, the further it sways aside, so that the curls just above the top are no reflection of those below.
// All but the column depends on the row alone, so a sample looks it up once for each of the two rows it reads.
struct RowAbove {
    bool kept;   // Whether the kept water reaches the row.
    int y;       // The row of the kept water read there.
    int sway;    // How many columns aside it is read.
    float thin;  // How much of the thin ink is taken out.
    float keep;  // How much of the kept water shows.
};
// Whether the kept water reaches the row that many rows above where its own top was when it was kept.
bool KeptReaches(int above) { return _InkAboveRows.y > 0 && above >= 0 && above < _InkAboveRows.y; }
RowAbove AboveTheTopBy(int above) {
    RowAbove line = RowAbove(false, 0, 0, 0.0, 0.0);
    if (!KeptReaches(above)) return line;
    int rows = _InkSize.y;
    // The mirrors turn back before the grid's foot, whose rows the brush along the view's foot may have cleared: read
    // on from there, they came in as a straight bare band a grid's height up.
    int foot = int(float(rows) * ABOVE_FOOT);
    int span = rows - foot;
    int folded = above - 2 * span * (above / (2 * span));
    line.kept = true;
    line.y = folded < span ? rows - 1 - folded : foot + folded - span;
    line.sway = int(round(ABOVE_SWAY * float(_InkSize.x) * 0.5 * (1.0 - cos(3.14159265 * float(above) / float(rows)))));
    // The thin ink is taken out by degrees over the first rows above the top, so that they join it without an edge.
    line.thin = _InkAboveFade.w * smoothstep(0.0, float(rows) * ABOVE_THIN_OVER, float(above));
    float reach = float(_InkAboveRows.y);
    line.keep = 1.0 - smoothstep(ABOVE_THINS * reach, reach, float(above));
    return line;
}
// How many rows above where the kept water's top was when it was kept a row of the grid now lies.
int AboveTheGrid(int row) { return _InkAboveRows.x + row - _InkSize.y; }
// The rows of the reach as "UpdateInkRowsAbove" wrote them, one texel each: the row read, the sway, the thin ink taken
// out and the share kept. A row outside the reach reads a texel at its end, and comes in as the clear colour.
uniform samplerBuffer _RowsAbove;
RowAbove LookedUpAboveTheTop(int row) {
    int above = AboveTheGrid(row);
    vec4 entry = texelFetch(_RowsAbove, clamp(above, 0, max(_InkAboveRows.y, 1) - 1));
    return RowAbove(KeptReaches(above), int(entry.x), int(entry.y), entry.z, entry.w);
}
// A column of the kept water read past one of its sides is read back from that side as in a mirror, the walls' own
// columns left out. Carried round across the walls, its two sides met in a seam, and the wall's column along it
// showed as a dark line that the sway, a column more with each few rows, drew aslant in steps down from the top.
int InsideTheWalls(int x, int columns) {
    int span = max(columns - 3, 1);
    int t = x - 1;
    t -= 2 * span * int(floor(float(t) / float(2 * span)));
    return 1 + (t <= span ? t : 2 * span - t);
}
// Where in the kept water the row above the top reads a column, and what comes in there from what it holds.
int AboveAt(RowAbove line, int column) { return InsideTheWalls(column + line.sway, _InkSize.x) + _InkSize.x * line.y; }
vec3 KeptAbove(RowAbove line, vec3 held) {
#ifdef HELD_IN_VIEW
    // Held water goes on above from itself: nothing of it has faded since, and none of its thin ink is taken out.
    vec3 kept = max(held, 0.0);
#else
    vec3 kept = max(held * _InkAboveFade.rgb - line.thin, 0.0);
#endif
    vec3 shown = mix(_InkClearColour.rgb, vec3(_InkClearColour.r, kept.gb), line.keep);
    return line.kept ? shown : _InkClearColour.rgb;
}
// Ink that comes in over the open ends is the clear colour's amounts, or over the top the water kept to go on above
// (`line`, the row's own); the side walls repeat their edge. Where the water goes on above, a cell works out what lies
// above and what lies below and takes one: it pays for both either way, and returning early would cost it the
// bookkeeping of a branch on top.
vec3 Ink(ivec2 cell, RowAbove line) {
    cell.x = clamp(cell.x, 0, _InkSize.x - 1);
    bool above = cell.y >= _InkSize.y;
#if defined(HELD_IN_VIEW)
    vec3 held = texelFetch(_ParticlesIn, above ? AboveAt(line, cell.x) : cell.x + _InkSize.x * cell.y).rgb;
    vec3 kept = KeptAbove(line, held);
    vec3 below = cell.y < 0 ? _InkClearColour.rgb : held;
    return above ? kept : below;
#elif defined(GOING_ON_ABOVE)
    vec3 kept = KeptAbove(line, texelFetch(_InkAbove, AboveAt(line, cell.x)).rgb);
    vec3 held = texelFetch(_ParticlesIn, cell.x + _InkSize.x * cell.y).rgb;
    vec3 below = cell.y < 0 ? _InkClearColour.rgb : held;
    return above ? kept : below;
#else
    if (cell.y < 0 || above) return _InkClearColour.rgb;
    return texelFetch(_ParticlesIn, cell.x + _InkSize.x * cell.y).rgb;
#endif
}
vec3 InkAt(vec2 position) {
    ivec2 low = ivec2(floor(position));
    vec2 t = position - vec2(low);
#ifdef GOING_ON_ABOVE
    RowAbove lower = LookedUpAboveTheTop(low.y);
    RowAbove upper = LookedUpAboveTheTop(low.y + 1);
#else
    RowAbove lower = RowAbove(false, 0, 0, 0.0, 0.0);
    RowAbove upper = lower;
#endif
    return mix(mix(Ink(low, lower), Ink(low + ivec2(1, 0), lower), t.x),
               mix(Ink(low + ivec2(0, 1), upper), Ink(low + ivec2(1, 1), upper), t.x), t.y);
}
// What a brush's paint does to the ink: its strengths, added or taken away by its alpha. Beside the walls there was no
// paint; past the open ends the nearest row stands in for it, since the brushes at the top and bottom edges reach
// beyond them, and water that rises or falls in through an end passes under what lies there.
vec3 PaintAt(vec2 position) {
    if (position.x < 0.0 || position.x >= float(_InkSize.x)) return vec3(0.0);
    // The paint texture has a texel for each ink cell, and is sampled at the nearest one.
    vec4 paint = texelFetch(_PaintTex, ivec2(int(position.x), clamp(int(floor(position.y)), 0, _InkSize.y - 1)), 0);
    return paint.rgb * clamp((paint.a * 255.0 - 128.0) / 127.0, -1.0, 1.0);
}
// Which columns of the paint the brushes drew on, as a mask of bits from the left, each "_PaintedColumn" ink columns
// wide, for runs of rows: at level k, the 2^k rows from each row up. Any run of rows is two runs of one level.
uniform samplerBuffer _PaintedRows;
uniform int _PaintedColumn;
uint PaintedAcross(int level, int row) { return uint(texelFetch(_PaintedRows, level * _InkSize.y + row).r); }
// Whether the brushes drew on the paint anywhere from the cell under `a` to the one under `b`, or next to them.
bool PaintedBetween(vec2 a, vec2 b) {
    vec2 last = vec2(_InkSize - 1);
    ivec2 low = ivec2(clamp(floor(min(a, b)) - 1.0, vec2(0.0), last));
    ivec2 high = ivec2(clamp(floor(max(a, b)) + 1.0, vec2(0.0), last));
    int level = findMSB(high.y - low.y + 1);
    uint across = PaintedAcross(level, low.y) | PaintedAcross(level, high.y + 1 - (1 << level));
    uint wanted = (0xFFFFFFFFu >> uint(31 - high.x / _PaintedColumn)) & (0xFFFFFFFFu << uint(low.x / _PaintedColumn));
    return (across & wanted) != 0u;
}
// Last frame's paint, where the cell was before this frame's shift. A brush that moved far in that frame drew itself
// as a stroke over the way it came, so a long frame leaves a trail and not a dot; the water that moves under it in the
// frame takes the paint all along its own way: from where it was a step ago, `carried` in ink cells, on through the
// frame's other steps. Otherwise water that crosses a brush in one frame, as it rises fast under the bottom one, would
// take only the paint where it ends up, and in a frame of several steps only the paint of the first step's way: rows
// of ripples, or stripes across the stream, each a frame's way apart.
//
// Most of the water lies far from any brush, and the cells of the paint that the brushes drew on are known: water whose
// way crosses none of them, nor a cell beside them, would take only empty paint, and takes no samples. Rows alone would
// not do: a run's brushes, its pickups' glints and its eddies scattered up the window, lie on most of them.
//
// The most samples a way takes comes as a uniform, though it never changes, so that the compiler cannot see the bound.
// Seen, it unrolls the loop into every sample, each behind a test that the cells running side by side take together,
// and a processor that runs them so leaves none of them out: every cell then pays for every sample, also a cell whose
// way takes one sample, or none.
uniform int _MostPaintSamples;
vec3 SweptPaint(vec2 painted, vec2 carried) {
    vec2 way = carried * max(_InkPaintSteps, 1.0);
    vec2 start = painted - carried;
    if (!PaintedBetween(start, start + way)) return vec3(0.0);
    int samples = max(min(int(ceil(2.0 * length(way))), _MostPaintSamples), 1);
    vec3 sum = vec3(0);
    for (int i = 0; i < samples; ++i) sum += PaintAt(painted - carried + way * ((float(i) + 0.5) / float(samples)));
    return sum / float(samples);
}
// How much of each set a cell holds at most. The ramps reach their end at 1; what lies beyond it shows as that end
// until it has faded back to it. The zones' and the skins' inks keep half as much again, so that thick water stays
// thick through a fade. The fish's own ink stops at the end of its ramp: a brush that lingers, or daubs that overlap
// where the fish turns or slides along a wall, lay it as white as a fresh stroke, and it fades from white as soon.
const vec3 INK_HELD = vec3(1.0, 1.5, 1.5);
#ifdef ROWS_ABOVE
// A thread for each row of the reach, the lowest first.
void main() {
    int above = int(gl_WorkGroupID.x * 64u + gl_LocalInvocationIndex);
    if (above >= _InkAboveRows.y) return;
    RowAbove line = AboveTheTopBy(above);
    rowsAboveOut[above] = vec4(float(line.y), float(line.sway), line.thin, line.keep);
}
#else
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(cell, _InkSize))) return;
    vec2 centre = vec2(cell) + 0.5;
    vec2 simPosition = centre * _InkToSimRatio.x - 0.5;
    vec2 vel = VelocityAt(simPosition);
    if (!Finite(vel)) vel = vec2(0);
    ivec2 from = cell - _ScrollOffset;
    vec2 carried = vel * _Speed * 0.1 * _InkToSimRatio.y * _InkCarry;
    vec2 back = vec2(AcrossTheWalls(from.x, _InkSize.x), from.y) - carried;
    vec3 ink = InkAt(back);
#ifdef OWN_INK_APART
    ivec2 own = from - _OwnInkScroll;
    ink.r = InkAt(vec2(AcrossTheWalls(own.x, _InkSize.x), own.y) - carried).r;
#endif
    if (!Finite(ink)) {
        ink = vec3(0);
        atomicAdd(faults, 1u);
    }

    vec3 laid = _InkPaint > 0.0 ? SweptPaint(centre - vec2(_ScrollOffset), carried) * _InkPaint : vec3(0.0);
    ink += laid;
    ink *= _InkFade.rgb;
#ifdef OWN_WAKE
    if (_OwnWakeFar.z < 1.0) {
        float away = length((centre - _OwnWake.xy) * _OwnWakeFar.xy);
        ink.r *= pow(_OwnWakeFar.z, smoothstep(_OwnWake.z, _OwnWake.w, away));
    }
#endif
    // Fading never quite reaches nothing: what can no longer be seen is let go. Not while a brush lays it, though: a
    // faint one drawn out over its way lays less than that a step, and gathers into what shows.
    ink *= max(step(vec3(0.002), ink), step(vec3(1e-6), laid));
    ink = clamp(ink, vec3(0.0), INK_HELD);
    int i = (cell.x + _InkSize.x * cell.y) * 3;
    inkOut[i] = ink.r;
    inkOut[i + 1] = ink.g;
    inkOut[i + 2] = ink.b;

    // Each amount as far as the ramps reach, packed so that eight bits give the faint ink, where the ramps change most,
    // the finest steps, while staying near enough to even that blending between cells keeps the edges where they lie.
    vec3 shown = min(ink, 1.0);
    imageStore(_InkTexOut, cell, vec4(shown * 1.5 / (shown + 0.5), 1.0));
}
#endif

#pragma kernel ClearInk 8 8
layout(std430, binding = 0) writeonly buffer _ParticlesOut { float inkOut[]; };
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(cell, _InkSize))) return;
    int i = (cell.x + _InkSize.x * cell.y) * 3;
    inkOut[i] = 0.0;
    inkOut[i + 1] = 0.0;
    inkOut[i + 2] = 0.0;
}

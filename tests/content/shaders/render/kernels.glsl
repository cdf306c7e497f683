uniform float _Amount;
uniform ivec2 _Size;

#pragma kernel Add 8 1
layout(std430, binding = 0) buffer _Cells { float cells[]; };
void main() { cells[gl_GlobalInvocationID.x] = cells[gl_GlobalInvocationID.x] * 10.0 + _Amount; }

// Copies the source's alpha into red, and turns the upper half green.
#pragma kernel Paint 8 8
uniform sampler2D _Source;
layout(rgba8, binding = 0) writeonly uniform image2D _Picture;
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    imageStore(_Picture, cell, vec4(texelFetch(_Source, cell, 0).a, cell.y * 2 >= _Size.y ? 1.0 : 0.0, 0.0, 1.0));
}

// Reads buffers of one, two, three and four floats an element as texels, after Add has written the first: each
// element of the output takes the first float of its element in the first, the second in the second, and so on.
#pragma kernel Take 8 1
uniform samplerBuffer _Cells;
uniform samplerBuffer _Pairs;
uniform samplerBuffer _Triples;
uniform samplerBuffer _Quads;
layout(std430, binding = 0) writeonly buffer _Taken { vec4 taken[]; };
void main() {
    int i = int(gl_GlobalInvocationID.x);
    taken[i] =
        vec4(texelFetch(_Cells, i).r, texelFetch(_Pairs, i).g, texelFetch(_Triples, i).b, texelFetch(_Quads, i).a);
}

// One body for three kernels, each with the macros named after its group size.
#pragma kernel Mark 8 1
#pragma kernel MarkTens 8 1 TENS
#pragma kernel MarkTensAndHundreds 8 1 TENS HUNDREDS
layout(std430, binding = 0) writeonly buffer _Marks { float marks[]; };
void main() {
    float mark = 1.0;
#ifdef TENS
    mark += 10.0;
#endif
#ifdef HUNDREDS
    mark += 100.0;
#endif
    marks[gl_GlobalInvocationID.x] = mark;
}

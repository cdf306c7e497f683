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

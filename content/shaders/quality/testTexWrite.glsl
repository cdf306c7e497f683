// Whether this device's kernels can write an rgba8 texture, as the ink's kernel does: the load's tier test fills a
// small target with opaque red and reads it back.
uniform ivec2 _InkSize;

#pragma kernel TestTexWrite 8 8
layout(rgba8, binding = 0) writeonly uniform image2D _InkTexOut;
void main() {
    ivec2 cell = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(cell, _InkSize))) return;
    imageStore(_InkTexOut, cell, vec4(1.0, 0.0, 0.0, 1.0));
}

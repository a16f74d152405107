#pragma once
// Where a piece of a layer pattern lies in the piece around it: one of the eight turns and mirror images
// of the plane followed by a shift, all in whole millimetres.

namespace rz {

struct PieceTransform {
    // (u, v) goes to (a·u + b·v + tx, c·u + d·v + ty); a..d are 0 or ±1.
    int a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static PieceTransform Shift(int x, int y) { return {1, 0, 0, 1, x, y}; }
    // The mirror images of a piece with its bounding box at (x, y) of size sx × sy stay in that box.
    static PieceTransform MirrorX(int x, int y, int sx) { return {-1, 0, 0, 1, x + sx, y}; }
    static PieceTransform MirrorY(int x, int y, int sy) { return {1, 0, 0, -1, x, y + sy}; }
    static PieceTransform HalfTurn(int x, int y, int sx, int sy) { return {-1, 0, 0, -1, x + sx, y + sy}; }
    static PieceTransform Swap() { return {0, 1, 1, 0, 0, 0}; }

    // This applied after `inner`.
    PieceTransform Of(const PieceTransform& inner) const {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,        c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }

    int X(int u, int v) const { return a * u + b * v + tx; }
    int Y(int u, int v) const { return c * u + d * v + ty; }
};

}  // namespace rz

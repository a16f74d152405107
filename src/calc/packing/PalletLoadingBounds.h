#pragma once
// Upper bounds on the boxes l × w (turns allowed) of one layer on an L × W pallet, and the sizes a
// packed pattern can take, all in whole millimetres. Sizes of zero or less hold nothing.
#include <cstdint>
#include <vector>

namespace rz {

// The largest r·a + s·b ≤ length with r, s ≥ 0: boxes pushed together span no more than this.
std::int64_t LargestCombination(std::int64_t length, std::int64_t a, std::int64_t b);

// Every r·a + s·b ≤ length, ascending and 0 included: once the boxes of a pattern are pushed toward
// the origin, each box edge lies on one of these.
std::vector<int> NormalSet(int length, int a, int b);

// ⌊LW / lw⌋.
std::int64_t AreaBound(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w);

// Barnes (1979): a box l × w is w bars 1 × l (and l bars 1 × w), and bars 1 × n leave at least
// min(r·s, (n - r)·(n - s)) of a pallet uncovered, r and s its sides modulo n. The pallet is first cut to
// the largest combinations of l and w in each direction.
std::int64_t BarnesBound(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w);

// BarnesBound for sides that are combinations of l and w already: a few divisions, for searches that ask it
// of many pieces.
std::int64_t BarnesBoundOfCombinations(std::int64_t X, std::int64_t Y, std::int64_t l, std::int64_t w);

// The same colouring argument for an L: the X × Y rectangle without its corner [x, X] × [y, Y] (0 ≤ x ≤ X,
// 0 ≤ y ≤ Y). Colour cell (i, j) with (i + j) mod n or (i - j) mod n for n = l and n = w; a box covers every
// colour of n = l exactly w times (and of n = w, l times), so the scarcest colour limits the boxes.
// Also limited by the area. Costs O(l + w).
std::int64_t LShapeBound(std::int64_t X, std::int64_t Y, std::int64_t x, std::int64_t y, std::int64_t l,
                         std::int64_t w);

// The smaller of the two.
std::int64_t LayerUpperBound(std::int64_t L, std::int64_t W, std::int64_t l, std::int64_t w);

}  // namespace rz

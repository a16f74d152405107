#pragma once
// The recursive partitioning search for a layer of identical boxes l × w (turns allowed) on an L × W
// pallet, whole millimetres.
//
// A piece is a rectangle or an L (a rectangle missing a corner rectangle). Rectangles split by guillotine
// cuts and by first-order non-guillotine cuts into five rectangles (Morabito & Morales 1998); with
// L-shapes allowed, rectangles also split into two L's by a staircase, and L's split into two pieces by
// straight cuts and by the L-approach subdivisions (Lins, Lins & Morabito 2003; Birgin, Lobato &
// Morabito 2010). Every piece is first cut down to combinations of l and w in each direction.
//
// The search asks whether a piece holds a target count and remembers, per piece, the most boxes found
// and the least count proven out of reach, so a question already answered costs nothing and one close
// to the area bound prunes nearly every split. Not thread-safe; one search per thread.
//
// The search is bounded by its own work, never by a clock: a step is a piece asked for a target, a split
// looked at, or eight splits passed over by their bounds alone (each about 0.1 µs), and the tables hold at
// most a fixed number of L-pieces. So the same sizes and budget stop it at the same place on any machine,
// under any load.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "packing/FlatKeyMap.h"
#include "packing/LayerPlacement.h"
#include "packing/PieceTransform.h"

namespace rz {

class LayerSearch {
public:
    enum class Method { FiveBlock, LShapes };

    // Positive sizes. The search keeps tables of about NormalCount² rectangles: callers check it first. It
    // stops after `workBudget` steps, or soon after `cancel` (may be null) is set.
    LayerSearch(int palletLength, int palletWidth, int boxLength, int boxWidth, std::uint64_t workBudget,
                const std::atomic<bool>* cancel);

    // The combinations of l and w up to the larger pallet side.
    static std::size_t NormalCount(int palletLength, int palletWidth, int boxLength, int boxWidth);

    // Whether the method packs `target` boxes on the pallet. False also when stopped. `maxSplits` limits the
    // splits this call may look at.
    bool Reach(int target, Method method, std::uint64_t maxSplits = UINT64_MAX);
    // Stopped by the work budget (steps or L-pieces), the cancel flag or maxSplits: answers since then mean
    // nothing, and the search cannot go on.
    bool Stopped() const { return stopped_; }
    bool Cancelled() const { return cancelled_; }
    bool OutOfWork() const { return outOfWork_; }
    bool OutOfSplits() const { return outOfSplits_; }
    std::uint64_t SplitsLooked() const { return splitsLooked_; }
    std::uint64_t Steps() const { return work_; }
    std::size_t LPieces() const { return ls_.size(); }
    // The most boxes found on the pallet so far.
    int Best() const;
    // Those boxes on the pallet, sorted by y, then x.
    std::vector<LayerPlacement> Pattern() const;

private:
    // Normalised sizes. A rectangle has x == X and y == Y, and X >= Y. An L has 0 < x < X and 0 < y < Y:
    // the bottom bar [0, X] × [0, y] and the column [0, x] × [0, Y], of the two mirror images across the
    // diagonal the one with the smaller (X, Y, x, y).
    struct Piece {
        int X = 0, Y = 0, x = 0, y = 0;
        bool IsRect() const { return x == X; }
    };

    enum class Kind : std::uint8_t {
        Homogeneous,  // one orientation in a grid; p[0]: 0 box length along X, 1 along Y
        Cut,          // rectangle: vertical cut at p[0]
        FiveBlock,    // rectangle: x1, x2, y1, y2
        Staircase,    // rectangle: two L's; b, a, c
        LowCut,       // L: horizontal cut through the bar at p[0]
        HighCut,      // L: horizontal cut through the column at p[0] (at y included)
        Peel,         // L: an L from the reflex corner side, b, a
        SideL,        // L: upper left L and mirrored lower right L, b, a
        ReflexRight,  // L: staircase from the reflex corner down, right, down; a, c
        ReflexLeft,   // L: staircase from the reflex corner down, left, down; a, c
    };

    // How a piece splits. Swapped: the split is made in the piece mirrored across its diagonal.
    struct Witness {
        Kind kind = Kind::Homogeneous;
        bool swapped = false;
        int p[4] = {0, 0, 0, 0};
    };

    struct Entry {
        int lo = 0;            // boxes of the best split found
        int hi[2] = {0, 0};    // per method: no split of the method reaches more
        int bound = 0;         // rectangles: the upper bound of the whole problem, for the L's they bound
        bool coloured = true;  // L's: the colouring bound is in hi
        Witness how;
    };

    struct SubPiece {
        Piece piece;
        PieceTransform place;  // from the sub-piece's own frame to the frame of the piece split
    };

    bool ReachPiece(const Piece& piece, int need);
    bool SearchRect(const Piece& piece, int need);
    bool SearchFiveBlock(const Piece& piece, int need);
    bool SearchStaircases(const Piece& piece, bool swapped, int need);
    bool SearchL(const Piece& piece, int need);
    // Whether a region of some area, cut in two, can give `need` boxes by the area of its parts.
    struct AreaCut {
        std::int64_t boxArea, wholeRemainder;
        int spare;  // ⌊whole / boxArea⌋ - need, clamped to -1..1
        bool Allows(std::int64_t part) const { return spare > 0 || (spare == 0 && part % boxArea <= wholeRemainder); }
    };
    AreaCut CutOf(std::int64_t whole, int need) const;
    std::int64_t AreaBoxes(std::int64_t area) const { return area / boxArea_; }
    bool Try(const Piece& piece, const Witness& how, int need);
    bool Combine(const SubPiece* subs, int count, int need);

    int Split(const Piece& piece, const Witness& how, SubPiece* out) const;
    SubPiece Canon(int X, int Y, int x, int y, const PieceTransform& place) const;
    int Floor(int v) const {
        if (v <= 0) return 0;
        if (v >= static_cast<int>(floorIndex_.size())) return values_.back();
        return values_[static_cast<std::size_t>(floorIndex_[static_cast<std::size_t>(v)])];
    }
    int Index(int v) const { return floorIndex_[static_cast<std::size_t>(v)]; }
    const std::vector<int>& Raster(int v) const { return raster_[static_cast<std::size_t>(Index(v))]; }
    std::size_t RectSlot(int a, int b) const {
        const int i = Index(std::max(a, b)), j = Index(std::min(a, b));
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j);
    }

    Entry& Get(const Piece& piece);
    const Entry& Coloured(const Piece& piece);
    const Entry* Find(const Piece& piece) const;
    Entry InitialL(const Piece& piece) const;
    int BoundL(const Piece& piece) const;
    int Hi(const Piece& piece) const;
    int HiRect(int a, int b) const { return rects_[RectSlot(Floor(a), Floor(b))].hi[method_]; }
    std::uint64_t LKey(const Piece& piece) const;

    void Emit(const Piece& piece, const PieceTransform& place, std::vector<LayerPlacement>& out) const;
    bool CheckStop();
    // A split passed over by its bounds alone costs about an eighth of a split looked at: every eighth is a step.
    bool Scan() { return (++scans_ & 7) == 0 && CheckStop(); }

    int boxLength_, boxWidth_;
    std::int64_t boxArea_;
    std::vector<int> values_;               // the normal set
    std::vector<int> floorIndex_;           // for each size, the index of the largest normal value not above it
    std::vector<std::vector<int>> raster_;  // per normal value, its raster points strictly inside
    int n_ = 0;
    std::vector<Entry> rects_;  // X index * n + Y index, X >= Y
    FlatKeyMap<Entry> ls_;
    SubPiece root_;
    int method_ = 0;

    std::uint64_t workBudget_;
    const std::atomic<bool>* cancel_;
    std::uint64_t work_ = 0;
    std::uint64_t scans_ = 0;  // splits passed over by their bounds alone
    std::uint64_t splitsLeft_ = UINT64_MAX;
    std::uint64_t splitsLooked_ = 0;
    bool stopped_ = false;
    bool cancelled_ = false;
    bool outOfWork_ = false;
    bool outOfSplits_ = false;
};

}  // namespace rz

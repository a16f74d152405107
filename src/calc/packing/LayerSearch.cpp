#include "packing/LayerSearch.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "packing/PalletLoadingBounds.h"

namespace rz {

namespace {

// Past this many L-pieces the tables take hundreds of megabytes: the search stops as out of work.
constexpr std::size_t kMaxLPieces = 1'500'000;

}  // namespace

LayerSearch::LayerSearch(int palletLength, int palletWidth, int boxLength, int boxWidth, std::uint64_t workBudget,
                         const std::atomic<bool>* cancel)
    : boxLength_(boxLength),
      boxWidth_(boxWidth),
      boxArea_(static_cast<std::int64_t>(boxLength) * boxWidth),
      workBudget_(workBudget),
      cancel_(cancel) {
    const int longest = std::max(palletLength, palletWidth);
    values_ = NormalSet(longest, boxLength, boxWidth);
    n_ = static_cast<int>(values_.size());
    floorIndex_.resize(static_cast<std::size_t>(longest) + 1);
    for (int v = 0, i = 0; v <= longest; ++v) {
        while (i + 1 < n_ && values_[i + 1] <= v) ++i;
        floorIndex_[v] = i;
    }
    // Raster points of a side v: the sizes v - r cut down to combinations, r itself a combination. A cut
    // between them moves up to the next one without making either side smaller.
    raster_.resize(static_cast<std::size_t>(n_));
    for (int i = 1; i < n_; ++i) {
        std::vector<int>& r = raster_[static_cast<std::size_t>(i)];
        for (int k = 1; k < i; ++k) r.push_back(Floor(values_[i] - values_[k]));
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        r.erase(std::remove(r.begin(), r.end(), 0), r.end());
    }
    rects_.resize(static_cast<std::size_t>(n_) * n_);
    for (int i = 0; i < n_; ++i)
        for (int j = 0; j <= i; ++j) {
            const int X = values_[i], Y = values_[j];
            Entry& e = rects_[static_cast<std::size_t>(i) * n_ + j];
            const int along = (X / boxLength) * (Y / boxWidth), across = (X / boxWidth) * (Y / boxLength);
            e.lo = std::max(along, across);
            e.how.p[0] = along >= across ? 0 : 1;
            e.bound = e.hi[0] = e.hi[1] = static_cast<int>(BarnesBoundOfCombinations(X, Y, boxLength, boxWidth));
        }
    root_ = Canon(palletLength, palletWidth, palletLength, palletWidth, PieceTransform{});
}

std::size_t LayerSearch::NormalCount(int palletLength, int palletWidth, int boxLength, int boxWidth) {
    return NormalSet(std::max(palletLength, palletWidth), boxLength, boxWidth).size();
}

bool LayerSearch::Reach(int target, Method method, std::uint64_t maxSplits) {
    method_ = method == Method::FiveBlock ? 0 : 1;
    splitsLeft_ = maxSplits;
    return ReachPiece(root_.piece, target);
}

int LayerSearch::Best() const {
    const Entry* e = Find(root_.piece);
    return e ? e->lo : 0;
}

std::vector<LayerPlacement> LayerSearch::Pattern() const {
    std::vector<LayerPlacement> boxes;
    Emit(root_.piece, root_.place, boxes);
    std::sort(boxes.begin(), boxes.end(),
              [](const LayerPlacement& a, const LayerPlacement& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    return boxes;
}

// --- the search -------------------------------------------------------------------------------------------

bool LayerSearch::ReachPiece(const Piece& piece, int need) {
    {
        const Entry& e = Coloured(piece);
        if (e.lo >= need) return true;
        if (e.hi[method_] < need) return false;
    }
    if (CheckStop()) return false;
    const bool found = piece.IsRect() ? SearchRect(piece, need) : SearchL(piece, need);
    if (!found && !stopped_) {
        Entry& e = Get(piece);
        e.hi[method_] = need - 1;
        // L-shapes only add splits: what they cannot reach, five blocks cannot either.
        if (method_ == 1) e.hi[0] = std::min(e.hi[0], need - 1);
    }
    return found;
}

bool LayerSearch::SearchRect(const Piece& piece, int need) {
    // Cheap splits first: most pieces reach their target with a guillotine cut. A cut past the middle is the
    // mirror image of one before it.
    for (const int b : Raster(piece.X)) {
        if (b > piece.X / 2) break;
        if (Try(piece, {Kind::Cut, false, {b, 0, 0, 0}}, need)) return true;
        if (stopped_) return false;
    }
    for (const int a : Raster(piece.Y)) {
        if (a > piece.Y / 2) break;
        if (Try(piece, {Kind::Cut, true, {a, 0, 0, 0}}, need)) return true;
        if (stopped_) return false;
    }
    if (SearchFiveBlock(piece, need)) return true;
    if (stopped_ || method_ == 0) return false;
    if (SearchStaircases(piece, false, need)) return true;
    if (stopped_ || piece.X == piece.Y) return false;
    return SearchStaircases(piece, true, need);
}

// Blocks 1..5: [0, x1] × [0, y2], [x1, X] × [0, y1], [x1, x2] × [y1, y2], [0, x2] × [y2, Y], [x2, X] × [y1, Y].
// The mirror image of this pinwheel is this pinwheel of the mirrored pattern, so one hand is enough.
bool LayerSearch::SearchFiveBlock(const Piece& piece, int need) {
    const int X = piece.X, Y = piece.Y;
    const std::int64_t area = static_cast<std::int64_t>(X) * Y;
    const std::vector<int>& xs = Raster(X);
    const std::vector<int>& ys = Raster(Y);
    for (std::size_t i1 = 0; i1 < xs.size(); ++i1) {
        const int x1 = xs[i1];
        for (std::size_t j1 = 0; j1 < ys.size(); ++j1) {
            const int y1 = ys[j1];
            const int h2 = HiRect(X - x1, y1);
            const std::int64_t a2 = static_cast<std::int64_t>(X - x1) * y1;
            // The blocks left over cannot hold more than their area allows.
            if (h2 + AreaBoxes(area - a2) < need) continue;
            for (std::size_t i2 = i1 + 1; i2 < xs.size(); ++i2) {
                const int x2 = xs[i2];
                const int h5 = HiRect(X - x2, Y - y1);
                const std::int64_t a5 = static_cast<std::int64_t>(X - x2) * (Y - y1);
                if (h2 + h5 + AreaBoxes(area - a2 - a5) < need) continue;
                for (std::size_t j2 = j1 + 1; j2 < ys.size(); ++j2) {
                    if (Scan()) return false;
                    const int y2 = ys[j2];
                    const int sum = h2 + h5 + HiRect(x1, y2) + HiRect(x2 - x1, y2 - y1) + HiRect(x2, Y - y2);
                    if (sum < need) continue;
                    if (Try(piece, {Kind::FiveBlock, false, {x1, x2, y1, y2}}, need)) return true;
                    if (stopped_) return false;
                }
            }
        }
    }
    return false;
}

// The lower L [0, X] × [0, a] ∪ [b, X] × [a, c] and the upper L [0, b] × [a, Y] ∪ [0, X] × [c, Y]. The
// staircase rising the other way is the mirror image of one of these. Moving b, a or c up to the next
// raster point only enlarges both L's.
bool LayerSearch::SearchStaircases(const Piece& piece, bool swapped, int need) {
    const int X = swapped ? piece.Y : piece.X, Y = swapped ? piece.X : piece.Y;
    const AreaCut cut = CutOf(static_cast<std::int64_t>(X) * Y, need);
    const std::vector<int>& xs = Raster(X);
    const std::vector<int>& ys = Raster(Y);
    for (std::size_t ic = 0; ic <= ys.size(); ++ic) {
        const int c = ic < ys.size() ? ys[ic] : Y;
        for (std::size_t ia = 0; ia <= ic; ++ia) {
            const int a = ia == 0 ? 0 : ys[ia - 1];
            if (a >= c || (a == 0 && c == Y)) continue;  // nothing, or a guillotine cut
            for (const int b : xs) {
                if (Scan()) return false;
                const std::int64_t lower =
                    static_cast<std::int64_t>(X) * a + static_cast<std::int64_t>(X - b) * (c - a);
                if (!cut.Allows(lower)) continue;
                if (Try(piece, {Kind::Staircase, swapped, {b, a, c, 0}}, need)) return true;
                if (stopped_) return false;
            }
        }
    }
    return false;
}

bool LayerSearch::SearchL(const Piece& piece, int need) {
    for (const bool swapped : {false, true}) {
        const int x = swapped ? piece.y : piece.x, y = swapped ? piece.x : piece.y;
        const int X = swapped ? piece.Y : piece.X, Y = swapped ? piece.X : piece.Y;
        auto attempt = [&](Kind kind, int p0, int p1) { return Try(piece, {kind, swapped, {p0, p1, 0, 0}}, need); };
        const AreaCut cut = CutOf(static_cast<std::int64_t>(X) * Y - static_cast<std::int64_t>(X - x) * (Y - y), need);
        for (int i = 1; i < n_ && values_[i] < Y; ++i) {
            const int a = values_[i];
            if (attempt(a < y ? Kind::LowCut : Kind::HighCut, a, 0)) return true;
            if (stopped_) return false;
        }
        for (int ia = 1; ia < n_ && values_[ia] < y; ++ia)
            for (int ib = 1; ib < n_ && values_[ib] < X; ++ib) {
                if (Scan()) return false;
                const int a = values_[ia], b = values_[ib];
                // The area of the sub-piece holding the column: for the staircases from the reflex corner and for
                // the side L.
                const std::int64_t reflex = static_cast<std::int64_t>(b) * a + static_cast<std::int64_t>(x) * (Y - a);
                const std::int64_t side =
                    static_cast<std::int64_t>(b) * (y - a) + static_cast<std::int64_t>(x) * (Y - y);
                if (b < x) {
                    if (!cut.Allows(reflex)) continue;
                    if (attempt(Kind::ReflexLeft, a, b)) return true;
                } else {
                    if (cut.Allows(side) && attempt(Kind::SideL, a, b)) return true;
                    if (!stopped_ && b > x && cut.Allows(reflex) && attempt(Kind::ReflexRight, a, b)) return true;
                }
                if (stopped_) return false;
            }
        if (swapped) break;
        // A peel is its own mirror image across the diagonal.
        for (int ia = 1; ia < n_ && values_[ia] <= y; ++ia)
            for (int ib = 1; ib < n_ && values_[ib] <= x; ++ib) {
                if (Scan()) return false;
                const int a = values_[ia], b = values_[ib];
                if (a == y && b == x) continue;
                const std::int64_t inner = static_cast<std::int64_t>(X) * a + static_cast<std::int64_t>(b) * (Y - a);
                if (!cut.Allows(inner)) continue;
                if (attempt(Kind::Peel, a, b)) return true;
                if (stopped_) return false;
            }
    }
    return false;
}

// ⌊a / A⌋ + ⌊(whole - a) / A⌋ is ⌊whole / A⌋, or one less when a leaves a larger remainder than whole: only a
// target of exactly ⌊whole / A⌋ needs the remainder.
LayerSearch::AreaCut LayerSearch::CutOf(std::int64_t whole, int need) const {
    const std::int64_t boxes = AreaBoxes(whole);
    return {boxArea_, whole - boxes * boxArea_, static_cast<int>(std::clamp<std::int64_t>(boxes - need, -1, 1))};
}

bool LayerSearch::Try(const Piece& piece, const Witness& how, int need) {
    if (CheckStop()) return false;
    if (splitsLeft_ == 0) {
        stopped_ = outOfSplits_ = true;
        return false;
    }
    --splitsLeft_;
    ++splitsLooked_;
    SubPiece subs[5];
    const int count = Split(piece, how, subs);
    // The plain bounds first: they cost no table look-up.
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += subs[i].piece.IsRect() ? HiRect(subs[i].piece.X, subs[i].piece.Y) : BoundL(subs[i].piece);
    if (sum < need) return false;
    sum = 0;
    for (int i = 0; i < count; ++i) sum += Hi(subs[i].piece);
    if (sum < need || !Combine(subs, count, need)) return false;
    int found = 0;
    for (int i = 0; i < count; ++i) found += Get(subs[i].piece).lo;
    Entry& e = Get(piece);
    if (found > e.lo) e.lo = found, e.how = how;
    return true;
}

// Whether the sub-pieces together reach `need`. Each question to one either raises the most it is known to
// hold or lowers the least proven out of reach, so the loop ends; it first asks each for the least it
// must give when the others give their most, which refutes a hopeless split fast.
bool LayerSearch::Combine(const SubPiece* subs, int count, int need) {
    int lo[5], hi[5];
    auto refresh = [&] {
        for (int i = 0; i < count; ++i) {
            const Entry& e = Coloured(subs[i].piece);
            lo[i] = e.lo;
            hi[i] = std::max(e.lo, e.hi[method_]);
        }
    };
    refresh();
    for (;;) {
        int sumLo = 0, sumHi = 0;
        for (int i = 0; i < count; ++i) sumLo += lo[i], sumHi += hi[i];
        if (sumLo >= need) return true;
        if (sumHi < need) return false;
        int pick = -1, ask = 0;
        for (int i = 0; i < count && pick < 0; ++i)
            if (need - (sumHi - hi[i]) > lo[i]) pick = i, ask = need - (sumHi - hi[i]);
        for (int i = 0; i < count && pick < 0; ++i)
            if (lo[i] < hi[i]) pick = i, ask = std::min(hi[i], need - (sumLo - lo[i]));
        ReachPiece(subs[pick].piece, ask);
        if (stopped_) return false;
        refresh();
    }
}

// --- pieces -----------------------------------------------------------------------------------------------

int LayerSearch::Split(const Piece& piece, const Witness& how, SubPiece* out) const {
    const int X = how.swapped ? piece.Y : piece.X, Y = how.swapped ? piece.X : piece.Y;
    const int x = how.swapped ? piece.y : piece.x, y = how.swapped ? piece.x : piece.y;
    const int* p = how.p;
    using T = PieceTransform;
    int count = 0;
    auto rect = [&](int w, int h, const T& place) { out[count++] = Canon(w, h, w, h, place); };
    auto ell = [&](int sx, int sy, int cx, int cy, const T& place) { out[count++] = Canon(sx, sy, cx, cy, place); };
    switch (how.kind) {
        case Kind::Homogeneous:
            return 0;
        case Kind::Cut:
            rect(p[0], Y, T::Shift(0, 0));
            rect(X - p[0], Y, T::Shift(p[0], 0));
            break;
        case Kind::FiveBlock: {
            const int x1 = p[0], x2 = p[1], y1 = p[2], y2 = p[3];
            rect(x1, y2, T::Shift(0, 0));
            rect(X - x1, y1, T::Shift(x1, 0));
            rect(x2 - x1, y2 - y1, T::Shift(x1, y1));
            rect(x2, Y - y2, T::Shift(0, y2));
            rect(X - x2, Y - y1, T::Shift(x2, y1));
            break;
        }
        case Kind::Staircase: {
            const int b = p[0], a = p[1], c = p[2];
            ell(X, c, X - b, a, T::MirrorX(0, 0, X));
            ell(X, Y - a, b, Y - c, T::MirrorY(0, a, Y - a));
            break;
        }
        case Kind::LowCut:
            rect(X, p[0], T::Shift(0, 0));
            ell(X, Y - p[0], x, y - p[0], T::Shift(0, p[0]));
            break;
        case Kind::HighCut:
            ell(X, p[0], x, y, T::Shift(0, 0));
            rect(x, Y - p[0], T::Shift(0, p[0]));
            break;
        case Kind::Peel: {
            const int a = p[0], b = p[1];
            ell(X, Y, b, a, T::Shift(0, 0));
            ell(X - b, Y - a, x - b, y - a, T::Shift(b, a));
            break;
        }
        case Kind::SideL: {
            const int a = p[0], b = p[1];
            ell(b, Y - a, x, y - a, T::Shift(0, a));
            ell(X, y, X - b, a, T::MirrorX(0, 0, X));
            break;
        }
        case Kind::ReflexRight: {
            const int a = p[0], c = p[1];
            ell(c, Y, x, a, T::Shift(0, 0));
            ell(X - x, y, X - c, y - a, T::HalfTurn(x, 0, X - x, y));
            break;
        }
        case Kind::ReflexLeft: {
            const int a = p[0], c = p[1];
            ell(x, Y, c, Y - a, T::MirrorY(0, 0, Y));
            ell(X - c, y, X - x, a, T::MirrorX(c, 0, X - c));
            break;
        }
    }
    if (how.swapped)
        for (int i = 0; i < count; ++i) out[i].place = T::Swap().Of(out[i].place);
    return count;
}

// The region [0, X] × [0, y] ∪ [0, x] × [0, Y] of a sub-piece's own frame, as a normalised piece.
LayerSearch::SubPiece LayerSearch::Canon(int X, int Y, int x, int y, const PieceTransform& place) const {
    const int nX = Floor(X), nY = Floor(Y), nx = Floor(std::min(x, X)), ny = Floor(std::min(y, Y));
    Piece piece;
    if (nx >= nX || ny >= nY)
        piece = {nX, nY, nX, nY};
    else if (nx == 0)
        piece = {nX, ny, nX, ny};
    else if (ny == 0)
        piece = {nx, nY, nx, nY};
    else
        piece = {nX, nY, nx, ny};
    const bool swap = piece.IsRect()
                          ? piece.X < piece.Y
                          : std::tie(piece.Y, piece.X, piece.y, piece.x) < std::tie(piece.X, piece.Y, piece.x, piece.y);
    if (!swap) return {piece, place};
    if (piece.IsRect()) return {{piece.Y, piece.X, piece.Y, piece.X}, place.Of(PieceTransform::Swap())};
    return {{piece.Y, piece.X, piece.y, piece.x}, place.Of(PieceTransform::Swap())};
}

std::uint64_t LayerSearch::LKey(const Piece& piece) const {
    return static_cast<std::uint64_t>(Index(piece.X)) << 48 | static_cast<std::uint64_t>(Index(piece.Y)) << 32 |
           static_cast<std::uint64_t>(Index(piece.x)) << 16 | static_cast<std::uint64_t>(Index(piece.y));
}

LayerSearch::Entry& LayerSearch::Get(const Piece& piece) {
    if (piece.IsRect()) return rects_[RectSlot(piece.X, piece.Y)];
    const std::uint64_t key = LKey(piece);
    if (Entry* e = ls_.Find(key)) return *e;
    if (ls_.size() >= kMaxLPieces) stopped_ = outOfWork_ = true;
    return ls_.Insert(key, InitialL(piece));
}

// The colouring bound costs O(l + w): worth it for the pieces of splits looked at closely, not for every
// split looked at.
const LayerSearch::Entry& LayerSearch::Coloured(const Piece& piece) {
    Entry& e = Get(piece);
    if (e.coloured) return e;
    e.coloured = true;
    const int bound =
        std::max(e.lo, static_cast<int>(LShapeBound(piece.X, piece.Y, piece.x, piece.y, boxLength_, boxWidth_)));
    e.hi[0] = std::min(e.hi[0], bound);
    e.hi[1] = std::min(e.hi[1], bound);
    return e;
}

const LayerSearch::Entry* LayerSearch::Find(const Piece& piece) const {
    if (piece.IsRect()) return &rects_[RectSlot(piece.X, piece.Y)];
    return ls_.Find(LKey(piece));
}

// An L holds at least what its two rectangles hold, cut either way at the reflex corner, and no more than
// its area or its bounding rectangle allows (its colouring comes when it is searched).
LayerSearch::Entry LayerSearch::InitialL(const Piece& piece) const {
    Entry e;
    const int X = piece.X, Y = piece.Y, x = piece.x, y = piece.y;
    const int across = rects_[RectSlot(X, y)].lo + rects_[RectSlot(x, Floor(Y - y))].lo;
    const int down = rects_[RectSlot(x, Y)].lo + rects_[RectSlot(Floor(X - x), y)].lo;
    e.lo = std::max(across, down);
    e.how = across >= down ? Witness{Kind::HighCut, false, {y, 0, 0, 0}} : Witness{Kind::HighCut, true, {x, 0, 0, 0}};
    e.hi[0] = e.hi[1] = std::max(BoundL(piece), e.lo);
    e.coloured = false;
    return e;
}

int LayerSearch::BoundL(const Piece& piece) const {
    const std::int64_t area = static_cast<std::int64_t>(piece.X) * piece.Y -
                              static_cast<std::int64_t>(piece.X - piece.x) * (piece.Y - piece.y);
    return static_cast<int>(std::min<std::int64_t>(AreaBoxes(area), rects_[RectSlot(piece.X, piece.Y)].bound));
}

int LayerSearch::Hi(const Piece& piece) const {
    if (const Entry* e = Find(piece)) return std::max(e->lo, e->hi[method_]);
    return BoundL(piece);
}

// --- the pattern ------------------------------------------------------------------------------------------

void LayerSearch::Emit(const Piece& piece, const PieceTransform& place, std::vector<LayerPlacement>& out) const {
    const Entry* found = Find(piece);
    const Entry e = found ? *found : InitialL(piece);
    if (e.how.kind == Kind::Homogeneous) {
        const int bw = e.how.p[0] == 0 ? boxLength_ : boxWidth_, bh = e.how.p[0] == 0 ? boxWidth_ : boxLength_;
        for (int v = 0; v + bh <= piece.Y; v += bh)
            for (int u = 0; u + bw <= piece.X; u += bw) {
                const int x0 = place.X(u, v), x1 = place.X(u + bw, v + bh);
                const int y0 = place.Y(u, v), y1 = place.Y(u + bw, v + bh);
                const int w = std::abs(x1 - x0), h = std::abs(y1 - y0);
                out.push_back({std::min(x0, x1), std::min(y0, y1), w, h, w != boxLength_});
            }
        return;
    }
    SubPiece subs[5];
    const int count = Split(piece, e.how, subs);
    for (int i = 0; i < count; ++i) Emit(subs[i].piece, place.Of(subs[i].place), out);
}

bool LayerSearch::CheckStop() {
    if (stopped_) return true;
    if (work_ == workBudget_)
        stopped_ = outOfWork_ = true;
    else if ((++work_ & 1023) == 0 && cancel_ && cancel_->load(std::memory_order_relaxed))
        stopped_ = cancelled_ = true;
    return stopped_;
}

}  // namespace rz

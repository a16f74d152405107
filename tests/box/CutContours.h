#pragma once
// Cut lines joined into contours, knowing nothing of how they were made: line ends closer than
// the tolerance are one point. A cutting table needs every point met by exactly two lines (no
// loose end, no branch); the lines then form closed loops, and a blank is one outer outline with
// any inner cut-outs lying inside it.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

struct Segment {
    QPointF from, to;
    int tag = -1;  // where the segment came from (a program row), for the messages
};

struct CutContours {
    std::vector<std::vector<QPointF>> loops;  // the corners of each closed loop, in walking order
    QStringList looseEnds;                    // points met by an odd number of lines, with their rows
    QStringList branches;                     // points met by four, six … lines

    // No loose end and no branch: the loops are all there is.
    bool Clean() const { return looseEnds.isEmpty() && branches.isEmpty(); }
    QString Faults() const { return (looseEnds + branches).join(QStringLiteral("; ")); }

    // The loop with the largest bounding box, and the others, which must lie inside it.
    size_t Outer() const {
        size_t outer = 0;
        auto area = [](const std::vector<QPointF>& loop) {
            const QRectF box = Bounds(loop);
            return box.width() * box.height();
        };
        for (size_t i = 1; i < loops.size(); ++i)
            if (area(loops[i]) > area(loops[outer])) outer = i;
        return outer;
    }
    size_t InnerCutOuts() const { return loops.empty() ? 0 : loops.size() - 1; }
    // True when every corner of every other loop lies inside the outer loop.
    bool CutOutsInsideOuter() const {
        if (loops.empty()) return false;
        const auto& outer = loops[Outer()];
        for (size_t i = 0; i < loops.size(); ++i) {
            if (i == Outer()) continue;
            for (QPointF p : loops[i])
                if (!Inside(outer, p)) return false;
        }
        return true;
    }

    static QRectF Bounds(const std::vector<QPointF>& loop) {
        double left = loop.front().x(), right = left, top = loop.front().y(), bottom = top;
        for (QPointF p : loop) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // Even-odd ray casting.
    static bool Inside(const std::vector<QPointF>& polygon, QPointF p) {
        bool inside = false;
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const QPointF a = polygon[i], b = polygon[j];
            if ((a.y() > p.y()) != (b.y() > p.y()) &&
                p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
                inside = !inside;
        }
        return inside;
    }
};

inline CutContours JoinCutLines(const std::vector<Segment>& lines, double tolerance = 0.01) {
    struct Node {
        QPointF at;
        std::vector<size_t> ends;  // indices into the kept segments
    };
    std::vector<Segment> kept;
    for (const Segment& s : lines)
        if (std::hypot(s.to.x() - s.from.x(), s.to.y() - s.from.y()) > tolerance) kept.push_back(s);
    std::vector<Node> nodes;
    std::vector<std::pair<size_t, size_t>> nodeOf(kept.size());  // the nodes of each segment's ends
    auto node = [&](QPointF p, size_t segment) {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (std::hypot(nodes[i].at.x() - p.x(), nodes[i].at.y() - p.y()) <= tolerance) {
                nodes[i].ends.push_back(segment);
                return i;
            }
        nodes.push_back({p, {segment}});
        return nodes.size() - 1;
    };
    for (size_t i = 0; i < kept.size(); ++i) nodeOf[i] = {node(kept[i].from, i), node(kept[i].to, i)};

    CutContours contours;
    for (const Node& n : nodes) {
        if (n.ends.size() == 2) continue;
        QString tags;
        for (size_t s : n.ends) tags += QString::number(kept[s].tag) + QLatin1Char(' ');
        (n.ends.size() % 2 ? contours.looseEnds : contours.branches)
            << QStringLiteral("%1 lines meet at (%2, %3), rows %4")
                   .arg(n.ends.size())
                   .arg(n.at.x(), 0, 'f', 3)
                   .arg(n.at.y(), 0, 'f', 3)
                   .arg(tags.trimmed());
    }
    if (!contours.Clean()) return contours;

    // Every point joins two lines: walk each loop once.
    std::vector<bool> walked(kept.size(), false);
    for (size_t first = 0; first < kept.size(); ++first) {
        if (walked[first]) continue;
        std::vector<QPointF> loop;
        size_t segment = first, at = nodeOf[first].first;
        while (!walked[segment]) {
            walked[segment] = true;
            loop.push_back(nodes[at].at);
            at = nodeOf[segment].first == at ? nodeOf[segment].second : nodeOf[segment].first;
            const auto& ends = nodes[at].ends;
            segment = ends[0] == segment ? ends[1] : ends[0];
        }
        contours.loops.push_back(loop);
    }
    return contours;
}

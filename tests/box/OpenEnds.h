#pragma once
// An outline check that knows nothing of how the outline was made: line ends closer than the
// tolerance are one point, and a closed contour meets every one of its points an even number of
// times. What is left over are the open ends.
#include <QPointF>
#include <cmath>
#include <utility>
#include <vector>

struct Segment {
    QPointF from, to;
    int tag = -1;  // where the segment came from (a program row), for the messages
};

struct OpenEnd {
    QPointF at;
    std::vector<int> tags;
};

inline std::vector<OpenEnd> OpenEnds(const std::vector<Segment>& segments, double tolerance = 0.01) {
    struct Node {
        QPointF at;
        int count = 0;
        std::vector<int> tags;
    };
    std::vector<Node> nodes;
    auto visit = [&](QPointF p, int tag) {
        for (Node& node : nodes)
            if (std::hypot(node.at.x() - p.x(), node.at.y() - p.y()) <= tolerance) {
                ++node.count;
                node.tags.push_back(tag);
                return;
            }
        nodes.push_back({p, 1, {tag}});
    };
    for (const Segment& s : segments) {
        if (std::hypot(s.to.x() - s.from.x(), s.to.y() - s.from.y()) <= tolerance) continue;
        visit(s.from, s.tag);
        visit(s.to, s.tag);
    }
    std::vector<OpenEnd> open;
    for (const Node& node : nodes)
        if (node.count % 2 != 0) open.push_back({node.at, node.tags});
    return open;
}

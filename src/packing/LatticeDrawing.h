#pragma once
// The drawing of a box lattice: its two kinds of partition strips with their interlocking slots
// (longitudinal strips slotted from below to 0.4 of their height, transverse strips from above to
// 0.6), their lengths as dimension lines, and how many of each the lattice needs.
#include <QImage>
#include <QString>

namespace rz {

struct LatticeSizes {
    double length = 0;  // mm, the longitudinal partitions
    double width = 0;   // mm, the transverse partitions
    double height = 0;  // mm, every strip
    int cellsAlongLength = 0;
    int cellsAlongWidth = 0;
};

// A lattice of n x m cells has m - 1 longitudinal and n - 1 transverse partitions (never below 0).
int LongitudinalPartitions(const LatticeSizes& lattice);
int TransversePartitions(const LatticeSizes& lattice);

// The two lines under the drawing: sizes and cells, then the partition counts.
QString LatticeSummaryText(const LatticeSizes& lattice);

// Draws both strips over the whole picture; a size of 0 or less leaves it white.
void DrawLattice(QImage& picture, const LatticeSizes& lattice);

}  // namespace rz

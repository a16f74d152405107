// The calculation holds no state between calls: designs computed on two threads at once give
// exactly what they give one after the other.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "bottle/OptimalDiameterSearch.h"

using namespace rz;

namespace {

// A fixed seed gives the same designs on every run, and to each thread. Fields draw from the
// engine in a fixed order, so reordering them changes every later design.
std::vector<DesignParameters> VariedDesigns(int count) {
    std::mt19937 random(20261214);
    auto pick = [&](std::initializer_list<const char*> texts) {
        // A choice is made by the engine's output modulo the list size.
        return QString::fromLatin1(*(texts.begin() + random() % texts.size()));
    };
    std::vector<DesignParameters> designs;
    for (int i = 0; i < count; ++i) {
        DesignParameters p;
        p.height = pick({"180", "200", "240", "300"});
        for (int d = 0; d < 5; ++d) p.diameters[d] = pick({"54", "58", "62", "70"});
        p.nominalVolume = pick({"0.25", "0.2", "0.33", "0.5"});
        p.shapeIndex = static_cast<int>(random() % 4);
        p.compression = pick({"1", "1.2", "1.5"});
        p.orientation = static_cast<int>(random() % 4);
        p.bestAngle = random() % 2 == 0;
        p.boxType = static_cast<int>(random() % 3);
        // Cell counts draw from 1..5 and 1..4, so neither is ever zero.
        p.cellsAlongLength = 1 + static_cast<int>(random() % 5);
        p.cellsAlongWidth = 1 + static_cast<int>(random() % 4);
        p.stackMode = static_cast<int>(random() % 2);
        p.interlock = random() % 2 == 0;
        p.palletWidth = pick({"800", "1000"});
        designs.push_back(p);
    }
    return designs;
}

// Every shown text and the error, as one comparable list.
QStringList Outcome(const FullCalculationResult& r) {
    // The error text comes first, then each shown control as name=text in the order shown, so a
    // change in order also counts as a difference.
    QStringList out{ErrorText(r.error)};
    for (const ShownValue& v : r.shown) out << QString::fromLatin1(v.control) + "=" + v.text;
    return out;
}

QStringList Outcome(const DesignSearch& run) {
    QStringList out = Outcome(run.calculation);
    out << ErrorText(run.search.error);
    for (const ShownValue& v : run.search.shown) out << QString::fromLatin1(v.control) + "=" + v.text;
    // Criteria are printed with 17 significant digits, so any difference in a double shows up.
    for (double c : run.search.criteria) out << QString::number(c, 'g', 17);
    return out;
}

template <class Run>
void ExpectSameOnTwoThreads(int count, Run run) {
    // The reference results come from running every design one after another on the calling
    // thread.
    const std::vector<DesignParameters> designs = VariedDesigns(count);
    std::vector<QStringList> alone;
    for (const DesignParameters& p : designs) alone.push_back(run(p));

    // Each thread takes every design, in opposite orders, so the two work side by side throughout.
    std::vector<QStringList> forward(designs.size()), backward(designs.size());
    // The threads only read the designs, and each writes its own vector by index, so they share no
    // output.
    std::thread first([&] {
        for (size_t i = 0; i < designs.size(); ++i) forward[i] = run(designs[i]);
    });
    std::thread second([&] {
        for (size_t i = designs.size(); i-- > 0;) backward[i] = run(designs[i]);
    });
    first.join();
    second.join();
    for (size_t i = 0; i < designs.size(); ++i) {
        EXPECT_EQ(forward[i], alone[i]) << "design " << i;
        EXPECT_EQ(backward[i], alone[i]) << "design " << i;
    }
}

}  // namespace

TEST(CalculationThreads, FullCalculationsOnTwoThreadsEqualOneThread) {
    ExpectSameOnTwoThreads(200, [](const DesignParameters& p) { return Outcome(FullCalculation(p)); });
}

TEST(CalculationThreads, SearchesOnTwoThreadsEqualOneThread) {
    ExpectSameOnTwoThreads(12, [](const DesignParameters& p) { return Outcome(DiameterSearch(p)); });
}

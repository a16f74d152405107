/*
 * RandomDesigns builds a RangeTable whose columns name controls and whose rows each hold one
 * design's values as text. All values come from one mt19937 seeded by the caller, so the same
 * count and seed give the same table. Each row starts with every cell empty, and set then writes
 * cells by column name, so a cell that no branch sets stays empty. The bottle height and diameters
 * are drawn first, because the search range and station heights are derived from them. The order
 * of the random draws decides every later value, so adding or moving a draw changes the rows that
 * follow for the same seed.
 */
#pragma once
// Random plausible designs as a table of control values (a seeded generator, the same table on
// every run): every kind of input varied, the one-shot options, typed box sizes, and now and then
// a text that stops the calculation. For the range run's tests and its benchmark.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <random>
#include <vector>

#include "requests/RangeRun.h"

namespace rz::test {

inline RangeTable RandomDesigns(int count, unsigned seed) {
    RangeTable table;
    table.columns = QStringList{
        "Edit1",       "Edit3",       "Edit5",       "Edit7",     "Edit9",       "Edit31",      "Edit33",
        "Edit4",       "Edit6",       "Edit8",       "Edit10",    "Edit32",      "Edit34",      "Edit26",
        "Edit12",      "Edit11",      "RadioGroup4", "Edit48",    "RadioGroup5", "CheckBox13",  "Edit50",
        "RadioGroup1", "UpDown1",     "UpDown2",     "Edit27",    "Edit28",      "RadioGroup3", "UpDown3",
        "Edit29",      "RadioGroup2", "CheckBox1",   "CheckBox7", "CheckBox8",   "CheckBox9",   "CheckBox10",
        "CheckBox11",  "CheckBox3",   "Edit23",      "CheckBox4", "Edit35",      "CheckBox5",   "Edit36",
        "CheckBox6",   "Edit40",      "Edit45",      "Edit46",    "Edit47",      "Edit24",      "Edit25"};
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // The index is drawn uniformly, so an entry repeated in the list, such as "0" twice, is picked
    // twice as often.
    auto pick = [&](const QStringList& options) { return options[integer(0, static_cast<int>(options.size()) - 1)]; };
    // Values are written with one decimal, so 57.34 becomes "57.3".
    auto text = [](double value) { return QString::number(value, 'f', 1); };
    for (int n = 0; n < count; ++n) {
        QStringList row;
        for (int c = 0; c < table.columns.size(); ++c) row << QString();
        auto set = [&](const char* column, const QString& value) { row[table.columns.indexOf(column)] = value; };
        // In half the rows the height is uniform between 120 and 380. In the other half it is one
        // of three standard heights, and only in that half does pick draw from the generator.
        const double h = integer(0, 1) ? uniform(120, 380) : pick({"200", "250", "300"}).toDouble();
        const double d = uniform(40, 95);
        set("Edit1", text(h));
        const char* diameters[] = {"Edit3", "Edit5", "Edit7", "Edit9", "Edit31"};
        double largest = 0;
        for (const char* name : diameters) {
            // Each diameter is, with a chance of 0.4, narrowed to 85 to 100 percent of d, and
            // otherwise equals d.
            const double diameter = uniform(0, 1) < 0.4 ? d * uniform(0.85, 1.0) : d;
            set(name, text(diameter));
            // The largest diameter is taken from the written text, so the search range fits what
            // the row shows. For example, 58.0 gives 50.0 to 65.0, and 69.6 gives 60.0 to 78.0.
            largest = std::max(largest, text(diameter).toDouble());
        }
        // The search range around the design's own diameter, as the defaults (50 to 65 mm) lie
        // around the default bottle's 58 mm.
        set("Edit24", text(largest * 50 / 58));
        set("Edit25", text(largest * 65 / 58));
        set("Edit33", text(uniform(18, 32)));
        std::vector<double> heights;
        // The five station heights lie between 5 and 85 percent of h and are sorted so they rise
        // along the bottle above Edit4's zero.
        for (int i = 0; i < 5; ++i) heights.push_back(uniform(0.05, 0.85) * h);
        std::sort(heights.begin(), heights.end());
        const char* stations[] = {"Edit6", "Edit8", "Edit10", "Edit32", "Edit34"};
        set("Edit4", "0");
        for (int i = 0; i < 5; ++i) set(stations[i], text(heights[static_cast<std::size_t>(i)]));
        set("Edit26", pick({"0.25", "0.33", "0.5", "0.7", "1", "0.2"}));
        set("Edit12", pick({"2", "2.5", "3", "3.5"}));
        set("Edit11", pick({"3", "5", "7", "10"}));
        set("RadioGroup4", pick({"0", "0", "1", "2", "3"}));
        set("Edit48", pick({"1", "1.2", "1.5", "2"}));
        set("RadioGroup5", QString::number(integer(0, 3)));
        set("CheckBox13", pick({"0", "0", "1"}));
        set("Edit50", pick({"0", "15", "30"}));
        set("RadioGroup1", QString::number(integer(0, 2)));
        set("UpDown1", QString::number(integer(1, 6)));
        set("UpDown2", QString::number(integer(1, 5)));
        // One index picks a matching length and width pair: 1200 x 1000, 1200 x 800 or 1140 x
        // 1140.
        const int pallet = integer(0, 2);
        set("Edit27", QStringList{"1200", "1200", "1140"}[pallet]);
        set("Edit28", QStringList{"1000", "800", "1140"}[pallet]);
        set("RadioGroup3", pick({"0", "1"}));
        set("UpDown3", QString::number(integer(2, 9)));
        set("Edit29", pick({"1600", "1400", "1800"}));
        set("RadioGroup2", pick({"0", "1"}));
        set("CheckBox1", pick({"0", "1"}));
        set("CheckBox7", pick({"0", "1"}));
        // Each of these four check boxes is set to "0" with a chance of 0.15 and is otherwise left
        // empty.
        for (const char* box : {"CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11"})
            if (uniform(0, 1) < 0.15) set(box, "0");
        // One roll chooses at most one one-shot option. Four options each take a band of 0.06, the
        // set of three sizes takes 0.04, and the remaining 72 percent of rows get none.
        const double roll = uniform(0, 1);
        if (roll < 0.06) {
            set("CheckBox3", "1"), set("Edit23", pick({"0.5", "0.3"}));
        } else if (roll < 0.12) {
            set("CheckBox4", "1"), set("Edit35", pick({"3", "4.5"}));
        } else if (roll < 0.18) {
            set("CheckBox5", "1"), set("Edit36", pick({"3", "0.5", "5"}));
        } else if (roll < 0.24) {
            set("CheckBox6", "1"), set("Edit40", pick({"200", "350"}));
        } else if (roll < 0.28) {
            set("Edit45", "250"), set("Edit46", "190"), set("Edit47", "250");
        }
        // In 6 percent of rows, one cell chosen at random from all columns is overwritten with a
        // text that stops the calculation.
        if (uniform(0, 1) < 0.06) row[integer(0, static_cast<int>(row.size()) - 1)] = pick({"abc", "0", "-5", "1e300"});
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace rz::test

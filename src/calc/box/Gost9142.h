#pragma once
// Strength check of a corrugated box by GOST 9142-2014: from the inner dimensions, the gross mass
// and the stack height, the compression force the box must withstand, the stacking load, the
// required board properties and the recommended board grade. Numbers only: the window reads its
// controls into Gost9142Input and shows the result through Gost9142Texts.
#include <array>

namespace rz {

enum class LoadScenario {
    ProductBearsLoad,  // the product carries the stack: no compression requirement
    CutOuts,           // cut-out elements along the height, K = 0.6
    Standard,          // K = 3.0
};

// Item indices of the board type radio group.
enum BoardFamily { ThreeLayerBoard = 0, FiveLayerBoard = 1 };

struct BoardGrade {
    const char* name;  // UTF-8, begins with the Cyrillic letter Т or П
    double burst;      // MPa
    double scoreLine;  // kN/m
    double edgeCrush;  // kN/m
};

// Required edge-crush resistance, kN/m: row r (1..17) for the force 1000 + 250 (r - 1) N,
// column c (1..15) for the shape factor c + 5.
extern const std::array<std::array<double, 15>, 17> EctRequirementTable;
// Required burst resistance, MPa, and score-line tear resistance, kN/m: row q by the gross mass,
// column s by the smallest inner dimension.
extern const std::array<std::array<double, 10>, 7> BurstRequirementTable;
extern const std::array<std::array<double, 10>, 7> ScoreLineRequirementTable;
// Three-layer grades Т-21 … Т-27, then five-layer grades П-31 … П-37, each family rising in strength.
extern const std::array<BoardGrade, 14> BoardGradeTable;

struct Gost9142Input {
    double length = 300;   // L, mm
    double width = 200;    // B, mm
    double height = 100;   // H, mm
    double grossMass = 3;  // m, kg
    int stackCount = 8;    // n, boxes in the stack
    bool cutouts = false;
    bool productLoad = false;
    bool humidStorage = false;
    int boardType = ThreeLayerBoard;  // item index; only FiveLayerBoard selects the five-layer grades
};

// The window's choices beside the box: the load scenario's two check boxes, the humid storage and
// the board type. The same choices checked for another box give that box's requirements.
struct Gost9142Scenario {
    bool cutouts = false;
    bool productLoad = false;
    bool humidStorage = false;
    int boardType = ThreeLayerBoard;

    friend bool operator==(const Gost9142Scenario&, const Gost9142Scenario&) = default;
};

// The input of a box of these inner sizes (mm), gross mass (kg) and stack (boxes) under the scenario.
Gost9142Input Gost9142InputOf(const Gost9142Scenario& scenario, double length, double width, double height,
                              double grossMass, int stackCount);

// The compression part, written to the window before the board part is computed.
struct StackLoad {
    LoadScenario scenario = LoadScenario::Standard;
    double K = 0;
    double K0 = 1;
    double force = 0;         // P, N (unrounded)
    double stackingMass = 0;  // kg (unrounded)
};

struct BoardRequirements {
    double shapeFactor = 0;  // 0 when the product bears the load (not computed)
    int ectRow = 1;
    int ectColumn = 1;
    double edgeCrush = 0;                // kN/m, 0 when not required
    int massRow = 1;                     // q
    int dimensionColumn = 1;             // s
    double burst = 0;                    // MPa
    double scoreLine = 0;                // kN/m
    bool edgeCrushRequired = true;       // false when the product bears the load
    bool edgeCrushExperimental = false;  // the force is beyond the table: only an experiment decides
    int grade = 0;                       // index into BoardGradeTable, or ExperimentalGrade
};

struct Gost9142Result {
    StackLoad load;
    BoardRequirements board;
};

// The product-load box wins over the cut-outs box.
LoadScenario DecideLoadScenario(bool cutouts, bool productLoad);

// No grade from the table: the force is above 5000 N.
constexpr int ExperimentalGrade = -1;

// Shape factor F = (L B) / (2 (L + B)) / 10 + L / B + B / H. A zero divisor raises EZeroDivide,
// or EInvalidOp when the dividend is zero too.
double ShapeFactor(double length, double width, double height);
// 1-based indices into the requirement tables.
int EctColumn(double shapeFactor);
int EctRow(double force);
int DimensionColumn(double smallestDimension);
int MassRow(double grossMass);

// The index of the weakest grade of the family that meets the requirements (the strongest when
// none does), or ExperimentalGrade when the force is above 5000 N (not for ProductBearsLoad, where
// only burst and score line count).
int SelectBoardGrade(int boardType, LoadScenario scenario, double force, double burst, double scoreLine,
                     double edgeCrush);
// Whether the grade (an index into BoardGradeTable) has at least the required burst and score-line
// resistance and, unless the product bears the load, the required edge-crush resistance.
bool GradeMeets(int grade, LoadScenario scenario, double burst, double scoreLine, double edgeCrush);

StackLoad ComputeStackLoad(const Gost9142Input& input);
// Raises the floating-point errors of ShapeFactor (not for ProductBearsLoad).
BoardRequirements ComputeBoardRequirements(const Gost9142Input& input, const StackLoad& load);
Gost9142Result CalculateGost9142(const Gost9142Input& input);

// Whether the grade found meets every requirement: false when the force calls for an experiment, or
// when even the strongest grade of the family falls short (it is then the grade shown).
bool GradeMeetsRequirements(const Gost9142Result& result);

}  // namespace rz

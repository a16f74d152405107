// The vehicle table and the loading window's choices in section [Vehicles] of settings.ini.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "packing/VehicleSettings.h"
#include "platform/IniFile.h"

using namespace rz;

namespace {

// Each call rewrites the same settings.ini in the folder, so a second Write in one test replaces
// the first file's content.
QString Write(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath("settings.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

TEST(VehicleSettings, NoSectionGivesTheFourDefaultVehicles) {
    QTemporaryDir dir;
    // A file that does not exist gives the built-in table.
    const VehicleChoice choice = LoadVehicleChoice(dir.filePath("missing.ini"));
    ASSERT_EQ(choice.vehicles.size(), 4u);
    EXPECT_EQ(choice.vehicles[0], (Vehicle{"Полуприцеп 13,6 м", 13600, 2450, 2700, 24000}));
    EXPECT_EQ(choice.vehicles[1], (Vehicle{"Контейнер 20 футов", 5898, 2352, 2393, 28200}));
    EXPECT_EQ(choice.vehicles[2], (Vehicle{"Контейнер 40 футов", 12032, 2352, 2393, 26700}));
    EXPECT_EQ(choice.vehicles[3], (Vehicle{"Контейнер 40 футов High Cube", 12032, 2352, 2698, 26500}));
    // The whole choice, with its selection, trip cost and flag, equals a default-built
    // VehicleChoice, so a missing file adds nothing beyond the default table.
    EXPECT_EQ(choice, VehicleChoice{});
}

TEST(VehicleSettings, SavedChoicesReadBackAndOtherSectionsStay) {
    QTemporaryDir dir;
    // A stale [Vehicles] section with Count=9 and Name9 sits after another section, so the save
    // must replace its rows and leave [Interface] alone.
    const QString path = Write(dir, "[Interface]\nLanguage=English.lng\n[Vehicles]\nCount=9\nName9=old\n");
    VehicleChoice choice;
    // A length of 13600.5 and a cost of "41000.5" check that fractions survive the round trip.
    choice.vehicles = {{"Фура", 13600.5, 2480, 2750, 22000}, {"Малый", 4200, 2000, 1900, 3500}};
    choice.selected = 1;
    choice.tripCost = "41000.5";
    choice.useInCriterion = true;
    SaveVehicleChoice(path, choice);
    EXPECT_EQ(LoadVehicleChoice(path), choice);

    IniFile settings(path);
    settings.Load();
    EXPECT_EQ(settings.ReadString("Interface", "Language"), "English.lng");
    // The rows of the old table are gone with it.
    EXPECT_FALSE(settings.HasKey("Vehicles", "Name9"));
}

TEST(VehicleSettings, RowsWithoutANameAndFourSizesAboveZeroAreLeftOut) {
    QTemporaryDir dir;
    // Row B has a length that is not a number, row 3 an empty name and row D a zero height, so
    // only A is kept, and Selected=3 points past the one-row table.
    const QString path = Write(dir,
                               "[Vehicles]\nCount=4\n"
                               "Name1=A\nLength1=5000\nWidth1=2400\nHeight1=2400\nPayload1=10000\n"
                               "Name2=B\nLength2=wide\nWidth2=2400\nHeight2=2400\nPayload2=10000\n"
                               "Name3=\nLength3=5000\nWidth3=2400\nHeight3=2400\nPayload3=10000\n"
                               "Name4=D\nLength4=5000\nWidth4=2400\nHeight4=0\nPayload4=10000\n"
                               "Selected=3\n");
    const VehicleChoice choice = LoadVehicleChoice(path);
    ASSERT_EQ(choice.vehicles.size(), 1u);
    EXPECT_EQ(choice.vehicles[0].name, "A");
    EXPECT_EQ(choice.selected, 0);  // held within the table

    // A row with a name but no sizes leaves no valid row, and an empty table comes back as the
    // default vehicles, not as an empty list.
    const QString none = Write(dir, "[Vehicles]\nCount=1\nName1=X\n");
    EXPECT_EQ(LoadVehicleChoice(none).vehicles, DefaultVehicles());
}

}  // namespace

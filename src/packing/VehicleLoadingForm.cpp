/*
 * Runs the loading dialog: it keeps its own copy of the vehicle table in FVehicles, mirrors it
 * into the table widget and the combo box, and works out the floor plan and load of the vehicle
 * the combo box selects. FFilling marks widget updates made by code; while it is set, Recalculate
 * and the cell handler do nothing, so filling the widgets does not re-enter them. Each user signal
 * runs through RunGuarded, and table edits and the two buttons refill both widgets from FVehicles
 * before recalculating. Picture and Inspect only read what Recalculate left in FFloor, FLoad and
 * the two per-litre optionals.
 */
#include "packing/VehicleLoadingForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "packing/VehicleLoadingDrawing.h"
#include "packing/VehicleLoadingTexts.h"
#include "platform/CommandGuard.h"
#include "platform/FormKit.h"
#include "platform/NumberFormat.h"
#include "platform/PaintBox.h"
#include "platform/Services.h"
#include "platform/Localization.h"

using namespace rz;

namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 720;
constexpr int kMinWidth = 820;
constexpr int kMinHeight = 600;

// Column order of the vehicle table; ColumnCount sizes it, and the number columns run from
// LengthColumn up to it.
enum Column { NameColumn, LengthColumn, WidthColumn, HeightColumn, PayloadColumn, ColumnCount };

// Maps a number column to the Vehicle field it edits, by reference so TableCellChanged can assign
// through it; any other column, NameColumn included, falls to payload, so only number columns may
// be passed.
double& Measure(Vehicle& v, int column) {
    switch (column) {
        case LengthColumn:
            return v.length;
        case WidthColumn:
            return v.width;
        case HeightColumn:
            return v.height;
        default:
            return v.payload;
    }
}

QString Tr(const char* text) { return LocalizedText(QString::fromUtf8(text)); }

}  // namespace

TVehicleLoadingForm::TVehicleLoadingForm(QWidget* AOwner, const LoadedPallet& APallet, double APalletCost,
                                         const VehicleChoice& AChoice)
    : QDialog(AOwner), FPallet(APallet), FPalletCost(APalletCost), FVehicles(AChoice.vehicles) {
    // An empty table in the choice is replaced by the default one, and no later edit empties
    // FVehicles; the clamps with upper bound size - 1 rely on that.
    if (FVehicles.empty()) FVehicles = DefaultVehicles();
    SetUpSizeableWindow(this, "VehicleLoadingForm", Tr("Загрузка транспорта"));
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    BuildControls();

    // FFilling holds Recalculate back while the inputs are set, so the load is worked out once, at
    // the end, from all of them.
    FFilling = true;
    FillTable();
    FillComboBox();
    VehicleComboBox->setCurrentIndex(std::clamp(AChoice.selected, 0, static_cast<int>(FVehicles.size()) - 1));
    TripCostEdit->setText(AChoice.tripCost);
    VehicleCostCheckBox->setChecked(AChoice.useInCriterion);
    FFilling = false;
    Recalculate();

    // Connected only after the initial fill, so setting the inputs above fires none of these; the
    // combo box check is still needed because FillComboBox's clear and addItem move the current
    // index.
    connect(VehicleComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling) RunGuarded(this, [this] { Recalculate(); });
    });
    connect(TripCostEdit, &QLineEdit::textChanged, this, [this] { RunGuarded(this, [this] { Recalculate(); }); });
    connect(FVehicleTable, &QTableWidget::cellChanged, this,
            [this](int row, int column) { RunGuarded(this, [&] { TableCellChanged(row, column); }); });
    connect(FAddButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { AddVehicleClick(); }); });
    connect(FDeleteButton, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { DeleteVehicleClick(); }); });

    const QRect area = services().ScreenWorkArea(this);
    move(area.center() - rect().center());
}

TVehicleLoadingForm::~TVehicleLoadingForm() = default;

void TVehicleLoadingForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    // The table with its two buttons beside it.
    auto* tableRow = new QHBoxLayout;
    FVehicleTable = Named(new QTableWidget(0, ColumnCount, this), "VehicleTable");
    FVehicleTable->setHorizontalHeaderLabels(
        {Tr("Транспорт"), Tr("Длина, мм"), Tr("Ширина, мм"), Tr("Высота, мм"), Tr("Грузоподъёмность, кг")});
    FVehicleTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FVehicleTable->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    FVehicleTable->verticalHeader()->setVisible(false);
    FVehicleTable->setWordWrap(false);
    FVehicleTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FVehicleTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FVehicleTable->setFixedHeight(140);
    tableRow->addWidget(FVehicleTable, 1);
    auto* tableButtons = new QVBoxLayout;
    FAddButton = Named(new QPushButton(Tr("Добавить"), this), "VehicleAddButton");
    FDeleteButton = Named(new QPushButton(Tr("Удалить"), this), "VehicleDeleteButton");
    for (QPushButton* button : {FAddButton, FDeleteButton}) {
        // Kept from becoming the dialog's default button, which Enter would press.
        button->setAutoDefault(false);
        tableButtons->addWidget(button);
    }
    tableButtons->addStretch(1);
    tableRow->addLayout(tableButtons);
    layout->addLayout(tableRow);

    // The design inputs: the vehicle, the cost of a trip, and whether the criterion takes it.
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(Named(new QLabel(Tr("Транспорт"), this), "VehicleLabel"));
    VehicleComboBox = Named(new QComboBox(this), "VehicleComboBox");
    VehicleComboBox->setMinimumWidth(260);
    inputs->addWidget(VehicleComboBox);
    inputs->addSpacing(16);
    inputs->addWidget(Named(new QLabel(Tr("Стоимость рейса"), this), "TripCostLabel"));
    TripCostEdit = Named(new QLineEdit(this), "TripCostEdit");
    TripCostEdit->setFixedWidth(100);
    inputs->addWidget(TripCostEdit);
    inputs->addWidget(Named(new QLabel(Tr("у.е."), this), "TripCostUnit"));
    inputs->addStretch(1);
    layout->addLayout(inputs);
    VehicleCostCheckBox =
        Named(new QCheckBox(Tr("Учитывать в критерии стоимость рейса вместо расходов на поддон"), this),
              "VehicleCostCheckBox");
    layout->addWidget(VehicleCostCheckBox);

    FPaint = Named(new PaintBox(this), "FPaint");
    // The paint box's image comes from Picture, which sizes it to the box.
    FPaint->setDrawing([this](QImage& picture) { picture = Picture(); });
    layout->addWidget(FPaint, 1);

    auto* panel = Named(new QFrame(this), "FResultPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* results = new QVBoxLayout(panel);
    // Result labels get object names so Inspect can key their texts by them; plain text format
    // keeps their strings from being read as markup.
    auto result = [&](const char* name) {
        auto* label = Named(new QLabel(panel), name);
        label->setTextFormat(Qt::PlainText);
        results->addWidget(label);
        return label;
    };
    FFloorLabel = result("FFloorLabel");
    FCargoLabel = result("FCargoLabel");
    FMassLabel = result("FMassLabel");
    FStrengthLabel = result("FStrengthLabel");
    FLimitLabel = result("FLimitLabel");
    MakeBold(FLimitLabel);
    FCostLabel = result("FCostLabel");
    MakeBold(FCostLabel);
    layout->addWidget(panel);
    layout->activate();
}

// Rebuilds every row from FVehicles. FFilling is saved and restored rather than cleared, so the
// call nests inside the constructor's fill, and while it is set TableCellChanged ignores the
// cellChanged signals that setItem raises.
void TVehicleLoadingForm::FillTable() {
    const bool filling = FFilling;
    FFilling = true;
    FVehicleTable->setRowCount(static_cast<int>(FVehicles.size()));
    for (int row = 0; row < FVehicleTable->rowCount(); ++row) {
        Vehicle& v = FVehicles[static_cast<std::size_t>(row)];
        // Names are shown translated; TableCellChanged compares against the same translation, so
        // an untouched name is not stored as its translation.
        FVehicleTable->setItem(row, NameColumn, new QTableWidgetItem(LocalizedText(v.name)));
        for (int column = LengthColumn; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(FloatToStr(Measure(v, column)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FVehicleTable->setItem(row, column, item);
        }
    }
    // Delete is enabled only when a vehicle would remain, the same test DeleteVehicleClick makes.
    FDeleteButton->setEnabled(FVehicles.size() > 1);
    FFilling = filling;
}

// Refills the names and keeps the selected index, clamped to the new count: with four vehicles and
// the fourth selected, a delete gives clamp(3, 0, 2) = 2, and an empty combo box (index -1) gives
// 0. The index is read before clear resets it.
void TVehicleLoadingForm::FillComboBox() {
    const bool filling = FFilling;
    FFilling = true;
    const int selected = VehicleComboBox->currentIndex();
    VehicleComboBox->clear();
    for (const Vehicle& v : FVehicles) VehicleComboBox->addItem(LocalizedText(v.name));
    VehicleComboBox->setCurrentIndex(std::clamp(selected, 0, static_cast<int>(FVehicles.size()) - 1));
    FFilling = filling;
}

void TVehicleLoadingForm::TableCellChanged(int row, int column) {
    if (FFilling || row < 0 || row >= static_cast<int>(FVehicles.size())) return;
    Vehicle& v = FVehicles[static_cast<std::size_t>(row)];
    const QString text = FVehicleTable->item(row, column)->text().trimmed();
    if (column == NameColumn) {
        if (!text.isEmpty() && text != LocalizedText(v.name)) v.name = text;
    } else {
        double value = 0;
        // A number is taken only if it parses, is above zero and is finite: "0", "-5" or "abc"
        // leave the old value.
        if (TryStrToFloat(text, value) && value > 0 && std::isfinite(value)) Measure(v, column) = value;
    }
    // What was not taken shows the value in force again.
    FillTable();
    // The combo box is refilled so a renamed vehicle shows there too.
    FillComboBox();
    Recalculate();
}

void TVehicleLoadingForm::AddVehicleClick() {
    // The new vehicle copies the selected one's sizes and payload under a new name.
    Vehicle added = SelectedVehicle();
    added.name = Tr("Новый транспорт");
    FVehicles.push_back(added);
    FillTable();
    FillComboBox();
    // The new last index always differs from the one FillComboBox kept, and FFilling is clear now,
    // so the combo box's signal runs Recalculate.
    VehicleComboBox->setCurrentIndex(static_cast<int>(FVehicles.size()) - 1);
    FVehicleTable->setCurrentCell(static_cast<int>(FVehicles.size()) - 1, NameColumn);
}

void TVehicleLoadingForm::DeleteVehicleClick() {
    if (FVehicles.size() <= 1) return;
    // The row to delete is the table's current row, or the combo box's selection when no row is
    // current.
    const int row = FVehicleTable->currentRow() >= 0 ? FVehicleTable->currentRow() : VehicleComboBox->currentIndex();
    if (row < 0 || row >= static_cast<int>(FVehicles.size())) return;
    FVehicles.erase(FVehicles.begin() + row);
    FillTable();
    // FillComboBox runs with FFilling set, so its index change recalculates nothing; the explicit
    // Recalculate below covers it.
    FillComboBox();
    Recalculate();
}

const Vehicle& TVehicleLoadingForm::SelectedVehicle() const {
    return VehicleAt(FVehicles, VehicleComboBox->currentIndex());
}

VehicleChoice TVehicleLoadingForm::Choice() const {
    VehicleChoice choice;
    choice.vehicles = FVehicles;
    // An empty combo box's -1 is stored as 0; the trip cost goes back as the text typed, whether
    // it parses or not.
    choice.selected = std::max(0, VehicleComboBox->currentIndex());
    choice.tripCost = TripCostEdit->text();
    choice.useInCriterion = VehicleCostCheckBox->isChecked();
    return choice;
}

void TVehicleLoadingForm::Recalculate() {
    if (FFilling) return;
    const Vehicle& v = SelectedVehicle();
    // The floor plan comes first because LoadVehicle takes the pallets it fits on the floor.
    FFloor = PlanVehicleFloor(v.length, v.width, FPallet.length, FPallet.width);
    FLoad = LoadVehicle(v, FPallet, FFloor.pallets);
    double tripCost = 0;
    // Both optionals are reset first, so a trip cost that no longer parses, or a load of zero
    // litres, shows a dash rather than the last value.
    FTripPerLitre.reset();
    if (TryStrToFloat(TripCostEdit->text(), tripCost) && FLoad.litres > 0)
        FTripPerLitre = rz::TripCostPerLitre(tripCost, FLoad);
    FPalletPerLitre.reset();
    // The pallet term per litre is the cost per pallet over the pallet's litres, e.g. 120 / 600 =
    // 0.2; none when the pallet holds no litres.
    if (FPallet.litres > 0) FPalletPerLitre = FPalletCost / FPallet.litres;

    FFloorLabel->setText(FloorLine(FLoad));
    FCargoLabel->setText(CargoLine(FLoad));
    FMassLabel->setText(MassLine(FPallet, v, FLoad));
    FStrengthLabel->setText(StrengthLine(FLoad));
    FLimitLabel->setText(LimitLine(FLoad));
    FCostLabel->setText(CostLine(FTripPerLitre, FPalletPerLitre));
    // Asks for a repaint, which draws from the FFloor and FLoad just set.
    FPaint->update();
}

QImage TVehicleLoadingForm::Picture() const {
    // The scene points at FFloor, so it is used at once and not kept past this call.
    VehicleScene scene;
    scene.vehicle = SelectedVehicle();
    scene.floor = &FFloor;
    scene.perSpot = PalletsPerSpot(FLoad, FFloor.spots.size());
    scene.palletHeight = FPallet.height;
    return VehicleLoadingPicture(FPaint->width(), FPaint->height(), scene);
}

// Describes the window as JSON: label and input texts keyed by object name, the selected vehicle's
// and the load's numbers, and the floor spots. Counts go in as doubles, JSON's only number type,
// and a missing per-litre cost goes in as null.
QJsonObject TVehicleLoadingForm::Inspect() const {
    QJsonObject texts;
    for (const QLabel* label : {FFloorLabel, FCargoLabel, FMassLabel, FStrengthLabel, FLimitLabel, FCostLabel})
        texts.insert(label->objectName(), label->text());
    texts.insert(QStringLiteral("VehicleComboBox"), VehicleComboBox->currentText());
    texts.insert(QStringLiteral("TripCostEdit"), TripCostEdit->text());

    const Vehicle& v = SelectedVehicle();
    QJsonObject values;
    values.insert(QStringLiteral("VehicleComboBox"), VehicleComboBox->currentIndex());
    values.insert(QStringLiteral("VehicleCostCheckBox"), VehicleCostCheckBox->isChecked());
    values.insert(QStringLiteral("vehicleLength"), v.length);
    values.insert(QStringLiteral("vehicleWidth"), v.width);
    values.insert(QStringLiteral("vehicleHeight"), v.height);
    values.insert(QStringLiteral("payload"), v.payload);
    values.insert(QStringLiteral("palletHeight"), FPallet.height);
    values.insert(QStringLiteral("palletGrossMass"), FPallet.grossMass);
    values.insert(QStringLiteral("payloadPallets"), static_cast<double>(FLoad.payloadPallets));
    values.insert(QStringLiteral("floorUpperBound"), static_cast<double>(FFloor.upperBound));
    values.insert(QStringLiteral("boxes"), static_cast<double>(FLoad.boxes));
    values.insert(QStringLiteral("bottles"), static_cast<double>(FLoad.bottles));
    values.insert(QStringLiteral("grossMass"), FLoad.grossMass);
    values.insert(QStringLiteral("strengthChecked"), FLoad.strengthChecked);
    values.insert(QStringLiteral("bottomBoxesCarry"), FLoad.strength.carries);
    values.insert(QStringLiteral("palletCostPerLitre"), FPalletPerLitre ? QJsonValue(*FPalletPerLitre) : QJsonValue());

    // WindowDescription takes the texts and values; the load summary and the placements are added
    // to its result at the top level.
    QJsonObject window = WindowDescription(this, texts, values);
    window.insert(QStringLiteral("vehicle"), v.name);
    window.insert(QStringLiteral("floorPallets"), static_cast<double>(FLoad.floorPallets));
    window.insert(QStringLiteral("tiers"), FLoad.tiers);
    window.insert(QStringLiteral("pallets"), static_cast<double>(FLoad.pallets));
    window.insert(QStringLiteral("limit"), QString::fromLatin1(VehicleLimitName(FLoad.limit)));
    window.insert(QStringLiteral("litres"), FLoad.litres);
    window.insert(QStringLiteral("costPerLitre"), FTripPerLitre ? QJsonValue(*FTripPerLitre) : QJsonValue());
    // Each floor spot: x, y, its extent along and across the vehicle, and the pallets standing on it.
    const std::vector<int> perSpot = PalletsPerSpot(FLoad, FFloor.spots.size());
    QJsonArray placements;
    for (std::size_t i = 0; i < FFloor.spots.size(); ++i) {
        const FloorSpot& s = FFloor.spots[i];
        placements.append(QJsonArray{s.x, s.y, s.length, s.width, perSpot[i]});
    }
    window.insert(QStringLiteral("placements"), placements);
    return window;
}

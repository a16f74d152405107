#pragma once
// What the windows opened from the main window take from it, read in one place: the texts of the
// fields at the moment of opening, converted when a window asks for them, so that a field a window
// does not use cannot stop it and a bad field stops it with the standard message.
#include <QHash>
#include <QString>

class TFBottle;

namespace rz {

class OpenerValues {
public:
    // The texts of the main window's fields, check boxes ("1"/"0"), radio groups and up-downs
    // (indexes and positions) now, and the box size its last calculation computed.
    static OpenerValues Of(const TFBottle& window);

    // Inner box size (Edit45, Edit46, Edit47), mm, as the calculation left it.
    double InnerBoxLength() const { return Number("Edit45"); }
    double InnerBoxWidth() const { return Number("Edit46"); }
    double InnerBoxHeight() const { return Number("Edit47"); }
    // Gross mass of the packed box (Label103), kg; 0 when it shows no number.
    double GrossMassOrZero() const;
    double BoardThickness() const { return Number("Edit16"); }  // mm
    double BoardGrammage() const { return Number("Edit43"); }   // g/m²
    double PalletLength() const { return Number("Edit27"); }
    double PalletWidth() const { return Number("Edit28"); }
    double StackHeightWithPallet() const { return Number("Edit29"); }
    double BottleHeight() const { return Number("Edit1"); }
    // The largest of the six profile diameters.
    double LargestProfileDiameter() const;
    bool UseLattice() const { return Flag("CheckBox10"); }  // lattice counted in the calculation
    int BoxType() const { return Index("RadioGroup1"); }    // 0 "0201", 1 and 2 the wrap-arounds
    // Boxes per layer from the densest layer.
    bool DensestLayer() const { return Flag("DensestLayerCheckBox"); }
    // The lattice as the drawing takes it: the box size of the last full calculation less the gaps
    // (Edit21, Edit22), mm; the strip height chosen by RadioGroup7, mm; the cells (UpDown1, UpDown2).
    double LatticeLength() const { return calculatedBoxLength_ - Number("Edit21"); }
    double LatticeWidth() const { return calculatedBoxWidth_ - Number("Edit22"); }
    double LatticeDrawingHeight() const;
    int CellsAlongLength() const { return Index("UpDown1"); }
    int CellsAlongWidth() const { return Index("UpDown2"); }

    // Any captured value: converted with the process number format (raises EConvertError), a
    // check box, an item index or an up-down position.
    double Number(const char* name) const;
    bool Flag(const char* name) const;
    int Index(const char* name) const;
    QString Text(const char* name) const;

private:
    QHash<QString, QString> texts_;
    // Unrounded, as the calculation computed it; the fields show it in whole millimetres.
    double calculatedBoxLength_ = 0, calculatedBoxWidth_ = 0;
};

}  // namespace rz

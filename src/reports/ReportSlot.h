#pragma once
// The files of one report in a report folder, under a name that no other report has:
// "<base>.bmp" and "<base>.txt". Several stations, and threads, may write into one folder. A name
// is taken by creating "<base>.txt.part" where none of "<base>.txt.part", "<base>.txt" and
// "<base>.bmp" is; the reservation holds its owner's id (the id of a claimed request) and is
// locked for as long as its owner works, so that a killed station's reservation can be told from
// a live one's. The picture is written as "<base>.bmp.part" and renamed to "<base>.bmp" first; then
// the text replaces the reservation's content and it is renamed to "<base>.txt", the file readers
// wait for. A reader that sees the .txt therefore finds both, each whole.
//
// Window-free and free of shared state.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/FileOperations.h"

namespace rz {

// The base file name (no folder, no extension) of a report for number 1, 2, …: the first is the
// plain name, the next ones carry their number.
using ReportNames = std::function<QString(int number)>;

class ReportSlot {
public:
    // Takes the first free name in folder for owner. Raises EInOutError.
    static ReportSlot Reserve(const QString& folder, const ReportNames& names, const QString& owner);
    // The name a killed station took for owner before it could note it in its claim: a
    // reservation that holds the owner's id, or nothing (killed before it could write it).
    static std::optional<ReportSlot> FindReserved(const QString& folder, const ReportNames& names,
                                                  const QString& owner);
    // The name of that number, which a claim notes as its own, to be written (again). Raises
    // EInOutError, also while another station briefly holds the name.
    static ReportSlot Reopen(const QString& folder, const ReportNames& names, int number);

    // Folder and base name, without extension.
    const QString& base() const { return base_; }
    int number() const { return number_; }
    // Whether "<base>.txt" is there: the report is complete (written now or by an earlier answer).
    bool complete() const;

    // Writes the picture (when there is one), then the text; an earlier report of this name is
    // replaced. Raises EInOutError with the system's reason; Abandon then takes back what was
    // written.
    void Write(const QByteArray& text, const QByteArray& picture);
    // Gives the name up: the temporary files go, and so does a picture without its text. A complete
    // report stays.
    void Abandon();
    // Takes a complete report of this name back (the text first, so that no reader takes the
    // picture for a report), for a request that it no longer answers.
    void Withdraw();

private:
    ReportSlot(QString base, int number, FileHandle reservation);
    QString File(const char* extension) const { return base_ + QLatin1String(extension); }

    QString base_;
    int number_ = 0;
    FileHandle reservation_;
};

}  // namespace rz

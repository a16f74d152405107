// bottle.ini: the window's inputs from one run to the next, in the design file format.
#include <QFile>
#include <QLineEdit>

#include "bottle/DesignFile.h"
#include "main/BottleWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"

using namespace rz;

namespace {
const QString kFileName = QStringLiteral("bottle.ini");
}

void TFBottle::C1Click() {
    // A failed save keeps the previous file whole.
    WriteFileAtomically(kFileName, DesignFileContent(ReadParameters()));
}

void TFBottle::N2Click() {
    QFile file(kFileName);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("I/O error: cannot read %1 (%2)").arg(kFileName, file.errorString()));
    DesignParameters p = ReadParameters();
    const auto boxSize = p.boxSize;
    // What was entered up to a bad line stays entered, as it does control by control.
    auto enter = [&] {
        // Restoring another box size is an edit of it once the box edits are watched (after the
        // window's creation), as typing it is.
        if (boxEditsWatched_ && p.boxSize != boxSize) p.manualBoxSize = true;
        ApplyParameters(p);
    };
    try {
        EnterDesignFileContent(file.readAll(), p);
    } catch (...) {
        enter();
        throw;
    }
    enter();
}

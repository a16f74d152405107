/*
 * Turns failure texts into keys that ignore stamps and claim ids, and remembers, per subject, the
 * key told last.
 */
#include "reports/ToldOnce.h"

#include <QRegularExpression>

namespace rz {

QString SameFailureKey(const QString& text) {
    static const QRegularExpression stamp(QStringLiteral("\\d{8}_\\d{6}(_\\d+)?"));
    static const QRegularExpression claim(QStringLiteral("-[0-9a-f]{16}(-\\d+)?(-a<time>)?\\.claimed"));
    QString key = text;
    key.replace(stamp, QStringLiteral("<time>"));
    // This must run after the stamp replacement, because the claim pattern's optional part matches
    // a stamp already turned into <time>.
    key.replace(claim, QStringLiteral("-<id>.claimed"));
    return key;
}

bool ToldOnce::IsNews(const QString& subject, const QString& text) {
    const QString key = SameFailureKey(text);
    QString& told = told_[subject];
    // An empty key never counts as already told, so an empty text is news every time.
    if (told == key && !key.isEmpty()) return false;
    told = key;
    return true;
}

void ToldOnce::KeepOnly(const std::function<bool(const QString&)>& keep) {
    for (auto it = told_.begin(); it != told_.end();) it = keep(it->first) ? std::next(it) : told_.erase(it);
}

}  // namespace rz

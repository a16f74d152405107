#pragma once
// A small file system of a test's own: a tmpfs of a few kibibytes mounted on a temporary folder, to
// fill up or to make read-only (as root, a read-only folder is only a read-only file system).
// Mounting needs the right to mount; where it is missing the test skips:
//
//     ScratchMount disk(64);
//     if (!disk.mounted()) GTEST_SKIP() << disk.why();
#include <errno.h>
#include <string.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace rz::test {

class ScratchMount {
public:
    explicit ScratchMount(int kibibytes) {
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0777";
        if (!folder_.isValid())
            why_ = "no temporary folder";
        else if (::mount("tmpfs", Native(), "tmpfs", 0, options.constData()) != 0)
            why_ = QByteArray("cannot mount a small file system here: ") + strerror(errno);
        else
            mounted_ = true;
    }
    ~ScratchMount() {
        if (mounted_) ::umount2(Native(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    const char* why() const { return why_.constData(); }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    bool MakeReadOnly() { return Remount(MS_RDONLY); }
    bool MakeWritable() { return Remount(0); }

    // Fills the file system with one file, then frees `spare` bytes of it (whole pages free whole
    // pages).
    bool FillLeaving(qint64 spare) {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        return spare == 0 || filler.resize(filler.size() - spare);
    }

private:
    QByteArray Native() const { return QFile::encodeName(folder_.path()); }
    bool Remount(unsigned long flags) {
        return mounted_ && ::mount("tmpfs", Native(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0;
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
    QByteArray why_;
};

}  // namespace rz::test

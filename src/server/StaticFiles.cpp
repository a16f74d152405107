/*
 * Serves files from one canonical folder. Serve refuses paths that contain a backslash or NUL or
 * have a segment starting with a dot, and maps a trailing slash to index.html. It then resolves
 * the file with links followed and requires it to lie under the root. It reads the whole file, or
 * its .gz sibling, sets the caching and type headers, and takes the type from the real name's
 * suffix.
 */
#include "server/StaticFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rz::server {

StaticFiles::StaticFiles(QString root) {
    const QFileInfo folder(root);
    // Left empty when the folder is missing, so Serve answers false for every path.
    if (folder.isDir()) root_ = folder.canonicalFilePath();
}

QString StaticFiles::ContentTypeOf(const QString& fileName) {
    static const QList<QPair<QString, QString>> types = {
        {QStringLiteral(".html"), QStringLiteral("text/html; charset=utf-8")},
        {QStringLiteral(".js"), QStringLiteral("text/javascript; charset=utf-8")},
        {QStringLiteral(".mjs"), QStringLiteral("text/javascript; charset=utf-8")},
        {QStringLiteral(".css"), QStringLiteral("text/css; charset=utf-8")},
        {QStringLiteral(".json"), QStringLiteral("application/json")},
        {QStringLiteral(".svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral(".png"), QStringLiteral("image/png")},
        {QStringLiteral(".ico"), QStringLiteral("image/x-icon")},
        {QStringLiteral(".woff2"), QStringLiteral("font/woff2")},
        {QStringLiteral(".txt"), QStringLiteral("text/plain; charset=utf-8")},
        {QStringLiteral(".lng"), QStringLiteral("text/plain; charset=utf-8")},
    };
    // The first suffix that matches wins, ignoring case: "APP.JS" gives text/javascript, and an
    // unlisted suffix falls back to application/octet-stream.
    for (const auto& [extension, type] : types)
        if (fileName.endsWith(extension, Qt::CaseInsensitive)) return type;
    return QStringLiteral("application/octet-stream");
}

bool StaticFiles::Serve(const httplib::Request& request, httplib::Response& response) const {
    if (root_.isEmpty()) return false;
    QString path = QString::fromStdString(request.path);
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) || path.contains(QChar(0))) return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part == QLatin1String("..") || part.startsWith(QLatin1Char('.'))) return false;
    // "/" becomes "/index.html", and "/docs/" becomes "/docs/index.html".
    if (path.endsWith(QLatin1Char('/'))) path += QStringLiteral("index.html");
    const QFileInfo file(root_ + path);
    if (!file.isFile()) return false;
    // A link may not lead out of the folder.
    const QString real = file.canonicalFilePath();
    // Compared with a trailing slash, so a sibling folder whose name only starts with the root's
    // name is refused: a root of "/srv/web" does not admit "/srv/web2/x".
    if (!real.startsWith(root_ + QLatin1Char('/'))) return false;

    // Only names ending in lowercase ".html" count as pages and get no-cache; every other file is
    // cached for a year as immutable.
    const bool page = real.endsWith(QLatin1String(".html"));
    QString sent = real;
    const bool gzip = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos &&
                      QFileInfo(real + QStringLiteral(".gz")).isFile();
    // The .gz file is sent only when "gzip" appears anywhere in Accept-Encoding; its content type
    // still comes from the uncompressed name.
    if (gzip) sent += QStringLiteral(".gz");
    QFile content(sent);
    if (!content.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = content.readAll();
    response.status = 200;
    response.set_header("Cache-Control", page ? "no-cache" : "public, max-age=31536000, immutable");
    response.set_header("Vary", "Accept-Encoding");
    response.set_header("X-Content-Type-Options", "nosniff");
    if (gzip) response.set_header("Content-Encoding", "gzip");
    response.set_content(bytes.constData(), static_cast<std::size_t>(bytes.size()), ContentTypeOf(real).toStdString());
    return true;
}

}  // namespace rz::server

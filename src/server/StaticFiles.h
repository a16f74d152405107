#pragma once
// The browser page's files: a folder (the shipped "web", found as "lang" is) served at "/", with
// index.html for a folder, a long cache for everything but the pages themselves, and a file's
// ".gz" twin when the browser takes gzip. Nothing outside the folder is reachable.
#include <QString>
#include <httplib.h>

namespace rz::server {

class StaticFiles {
public:
    explicit StaticFiles(QString root);
    // Answers a GET or HEAD of a file under the root; false when there is none.
    bool Serve(const httplib::Request& request, httplib::Response& response) const;
    static QString ContentTypeOf(const QString& fileName);

private:
    QString root_;  // canonical; empty when the folder does not exist
};

}  // namespace rz::server

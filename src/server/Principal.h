#pragma once
// Who sends a request: a user signed in through the page, or a program with an API token.
#include <QString>

#include "server/Accounts.h"

namespace rz::server {

struct Principal {
    QString name;              // the user's or the token's name
    Role role = Role::Viewer;
    bool token = false;        // an API token (not a user's session)
    QString language;          // the user's language; empty for a token

    bool Known() const { return !name.isEmpty(); }
    // As the access log names it: "user NAME" / "token NAME".
    QString Shown() const { return name.isEmpty() ? QString() : (token ? QStringLiteral("token ") : QStringLiteral("user ")) + name; }
};

}  // namespace rz::server

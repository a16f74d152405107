#pragma once
// rurozorer-server's run: the service on its threads while the application's event loop serves
// the jobs that need windows, until SIGTERM or SIGINT stops it gracefully (requests under way
// finish, new connections are refused, then the workers end).
#include <cstdio>

#include "server/ServerSettings.h"

namespace rz::server {

// Blocks SIGTERM and SIGINT in the calling thread and every thread made after it; call first.
void BlockStopSignals();
// Serves until stopped. Exit code 0 after a graceful stop, 1 when the service cannot start (the
// reason on `err`). Needs a QApplication.
int RunServer(const ServerSettings& settings, std::FILE* out, std::FILE* err);

}  // namespace rz::server

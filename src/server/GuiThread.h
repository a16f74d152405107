#pragma once
// Work that needs the application's thread (the windows: a request's window, its drawing and
// files, the reports) runs there, one job after another, while the worker that asked waits.
#include <functional>

namespace rz::server {

// Runs `work` on the application's thread and waits until it is done; an exception it throws is
// raised here. The application's event loop must run.
void RunOnGuiThread(const std::function<void()>& work);

}  // namespace rz::server

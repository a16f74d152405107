#pragma once
// Recording services for tests: dialogs are answered from queues, nothing blocks. The same
// non-interactive services the batch command runs with.
#include <QDialog>

#include "platform/HeadlessServices.h"

namespace rz::test {

using rz::ShownMessage;
class FakeServices : public rz::HeadlessServices {};

}  // namespace rz::test

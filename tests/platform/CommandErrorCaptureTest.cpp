// A command that clicks another command's button takes over that command's error.
#include <gtest/gtest.h>
#include <QPushButton>

#include "platform/CommandGuard.h"
#include "support/FakeServices.h"

using namespace rz;

namespace {

// A button whose click runs a guarded command that fails with the given error, as the main
// window's buttons do.
struct FailingButton {
    // The lambda holds its own copy of the command, and each click runs that copy through
    // RunGuarded with no parent widget.
    explicit FailingButton(std::function<void()> command) {
        QObject::connect(&button, &QPushButton::clicked, [command] { RunGuarded(nullptr, command); });
    }
    QPushButton button;
};

TEST(CommandErrorCapture, WithoutACaptureTheErrorIsShown) {
    test::FakeServices fake;
    FailingButton failing([] { throw EZeroDivide(); });
    failing.button.click();
    // With no capture alive, RunGuarded shows the error's text as one message.
    EXPECT_EQ(fake.MessageTexts(), QStringList("Floating point division by zero"));
}

TEST(CommandErrorCapture, ACaptureTakesTheFirstErrorInsteadOfShowingIt) {
    test::FakeServices fake;
    FailingButton first([] { throw EConvertError("'abc' is not a valid floating point value"); });
    FailingButton second([] { throw EZeroDivide(); });
    // The capture is made before the clicks, so it keeps the first click's EConvertError and does
    // not let the second error show or replace it.
    CommandErrorCapture capture;
    first.button.click();
    second.button.click();
    EXPECT_TRUE(fake.messages.empty());
    ASSERT_TRUE(capture.Failed());
    try {
        capture.RethrowIfFailed();
        FAIL() << "nothing raised";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.text(), "'abc' is not a valid floating point value");
    }
}

TEST(CommandErrorCapture, CapturesNestAndEndWithTheirScope) {
    test::FakeServices fake;
    // A plain std::runtime_error is captured as well.
    FailingButton failing([] { throw std::runtime_error("inner"); });
    CommandErrorCapture outer;
    {
        CommandErrorCapture inner;
        failing.button.click();
        EXPECT_TRUE(inner.Failed());
    }
    // When inner ends, outer becomes current again and holds nothing, since only the innermost
    // capture takes an error.
    EXPECT_FALSE(outer.Failed());
    EXPECT_EQ(CommandErrorCapture::Current(), &outer);
    EXPECT_NO_THROW(outer.RethrowIfFailed());
}

TEST(CommandErrorCapture, ACommandThatSucceedsLeavesTheCaptureEmpty) {
    test::FakeServices fake;
    int runs = 0;
    // This command does not fail; runs shows that one click ran it exactly once.
    FailingButton fine([&runs] { ++runs; });
    CommandErrorCapture capture;
    fine.button.click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(capture.Failed());
}

}  // namespace

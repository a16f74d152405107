/*
 * Checks where RunGuarded sends a command's error and what it returns: false on failure, true on
 * success. With no capture, a failure becomes one Error message. Inside nested CommandErrorCapture
 * scopes, the innermost scope collects each error's text in order and RaiseFirst rethrows the
 * first, while the outer scope stays empty. Once the scopes close, failures are shown again.
 */
#include <gtest/gtest.h>

#include "platform/CommandGuard.h"
#include "support/FakeServices.h"

using namespace rz;

TEST(CommandGuard, AFailingCommandIsShownUnlessItsCallerCapturesTheError) {
    test::FakeServices fake;
    const auto failing = [] { throw EConvertError("'x' is not a valid integer value"); };
    EXPECT_FALSE(RunGuarded(nullptr, failing));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].kind, MessageKind::Error);

    {
        CommandErrorCapture outer;
        {
            CommandErrorCapture inner;
            EXPECT_FALSE(RunGuarded(nullptr, failing));
            EXPECT_TRUE(RunGuarded(nullptr, [] {}));
            EXPECT_FALSE(RunGuarded(nullptr, [] { throw EZeroDivide(); }));
            EXPECT_EQ(inner.errors(),
                      QStringList({"'x' is not a valid integer value", "Floating point division by zero"}));
            try {
                inner.RaiseFirst();
                ADD_FAILURE() << "nothing raised";
            } catch (const AppError& e) {
                EXPECT_EQ(e.text(), "'x' is not a valid integer value");
            }
        }
        EXPECT_TRUE(outer.errors().isEmpty());  // the innermost capture keeps
        EXPECT_NO_THROW(outer.RaiseFirst());
    }
    EXPECT_EQ(fake.messages.size(), 1u);  // nothing more was shown while captured
    EXPECT_FALSE(RunGuarded(nullptr, failing));
    EXPECT_EQ(fake.messages.size(), 2u);
}

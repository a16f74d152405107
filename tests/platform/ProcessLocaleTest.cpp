// Run under LC_ALL=ru_RU.UTF-8 or de_DE.UTF-8 by the test command, together with the main window's
// tests: this one makes sure that locale really is in force (Qt sets it from the environment when
// the application starts), so that those tests cannot pass by running under the C locale.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdlib>

TEST(SystemLocale, TheEnvironmentsCommaLocaleIsInForce) {
    if (!std::getenv("RUROZORER_TEST_LOCALES_REQUIRED")) GTEST_SKIP() << "run without a test locale";
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(QLocale::system().decimalPoint(), ",");
}

// The program runs under the C library locale its environment names (Qt sets it at start). So do
// these tests: run under LC_ALL=ru_RU.UTF-8 every pure test checks the calculation under a comma
// locale. The test below switches to such locales itself, so it checks them in any run.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace {

const bool kLocaleOfTheEnvironment = std::setlocale(LC_ALL, "") != nullptr;

// The C library's numeric locale set to `name` for one scope; false when it is not installed.
class NumericLocale {
public:
    explicit NumericLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace

TEST(SystemLocale, NumbersReadAndWriteWithAPointUnderCommaLocales) {
    (void)kLocaleOfTheEnvironment;
    // The test command generates these locales and asks for them; elsewhere a missing one is skipped.
    const bool required = std::getenv("RUROZORER_TEST_LOCALES_REQUIRED") != nullptr;
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        NumericLocale locale(name);
        if (!locale.active()) {
            EXPECT_FALSE(required) << name << " is not installed";
            std::printf("[  SKIPPED ] the locale %s is not installed\n", name);
            continue;
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name;
        EXPECT_EQ(rz::StrToFloat(QStringLiteral("2.5")), 2.5) << name;
        EXPECT_EQ(rz::StrToFloat(QStringLiteral("-1.25e2")), -125) << name;
        EXPECT_EQ(rz::StrToFloat(QStringLiteral("1e-400")), 0) << name;
        EXPECT_THROW(rz::StrToFloat(QStringLiteral("2,5")), rz::EConvertError) << name;
        EXPECT_EQ(rz::FormatDecimals(0.4375, 2), "0.44") << name;
        EXPECT_EQ(rz::FormatFixed(2.25, 1), "2.2") << name;
        EXPECT_EQ(rz::FloatToStr(0.29), "0.29") << name;
        EXPECT_EQ(rz::FloatToStr(1.5e20), "1.5E20") << name;
    }
}

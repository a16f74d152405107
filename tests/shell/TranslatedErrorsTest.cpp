// The calculation's own messages with numbers in them, shown in the interface's language.
#include "platform/TranslatedErrors.h"

#include "shell/LocalizationFixture.h"
#include "support/ShippedFiles.h"

using namespace rz;

namespace {

// Each call makes a new exception, with 1914241 boxes against a limit of 65535.
std::exception_ptr TooManyOnThePallet() {
    return std::make_exception_ptr(EBoxCountOutOfRange(EBoxCountOutOfRange::Count::BoxesOnPallet, 1914241, 65535));
}

}  // namespace

using TranslatedErrors = LocalizationFixture;

TEST_F(TranslatedErrors, CountMessagesAreTranslatedByTheirPatternWithTheirNumbers) {
    // With no language loaded, the Russian source pattern shows, with both numbers filled in.
    EXPECT_EQ(TranslatedErrorText(TooManyOnThePallet()),
              "Слишком много ящиков на поддоне: 1914241 (расчёт допускает не более 65535). "
              "Проверьте размеры поддона и ящика.");
    SetLanguageFolderForTests(rz::test::ShippedLanguagesFolder());
    // From here on the shipped English file supplies the translated patterns.
    ASSERT_TRUE(LoadLanguage("English.lng"));
    EXPECT_EQ(TranslatedErrorText(TooManyOnThePallet()),
              "Too many boxes on the pallet: 1914241 (the calculation allows at most 65535). "
              "Check the pallet and box sizes.");
    const std::exception_ptr negative =
        std::make_exception_ptr(EBoxCountOutOfRange(EBoxCountOutOfRange::Count::NegativeBoxes, -150, 0));
    // The negative count message shows only the count. The limit of 0 passed with it does not
    // appear.
    EXPECT_EQ(TranslatedErrorText(negative),
              "A negative number of boxes on the pallet: -150. The stack height is below the pallet height.");
    // A message without numbers is translated as one whole text.
    EXPECT_EQ(TranslatedErrorText(std::make_exception_ptr(AppError("Ни один ящик не помещается на поддон"))),
              "Not one box fits on the pallet");
}

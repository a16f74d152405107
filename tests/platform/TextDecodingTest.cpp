#include <gtest/gtest.h>

#include "platform/TextDecoding.h"

using namespace rz;

TEST(TextDecoding, Utf8WithOrWithoutMarkAndWindows1251OtherwiseGiveTheSameText) {
    const QString text = QStringLiteral("Edit1=Бутылка ёЁ №5");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"Windows-1251", QByteArray("Edit1=\xC1\xF3\xF2\xFB\xEB\xEA\xE0 \xB8\xA8 \xB9"
                                    "5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8OrWindows1251(c.bytes), text);
    }
}

TEST(TextDecoding, BytesThatAreNotUtf8AreNeverHalfDecodedAsUtf8) {
    // A lone lead byte at the end and an overlong form are not UTF-8.
    EXPECT_FALSE(IsValidUtf8(QByteArray("abc\xD0")));
    EXPECT_FALSE(IsValidUtf8(QByteArray("\xC0\xAF")));
    EXPECT_TRUE(IsValidUtf8(QByteArray("plain ASCII")));
    EXPECT_TRUE(IsValidUtf8(QByteArray()));
    EXPECT_EQ(DecodeUtf8OrWindows1251(QByteArray("abc\xD0")), QStringLiteral("abcР"));
    // Every byte has a character; the one byte the code page leaves undefined is marked as such.
    EXPECT_EQ(FromWindows1251(QByteArray("\x80\x98\xFF")), QString::fromUtf16(u"Ђ\uFFFDя"));
    EXPECT_EQ(FromWindows1251(QByteArray("a\0b", 3)).size(), 3);
}

TEST(TextDecoding, EveryCharacterOfTheCodePageGoesBackToItsByte) {
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 0x98) continue;  // no character
        const QString character = FromWindows1251(QByteArray(1, char(byte)));
        const auto back = ToWindows1251(character.at(0).unicode());
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
    EXPECT_FALSE(ToWindows1251(u'×'));
    EXPECT_FALSE(ToWindows1251(0xFFFD));
    EXPECT_FALSE(ToWindows1251(0x0460));  // a Cyrillic letter the code page lacks
}

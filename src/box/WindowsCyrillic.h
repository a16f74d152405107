#pragma once
// The Windows Cyrillic code page (1251), in which a DXF R12 file stores the texts of a drawing
// whose header names the code page ANSI_1251.
#include <optional>

namespace rz {

// The byte of a character in code page 1251; nothing for a character the code page lacks.
std::optional<unsigned char> WindowsCyrillicByte(char16_t character);

}  // namespace rz

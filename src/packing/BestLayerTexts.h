#pragma once
// The best layer window's texts, in the current language.
#include <QString>
#include <cstdint>

#include "packing/BestLayer.h"

namespace rz {

// The Russian noun form that goes with a count: 1, 21, 101 ящик; 2–4, 22–24 ящика; 0, 5–20, 25–30 ящиков.
enum class CountForm { One, Few, Many };
CountForm RussianCountForm(std::int64_t count);

// "Найдено: 11 ящиков в слое; трёхблочная схема: 10; верхняя граница: 11", followed by LayerStopText when
// the search stopped early.
QString BestLayerCountText(const BestLayer& best);

// Why the search stopped before it could prove its layer the densest, in parentheses: the work budget, the
// split limit below the bound, a cancel, or a layer too large to search. Empty when it finished.
QString LayerStopText(LayerStop stop);

// Shown while the search runs.
QString SearchingText();

}  // namespace rz

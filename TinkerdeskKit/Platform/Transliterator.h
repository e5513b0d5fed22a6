#pragma once
// Script conversion and the folding that drops accents and width variants,
// over ICU. The Any-Latin transform is expensive to build, so it is built
// once per process and each thread works on its own clone of it.

#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::Unicode {

// The text written in Latin letters by ICU's Any-Latin transform ("Привет" →
// "Privet", "東京" → "dōng jīng"); nothing when the transform is unavailable.
// Malformed UTF-8 reads as U+FFFD.
std::optional<std::string> toLatin(std::string_view text);

// The text without its combining marks (canonical decomposition, then every
// scalar of category Mn, Mc or Me dropped), recomposed: "é" → "e", "Å" → "A".
// Letters that carry no decomposable accent ("ł", "ø") are left alone.
std::string strippingDiacritics(std::string_view text);

// strippingDiacritics with fullwidth and halfwidth forms also read as their
// ordinary forms ("Ａ" → "A", "ｶ" → "カ").
std::string foldingDiacriticsAndWidth(std::string_view text);

}  // namespace tinkerdesk::Unicode

#include "ukrainian_order.h"

#include <array>

namespace {

// Small letters in alphabetical order; each capital sorts right after its small letter.
constexpr std::u16string_view kPunctuation = u" \t!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~«»–—№";
constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::u16string_view kLatin = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kUkrainian = u"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя";

constexpr int kOtherBase = 0x100000;

// Weights of the characters below U+2200, computed once: 2 × position in the sequence above,
// plus one for a capital.
struct WeightTable {
    std::array<int, 0x2200> weights{}; // up to the dashes and "№"

    WeightTable() {
        for (std::size_t i = 0; i < weights.size(); ++i)
            weights[i] = kOtherBase + int(i) * 2;
        int position = 0;
        for (std::u16string_view group : {kPunctuation, kDigits, kLatin, kUkrainian}) {
            for (char16_t ch : group) {
                weights[ch] = position * 2;
                const char16_t upper = QChar(ch).toUpper().unicode();
                if (upper != ch)
                    weights[upper] = position * 2 + 1;
                ++position;
            }
        }
    }
};

const WeightTable& table() {
    static const WeightTable instance;
    return instance;
}

} // namespace

int UkrainianOrder::weight(QChar ch, Qt::CaseSensitivity cs) {
    const char16_t code = ch.unicode();
    const int w = code < table().weights.size() ? table().weights[code] : kOtherBase + code * 2;
    return cs == Qt::CaseInsensitive && w < kOtherBase ? w & ~1 : w;
}

int UkrainianOrder::compare(QStringView a, QStringView b, Qt::CaseSensitivity cs) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int wa = weight(a[i], cs);
        const int wb = weight(b[i], cs);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

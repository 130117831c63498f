/*
 * Packs an id into one 64-bit word, or puts it in a heap QString whose address becomes the word.
 * The text alone decides which form applies, so equal texts have the same form. Assignment,
 * clearing and destruction share one release step, which deletes a block and leaves the empty word
 * 0.
 */
#include "model/kennung.h"

#include <QHashFunctions>

namespace {

constexpr qsizetype kHoechstens = 8;
constexpr char16_t kUnterhalb = 0x80;

}  // namespace

template <typename Text>
std::uint64_t TKennung::Wort(Text text)
{
    static_assert(kHoechstens == std::tuple_size_v<Puffer> && kZeichenAb + kHoechstens * kZeichenBits == 64,
                  "eight units of seven bits fill the word");
    static_assert(sizeof(const QString*) <= sizeof(std::uint64_t) && alignof(QString) > 1,
                  "a block's address fits the word with its lowest bit 0");
    if (text.isEmpty())
        return 0;
    if (text.size() <= kHoechstens) {
        // "A" (0x41) becomes 1 | 1 << 1 | 0x41 << 8 = 0x4103. A unit from 0x80 up ends the loop
        // early, and the half-built word is dropped for a block.
        std::uint64_t wort = kInnen | static_cast<std::uint64_t>(text.size()) << kLaengeAb;
        qsizetype i = 0;
        for (; i < text.size() && text[i].unicode() < kUnterhalb; ++i)
            wort |= static_cast<std::uint64_t>(text[i].unicode()) << ZeichenStelle(static_cast<std::size_t>(i));
        if (i == text.size())
            return wort;
    }
    auto* block = new QString;
    block->append(text);
    return reinterpret_cast<std::uintptr_t>(block);
}

std::uint64_t TKennung::kopie() const
{
    return imBlock() ? reinterpret_cast<std::uintptr_t>(new QString(*block())) : m_wort;
}

TKennung::TKennung(QStringView text) : m_wort(Wort(text)) {}

TKennung::TKennung(QLatin1StringView text) : m_wort(Wort(text)) {}

TKennung::TKennung(const TKennung& andere) : m_wort(andere.kopie()) {}

TKennung& TKennung::operator=(const TKennung& andere)
{
    if (this != &andere) {
        // The copy is made before the release: if the allocation throws, this value still holds
        // its old id.
        const std::uint64_t wort = andere.kopie();
        freigeben();
        m_wort = wort;
    }
    return *this;
}

TKennung& TKennung::operator=(TKennung&& andere) noexcept
{
    if (this != &andere) {
        freigeben();
        m_wort = andere.m_wort;
        // Without the 0, both values would delete the same block.
        andere.m_wort = 0;
    }
    return *this;
}

TKennung::~TKennung()
{
    freigeben();
}

void TKennung::freigeben()
{
    if (imBlock())
        delete block();
    m_wort = 0;
}

void TKennung::clear()
{
    freigeben();
}

QString TKennung::toString() const
{
    Puffer puffer;
    return ansicht(puffer).toString();
}

std::size_t qHash(const TKennung& k, std::size_t seed) noexcept
{
    // Equal texts in blocks lie at different addresses, so a block is hashed by its text, not by
    // the word.
    return k.imBlock() ? qHash(*k.block(), seed) : qHash(static_cast<quint64>(k.m_wort), seed);
}

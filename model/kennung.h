#pragma once
// TKennung: the id of an entry (TTermin::TUID), a value of one machine word.
//
// An id is a text, and a TKennung keeps any text exactly: what is put in
// comes out unchanged, whatever its length and characters, so every path
// that sets an id stores what it stored as a QString. An id of up to 8
// UTF-16 units, each below U+0080, is kept inside the value, seven bits a
// unit: that is every id the program draws (ZufallsID: 8 of the 62 letters
// and digits) or derives (KalenderEintragsId), and every usual id of the
// entry files (their reader keeps the first 8 UTF-16 units of an id), so a
// large calendar holds no heap block for its ids. Any other text (longer,
// or with a unit from U+0080 up) is kept in a block of its own that the
// value owns and copies with itself.
//
// Ids compare as their texts do; qHash agrees with that comparison, for
// the hash tables of the synchronisation and the imports.

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>

class TKennung {
public:
    TKennung() = default;
    TKennung(QStringView text);
    TKennung(const QString& text) : TKennung(QStringView(text)) {}
    TKennung(QLatin1StringView text);
    TKennung(const TKennung& andere);
    TKennung(TKennung&& andere) noexcept : m_wort(andere.m_wort) { andere.m_wort = 0; }
    TKennung& operator=(const TKennung& andere);
    TKennung& operator=(TKennung&& andere) noexcept;
    ~TKennung();

    bool isEmpty() const { return m_wort == 0; }
    // Length in UTF-16 units.
    qsizetype size() const
    {
        return imBlock() ? block()->size() : laengeInnen();
    }
    void clear();
    QString toString() const;

    // Room for the text of an id kept inside the value.
    using Puffer = std::array<char16_t, 8>;
    // The text without making a QString: an id kept inside the value is
    // spelt out into puffer, which must outlive the view.
    QStringView ansicht(Puffer& puffer) const
    {
        if (imBlock())
            return *block();
        for (std::size_t i = 0; i < puffer.size(); ++i)
            puffer[i] = static_cast<char16_t>(m_wort >> ZeichenStelle(i) & kZeichenMaske);
        return QStringView(puffer.data(), laengeInnen());
    }

    friend bool operator==(const TKennung& a, const TKennung& b)
    {
        return a.m_wort == b.m_wort || (a.imBlock() && b.imBlock() && *a.block() == *b.block());
    }
    friend std::size_t qHash(const TKennung& k, std::size_t seed) noexcept;

private:
    // 0: the empty id. Lowest bit 1: kept inside, bits 1-4 the length, unit
    // i in the 7 bits from bit 8 + 7 * i, the unused bits 0. Else: the
    // address of the block, a QString.
    std::uint64_t m_wort = 0;
    static constexpr std::uint64_t kInnen = 1;
    static constexpr int kLaengeAb = 1;
    static constexpr std::uint64_t kLaengeMaske = 0xF;
    static constexpr int kZeichenAb = 8;
    static constexpr int kZeichenBits = 7;
    static constexpr std::uint64_t kZeichenMaske = (1u << kZeichenBits) - 1;
    static constexpr int ZeichenStelle(std::size_t i) { return kZeichenAb + static_cast<int>(i) * kZeichenBits; }

    // The length of an id kept inside the value.
    qsizetype laengeInnen() const { return static_cast<qsizetype>(m_wort >> kLaengeAb & kLaengeMaske); }
    bool imBlock() const { return m_wort != 0 && (m_wort & 1u) == 0; }
    const QString* block() const { return reinterpret_cast<const QString*>(static_cast<std::uintptr_t>(m_wort)); }
    template <typename Text>
    static std::uint64_t Wort(Text text);
    // The word of a copy: a block is copied.
    std::uint64_t kopie() const;
    void freigeben();
};

std::size_t qHash(const TKennung& k, std::size_t seed = 0) noexcept;

#pragma once
// The maker's details that the About window shows and copies to the
// clipboard, in one place. All of them are EXAMPLE values: they belong to
// no real person, postal address or bank account (the postcode 00000 and
// bank code 000 000 00 do not exist, the IBAN's check digits "00" are
// invalid, the BIC's location "00" marks a test code).

struct Herstellerangaben {
    const char* name;
    const char* strasse;
    const char* ort;
    const char* kontoinhaber;
    const char* kontonummer;
    const char* bankleitzahl;
    const char* bank;
    const char* bic;
    const char* iban;
};

// UTF-8 texts.
inline constexpr Herstellerangaben kHersteller{
    "Taviro-Team (Beispielangabe)",
    "Beispielweg 0",
    "00000 Musterstadt",
    "Taviro-Team (Beispielkonto)",
    "0000000000",
    "000 000 00",
    "Beispielbank",
    "XXXXDE00XXX",
    "DE00 0000 0000 0000 0000 00",
};

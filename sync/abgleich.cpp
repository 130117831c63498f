#include "sync/abgleich.h"

#include "store/codec.h"
#include "platform/datum.h"
#include "store/verschluesselung.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

namespace synchron {

namespace {

// Replaces each non-empty text by its plain form and adds the evidence of
// what it decrypted to. False when a text is not an encrypted string or does
// not decrypt to well-formed text: the record cannot be read.
bool Entschluesseln(TTermin& t, const QString& datenpasswort, qint64& befund)
{
    bool lesbar = true;
    // The plain form of a text; the text itself where it stays as it is.
    const auto klartext = [&](const QString& text) -> QString {
        if (text.isEmpty())
            return text;
        std::optional<QString> klar = KDecrypt(text, datenpasswort);
        if (!klar) {
            befund += kUngewoehnlich;
            lesbar = false;
            return text;
        }
        befund += Textbefund(*klar);
        if (!QStringView(*klar).isValidUtf16()) {
            lesbar = false;
            return text;
        }
        return std::move(*klar);
    };
    t.Text = klartext(t.Text);
    t.setLinks(klartext(t.Links()));
    t.setListe(klartext(t.Liste()));
    return lesbar;
}

// The content of two records is the same, whatever their marks.
bool GleicherInhalt(const TTermin& a, TTermin b)
{
    b.del = a.del;
    return TerminToJSONString(a, false) == TerminToJSONString(b, false);
}

// The progress line of a record that could not be read: named by the local
// entry of its id, which stays as it is, or by its date.
QString UnlesbarZeile(const TTermin& r, const TTermin* lokal)
{
    if (lokal)
        return QStringLiteral("Termin [") + lokal->Text
               + QStringLiteral("] konnte nicht entschlüsselt werden und bleibt unverändert.");
    return QStringLiteral("Ein Termin vom ") + datum::FormatDatum(r.DatumZeit)
           + QStringLiteral(" konnte nicht entschlüsselt werden und wurde nicht übernommen.");
}

constexpr QStringView kHinzugefuegt = u"hinzugefügt";
constexpr QStringView kAktualisiert = u"aktualisiert";

// "Termin [" + text + "] ", with room for the word the merge appends.
QString ZeilenAnfang(const TTermin& t)
{
    QString zeile;
    zeile.reserve(10 + t.Text.size() + std::max(kHinzugefuegt.size(), kAktualisiert.size()));
    zeile.append(QLatin1String("Termin ["));
    zeile.append(t.Text);
    zeile.append(QLatin1String("] "));
    return zeile;
}

// Inserts key -> wert unless the key is there; the entry, and whether it is new.
std::pair<QHash<std::size_t, int>::iterator, bool> Eintragen(QHash<std::size_t, int>& tabelle, std::size_t key,
                                                             int wert)
{
    auto it = tabelle.find(key);
    if (it != tabelle.end())
        return {it, false};
    return {tabelle.insert(key, wert), true};
}

// Records per thread below which splitting does not pay.
constexpr std::size_t kDatensaetzeJeFaden = 4000;

struct Abschnitt {
    qsizetype von = 0;
    qsizetype laenge = 0;
};

// Splits a JSON array text into runs of whole elements (without the
// brackets), by its structure alone: strings are skipped with their escapes,
// only commas outside every string, object and array separate elements.
// Nothing when the text is not one array followed by blanks at most; the
// elements themselves are checked when each run is parsed.
std::optional<std::vector<Abschnitt>> Aufteilen(const QByteArray& text)
{
    const char* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n && blank(p[i]))
        ++i;
    if (i >= n || p[i] != '[')
        return std::nullopt;
    const qsizetype anfang = ++i;
    std::vector<qsizetype> grenzen;  // positions of the separating commas
    int tiefe = 0;
    bool inText = false;
    qsizetype ende = -1;
    for (; i < n; ++i) {
        const char c = p[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++tiefe;
        } else if (c == '}' || c == ']') {
            if (tiefe == 0) {
                ende = i;
                break;
            }
            --tiefe;
        } else if (c == ',' && tiefe == 0) {
            grenzen.push_back(i);
        }
    }
    if (ende < 0 || p[ende] != ']')
        return std::nullopt;
    for (qsizetype j = ende + 1; j < n; ++j)
        if (!blank(p[j]))
            return std::nullopt;

    const std::size_t elemente = grenzen.size() + 1;
    const std::size_t faeden = std::clamp<std::size_t>(
        std::min<std::size_t>(elemente / kDatensaetzeJeFaden, std::thread::hardware_concurrency()), 1, 16);
    std::vector<Abschnitt> abschnitte;
    qsizetype von = anfang;
    for (std::size_t f = 1; f <= faeden; ++f) {
        const qsizetype bis = f == faeden ? ende : grenzen[f * elemente / faeden - 1];
        abschnitte.push_back({von, bis - von});
        von = bis + 1;
    }
    return abschnitte;
}

// What one thread reads: the entries, the hash of each id and the start
// of each entry's progress line, so the merge itself touches little.
struct Teil {
    std::vector<TerminPtr> termine;
    std::vector<std::size_t> schluessel;
    std::vector<QString> zeilen;
    std::vector<char> lesbar;       // per entry: its texts decrypted to well-formed text
    std::vector<qint64> befunde;    // per entry: Textbefund of its texts
    AbgleichFehler fehler = AbgleichFehler::Keiner;
};

// Parses, fills and decrypts one run of elements.
void TeilLesen(QByteArrayView elemente, const QString& datenpasswort, Teil& teil)
{
    QByteArray json;
    json.reserve(elemente.size() + 2);
    json += '[';
    json += elemente;
    json += ']';
    QJsonParseError parseFehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &parseFehler);
    if (parseFehler.error != QJsonParseError::NoError || !dokument.isArray()) {
        teil.fehler = AbgleichFehler::KeinFeld;
        return;
    }
    const QJsonArray feld = dokument.array();
    // Copies of one blank entry: a fresh TTermin would draw an id and read
    // the clock, only for the record to overwrite both.
    const TTermin leer;
    teil.termine.reserve(static_cast<std::size_t>(feld.size()));
    teil.schluessel.reserve(static_cast<std::size_t>(feld.size()));
    teil.zeilen.reserve(static_cast<std::size_t>(feld.size()));
    teil.lesbar.reserve(static_cast<std::size_t>(feld.size()));
    teil.befunde.reserve(static_cast<std::size_t>(feld.size()));
    for (qsizetype i = 0; i < feld.size(); ++i) {
        const QJsonValue wert = feld.at(i);
        if (!wert.isObject()) {
            teil.fehler = AbgleichFehler::KeinDatensatz;
            return;
        }
        auto t = std::make_shared<TTermin>(leer);
        FillTermin(wert.toObject(), *t);
        // A record the server stored carries its id and its revision;
        // without them it would join the list as a nameless entry, or as a
        // local change that the next commit sends back as this computer's.
        if (t->del != 17 && (t->TUID.isEmpty() || t->Rev <= 0)) {
            teil.fehler = AbgleichFehler::KeinDatensatz;
            return;
        }
        qint64 befund = 0;
        teil.lesbar.push_back(Entschluesseln(*t, datenpasswort, befund) ? 1 : 0);
        teil.befunde.push_back(befund);
        teil.schluessel.push_back(qHash(t->TUID));
        teil.zeilen.push_back(ZeilenAnfang(*t));
        teil.termine.push_back(std::move(t));
    }
}

}  // namespace

namespace {

// The writing system of a letter for the judgement of noise: the scripts
// that Chinese, Japanese and Korean text mixes count as one.
QChar::Script Schriftgruppe(char32_t cp)
{
    const QChar::Script s = QChar::script(cp);
    switch (s) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return QChar::Script_Han;
    default:
        return s;
    }
}

}  // namespace

qint64 Textbefund(const QString& text)
{
    qint64 befund = 0;
    // The first writing system of the text's letters other than Latin:
    // typed text keeps to it (with Latin names and words mixed in), noise
    // draws every letter from anywhere in the plane.
    QChar::Script schrift = QChar::Script_Unknown;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        char32_t cp = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(u)) {
            befund += kUngewoehnlich;
            continue;
        }
        if (cp < 0x80) {
            if (cp == u' ' || QChar::isLetterOrNumber(cp))
                befund += kGewoehnlich;
            else if ((cp < 0x20 && cp != u'\t' && cp != u'\n' && cp != u'\r') || cp == 0x7F)
                befund += kUngewoehnlich;
            continue;
        }
        const QChar::Category art = QChar::category(cp);
        if (QChar::isNonCharacter(cp) || art == QChar::Other_Control || art == QChar::Other_PrivateUse
            || (cp <= 0xFFFF && art == QChar::Other_NotAssigned)) {
            befund += kUngewoehnlich;
            continue;
        }
        if (!QChar::isLetter(cp))
            continue;
        const QChar::Script gruppe = Schriftgruppe(cp);
        if (gruppe == QChar::Script_Latin || gruppe == QChar::Script_Common || gruppe == QChar::Script_Inherited)
            continue;
        if (schrift == QChar::Script_Unknown)
            schrift = gruppe;
        else if (gruppe != schrift)
            befund += kUngewoehnlich;
    }
    return befund;
}

QString KonfliktMeldung(const QString& text)
{
    return QStringLiteral("Konflikt bei der Synchronisierung: Ihr geänderter Termin [") + text
           + QStringLiteral("] wurde zwischenzeitlich schon von einem anderen Teilnehmer geändert "
                            "und konnte nicht in die Datenbank eingetragen werden.");
}

AbgleichErgebnis Abgleichen(const QByteArray& daten, const TerminListe::Container& lokal,
                            const QString& datenpasswort)
{
    AbgleichErgebnis ergebnis;

    // An answer of two characters or less is the server's "nothing new",
    // whatever it holds ("", "[]", a lone "#").
    if (daten.size() <= 2)
        return ergebnis;
    QByteArray text = daten;
    for (int i = 0; i < 4 && !text.startsWith('['); ++i)
        text.remove(0, 1);
    const std::optional<std::vector<Abschnitt>> abschnitte = Aufteilen(text);
    if (!abschnitte) {
        ergebnis.fehler = AbgleichFehler::KeinFeld;
        return ergebnis;
    }

    // Everything is read and decrypted before anything is merged, so a bad
    // record leaves no half-merged list behind. A large answer is read in
    // parallel, each part on its own thread with its own parsed document,
    // while this thread indexes the local entries.
    std::vector<Teil> teile(abschnitte->size());
    auto lesen = [&](std::size_t i) {
        TeilLesen(QByteArrayView(text).sliced((*abschnitte)[i].von, (*abschnitte)[i].laenge), datenpasswort,
                  teile[i]);
    };
    std::vector<std::thread> faeden;
    if (teile.size() > 1) {
        for (std::size_t i = 0; i < teile.size(); ++i) {
            try {
                faeden.emplace_back(lesen, i);
            } catch (const std::system_error&) {
                lesen(i);  // no thread to be had: read this part here
            }
        }
    } else {
        lesen(0);
    }

    // All entries, local ones first and received ones as they are appended.
    // Entries whose ids share a hash are chained in list order and the hash
    // table holds the head; ids are compared only along a chain.
    std::vector<TerminPtr> alle(lokal.begin(), lokal.end());
    std::vector<char> entfernt(alle.size(), 0);
    std::vector<int> naechster(alle.size(), -1);
    QHash<std::size_t, int> kopf;
    kopf.reserve(static_cast<qsizetype>(2 * alle.size()));
    for (int i = static_cast<int>(alle.size()) - 1; i >= 0; --i) {
        const auto [it, neu] = Eintragen(kopf, qHash(alle[static_cast<std::size_t>(i)]->TUID), i);
        if (!neu) {
            naechster[static_cast<std::size_t>(i)] = it.value();
            it.value() = i;
        }
    }
    for (std::thread& f : faeden)
        f.join();

    std::size_t anzahl = 0;
    for (const Teil& teil : teile) {
        if (teil.fehler != AbgleichFehler::Keiner) {
            ergebnis.fehler = teil.fehler;
            return ergebnis;
        }
        anzahl += teil.termine.size();
    }
    // The live local entry of an id, or null.
    const auto lokalerEintrag = [&](std::size_t schluessel, const TKennung& id) -> const TTermin* {
        const auto it = kopf.constFind(schluessel);
        for (int i = it == kopf.constEnd() ? -1 : it.value(); i != -1; i = naechster[static_cast<std::size_t>(i)])
            if (alle[static_cast<std::size_t>(i)]->TUID == id)
                return alle[static_cast<std::size_t>(i)].get();
        return nullptr;
    };
    // A wrong data password turns every text into noise; the right one
    // gives text, whatever single characters it holds. Only records of
    // others tell: a change of this computer's own that comes back (its id
    // is changed here) was encrypted here with this very password.
    qint64 befund = 0;
    for (const Teil& teil : teile) {
        for (std::size_t k = 0; k < teil.termine.size(); ++k) {
            const TTermin* eigener = lokalerEintrag(teil.schluessel[k], teil.termine[k]->TUID);
            if (!eigener || eigener->Rev > 0)
                befund += teil.befunde[k];
        }
    }
    if (befund < 0) {
        ergebnis.fehler = AbgleichFehler::Entschluesselung;
        return ergebnis;
    }
    // A refused change that comes back beside the very record the server
    // holds for its id is this computer's own earlier commit (one whose
    // answer it could not take): no conflict with anyone.
    QHash<TKennung, TerminPtr> abgelehnt;
    for (const Teil& teil : teile)
        for (std::size_t k = 0; k < teil.termine.size(); ++k)
            if (teil.termine[k]->del == 17 && teil.lesbar[k])
                abgelehnt.insert(teil.termine[k]->TUID, teil.termine[k]);
    for (const Teil& teil : teile) {
        for (std::size_t k = 0; k < teil.termine.size() && !abgelehnt.isEmpty(); ++k) {
            const TTermin& r = *teil.termine[k];
            const auto it = abgelehnt.constFind(r.TUID);
            if (r.del != 17 && teil.lesbar[k] && it != abgelehnt.constEnd() && GleicherInhalt(**it, r))
                abgelehnt.erase(it);
        }
    }
    alle.reserve(alle.size() + anzahl);
    entfernt.reserve(alle.capacity());
    naechster.reserve(alle.capacity());
    ergebnis.statuszeilen.reserve(static_cast<qsizetype>(anzahl) + 1);

    for (Teil& teil : teile) {
        for (std::size_t k = 0; k < teil.termine.size(); ++k) {
            TerminPtr& r = teil.termine[k];
            if (!teil.lesbar[k]) {
                // Left as it is here; the revision still moves past it, so
                // it does not come back with every answer.
                ergebnis.statuszeilen << UnlesbarZeile(*r, lokalerEintrag(teil.schluessel[k], r->TUID));
                if (r->del != 17) {
                    ergebnis.uebernommen = true;
                    ergebnis.maxRev = std::max(ergebnis.maxRev, r->Rev);
                }
                continue;
            }
            if (r->del == 17) {
                if (abgelehnt.contains(r->TUID))
                    ergebnis.konflikte << KonfliktMeldung(r->Text);
                continue;
            }
            ergebnis.uebernommen = true;
            ergebnis.maxRev = std::max(ergebnis.maxRev, r->Rev);
            const int neu = static_cast<int>(alle.size());
            const auto [it, ohneKette] = Eintragen(kopf, teil.schluessel[k], neu);
            bool gefunden = false;
            if (!ohneKette) {
                // Walk the chain: entries of this id older than r leave it,
                // all others stay in order; r joins at the end when it is new
                // or replaced something.
                bool ersetzt = false;
                int neuerKopf = -1;
                int* ende = &neuerKopf;
                for (int i = it.value(); i != -1; i = naechster[static_cast<std::size_t>(i)]) {
                    const TTermin& e = *alle[static_cast<std::size_t>(i)];
                    if (e.TUID == r->TUID) {
                        gefunden = true;
                        if (e.Rev < r->Rev) {
                            entfernt[static_cast<std::size_t>(i)] = 1;
                            ersetzt = true;
                            continue;
                        }
                    }
                    *ende = i;
                    ende = &naechster[static_cast<std::size_t>(i)];
                }
                const bool aufnehmen = ersetzt || !gefunden;
                *ende = aufnehmen ? neu : -1;
                it.value() = neuerKopf;
                if (!aufnehmen)
                    continue;
            }
            teil.zeilen[k].append(gefunden ? kAktualisiert : kHinzugefuegt);
            ergebnis.statuszeilen << std::move(teil.zeilen[k]);
            alle.push_back(std::move(r));
            entfernt.push_back(0);
            naechster.push_back(-1);
        }
    }
    if (!ergebnis.uebernommen)
        return ergebnis;

    ergebnis.statuszeilen << QStringLiteral("Aktueller Stand: Rev. ") + QString::number(ergebnis.maxRev);
    ergebnis.termine.reserve(alle.size());
    for (std::size_t i = 0; i < alle.size(); ++i)
        if (!entfernt[i])
            ergebnis.termine.push_back(std::move(alle[i]));
    return ergebnis;
}

}  // namespace synchron

/*
 * Holds the settings file in memory as a list of sections made of lines, and parses and writes it
 * back as a whole. A read checks the file's size and time, parses it again if they changed, finds
 * the line by path and undoes the quoting. A change edits the line list, marks it as pending and
 * leads to a full write, which an open Sammlung delays until the last one ends. The values stay in
 * their written form in memory, so quoting happens at the public readers and setters. The
 * functions for control properties sit on top of these and translate table rows into Qt
 * properties.
 */
#include "platform/inispeicher.h"

#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <algorithm>

namespace {

const QString kStandardAbschnitt = QStringLiteral("std");
// Goes between a section name and a key. Teilen cuts at the last backslash, so "Form1" plus this
// plus "Left" becomes key "Left" in section "Form1\Placement".
const QString kLage = QStringLiteral("\\Placement\\");

// Used for section names and keys alike, so a lookup ignores case while the file keeps the
// spelling it had.
bool GleicherName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Tells whether a text would come back changed if written bare: Einlesen trims values and splits
// at line breaks, and Auspacken takes quotes at both ends as packing. Backslashes inside the text
// are no reason, because Auspacken leaves unquoted text as it is.
bool BrauchtAnfuehrung(const QString& w)
{
    // An empty value reads back as empty from "Key=", and front() and back() below need at least
    // one character.
    if (w.isEmpty())
        return false;
    if (w.front().isSpace() || w.back().isSpace() || w.front() == QLatin1Char('"') || w.back() == QLatin1Char('"'))
        return true;
    return std::any_of(w.begin(), w.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Escapes apply only once the text is quoted. C:\Temp is written unchanged, but with a leading
// blank it becomes " C:\\Temp" including the quotes.
QString Verpacken(const QString& w)
{
    if (!BrauchtAnfuehrung(w))
        return w;
    QString out = QStringLiteral("\"");
    for (QChar c : w) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // Two hex digits with a leading zero, because Auspacken reads exactly two: character 1
            // becomes \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reverses Verpacken. Text without a quote at both ends is returned as it stands, backslashes
// included. The size test keeps a lone quote, which is first and last character at once, from
// counting as a pair.
QString Auspacken(const QString& w)
{
    if (w.size() < 2 || w.front() != QLatin1Char('"') || w.back() != QLatin1Char('"'))
        return w;
    const QString innen = w.mid(1, w.size() - 2);
    QString out;
    out.reserve(innen.size());
    for (qsizetype i = 0; i < innen.size(); ++i) {
        const QChar c = innen[i];
        // A backslash at the very end has nothing to escape and is kept; the test also guards the
        // access to i + 1 below.
        if (c != QLatin1Char('\\') || i + 1 >= innen.size()) {
            out += c;
            continue;
        }
        const QChar n = innen[i + 1];
        switch (n.unicode()) {
        // The extra ++i skips the escaped character; the loop's own step skips the backslash.
        case '\\': out += QLatin1Char('\\'); ++i; break;
        case '"': out += QLatin1Char('"'); ++i; break;
        case 'n': out += QLatin1Char('\n'); ++i; break;
        case 'r': out += QLatin1Char('\r'); ++i; break;
        case 't': out += QLatin1Char('\t'); ++i; break;
        case 'x': {
            bool ok = false;
            const int code = innen.mid(i + 2, 2).toInt(&ok, 16);
            // mid() may return fewer than two characters, so the index test makes sure that both
            // digits exist. For \x09 the digits lie at i + 2 and i + 3; adding 3 here and 1 in the
            // loop lands just behind them. Otherwise the backslash stays and the x follows as
            // ordinary text.
            if (ok && i + 3 < innen.size()) {
                out += QChar(code);
                i += 3;
            } else {
                out += c;
            }
            break;
        }
        // For an unknown escape just the backslash is taken here; the next round adds the
        // character after it, so \q stays \q.
        default: out += c; break;
        }
    }
    return out;
}

// Maps a property name from the table to the Qt property that carries it. The result is a literal
// or the argument itself, so the caller frees nothing and it lives as long as the argument does.
const char* QtEigenschaft(const char* eigenschaft)
{
    const QByteArray e(eigenschaft);
    if (e == "Checked" || e == "Down")
        return "checked";
    if (e == "Value" || e == "Position")
        return "value";
    if (e == "ItemIndex" || e == "TabIndex")
        return "currentIndex";
    if (e == "Text" || e == "Caption")
        return "text";
    return eigenschaft;  // Tag and Hint: dynamic properties of that name
}

// The window is tested first because findChild looks at descendants only; this lets a table row
// name the window itself. Returns null when no object has the name.
QObject* Steuerelement(QObject* fenster, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (fenster->objectName() == n)
        return fenster;
    return fenster->findChild<QObject*>(n);
}

// The cast is harmless here because the other overload only searches; callers with a const window
// get a const object back.
const QObject* Steuerelement(const QObject* fenster, const char* name)
{
    return Steuerelement(const_cast<QObject*>(fenster), name);
}

}  // namespace

// ---- IniSpeicher -----------------------------------------------------------

std::optional<bool> IniSpeicher::BoolLesen(const QString& wort)
{
    const QString w = wort.trimmed().toUpper();
    if (w == QLatin1String("TRUE") || w == QLatin1String("YES") || w == QLatin1String("Y"))
        return true;
    if (w == QLatin1String("FALSE") || w == QLatin1String("NO") || w == QLatin1String("N"))
        return false;
    // Other words, "1" included, are neither true nor false, so Bool falls back to its default.
    return std::nullopt;
}

bool IniSpeicher::DateiSetzen(const QString& pfad)
{
    m_datei = pfad;
    return Laden();
}

bool IniSpeicher::Laden()
{
    // Einlesen replaces the lines, so a pending change is gone. Left set, the flag would also keep
    // NeuLadenFallsGeaendert from noticing later changes on disk.
    m_ausstehend = false;
    return Einlesen();
}

void IniSpeicher::Melden(const QString& text) const
{
    // Stored before the call, so the report function can already read the text through Fehler().
    m_fehler = text;
    if (m_melden)
        m_melden(text);
}

// Records what NeuLadenFallsGeaendert compares with. A missing file counts as -1, which differs
// from an empty file of size 0, so creating or deleting the file is noticed too.
void IniSpeicher::DateiStandMerken() const
{
    const QFileInfo fi(m_datei);
    m_dateiGroesse = fi.exists() ? fi.size() : -1;
    m_dateiZeit = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -1;
}

// Replaces the lines in memory with the file's content and resets the error state. A damaged file
// also gives false, yet its readable lines are loaded and usable.
bool IniSpeicher::Einlesen()
{
    m_abschnitte.clear();
    m_gesperrt = false;
    m_beschaedigt = false;
    m_beschaedigtGesichert = false;
    m_fehler.clear();
    // Taken before the content is read: if the file changes in between, the old stamp no longer
    // matches and the next access reads it again.
    DateiStandMerken();
    // The section list stays entirely empty here, without even the entry for leading lines;
    // RohSetzen adds that one when needed.
    if (m_datei.isEmpty() || !QFileInfo::exists(m_datei))
        return true;

    QFile f(m_datei);
    if (!f.open(QIODevice::ReadOnly)) {
        // The old lines are already cleared, so a write now would replace the file with almost
        // nothing. Speichern refuses until another Einlesen resets the flag.
        m_gesperrt = true;
        Melden(QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden (%2). "
                              "Sie wird nicht überschrieben; geänderte Einstellungen werden bis zum "
                              "Programmende nicht gespeichert.")
                   .arg(m_datei, f.errorString()));
        return false;
    }
    qsizetype ersetzt = 0;
    QString text = textdatei::Dekodieren(f.readAll(), &ersetzt);
    if (ersetzt > 0)
        Melden(textdatei::ErsetztHinweis(m_datei, ersetzt));
    // The pair has to be replaced first; otherwise each \r\n would turn into two line breaks and
    // add blank lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // split() returns an empty piece after a final line break: "a=1\n" gives "a=1" and "". If it
    // were kept, the file would grow by a blank line with each load and save.
    if (text.endsWith(QLatin1Char('\n')))
        zeilen.removeLast();

    int ersteUnlesbare = 0;
    // This entry is known by its position alone: Speichern, Suchen and Entfernen compare addresses
    // with front(). It must stay first, since a line "[]" also yields a section with an empty
    // name.
    m_abschnitte.push_back(Abschnitt{});  // lines before the first section
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& roh = zeilen[i];
        const QString z = roh.trimmed();
        // Tested before the equals sign, so "[a=b]" is a section header. Blanks inside the
        // brackets are dropped: "[ Form1 ]" is named "Form1".
        if (z.startsWith(QLatin1Char('[')) && z.endsWith(QLatin1Char(']')) && !z.contains(QChar(0))) {
            m_abschnitte.push_back(Abschnitt{z.mid(1, z.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        const bool kommentar = z.isEmpty() || z.startsWith(QLatin1Char(';')) || z.startsWith(QLatin1Char('#'));
        // The first equals sign divides, so a value may contain more of them: "a = b=c" gives key
        // "a" and value "b=c". A line starting with the sign has no key and counts as unreadable.
        // The value is stored still quoted.
        if (!kommentar && gleich > 0 && !z.contains(QChar(0))) {
            m_abschnitte.back().zeilen.push_back({z.left(gleich).trimmed(), z.mid(gleich + 1).trimmed()});
            continue;
        }
        // Stores the untrimmed line, so that comments keep their indentation when written again.
        m_abschnitte.back().zeilen.push_back({QString(), roh, !kommentar});
        if (!kommentar && ersteUnlesbare == 0)
            ersteUnlesbare = i + 1;
    }
    if (ersteUnlesbare > 0) {
        m_beschaedigt = true;
        Melden(QStringLiteral("Die Einstellungsdatei %1 ist beschädigt (Zeile %2 ist unlesbar). "
                              "Die lesbaren Einstellungen werden verwendet; die Datei wird vor dem "
                              "nächsten Speichern unverändert als Kopie mit der Endung .beschaedigt aufbewahrt.")
                   .arg(m_datei)
                   .arg(ersteUnlesbare));
        return false;
    }
    return true;
}

void IniSpeicher::NeuLadenFallsGeaendert() const
{
    // While a change is pending, reading again would throw it away, so changes on disk are ignored
    // until the write succeeds.
    if (m_datei.isEmpty() || m_ausstehend)
        return;
    const QFileInfo fi(m_datei);
    const qint64 groesse = fi.exists() ? fi.size() : -1;
    const qint64 zeit = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -1;
    if (groesse != m_dateiGroesse || zeit != m_dateiZeit)
        const_cast<IniSpeicher*>(this)->Einlesen();
}

// Copies the damaged file aside; an empty reason from KopieAufbewahren counts as success. On
// failure Speichern stops, since the unreadable lines exist nowhere but in that file.
bool IniSpeicher::BeschaedigteSichern()
{
    QString ziel;
    const QString grund = sicheresschreiben::KopieAufbewahren(m_datei, QStringLiteral(".beschaedigt"), ziel);
    if (!grund.isEmpty()) {
        Melden(QStringLiteral("Die beschädigte Einstellungsdatei %1 konnte nicht nach %2 gesichert werden; "
                              "sie wird deshalb nicht überschrieben. %3")
                   .arg(m_datei, ziel, grund));
        return false;
    }
    // Remembered separately from m_beschaedigt: if the write after the copy fails, the next try
    // does not make a second copy.
    m_beschaedigtGesichert = true;
    return true;
}

bool IniSpeicher::Speichern()
{
    // Without a file name the settings live in memory only, which counts as success.
    if (m_datei.isEmpty())
        return true;
    if (m_gesperrt) {
        Melden(QStringLiteral("Die Einstellungen wurden nicht gespeichert: die Einstellungsdatei %1 "
                              "konnte nicht gelesen werden und wird deshalb nicht überschrieben.")
                   .arg(m_datei));
        return false;
    }
    const QFileInfo fi(m_datei);
    // Replacing a file by renaming depends on the rights of the directory, so the file's own write
    // protection has to be checked explicitly.
    if (fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner)) {
        Melden(QStringLiteral("Die Einstellungen wurden nicht gespeichert: die Einstellungsdatei %1 "
                              "ist schreibgeschützt.")
                   .arg(m_datei));
        return false;
    }
    // Has to come before the write, which leaves the unreadable lines out.
    if (m_beschaedigt && !m_beschaedigtGesichert && !BeschaedigteSichern())
        return false;

    QString text;
    for (const Abschnitt& a : m_abschnitte) {
        if (&a != &m_abschnitte.front())
            text += QLatin1Char('[') + a.name + QLatin1String("]\n");
        for (const Zeile& z : a.zeilen) {
            if (z.unlesbar)
                continue;
            // Comments and blank lines go out as they came, while values are put together anew: "a
            // = b" is written as "a=b".
            if (z.schluessel.isEmpty())
                text += z.wert;
            else
                text += z.schluessel + QLatin1Char('=') + z.wert;
            text += QLatin1Char('\n');
        }
    }

    // A new file is the owner's only from its first byte; an older one with
    // wider rights is narrowed after the write.
    if (!textdatei::Schreiben(m_datei, text, true)) {
        // m_ausstehend is left as it was, so a failed change stays pending and a later setter
        // tries again.
        Melden(QStringLiteral("Die Einstellungen wurden nicht gespeichert. %1").arg(textdatei::LetzterFehler()));
        return false;
    }
    QFile::setPermissions(m_datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Brings memory in line with the file just written, which no longer holds these lines; this is
    // why the damage flag can be cleared.
    for (Abschnitt& a : m_abschnitte)
        std::erase_if(a.zeilen, [](const Zeile& z) { return z.unlesbar; });
    m_beschaedigt = false;
    m_ausstehend = false;
    m_fehler.clear();
    // Our own write changed size and time; without the new stamp the next access would take it for
    // a change by someone else.
    DateiStandMerken();
    return true;
}

// Counts open collections, so they can be nested. The store must outlive this object, which keeps
// a pointer to it.
IniSpeicher::Sammlung::Sammlung(IniSpeicher& s)
    : m_speicher(&s)
{
    ++m_speicher->m_sammlungen;
}

IniSpeicher::Sammlung::~Sammlung()
{
    // The result is lost here; whoever needs it calls Beenden first.
    Beenden();
}

// Closes the collection once; m_offen keeps the destructor from lowering the count again after an
// explicit call. An inner collection returns true because nothing has been written yet, and so
// does one with no change pending.
bool IniSpeicher::Sammlung::Beenden()
{
    if (!m_offen)
        return m_ergebnis;
    m_offen = false;
    if (--m_speicher->m_sammlungen == 0 && m_speicher->m_ausstehend)
        m_ergebnis = m_speicher->Speichern();
    return m_ergebnis;
}

// Section names may contain backslashes, keys may not. In "Form3\X" the last one is at 5, giving
// left(5) = "Form3" and mid(6) = "X". A path such as "\X" has an empty section and falls back to
// the default one.
std::pair<QString, QString> IniSpeicher::Teilen(const QString& pfad)
{
    const qsizetype trenner = pfad.lastIndexOf(QLatin1Char('\\'));
    if (trenner < 0)
        return {kStandardAbschnitt, pfad};
    const QString abschnitt = pfad.left(trenner);
    return {abschnitt.isEmpty() ? kStandardAbschnitt : abschnitt, pfad.mid(trenner + 1)};
}

// The first match wins. If a section name occurs twice, the search goes on into the second when
// the first lacks the key. Keys above the first header are not found. The pointer goes into the
// line vectors and is void after a change or a new read.
const IniSpeicher::Zeile* IniSpeicher::Suchen(const QString& abschnitt, const QString& schluessel) const
{
    for (const Abschnitt& a : m_abschnitte) {
        if (&a == &m_abschnitte.front() || !GleicherName(a.name, abschnitt))
            continue;
        for (const Zeile& z : a.zeilen)
            if (!z.schluessel.isEmpty() && GleicherName(z.schluessel, schluessel))
                return &z;
    }
    return nullptr;
}

std::optional<QString> IniSpeicher::Wert(const QString& pfad) const
{
    // Must precede Suchen, because a new read would invalidate the line it returns.
    NeuLadenFallsGeaendert();
    const auto [abschnitt, schluessel] = Teilen(pfad);
    const Zeile* z = Suchen(abschnitt, schluessel);
    if (!z)
        return std::nullopt;
    return Auspacken(z->wert);
}

QString IniSpeicher::Text(const QString& pfad, const QString& vorgabe) const
{
    return Wert(pfad).value_or(vorgabe);
}

bool IniSpeicher::Bool(const QString& pfad, bool vorgabe) const
{
    const auto w = Wert(pfad);
    if (!w)
        return vorgabe;
    return BoolLesen(*w).value_or(vorgabe);
}

int IniSpeicher::Zahl(const QString& pfad, int vorgabe, int min, int max) const
{
    int ergebnis = vorgabe;
    if (const auto w = Wert(pfad)) {
        bool ok = false;
        // Read as 64 bits so that a number too large for int is clamped instead of rejected: with
        // a range of 0 to 2, "5000000000" gives 2, while "abc" gives the default. min must not
        // exceed max, as std::clamp requires.
        const qlonglong n = w->trimmed().toLongLong(&ok);
        if (ok)
            ergebnis = static_cast<int>(std::clamp<qlonglong>(n, min, max));
    }
    return std::clamp(ergebnis, min, max);
}

// Stores a value already in its written form; the three setters end here. Changes the existing
// line or adds the key, and the section if needed.
void IniSpeicher::RohSetzen(const QString& pfad, const QString& geschrieben)
{
    NeuLadenFallsGeaendert();
    // After a missing file the list is empty, and begin() + 1 below needs the entry for leading
    // lines.
    if (m_abschnitte.empty())
        m_abschnitte.push_back(Abschnitt{});
    const auto [abschnitt, schluessel] = Teilen(pfad);
    if (auto* z = const_cast<Zeile*>(Suchen(abschnitt, schluessel))) {
        // Compares written forms, not meanings: a file with "yes" is rewritten when BoolSetzen
        // stores TRUE.
        if (z->wert == geschrieben) {
            // A change whose write failed is written with the next setting,
            // even one that changes nothing.
            if (m_ausstehend && !m_gesperrt)
                GeaendertSchreiben();
            return;
        }
        z->wert = geschrieben;
    } else {
        auto a = std::find_if(m_abschnitte.begin() + 1, m_abschnitte.end(),
                              [&](const Abschnitt& x) { return GleicherName(x.name, abschnitt); });
        if (a == m_abschnitte.end()) {
            // A blank line separates a new section from the one before.
            auto& vorige = m_abschnitte.back().zeilen;
            // In a new file the entry for leading lines is empty, so the file does not start with
            // a blank line.
            if (!vorige.empty() && !(vorige.back().schluessel.isEmpty() && vorige.back().wert.trimmed().isEmpty()))
                vorige.push_back(Zeile{});
            m_abschnitte.push_back(Abschnitt{abschnitt, {}});
            // push_back may move the vector's storage, so the iterator is taken again; vorige must
            // not be used after it either.
            a = m_abschnitte.end() - 1;
        }
        // New keys go after the last value of the section, before trailing blank lines.
        auto pos = a->zeilen.end();
        // With the lines "A=1", "", "" the position moves back from 3 to 1, and the new key lands
        // right below A=1.
        while (pos != a->zeilen.begin() && (pos - 1)->schluessel.isEmpty() && (pos - 1)->wert.trimmed().isEmpty())
            --pos;
        a->zeilen.insert(pos, Zeile{schluessel, geschrieben});
    }
    GeaendertSchreiben();
}

void IniSpeicher::GeaendertSchreiben()
{
    // Set before the write, since Speichern clears it on success. The result is not passed on;
    // callers see a failure through Ausstehend() or Fehler().
    m_ausstehend = true;
    if (m_sammlungen == 0)
        Speichern();
}

void IniSpeicher::TextSetzen(const QString& pfad, const QString& wert)
{
    RohSetzen(pfad, Verpacken(wert));
}

void IniSpeicher::BoolSetzen(const QString& pfad, bool wert)
{
    RohSetzen(pfad, wert ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void IniSpeicher::ZahlSetzen(const QString& pfad, int wert)
{
    RohSetzen(pfad, QString::number(wert));
}

void IniSpeicher::Entfernen(const QString& pfad)
{
    NeuLadenFallsGeaendert();
    const auto [abschnitt, schluessel] = Teilen(pfad);
    for (Abschnitt& a : m_abschnitte) {
        if (&a == &m_abschnitte.front() || !GleicherName(a.name, abschnitt))
            continue;
        const auto vorher = a.zeilen.size();
        // Removes duplicates of the key within the section too, or the next one would take its
        // place. The section header stays even if no line is left.
        std::erase_if(a.zeilen, [&](const Zeile& z) {
            return !z.schluessel.isEmpty() && GleicherName(z.schluessel, schluessel);
        });
        if (a.zeilen.size() != vorher) {
            GeaendertSchreiben();
            return;
        }
    }
}

std::optional<IniSpeicher::Fensterlage> IniSpeicher::FensterlageLesen(const QString& abschnitt) const
{
    const QString p = abschnitt + kLage;
    const auto l = Wert(p + QStringLiteral("Left"));
    const auto t = Wert(p + QStringLiteral("Top"));
    const auto w = Wert(p + QStringLiteral("Width"));
    const auto h = Wert(p + QStringLiteral("Height"));
    if (!l || !t || !w || !h)
        return std::nullopt;
    bool ok[4] = {};
    Fensterlage lage;
    // Each number has its own flag, so one bad coordinate rejects the whole placement, as does a
    // width or height of zero or less. A bad or missing WindowState does not: it becomes 0 below.
    lage.rechteck = QRect(l->toInt(&ok[0]), t->toInt(&ok[1]), w->toInt(&ok[2]), h->toInt(&ok[3]));
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || lage.rechteck.width() <= 0 || lage.rechteck.height() <= 0)
        return std::nullopt;
    lage.zustand = Zahl(p + QStringLiteral("WindowState"), 0, 0, 2);
    return lage;
}

void IniSpeicher::FensterlageSchreiben(const QString& abschnitt, const Fensterlage& lage)
{
    const QString p = abschnitt + kLage;
    // Joins the five values into one write, which happens when s goes out of scope, unless an
    // outer collection is open.
    Sammlung s(*this);
    ZahlSetzen(p + QStringLiteral("Left"), lage.rechteck.left());
    ZahlSetzen(p + QStringLiteral("Top"), lage.rechteck.top());
    ZahlSetzen(p + QStringLiteral("Width"), lage.rechteck.width());
    ZahlSetzen(p + QStringLiteral("Height"), lage.rechteck.height());
    ZahlSetzen(p + QStringLiteral("WindowState"), lage.zustand);
}

std::optional<IniSpeicher::Schrift> IniSpeicher::SchriftLesen(const QString& pfad) const
{
    const QString p = pfad + QLatin1Char('\\');
    const auto name = Wert(p + QStringLiteral("Name"));
    // The name decides whether a font is stored at all; the other keys fall back to defaults.
    if (!name)
        return std::nullopt;
    Schrift s;
    s.name = *name;
    s.groesse = Zahl(p + QStringLiteral("Size"), s.groesse, 1, 1000);
    // Parsed as 64 bits and cut to the low 24, so negative numbers work too: -16777208 is
    // 0xFF000008 and becomes 8. Missing or unreadable text gives 0.
    s.farbe = static_cast<quint32>(Text(p + QStringLiteral("Color")).toLongLong()) & 0x00FFFFFFu;
    const QString stil = Text(p + QStringLiteral("Style"));
    // Looks for the words anywhere in the text, so their order, blanks and brackets do not matter.
    s.fett = stil.contains(QLatin1String("fsBold"), Qt::CaseInsensitive);
    s.kursiv = stil.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive);
    s.unterstrichen = stil.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive);
    s.durchgestrichen = stil.contains(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive);
    return s;
}

void IniSpeicher::SchriftSchreiben(const QString& pfad, const Schrift& schrift)
{
    const QString p = pfad + QLatin1Char('\\');
    QStringList stil;
    if (schrift.fett)
        stil << QStringLiteral("fsBold");
    if (schrift.kursiv)
        stil << QStringLiteral("fsItalic");
    if (schrift.unterstrichen)
        stil << QStringLiteral("fsUnderline");
    if (schrift.durchgestrichen)
        stil << QStringLiteral("fsStrikeOut");
    Sammlung s(*this);
    TextSetzen(p + QStringLiteral("Name"), schrift.name);
    ZahlSetzen(p + QStringLiteral("Size"), schrift.groesse);
    // The mask keeps the value at 16777215 or below, so it fits an int and is not written as
    // negative.
    ZahlSetzen(p + QStringLiteral("Color"), static_cast<int>(schrift.farbe & 0x00FFFFFFu));
    // Bold and italic give "[fsBold,fsItalic]", no style gives "[]". The line begins with
    // "Style=", so Einlesen does not take it for a section header.
    TextSetzen(p + QStringLiteral("Style"), QLatin1Char('[') + stil.join(QLatin1Char(',')) + QLatin1Char(']'));
}

// ---- stored control properties ---------------------------------------------

QString EigenschaftsSchluessel(const GespeicherteEigenschaft& e)
{
    // Uses the name from the table, not the Qt one: a row with Down is stored under "_Down"
    // although it sets "checked".
    return QString::fromLatin1(e.komponente) + QLatin1Char('_') + QString::fromLatin1(e.eigenschaft);
}

// A missing control is noted and the remaining rows are still applied.
QStringList VorgabenSetzen(QObject* fenster, std::span<const GespeicherteEigenschaft> tabelle)
{
    QStringList fehlend;
    for (const GespeicherteEigenschaft& e : tabelle) {
        QObject* o = Steuerelement(fenster, e.komponente);
        if (!o) {
            fehlend << QString::fromLatin1(e.komponente);
            continue;
        }
        const char* name = QtEigenschaft(e.eigenschaft);
        switch (e.art) {
        case EigenschaftsArt::Bool: o->setProperty(name, e.vorgabeZahl != 0); break;
        case EigenschaftsArt::Zahl: o->setProperty(name, std::clamp(e.vorgabeZahl, e.min, e.max)); break;
        // A null default text counts as empty.
        case EigenschaftsArt::Text: o->setProperty(name, QString::fromUtf8(e.vorgabeText ? e.vorgabeText : "")); break;
        }
    }
    return fehlend;
}

// Each control's current value serves as the default, not the one in the table. After
// VorgabenSetzen a missing key therefore leaves the table's default in place.
void EigenschaftenWiederherstellen(const IniSpeicher& speicher, QObject* fenster,
                                   std::span<const GespeicherteEigenschaft> tabelle)
{
    const QString abschnitt = fenster->objectName() + QLatin1Char('\\');
    for (const GespeicherteEigenschaft& e : tabelle) {
        QObject* o = Steuerelement(fenster, e.komponente);
        if (!o)
            continue;
        const QString pfad = abschnitt + EigenschaftsSchluessel(e);
        const char* name = QtEigenschaft(e.eigenschaft);
        const QVariant jetzt = o->property(name);
        switch (e.art) {
        case EigenschaftsArt::Bool: o->setProperty(name, speicher.Bool(pfad, jetzt.toBool())); break;
        case EigenschaftsArt::Zahl:
            // The current value is clamped as well, so a number outside the row's range moves into
            // it even without a stored value.
            o->setProperty(name, speicher.Zahl(pfad, std::clamp(jetzt.toInt(), e.min, e.max), e.min, e.max));
            break;
        case EigenschaftsArt::Text: o->setProperty(name, speicher.Text(pfad, jetzt.toString())); break;
        }
    }
}

bool EigenschaftenSpeichern(IniSpeicher& speicher, const QObject* fenster,
                            std::span<const GespeicherteEigenschaft> tabelle)
{
    const QString abschnitt = fenster->objectName() + QLatin1Char('\\');
    IniSpeicher::Sammlung s(speicher);
    for (const GespeicherteEigenschaft& e : tabelle) {
        const QObject* o = Steuerelement(fenster, e.komponente);
        // A control that is missing leaves its stored value in the file untouched.
        if (!o)
            continue;
        const QString pfad = abschnitt + EigenschaftsSchluessel(e);
        const QVariant wert = o->property(QtEigenschaft(e.eigenschaft));
        switch (e.art) {
        case EigenschaftsArt::Bool: speicher.BoolSetzen(pfad, wert.toBool()); break;
        case EigenschaftsArt::Zahl: speicher.ZahlSetzen(pfad, wert.toInt()); break;
        case EigenschaftsArt::Text: speicher.TextSetzen(pfad, wert.toString()); break;
        }
    }
    // Ended by hand because the destructor cannot return the result. Within an outer collection
    // this is true before anything is written.
    return s.Beenden();
}

// A control without the property yields an invalid QVariant, which converts to 0.
int TagVon(const QObject* o)
{
    return o->property("Tag").toInt();
}

void TagSetzen(QObject* o, int tag)
{
    o->setProperty("Tag", tag);
}

// Gives an empty string when no hint was set.
QString HintVon(const QObject* o)
{
    return o->property("Hint").toString();
}

void HintSetzen(QObject* o, const QString& hint)
{
    o->setProperty("Hint", hint);
}

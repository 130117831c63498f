#include "exchange/vcal.h"

#include "exchange/icalzeilen.h"
#include "platform/textdatei.h"

#include <QStringDecoder>

#include <cctype>

namespace vcal {

namespace {

bool IstQuotedPrintable(const QString& zeile)
{
    // Only the part before the first colon is searched, so a value that merely mentions the
    // encoding does not count.
    const qsizetype doppelpunkt = zeile.indexOf(QLatin1Char(':'));
    return doppelpunkt > 0 && zeile.left(doppelpunkt).contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// Quoted-printable soft line breaks: a value line ending in "=" goes on in
// the next line.
QStringList WeicheUmbruecheVerbinden(const QStringList& zeilen)
{
    QStringList aus;
    bool weiter = false;
    for (const QString& z : zeilen) {
        if (weiter) {
            aus.last().chop(1);
            aus.last() += z;
        } else {
            aus << z;
        }
        // Tests the joined line, because a continuation line has no parameters of its own.
        // Example: a value "Gr=C3=" followed by "=BC=C3=9Fe" becomes "Gr=C3=BC=C3=9Fe".
        weiter = IstQuotedPrintable(aus.last()) && aus.last().endsWith(QLatin1Char('='));
    }
    return aus;
}

// The bytes in the named character set; without a known one UTF-8 when
// valid, else Windows-1252.
QString ZeichensatzDekodieren(const QByteArray& bytes, const QString& zeichensatz)
{
    if (!zeichensatz.isEmpty()) {
        QStringDecoder dekoder(zeichensatz.toLatin1().constData());
        if (dekoder.isValid()) {
            const QString text = dekoder.decode(bytes);
            if (!dekoder.hasError())
                return text;
        }
    }
    return textdatei::Dekodieren(bytes);
}

QString QuotedPrintableDekodieren(const QString& wert, const QString& zeichensatz)
{
    const QByteArray roh = wert.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < roh.size(); ++i) {
        if (roh.at(i) == '=' && i + 2 < roh.size() && std::isxdigit(uchar(roh.at(i + 1)))
            && std::isxdigit(uchar(roh.at(i + 2)))) {
            bytes += char(roh.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            bytes += roh.at(i);
        }
    }
    return ZeichensatzDekodieren(bytes, zeichensatz);
}

QString TextMaskieren(const QString& text)
{
    QString aus;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': aus += QLatin1String("\\\\"); break;
        case '\n': aus += QLatin1String("\\n"); break;
        case ';': aus += QLatin1String("\\;"); break;
        case ',': aus += QLatin1String("\\,"); break;
        // Dropped so that a CR LF pair becomes a single "\n" escape.
        case '\r': break;
        default: aus += c; break;
        }
    }
    return aus;
}

}  // namespace

QStringList NachICal(const QStringList& zeilen)
{
    QStringList aus;
    for (const QString& z : ical::Entfalten(WeicheUmbruecheVerbinden(zeilen))) {
        const std::optional<ical::Eigenschaft> p = IstQuotedPrintable(z) ? ical::EigenschaftLesen(z) : std::nullopt;
        if (!p) {
            aus << z;
            continue;
        }
        QString zeile = p->name;
        for (const auto& [name, wert] : p->parameter)
            if (name != QLatin1String("ENCODING") && name != QLatin1String("CHARSET"))
                zeile += QLatin1Char(';') + name + QLatin1Char('=') + wert;
        aus << zeile + QLatin1Char(':') + TextMaskieren(QuotedPrintableDekodieren(p->wert, p->parameterWert(QStringLiteral("CHARSET"))));
    }
    return aus;
}

ical::TiCalPackage Lesen(const QStringList& zeilen)
{
    return ical::Lesen(NachICal(zeilen));
}

ical::TiCalPackage DateiLesen(const QString& pfad)
{
    ical::TiCalPackage leer;
    const std::optional<QByteArray> bytes = ical::DateiBytes(pfad, leer.fehler);
    return bytes ? Lesen(ical::InhaltsZeilen(*bytes)) : leer;
}

QStringList VCSICSImport(const QStringList& zeilen, QStringList* meldungen)
{
    const ical::TiCalPackage paket = Lesen(zeilen);
    // Messages from reading come before those that ical::Zeilen adds.
    if (meldungen)
        *meldungen << paket.fehler;
    return ical::Zeilen(paket, meldungen);
}

}  // namespace vcal

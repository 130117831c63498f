/*
 * Collects search hits into a vector and serves them to a view row by row. TermineSuchen builds a
 * fresh vector from the entries and sorts it; TagesnotizenSuchen appends note hits to a vector it
 * is given and sorts again, so it has to run second for a note to land behind the entries of its
 * day. Trefferliste then takes over the finished vector and reads it without further sorting.
 */
#include "dialogs/suchfenster_treffer.h"

#include "platform/datum.h"
#include "platform/textdatei.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool ArtGesucht(int typ, const SuchArten& arten)
{
    switch (typ) {
    case TypNormal: return arten.termine;
    case TypJaehrlich: return arten.jaehrliche;
    case TypSerie: return arten.serien;
    case TypMehrtaegig: return arten.mehrtaegige;
    case TypFeiertag: return arten.feiertage;
    default: return true;
    }
}

void NachDatumOrdnen(std::vector<Suchtreffer>& treffer)
{
    // The order of hits with equal days carries meaning, so an unstable sort would mix notes and
    // entries of one day.
    std::stable_sort(treffer.begin(), treffer.end(),
                     [](const Suchtreffer& a, const Suchtreffer& b) { return a.datum < b.datum; });
}

}  // namespace

std::vector<Suchtreffer> TermineSuchen(const std::vector<TerminPtr>& termine, const QString& text,
                                       Qt::CaseSensitivity gross, const SuchArten& arten)
{
    std::vector<Suchtreffer> treffer;
    if (text.isEmpty())
        return treffer;
    for (const TerminPtr& t : termine) {
        if (t->del == 1 || !ArtGesucht(t->Typ, arten))
            continue;
        if (t->Text.contains(text, gross))
            treffer.push_back({datum::Tag(t->DatumZeit), t});
    }
    NachDatumOrdnen(treffer);
    return treffer;
}

void TagesnotizenSuchen(std::vector<Suchtreffer>& treffer, const QString& ordner, const QString& text,
                        Qt::CaseSensitivity gross)
{
    if (text.isEmpty())
        return;
    const QFileInfoList dateien =
        QDir(ordner).entryInfoList({QStringLiteral("*-*-*.txt")}, QDir::Files, QDir::Name);
    bool gefunden = false;
    for (const QFileInfo& datei : dateien) {
        const QString name = datei.fileName();
        const QDate tag = QDate::fromString(name.left(10), QStringLiteral("yyyy-MM-dd"));
        // The pattern alone also lets "2024-01-05-alt.txt" through, whose first ten characters are
        // a valid date; the length of 14 (10 for the date, 4 for ".txt") keeps it out.
        if (name.size() != 14 || !tag.isValid() || datei.size() > kGroessteTagesnotiz)
            continue;
        const std::optional<QString> notiz = textdatei::Lesen(datei.filePath());
        if (!notiz)
            continue;
        // "\r\n" has to stand first, or a Windows line end would split twice and leave an extra
        // empty line.
        const QStringList zeilen = notiz->split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        const auto zeile = std::find_if(zeilen.begin(), zeilen.end(),
                                        [&](const QString& z) { return z.contains(text, gross); });
        if (zeile != zeilen.end()) {
            // The match ran on the untrimmed line, so a search with a leading space can hit
            // although the kept line has lost it.
            treffer.push_back({datum::Tag(datum::AusDatum(tag)), nullptr, zeile->trimmed()});
            gefunden = true;
        }
    }
    if (gefunden)
        NachDatumOrdnen(treffer);
}

void Trefferliste::setzen(std::vector<Suchtreffer> treffer)
{
    beginResetModel();
    m_treffer = std::move(treffer);
    endResetModel();
}

int Trefferliste::rowCount(const QModelIndex& eltern) const
{
    // A flat list: a valid parent is itself a row, and rows have no children.
    return eltern.isValid() ? 0 : static_cast<int>(m_treffer.size());
}

QVariant Trefferliste::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Suchtreffer& t = m_treffer[static_cast<std::size_t>(index.row())];
    switch (rolle) {
    case Qt::DisplayRole: return QString::number(t.datum);
    case DatumRolle: return t.datum;
    case TerminRolle: return QVariant::fromValue(t.termin);
    case NotizZeileRolle: return t.notizZeile;
    default: return {};
    }
}
